#pragma once
#include <cstddef>

namespace engine {

// The process's resident memory in bytes, as the system counts it (0 where the system does not say).
std::size_t ResidentMemoryBytes();

}  // namespace engine
