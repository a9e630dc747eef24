/*
 * Defines the release constants and the ordering of versions. Only == and < read the four version
 * bytes; the other operators are derived from those two, so a change to either carries through to
 * all of them.
 */
#include "zoge/foundation/lib_version.h"

// Initialised data: valid before any start-up code runs.
const ZoGeLibVersion ZoGeLibVersion::kReleaseKor(1, 0, 0, 0);
const ZoGeLibVersion ZoGeLibVersion::kReleaseNup(2, 0, 0, 0);
const ZoGeLibVersion ZoGeLibVersion::kRelease0_95(0, 0, 0, 0);

int ZoGeLibVersion::operator==(const ZoGeLibVersion& o) const
{
    return (mMajor == o.mMajor && mMinor == o.mMinor && mCorrective == o.mCorrective &&
            mSchema == o.mSchema) ? 1 : 0;
}

int ZoGeLibVersion::operator!=(const ZoGeLibVersion& o) const { return *this == o ? 0 : 1; }

int ZoGeLibVersion::operator<(const ZoGeLibVersion& o) const
{
    const unsigned char a[4] = {mMajor, mMinor, mCorrective, mSchema};
    const unsigned char b[4] = {o.mMajor, o.mMinor, o.mCorrective, o.mSchema};
    for (int i = 0; i < 4; ++i) {
        if (a[i] < b[i])
            return 1;
        if (a[i] > b[i])
            return 0;
    }
    return 0;
}

int ZoGeLibVersion::operator<=(const ZoGeLibVersion& o) const
{
    return *this == o ? 1 : (*this < o);
}

int ZoGeLibVersion::operator>(const ZoGeLibVersion& o) const { return (*this <= o) ? 0 : 1; }
int ZoGeLibVersion::operator>=(const ZoGeLibVersion& o) const { return (*this < o) ? 0 : 1; }
