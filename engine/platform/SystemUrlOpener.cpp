/*
 * Starts the handler with posix_spawnp, which searches PATH, and leaves the waiting to a detached
 * thread, so Open does not block until the handler ends. A result of true means only that the
 * program was started; its exit status goes no further than the log.
 */
#include "engine/platform/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

void ReapInBackground(pid_t child, std::string program) {
  std::thread([child, program = std::move(program)] {
    int status = 0;
    // A signal can interrupt waitpid before the child ends, so EINTR repeats the wait; giving up
    // there would leave a zombie.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
      Log::Warning(program + " exited with status " + std::to_string(WEXITSTATUS(status)));
  }).detach();
}

}  // namespace

bool SystemUrlOpener::Open(const std::string& url) {
  std::string program = program_;
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Error("Could not open " + url + ": " + program_ + ": " + std::strerror(error));
    return false;
  }
  ReapInBackground(child, program_);
  return true;
}

}  // namespace engine
