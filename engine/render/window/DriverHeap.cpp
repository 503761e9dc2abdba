#include "engine/render/window/DriverHeap.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void KeepDriverHeap() {
#if defined(__GLIBC__)
  // The heap grows 16 MB at a time and gives back only what lies over 256 MB free at its top; blocks
  // under 32 MB (the library's most) come from it rather than from mappings of their own.
  mallopt(M_TOP_PAD, 16 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

}  // namespace engine
