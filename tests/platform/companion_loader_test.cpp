// The companion-library loader, with the stand-in companion loaded for real. The library
// keeps a loaded companion for the life of the process, so the cases that need it absent
// come first in this file and skip themselves once it is loaded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/platform/companion_support.h"
#include "tests/support/alloc_hooks.h"
#include "zoge/foundation/imp_position3d.h"
#include "zoge/persistence/internal/companion_bridge.h"
#include "zoge/zoge.h"

#ifdef _WIN32
#  include <direct.h>
#  define ZOGE_TEST_CHDIR _chdir
#else
#  include <unistd.h>
#  define ZOGE_TEST_CHDIR chdir
#endif

namespace {

namespace fs = std::filesystem;

const char kCreateCurve[] = "?ZoGeCreateExternalCurve@@YAPAXABVZoGeImpEntity3d@@@Z";
const char kCreateSurface[] = "?ZoGeCreateExternalSurface@@YAPAXABVZoGeImpEntity3d@@@Z";
const char kDeleteCurve[] = "?ZoGeDeleteExternalCurve@@YAXPAX@Z";
const char kDeleteSurface[] = "?ZoGeDeleteExternalSurface@@YAXPAX@Z";

// A directory of this build tree's own, away from the library, for a planted companion.
std::string plantedDirectory()
{
    const fs::path dir = fs::path(ZOGE_TEST_STANDIN_FILE).parent_path() / "planted";
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string s = dir.string();
    s += static_cast<char>(fs::path::preferred_separator);
    return s;
}

// Runs in a child process: a current directory and a search path that both hold the
// stand-in, and still the loader must find nothing.
[[noreturn]] void loadWithPlantedSearchPath(const std::string& planted)
{
    if (ZOGE_TEST_CHDIR(planted.c_str()) != 0)
        std::_Exit(2);
    std::_Exit(getCompanionProc(kCreateCurve) == nullptr ? 0 : 1);
}

class CompanionLoader : public ::testing::Test {
protected:
    void SetUp() override
    {
        mLibDir = zogetest::libraryDirectory();
        ASSERT_FALSE(mLibDir.empty());
    }
    std::string mLibDir;
};

TEST_F(CompanionLoader, MissingCompanionAnswersNullEveryTime)
{
    if (zogetest::standinLoaded())
        GTEST_SKIP() << "the companion is already loaded in this process";
    zogetest::removeStandinFrom(mLibDir);
    for (const char* name : {kCreateCurve, kCreateSurface, kDeleteCurve, kDeleteSurface, kCreateCurve})
        EXPECT_EQ(getCompanionProc(name), nullptr) << name;
    EXPECT_FALSE(zogetest::standinLoaded());
}

// A file planted in the current directory or on the loader's search path is never loaded:
// only the library's own directory counts.
TEST_F(CompanionLoader, PlantedCompanionOutsideLibraryDirectoryIsNotLoaded)
{
    if (zogetest::standinLoaded())
        GTEST_SKIP() << "the companion is already loaded in this process";
    zogetest::removeStandinFrom(mLibDir);
    const std::string planted = plantedDirectory();
    ASSERT_TRUE(zogetest::copyStandinTo(planted));

    // In this process: the current directory.
    const fs::path cwd = fs::current_path();
    ASSERT_EQ(ZOGE_TEST_CHDIR(planted.c_str()), 0);
    const ZoGeCompanionProc fromCwd = getCompanionProc(kCreateCurve);
    ASSERT_EQ(ZOGE_TEST_CHDIR(cwd.string().c_str()), 0);
    EXPECT_EQ(fromCwd, nullptr);

    // The run-time loader reads its search path when a process starts, so a child process
    // is started with the planted directory on it.
#ifdef _WIN32
    const char* pathVar = "PATH";
#else
    const char* pathVar = "LD_LIBRARY_PATH";
#endif
    const char* old = std::getenv(pathVar);
    const std::string saved = old != nullptr ? old : "";
    std::string path = planted;
    if (old != nullptr && *old != '\0')
        path += (pathVar[0] == 'P' ? ";" : ":") + saved;
#ifdef _WIN32
    _putenv_s(pathVar, path.c_str());
#else
    setenv(pathVar, path.c_str(), 1);
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(loadWithPlantedSearchPath(planted), ::testing::ExitedWithCode(0), "");
#ifdef _WIN32
    _putenv_s(pathVar, saved.c_str());
#else
    if (old != nullptr)
        setenv(pathVar, saved.c_str(), 1);
    else
        unsetenv(pathVar);
#endif

    EXPECT_FALSE(zogetest::standinLoaded());
    zogetest::removeStandinFrom(planted);
}

// The failed loads above leave nothing cached: once the companion lies beside the library,
// the next call loads it and finds the functions; the module then stays loaded.
TEST_F(CompanionLoader, CompanionBesideLibraryIsFoundOnTheNextCall)
{
    const bool wasLoaded = zogetest::standinLoaded();
    if (!wasLoaded) {
        zogetest::removeStandinFrom(mLibDir);
        EXPECT_EQ(getCompanionProc(kCreateCurve), nullptr);
        ASSERT_TRUE(zogetest::copyStandinTo(mLibDir));
    }
    const ZoGeCompanionProc create = getCompanionProc(kCreateCurve);
    zogetest::removeStandinFrom(mLibDir);
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(zogetest::standinLoaded());

    // Loaded for good: found again with the file gone.
    EXPECT_EQ(getCompanionProc(kCreateCurve), create);
    for (const char* name : {kCreateSurface, kDeleteCurve, kDeleteSurface})
        EXPECT_NE(getCompanionProc(name), nullptr) << name;
    EXPECT_EQ(getCompanionProc("?ZoGeNoSuchFunction@@YAXXZ"), nullptr);
    EXPECT_EQ(getCompanionProc(nullptr), nullptr);

    // The addresses are the stand-in's own functions.
    ZoGeStandinRecord* rec = zogetest::standinRecord();
    ASSERT_NE(rec, nullptr);
    const long before = rec->createCurveCalls;
    const ZoGeImpPosition3d entity;
    typedef void* (*CreateFn)(const void*);
    typedef void (*DeleteFn)(void*);
    void* ext = reinterpret_cast<CreateFn>(create)(&entity);
    EXPECT_EQ(rec->createCurveCalls, before + 1);
    EXPECT_EQ(rec->lastEntity, &entity);
    ASSERT_NE(ext, nullptr);
    reinterpret_cast<DeleteFn>(getCompanionProc(kDeleteCurve))(ext);
    EXPECT_EQ(rec->lastDeleted, ext);
}


// ---------------------------------------------------------------------------------------
// External entities through the stand-in: what the holder asks of the companion library.

// An entity that makes its companion object the way curves and surfaces do: through the
// loader, keeping the function once found.
template <int Kind>
class CompanionEntity : public ZoGeImpPosition3d {
public:
    int isKindOf(ZoGe::EntityId id, int flag2d) const override
    {
        if (Kind == ZoGe::kSurface && id == ZoGe::kSurface)
            return 1;
        return ZoGeImpPosition3d::isKindOf(id, flag2d);
    }
    void* getExternalEntity() const override
    {
        typedef void* (*CreateFn)(const ZoGeImpEntity3d&);
        static CreateFn create = nullptr;
        if (create == nullptr)
            create = reinterpret_cast<CreateFn>(
                getCompanionProc(Kind == ZoGe::kSurface ? kCreateSurface : kCreateCurve));
        return create != nullptr ? create(*this) : nullptr;
    }
};
typedef CompanionEntity<ZoGe::kCurve3d> CompanionCurve;
typedef CompanionEntity<ZoGe::kSurface> CompanionSurface;

class ExternalHolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(zogetest::ensureStandinLoaded());
        rec = zogetest::standinRecord();
        ASSERT_NE(rec, nullptr);
        start = *rec;
    }
    void TearDown() override
    {
        EXPECT_EQ(rec->liveTokens, start.liveTokens) << "companion objects left";
        EXPECT_EQ(rec->foreignDeletes, start.foreignDeletes) << "null or repeated deletes";
    }
    long curveDeletes() const { return rec->deleteCurveCalls - start.deleteCurveCalls; }
    long surfaceDeletes() const { return rec->deleteSurfaceCalls - start.deleteSurfaceCalls; }

    ZoGeStandinRecord* rec = nullptr;
    ZoGeStandinRecord start{};
};

TEST_F(ExternalHolder, ReleasesTheCompanionObjectOnceOnEveryChange)
{
    CompanionCurve* e = new CompanionCurve;
    void* ext = e->getLinkedExternalEntity();
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(rec->createCurveCalls, start.createCurveCalls + 1);
    EXPECT_EQ(rec->lastEntity, static_cast<const ZoGeImpEntity3d*>(e));
    EXPECT_EQ(e->getLinkedExternalEntity(), ext); // the holder answers
    EXPECT_EQ(rec->createCurveCalls, start.createCurveCalls + 1);

    e->set(1, 2, 3); // modified
    EXPECT_EQ(curveDeletes(), 1);
    EXPECT_EQ(rec->lastDeleted, ext);
    e->notifyModified(); // no holder any more: nothing more to release
    EXPECT_EQ(curveDeletes(), 1);

    ext = e->getLinkedExternalEntity();
    e->translateBy(ZoGeVector3d(1, 0, 0)); // transformed
    EXPECT_EQ(curveDeletes(), 2);
    EXPECT_EQ(rec->lastDeleted, ext);

    ext = e->getLinkedExternalEntity();
    e->notifySetInterval();
    EXPECT_EQ(curveDeletes(), 3);
    EXPECT_EQ(rec->lastDeleted, ext);

    ext = e->getLinkedExternalEntity();
    delete e; // the entity's death
    EXPECT_EQ(curveDeletes(), 4);
    EXPECT_EQ(rec->lastDeleted, ext);
    EXPECT_EQ(surfaceDeletes(), 0);
    EXPECT_EQ(rec->createCurveCalls, start.createCurveCalls + 4);
}

TEST_F(ExternalHolder, SurfaceObjectsGoToTheSurfaceDelete)
{
    CompanionSurface* e = new CompanionSurface;
    void* ext = e->getLinkedExternalEntity();
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(rec->createSurfaceCalls, start.createSurfaceCalls + 1);
    delete e;
    EXPECT_EQ(surfaceDeletes(), 1);
    EXPECT_EQ(curveDeletes(), 0);
    EXPECT_EQ(rec->lastDeleted, ext);
}

// An entity without a companion object still gets a holder; the companion's delete is
// never called with null.
TEST_F(ExternalHolder, NullIsNeverHandedToTheCompanion)
{
    ZoGeImpPosition3d* e = new ZoGeImpPosition3d;
    EXPECT_EQ(e->getLinkedExternalEntity(), nullptr);
    EXPECT_NE(e->firstLink(kLinkExternalEntity), nullptr);
    e->notifyModified();
    e->getLinkedExternalEntity();
    delete e;
    EXPECT_EQ(curveDeletes(), 0);
    EXPECT_EQ(surfaceDeletes(), 0);
}

// Without a holder nothing would ever release the companion's object: it goes back at once.
TEST_F(ExternalHolder, FailedHolderGivesTheObjectBack)
{
    CompanionCurve* e = new CompanionCurve;
    for (long ok = 0; ok < 4; ++ok) {
        const long deletes = curveDeletes();
        {
            zogetest::ScopedAllocFailure fail(ok);
            void* ext = e->getLinkedExternalEntity();
            if (ext == nullptr) {
                EXPECT_EQ(curveDeletes(), deletes + 1) << ok;
                EXPECT_EQ(e->firstLink(kLinkExternalEntity), nullptr) << ok;
            }
        }
        e->notifyModified();
        EXPECT_EQ(rec->liveTokens, start.liveTokens) << ok;
    }
    delete e;
}

} // namespace

namespace {

// The entities that make companion objects of their own, each with the kind of object it
// asks for.
TEST_F(ExternalHolder, LinesArcsAndPlanesAskTheCompanionForTheirObjects)
{
    ZoGeLineSeg3d seg(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 2, 3));
    ZoGeLine2d line2d(ZoGePoint2d(1, 1), ZoGeVector2d(0, 1));
    ZoGeCircArc3d arc(ZoGePoint3d(1, 0, 0), ZoGeVector3d(0, 0, 1), 2.0);
    ZoGePlane plane(ZoGePoint3d(0, 0, 1), ZoGeVector3d(0, 1, 1));
    struct Case {
        ZoGeEntity3d* w3;
        ZoGeEntity2d* w2;
        int kind;
    };
    const Case cases[] = {{&seg, nullptr, 15}, {nullptr, &line2d, 15}, {&arc, nullptr, 15},
                          {&plane, nullptr, 28}};
    for (const Case& c : cases) {
        ZoGeImpEntity3d* imp = c.w3 != nullptr ? ZoGeImpEntity3d::impEntity3d(*c.w3)
                                               : ZoGeImpEntity3d::impEntity3d(*c.w2);
        const bool surface = c.kind == ZoGe::kSurface;
        long& creates = surface ? rec->createSurfaceCalls : rec->createCurveCalls;
        const long created = creates;
        const long deletes = surface ? surfaceDeletes() : curveDeletes();

        // The entity's own object, handed over as the companion made it.
        void* ext = imp->getExternalEntity();
        ASSERT_NE(ext, nullptr);
        EXPECT_EQ(static_cast<ZoGeStandinToken*>(ext)->kind, c.kind);
        EXPECT_EQ(rec->lastEntity, static_cast<const void*>(imp));
        EXPECT_EQ(creates, created + 1);
        if (surface)
            ZoGeImpSurface::deleteExternalEntity(ext);
        else
            ZoGeImpCurve3d::deleteExternalEntity(ext);
        EXPECT_EQ(rec->lastDeleted, ext);

        // The linked object is made once and goes back through the same static when the
        // entity moves.
        void* linked = imp->getLinkedExternalEntity();
        ASSERT_NE(linked, nullptr);
        EXPECT_EQ(imp->getLinkedExternalEntity(), linked);
        EXPECT_EQ(creates, created + 2);
        if (c.w3 != nullptr)
            c.w3->translateBy(ZoGeVector3d(1, 0, 0));
        else
            c.w2->translateBy(ZoGeVector2d(1, 0));
        EXPECT_EQ(rec->lastDeleted, linked);
        EXPECT_EQ(surface ? surfaceDeletes() : curveDeletes(), deletes + 2);
        EXPECT_EQ(imp->firstLink(kLinkExternalEntity), nullptr);
        imp->getLinkedExternalEntity(); // released with the entity
    }
    // Null never reaches the companion's delete functions.
    ZoGeImpCurve3d::deleteExternalEntity(nullptr);
    ZoGeImpSurface::deleteExternalEntity(nullptr);
}

} // namespace

namespace {

// A NURBS curve's companion object carries its type code, also for a 2D curve's negated one.
TEST_F(ExternalHolder, NurbCurvesAskTheCompanionForTheirObjects)
{
    ZoGeImpNurbCurve3d curve;
    void* ext = curve.getExternalEntity();
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(rec->lastEntity, static_cast<const void*>(&curve));
    EXPECT_EQ(static_cast<ZoGeStandinToken*>(ext)->kind, 15);
    EXPECT_EQ(static_cast<ZoGeStandinToken*>(ext)->code, ZoGe::kNurbCurve3d);
    ZoGeImpCurve3d::deleteExternalEntity(ext);
    EXPECT_EQ(rec->lastDeleted, ext);

    ZoGeImpNurbCurve3d flat;
    flat.setEntity2d(nullptr, ZoGe::kNurbCurve2d);
    void* ext2 = flat.getExternalEntity();
    ASSERT_NE(ext2, nullptr);
    EXPECT_EQ(static_cast<ZoGeStandinToken*>(ext2)->code, -ZoGe::kNurbCurve2d);
    ZoGeImpCurve3d::deleteExternalEntity(ext2);
}

// The companion ignores a delete of something it did not make, or made and took back.
TEST_F(ExternalHolder, CompanionIgnoresForeignAndRepeatedDeletes)
{
    typedef void (*DeleteFn)(void*);
    const DeleteFn del = reinterpret_cast<DeleteFn>(getCompanionProc(kDeleteCurve));
    ASSERT_NE(del, nullptr);
    ZoGeImpNurbCurve3d curve;
    void* ext = curve.getExternalEntity();
    del(ext);
    int foreign = 0;
    del(&foreign);
    del(nullptr);
    del(ext);
    EXPECT_EQ(rec->foreignDeletes, start.foreignDeletes + 3);
    start.foreignDeletes = rec->foreignDeletes; // seen: not a leak of this test
}

// Every name the library looks up has its own name on this platform.
TEST(CompanionNames, AllThirtyNineNamesMapToDistinctNativeNames)
{
    std::vector<const char*> exported = {kCreateCurve, kCreateSurface, kDeleteCurve, kDeleteSurface};
#define ZOGE_TEST_FIELDS(Cls, native) exported.push_back(kZoGeOutFields##Cls##Name); exported.push_back(kZoGeInFields##Cls##Name);
#define ZOGE_TEST_CTOR(Cls, native) exported.push_back(kZoGeCtor##Cls##Name);
    ZOGE_COMPANION_CLASSES(ZOGE_TEST_FIELDS)
    ZOGE_COMPANION_CONSTRUCTED_CLASSES(ZOGE_TEST_CTOR)
#undef ZOGE_TEST_FIELDS
#undef ZOGE_TEST_CTOR
    ASSERT_EQ(exported.size(), 39u);
    EXPECT_EQ(companionNameCount(), 39);
    EXPECT_STREQ(kZoGeOutFieldsConeName,
                 "?outFields@ZoGeFileIOX@@SA?AW4ErrorStatus@Vorn@@PAVZoGeFiler@@ABVZoGeCone@@ABVZoGeLibVersion@@@Z");
    EXPECT_STREQ(kZoGeInFieldsConeName,
                 "?inFields@ZoGeFileIOX@@SA?AW4ErrorStatus@Vorn@@PAVZoGeFiler@@AAVZoGeCone@@ABVZoGeLibVersion@@@Z");
    EXPECT_STREQ(kZoGeCtorConeName, "??0ZoGeCone@@QAE@XZ");
    std::set<std::string> natives;
    for (const char* name : exported) {
        const char* native = companionNativeName(name);
        ASSERT_NE(native, nullptr) << name;
#ifdef _WIN32
        EXPECT_STREQ(native, name);
#else
        EXPECT_EQ(std::string(native).find('@'), std::string::npos) << native;
#endif
        natives.insert(native);
    }
    EXPECT_EQ(natives.size(), 39u);
    EXPECT_EQ(companionNativeName("?ZoGeNoSuchFunction@@YAXXZ"), nullptr);
}

} // namespace
