#ifndef ZOGE_FOUNDATION_LIB_VERSION_H
#define ZOGE_FOUNDATION_LIB_VERSION_H

#include "zoge/foundation/export.h"

// Library version: four bytes compared lexicographically, followed by six bytes that are
// always zero and travel with the value.
class ZOGE_API ZoGeLibVersion {
public:
    // constexpr: the release constants are then initialised data, valid before the start-up
    // code of any other file reads them (the order of files at start-up differs by platform).
    constexpr ZoGeLibVersion() : mMajor(2), mMinor(0), mCorrective(0), mSchema(0), mReserved{} {}
    constexpr ZoGeLibVersion(unsigned char major, unsigned char minor, unsigned char corrective,
                             unsigned char schema)
        : mMajor(major), mMinor(minor), mCorrective(corrective), mSchema(schema), mReserved{} {}
    ZoGeLibVersion(const ZoGeLibVersion&) = default;
    ZoGeLibVersion& operator=(const ZoGeLibVersion&) = default;

    unsigned char majorVersion() const { return mMajor; }
    unsigned char minorVersion() const { return mMinor; }
    unsigned char correctiveVersion() const { return mCorrective; }
    unsigned char schemaVersion() const { return mSchema; }

    ZoGeLibVersion& setMajorVersion(unsigned char v) { mMajor = v; return *this; }
    ZoGeLibVersion& setMinorVersion(unsigned char v) { mMinor = v; return *this; }
    ZoGeLibVersion& setCorrectiveVersion(unsigned char v) { mCorrective = v; return *this; }
    ZoGeLibVersion& setSchemaVersion(unsigned char v) { mSchema = v; return *this; }

    int operator==(const ZoGeLibVersion& o) const;
    int operator!=(const ZoGeLibVersion& o) const;
    int operator<(const ZoGeLibVersion& o) const;
    int operator<=(const ZoGeLibVersion& o) const;
    int operator>(const ZoGeLibVersion& o) const;
    int operator>=(const ZoGeLibVersion& o) const;

    static const ZoGeLibVersion kReleaseKor;
    static const ZoGeLibVersion kReleaseNup;
    static const ZoGeLibVersion kRelease0_95;

private:
    unsigned char mMajor;
    unsigned char mMinor;
    unsigned char mCorrective;
    unsigned char mSchema;
    [[maybe_unused]] unsigned char mReserved[6]; // always zero; copied with the value
};

#endif
