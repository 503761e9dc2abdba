#pragma once

namespace engine {

// A software GL driver (Mesa's llvmpipe) builds each frame's bins and vertex copies in memory it allocates
// and frees again within the frame. With the C library's default limits the freed top of the heap goes
// back to the system every frame and comes back as fresh pages, each a page fault and a zeroing in the
// kernel. Called once before drawing starts: the heap keeps what it has grown to. No effect where the
// C library has no such limits.
void KeepDriverHeap();

}  // namespace engine
