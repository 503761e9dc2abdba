/*
 * Keeps a count of holds per holder in one map built on first use. A holder's entry goes when its
 * count reaches zero, so an empty map means nothing is held.
 */
#include "engine/core/Interruptions.h"

namespace engine {

std::map<const void*, int>& Interruptions::Holds() {
  static std::map<const void*, int> holds;
  return holds;
}

void Interruptions::Hold(const void* holder) { ++Holds()[holder]; }

void Interruptions::Release(const void* holder) {
  auto it = Holds().find(holder);
  if (it == Holds().end()) return;
  if (--it->second <= 0) Holds().erase(it);
}

void Interruptions::ReleaseAll(const void* holder) { Holds().erase(holder); }

}  // namespace engine
