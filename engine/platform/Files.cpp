#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string Describe(const std::filesystem::path& file, std::string_view what, int error) {
  return std::string(what) + " " + file.string() + ": " + std::strerror(error);
}

bool WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Makes the rename itself durable; a failure here is not worth failing the write over.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A name no other writer picks: the process, a counter of this process and a random part (a process
// that reuses a killed one's id still differs in the last two).
std::filesystem::path TemporaryFor(const std::filesystem::path& file) {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  std::filesystem::path temp = file;
  temp += std::string(Files::kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
          std::to_string(salt);
  return temp;
}

// Opens without waiting on whatever is there (a FIFO with no writer would block a plain open) and keeps
// the descriptor only for a regular file. Returns -1 with errno set otherwise (EINVAL: not regular).
int OpenRegular(const std::filesystem::path& file, int flags, struct stat& info) {
  int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  // Regular files ignore the flag; clear it all the same so later writes are ordinary blocking ones.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::string Reason(int error) { return error == EINVAL ? "not a regular file" : std::strerror(error); }

}  // namespace

bool Files::Exists(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

bool Files::Occupied(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found && !ec;
}

bool Files::Delete(const std::filesystem::path& file) {
  std::error_code ec;
  bool removed = std::filesystem::remove(file, ec);
  if (ec) Log::Error("Could not delete " + file.string() + ": " + ec.message());
  return removed && !ec;
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& file, size_t limit, std::string* why) {
  auto fail = [&](const std::string& reason, bool missing) -> std::optional<std::string> {
    if (why)
      *why = reason;
    else if (!missing)
      Log::Error("Could not read " + file.string() + ": " + reason);
    return std::nullopt;
  };
  struct stat info {};
  const int fd = OpenRegular(file, O_RDONLY, info);
  if (fd < 0) {
    const int error = errno;
    return fail(Reason(error), error == ENOENT);
  }
  std::string content;
  content.reserve(std::min(static_cast<size_t>(info.st_size), limit) + 1);
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return fail(std::strerror(error), false);
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
    if (content.size() > limit) {
      ::close(fd);
      return fail("larger than " + std::to_string(limit) + " bytes", false);
    }
  }
  ::close(fd);
  return content;
}

bool Files::WriteAtomically(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path temp = TemporaryFor(file);
  // Exclusive and never through a link: a name planted in advance makes the write fail, not follow it.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    Log::Error(Describe(temp, "Could not create", errno));
    return false;
  }
  bool written = WriteFully(fd, bytes) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    Log::Error(Describe(temp, "Could not write", error));
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    Log::Error(Describe(file, "Could not replace", errno));
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(file.parent_path());
  return true;
}

int Files::OpenForAppend(const std::filesystem::path& file, size_t limit) {
  struct stat info {};
  const int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW;
  int fd = OpenRegular(file, flags, info);
  if (fd >= 0 && static_cast<size_t>(info.st_size) > limit) {
    ::close(fd);
    std::filesystem::path old = file;
    old += ".old";
    fd = ::rename(file.c_str(), old.c_str()) == 0 ? OpenRegular(file, flags, info) : -1;
  }
  if (fd < 0) Log::Error("Could not open " + file.string() + " for appending: " + Reason(errno));
  return fd;
}

void Files::RemoveStaleTemporaries(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.find(kTemporaryMark) != std::string::npos &&
        it->symlink_status(ec).type() == std::filesystem::file_type::regular)
      std::filesystem::remove(it->path(), ec);
  }
}

}  // namespace engine
