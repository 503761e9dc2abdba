/*
 * Checks where the data folder lies, which names may be joined to it, and how files in it are
 * read, replaced, appended to and deleted. The folder is one setting shared by the whole process,
 * so the tests that change it hold a guard object which puts the default back. The file tests work
 * on temporary folders planted with symlinks, FIFOs and directories, to show that such things are
 * turned down without harm to what is already there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
  // A destructor rather than a last line in the test, so it also runs when an ASSERT returns
  // early.
  ~DataFolderOverride() { DataFolder::SetPath({}); }
};

TEST(DataFolder, DefaultFollowsXdgDataHomeThenHome) {
  // XDG_DATA_HOME counts only when it is an absolute path. An empty or relative value is treated
  // like an unset one, so "relative/xdg" with HOME=/home/ann ends at
  // /home/ann/.local/share/quorvane.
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
  // Declared after temp and therefore destroyed first, so the override is gone before the
  // temporary folder object is. The trailing slash is deliberate: a filesystem path would keep it
  // in its text, and appending "/kestrow.dat" would then give a double slash.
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
  // A second delete finds nothing and reports false, so true means that a file was really removed.
  EXPECT_FALSE(Files::Delete(save));
}

TEST(DataFolder, JoinAcceptsOnlyPlainRelativeNames) {
  test::TempFolder temp;
  DataFolderOverride use(temp.Path());
  EXPECT_EQ(DataFolder::Join("kestrow.dat"), temp / "kestrow.dat");
  EXPECT_EQ(DataFolder::Join("shots/one.png"), temp / "shots" / "one.png");
  // Not all of these leave the folder: "a//b", "./a" and "a/" stay inside but are not in plain
  // form. In "shots/../../outside" the first ".." only cancels "shots" and the second climbs out.
  // The last entry needs its explicit length of 3, because a plain literal would end at the NUL
  // and read as the acceptable name "a".
  for (const std::string& bad : std::vector<std::string>{"", "/etc/passwd", "../outside", "shots/../../outside", "a//b",
                                                         "./a", "a/", "..", std::string("a\0b", 3)}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(DataFolder::IsSafeRelative(bad));
    EXPECT_THROW(DataFolder::Join(bad), std::invalid_argument);
  }
}

// Nothing but the new file remains beside the target, whatever name was planted where a fixed temporary
// name would have been; a failed write leaves the old file.
TEST(DataFolderFiles, AtomicWriteReplacesContentThroughAUniqueTemporaryAndAFailureKeepsTheOldFile) {
  test::TempFolder temp;
  temp.Write("victim", "not to be touched");
  auto file = temp / "kestrow.dat";
  // A writer that opened this fixed name would follow the link and overwrite the victim, which the
  // later read of the victim would reveal.
  std::filesystem::create_symlink(temp / "victim", temp / "kestrow.dat.tmp");
  ASSERT_TRUE(Files::WriteAtomically(file, "first"));
  ASSERT_TRUE(Files::WriteAtomically(file, "second, longer"));
  EXPECT_EQ(temp.Read("kestrow.dat"), "second, longer");
  EXPECT_EQ(temp.Read("victim"), "not to be touched");
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(temp.Path())) ++entries;
  EXPECT_EQ(entries, 3u) << "only the victim, the planted link and the written file";

  // Taking write permission from the folder stops new entries from being made in it, so the
  // temporary file cannot be created even though the target itself is still writable.
  std::filesystem::permissions(temp.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (::access(temp.Path().c_str(), W_OK) != 0) {  // root writes anyway; the check needs a plain user
    EXPECT_FALSE(Files::WriteAtomically(file, "lost"));
    EXPECT_EQ(temp.Read("kestrow.dat"), "second, longer");
  }
  // Write permission is needed again to remove the entries when the temporary folder is cleaned
  // up.
  std::filesystem::permissions(temp.Path(), std::filesystem::perms::owner_all);
}

// Whatever stands at a path, a read returns at once: a FIFO with no writer, an endless device, a folder,
// a file past the limit are refused with a reason, a missing file is nothing.
TEST(DataFolderFiles, ReadTakesOnlyRegularFilesWithinTheLimit) {
  test::TempFolder temp;
  temp.Write("small", "12345");
  temp.Write("large", std::string(100, 'x'));
  ASSERT_EQ(::mkfifo((temp / "fifo").c_str(), 0600), 0);
  // Symlinks are judged by what they point to: this one is refused as a device, while "link" below
  // reads like the regular file behind it.
  std::filesystem::create_symlink("/dev/zero", temp / "zero");
  std::filesystem::create_directory(temp / "folder");
  std::filesystem::create_symlink(temp / "small", temp / "link");
  // The limit passed below is 10 bytes: "small" holds 5 and passes, "large" holds 100 and is
  // refused. For the absent file the reason is the system's own error text.
  const std::vector<std::pair<const char*, const char*>> refused = {{"fifo", "not a regular file"},
                                                                    {"zero", "not a regular file"},
                                                                    {"folder", "not a regular file"},
                                                                    {"large", "larger than 10 bytes"},
                                                                    {"missing", "No such file or directory"}};
  for (const auto& [name, reason] : refused) {
    std::string why;
    EXPECT_FALSE(Files::ReadAll(temp / name, 10, &why)) << name;
    EXPECT_EQ(why, reason) << name;
  }
  EXPECT_EQ(Files::ReadAll(temp / "small", 10), "12345");
  EXPECT_EQ(Files::ReadAll(temp / "link", 10), "12345");
}

TEST(DataFolderFiles, AppendRefusesWhatIsNotAFileAndStartsAgainPastItsLimit) {
  test::TempFolder temp;
  ASSERT_EQ(::mkfifo((temp / "fifo.log").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", temp / "zero.log");
  // Refusal is a negative descriptor. Opening a FIFO for writing in the ordinary way would wait
  // for a reader, and none ever comes here.
  EXPECT_LT(Files::OpenForAppend(temp / "fifo.log", 100), 0);
  EXPECT_LT(Files::OpenForAppend(temp / "zero.log", 100), 0);

  temp.Write("game.log", std::string(150, 'x'));
  // The 150 bytes already there exceed the limit of 100, so the old log moves to game.log.old and
  // the descriptor belongs to a fresh file. The caller closes it.
  const int fd = Files::OpenForAppend(temp / "game.log", 100);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "new\n", 4), 4);
  ::close(fd);
  EXPECT_EQ(temp.Read("game.log"), "new\n");
  EXPECT_EQ(temp.Read("game.log.old").size(), 150u);
}

}  // namespace
}  // namespace engine
