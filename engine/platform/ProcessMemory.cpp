#include "engine/platform/ProcessMemory.h"

#include <unistd.h>

#include <fstream>

namespace engine {

std::size_t ResidentMemoryBytes() {
  // statm: total and resident sizes in pages.
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0, resident = 0;
  if (!(statm >> total >> resident)) return 0;
  const long page = ::sysconf(_SC_PAGESIZE);
  return page > 0 ? resident * static_cast<std::size_t>(page) : 0;
}

}  // namespace engine
