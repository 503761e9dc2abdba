// Crash-safety of saving: a child process saves the game in a loop and is killed with SIGKILL at random
// moments, over and over in the same data folder; after every kill the save must load, through the game's
// own load path, as exactly the last save the child reported or the one it was writing, never damaged and
// never the first-start state.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "tests/data/SaveWorld.h"
#include "tests/savecrash/SaveGeneration.h"

extern char** environ;

namespace {

using namespace Quorvane;

std::filesystem::path StressTool() {
#ifdef QUORVANE_SAVE_STRESS
  return QUORVANE_SAVE_STRESS;
#else
  // Every tool is built beside the test executable.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quorvane_save_stress";
#endif
}

// The child with its standard output on a pipe; each line it writes is the number of a finished save.
class SavingChild {
 public:
  explicit SavingChild(const std::filesystem::path& folder) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const std::string tool = StressTool().string(), dir = folder.string();
    char* argv[] = {const_cast<char*>(tool.c_str()), const_cast<char*>(dir.c_str()), nullptr};
    if (posix_spawn(&pid_, tool.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~SavingChild() {
    if (pid_ > 0) Kill();
    if (out_ >= 0) ::close(out_);
  }

  bool Started() const { return pid_ > 0; }

  // Waits until the child reports its first finished save.
  bool WaitForFirstSave(int timeoutMs) {
    pollfd p{out_, POLLIN, 0};
    while (lastReported_ < 0) {
      if (::poll(&p, 1, timeoutMs) <= 0 || !ReadSome()) return false;
    }
    return true;
  }

  // SIGKILL, then every number the child managed to write before it died. Returns the wait status.
  int Kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    while (ReadSome()) {
    }
    return status;
  }

  int32_t LastReported() const { return lastReported_; }

 private:
  bool ReadSome() {
    char buffer[4096];
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
      lastReported_ = std::stoi(pending_.substr(0, end));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
  int32_t lastReported_ = -1;
};

class SaveCrashTest : public Data::test::SaveWorld {};

TEST_F(SaveCrashTest, SaveKilledAtRandomMomentsLoadsAsTheLastOrTheNextSave) {
  ASSERT_TRUE(std::filesystem::exists(StressTool())) << StressTool() << " is not built";
  constexpr int kKills = 120;
  std::mt19937 random(12);
  // A save takes a millisecond or so; the kill lands anywhere in the first few after the first one.
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  Data::SaveData* owner = CreateSaveOwner();

  int32_t previous = 0;
  int midWrite = 0, afterRenameBeforeReport = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SavingChild child(folder.Path());
    ASSERT_TRUE(child.Started()) << "cannot start " << StressTool();
    ASSERT_TRUE(child.WaitForFirstSave(30000)) << "kill " << kill << ": the child never reported a save";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    const int status = child.Kill();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "kill " << kill << ": the child ended by itself with status " << status;
    const int32_t reported = child.LastReported();
    // A temporary left beside the save: the kill struck mid-write. Gone before the next child starts.
    bool temporaryLeft = false;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
      if (e.path().filename().string().rfind("kestrow.dat.tmp-", 0) == 0) temporaryLeft = true;
    midWrite += temporaryLeft;
    engine::Files::RemoveStaleTemporaries(folder.Path());

    engine::Log::Capture log;
    owner->LoadDefault();
    owner->Load();
    std::string why;
    const int32_t loaded = SaveCrash::GenerationOf(*assets, why);
    ASSERT_GE(loaded, 1) << "kill " << kill << " after save " << reported << ": " << why
                         << (log.Lines().empty() ? "" : "; the load said: " + log.Lines().back());
    ASSERT_TRUE(loaded == reported || loaded == reported + 1)
        << "kill " << kill << ": loaded save " << loaded << ", the child had reported " << reported;
    ASSERT_GT(loaded, previous) << "kill " << kill << ": an older save came back";
    if (loaded == reported + 1) ++afterRenameBeforeReport;
    previous = loaded;
  }
  std::printf("%d kills, %d saves: %d struck mid-write (temp file left), %d after the rename before the report\n",
              kKills, previous, midWrite, afterRenameBeforeReport);
  // Kills that all landed between saves would prove nothing.
  EXPECT_GT(midWrite, 0);
}

}  // namespace
