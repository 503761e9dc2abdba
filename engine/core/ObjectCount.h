#pragma once
#include <cstddef>

namespace engine {

// How many engine objects exist now: a figure that keeps growing in a steady game is a leak.
std::size_t LiveObjectCount();

}  // namespace engine
