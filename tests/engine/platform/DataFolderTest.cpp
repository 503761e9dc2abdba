#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

// Restores the default folder so no other test writes into this one.
struct DataFolderOverride {
  explicit DataFolderOverride(const std::filesystem::path& folder) { DataFolder::SetPath(folder); }
  ~DataFolderOverride() { DataFolder::SetPath({}); }
};

TEST(DataFolder, DefaultFollowsXdgDataHomeThenHome) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string expected;
  } cases[] = {
      {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}}, "/xdg/quorvane"},
      {{{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/quorvane"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/quorvane"},
      {{{"HOME", "/home/ann"}}, "/home/ann/.local/share/quorvane"},
  };
  for (const auto& c : cases) {
    auto lookup = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DataFolder::DefaultPath(lookup), c.expected);
  }
}

TEST(DataFolder, OverrideIsCreatedOnDemandAndReadsWithoutTrailingSlash) {
  test::TempFolder temp;
  DataFolderOverride use(temp.Path().string() + "/deeper/data/");
  std::string path = DataFolder::Path();
  EXPECT_EQ(path, (temp / "deeper" / "data").string());
  EXPECT_TRUE(std::filesystem::is_directory(path));

  // The save file's path is built by appending to this text.
  std::string save = path + "/kestrow.dat";
  EXPECT_FALSE(Files::Exists(save));
  ASSERT_TRUE(Files::WriteAtomically(save, "bytes"));
  EXPECT_TRUE(Files::Exists(save));
  EXPECT_EQ(*Files::ReadAll(save), "bytes");
  EXPECT_TRUE(Files::Delete(save));
  EXPECT_FALSE(Files::Delete(save));
}

TEST(DataFolder, JoinAcceptsOnlyPlainRelativeNames) {
  test::TempFolder temp;
  DataFolderOverride use(temp.Path());
  EXPECT_EQ(DataFolder::Join("kestrow.dat"), temp / "kestrow.dat");
  EXPECT_EQ(DataFolder::Join("shots/one.png"), temp / "shots" / "one.png");
  for (const std::string& bad : std::vector<std::string>{"", "/etc/passwd", "../outside", "shots/../../outside", "a//b",
                                                         "./a", "a/", "..", std::string("a\0b", 3)}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(DataFolder::IsSafeRelative(bad));
    EXPECT_THROW(DataFolder::Join(bad), std::invalid_argument);
  }
}

TEST(DataFolderFiles, AtomicWriteReplacesContentAndAFailureKeepsTheOldFile) {
  test::TempFolder temp;
  auto file = temp / "kestrow.dat";
  ASSERT_TRUE(Files::WriteAtomically(file, "first"));
  ASSERT_TRUE(Files::WriteAtomically(file, "second, longer"));
  EXPECT_EQ(temp.Read("kestrow.dat"), "second, longer");
  EXPECT_FALSE(std::filesystem::exists(temp / "kestrow.dat.tmp"));

  std::filesystem::create_directory(temp / "kestrow.dat.tmp");  // the temporary cannot be made
  EXPECT_FALSE(Files::WriteAtomically(file, "lost"));
  EXPECT_EQ(temp.Read("kestrow.dat"), "second, longer");
}

TEST(DataFolderFiles, CreateTruncatesAndOpenReads) {
  test::TempFolder temp;
  temp.Write("f.txt", "old content");
  {
    auto out = Files::Create(temp / "f.txt");
    ASSERT_TRUE(out.is_open());
    out << "new";
  }
  auto in = Files::Open(temp / "f.txt");
  std::string text;
  in >> text;
  EXPECT_EQ(text, "new");
  EXPECT_FALSE(Files::Open(temp / "missing").is_open());
  EXPECT_FALSE(Files::ReadAll(temp / "missing"));
}

}  // namespace
}  // namespace engine
