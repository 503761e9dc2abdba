/*
 * Checks where the content folder is found and how a failed search is explained. The location
 * cases lay out an installed game and a build tree inside a temporary folder, then hand Locate an
 * environment lookup and an executable path of their own, so each case describes its whole
 * surroundings. The final test turns to the running test binary instead and needs the real content
 * folder beside it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "engine/platform/ContentFolder.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The lookup keeps its own copy of the map, so it may outlive the caller's, and the returned text
// lives as long as that copy. As with getenv, an unset variable gives null while one set to ""
// gives an empty string; the cases below rely on the difference.
ContentFolder::EnvLookup Env(const std::map<std::string, std::string>& vars) {
  return [vars](const char* name) -> const char* {
    auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
}

// An installed game (prefix/bin beside prefix/share/quorvane), a build tree (build/content beside the
// executable) and an environment override each win in their place; nothing found gives empty.
TEST(ContentFolder, FoundFromTheExecutableOrTheEnvironment) {
  test::TempFolder temp;
  const fs::path root = temp.Path();
  fs::create_directories(root / "prefix/bin");
  fs::create_directories(root / "prefix/share/quorvane");
  fs::create_directories(root / "build/content");
  fs::create_directories(root / "elsewhere");
  struct Case {
    std::map<std::string, std::string> env;
    fs::path executable, expected;
  } cases[] = {
      {{}, root / "prefix/bin/quorvane", root / "prefix/share/quorvane"},
      {{}, root / "build/quorvane", root / "build/content"},
      {{{"QUORVANE_CONTENT", (root / "elsewhere").string()}}, root / "prefix/bin/quorvane", root / "elsewhere"},
      {{{"QUORVANE_CONTENT", ""}}, root / "build/quorvane", root / "build/content"},
      {{}, root / "nowhere/quorvane", {}},
      // An override that does not exist is not replaced by a folder found elsewhere.
      {{{"QUORVANE_CONTENT", (root / "missing").string()}}, root / "build/quorvane", {}},
  };
  // No executable file is ever created: the location is worked out from the path alone. Printing
  // the executable tells which case failed.
  for (const auto& c : cases) EXPECT_EQ(ContentFolder::Locate(Env(c.env), c.executable), c.expected) << c.executable;
}

TEST(ContentFolder, ProblemNamesTheMissingFolderOrFiles) {
  test::TempFolder temp;
  const fs::path folder = temp.Path() / "content";
  fs::create_directories(folder / "data");
  std::ofstream(folder / "data/money.json") << "{}";
  fs::create_directories(folder / "l10n/en.json");  // a folder where a file belongs is still missing

  EXPECT_EQ(ContentFolder::Problem(folder, {"data/money.json"}), "");
  const std::string incomplete = ContentFolder::Problem(folder, {"data/money.json", "l10n/en.json", "world/a.json"});
  // Searched for rather than compared whole, because the message goes on to mention the override
  // variable. money.json exists, so only the other two are listed, in the order they were asked
  // for.
  EXPECT_NE(incomplete.find(folder.string() + " is incomplete: missing l10n/en.json, world/a.json"), std::string::npos)
      << incomplete;
  EXPECT_NE(incomplete.find("QUORVANE_CONTENT"), std::string::npos);

  // The optional third argument lists the folders that were searched; the message joins them with
  // a comma and a space.
  const std::string absent = ContentFolder::Problem(temp.Path() / "gone", {"data/money.json"},
                                                    {temp.Path() / "gone", temp.Path() / "also-gone"});
  EXPECT_NE(absent.find("no content folder found; looked in " + (temp.Path() / "gone").string() + ", " +
                        (temp.Path() / "also-gone").string()),
            std::string::npos)
      << absent;
}

TEST(ContentFolder, TheTestsRunFromTheBuildTreeContent) {
  EXPECT_EQ(ContentFolder::Path(), ContentFolder::ExecutablePath().parent_path() / "content");
  EXPECT_TRUE(fs::is_regular_file(ContentPath() / "data" / "money.json"));
}

}  // namespace
}  // namespace engine
