#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one way the game reads and writes its files. Paths are used as given; build them with
// DataFolder::Join when a part of the name comes from outside. Failures are logged once (unless the caller
// asks for the reason instead) and reported through the return value.
//
// Reading opens only a regular file (a FIFO, a device or a folder at the path is refused at once, never
// waited on) and stops at a size limit, so nothing planted at a path can hang the game or fill its memory.
// Writing goes through a temporary file of a unique name beside the target, created exclusively and never
// through a symbolic link, flushed to disk and renamed over the target.
class Files {
 public:
  // What a read takes unless told otherwise: far above any file the game writes or ships.
  static constexpr size_t kDefaultReadLimit = size_t{16} << 20;

  // A regular file (or a link to one) is at the path.
  static bool Exists(const std::filesystem::path& file);
  // Anything at all is at the path, a dangling link included.
  static bool Occupied(const std::filesystem::path& file);

  // Removes the file. Returns true when it was removed, false when it did not exist or could not be
  // removed (the latter is logged).
  static bool Delete(const std::filesystem::path& file);

  // The whole content of a regular file of at most `limit` bytes, or nothing. With `why`, the reason for
  // nothing goes there ("No such file or directory", "not a regular file", "larger than N bytes") and
  // nothing is logged; without it a failure other than a missing file is logged.
  static std::optional<std::string> ReadAll(const std::filesystem::path& file, size_t limit = kDefaultReadLimit,
                                            std::string* why = nullptr);

  // Replaces the file so that a crash leaves either the old or the new content, never a mix. Returns
  // false (and logs why) when anything fails; the old file is then untouched.
  static bool WriteAtomically(const std::filesystem::path& file, std::string_view bytes);

  // Opens a regular file for appending (created when missing, never through a symbolic link). A file that
  // has grown past `limit` is moved aside to "<file>.old" first, so it cannot grow without end. Returns
  // the descriptor, or -1 with the reason logged.
  static int OpenForAppend(const std::filesystem::path& file, size_t limit);

  // Removes the temporaries that writers killed mid-write left in this folder and below. Only for a
  // process that holds the folder's lock: another writer's temporary would be removed under it.
  static void RemoveStaleTemporaries(const std::filesystem::path& folder);

  // The name pattern temporaries have: "<target><kTemporaryMark><unique part>".
  static constexpr std::string_view kTemporaryMark = ".tmp-";
};

}  // namespace engine
