// The library creates its objects through ZOGE_NEW only, and takes array storage without
// throwing. A plain `new ZoGeFoo(...)` in the library would throw std::bad_alloc when the hook
// answers null; a plain `new double[n]` would throw on exhaustion. Both are easy to write by
// habit, so the sources are searched for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// The repository root, from this file's own path (tests/foundation/<this file>).
fs::path sourceRoot()
{
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

TEST(AllocationSites, LibraryUsesTheEntryAndNonThrowingArrays)
{
    const fs::path zoge = sourceRoot() / "zoge";
    std::error_code ec;
    if (!fs::is_directory(zoge, ec))
        GTEST_SKIP() << "sources not reachable from here: " << zoge.string();
    const std::regex plainObject(R"(\bnew\s+Zo\w*\s*[(;])");
    const std::regex plainArray(R"(\bnew\s+[A-Za-z_][\w:<>*\s]*\[)");
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(zoge)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h")
            continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string code = line.substr(0, line.find("//"));
            EXPECT_FALSE(std::regex_search(code, plainObject))
                << entry.path().string() << ":" << number << ": create with ZOGE_NEW: " << line;
            EXPECT_FALSE(std::regex_search(code, plainArray))
                << entry.path().string() << ":" << number
                << ": take array storage with new (std::nothrow): " << line;
        }
    }
    EXPECT_GT(files, 0);
}

} // namespace
