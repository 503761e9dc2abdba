#pragma once
#include <string_view>

#include "engine/physics/Collider.h"

namespace Quorvane::Data::Levels {

// Quest triggers take any collider whose tag contains "Player" (the player's body and its parts).
inline bool IsPlayer(const engine::Collider* other) {
  return other && other->tag().find("Player") != std::string_view::npos;
}

inline bool IsDestroyer(const engine::Collider* other) {
  return other && other->tag().find("Destroyer") != std::string_view::npos;
}

}  // namespace Quorvane::Data::Levels
