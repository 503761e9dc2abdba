#pragma once
#include <filesystem>
#include <string>

namespace engine {

// An advisory lock on a file in a folder, held while the object lives: one game per data folder, so two
// processes never write the same save. The lock goes with the process, so a crash leaves nothing stale.
class FolderLock {
 public:
  enum class Result { Held, Busy, Failed };
  static constexpr const char* kFileName = "quorvane.lock";

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of `folder` without waiting. Busy: another process holds it. Failed: the lock file
  // cannot be made (the reason in `why`).
  Result Acquire(const std::filesystem::path& folder, std::string& why);

 private:
  int fd_ = -1;
};

}  // namespace engine
