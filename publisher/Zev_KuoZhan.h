#pragma once
#include "engine/core/Transform.h"

// Small transform helpers the shell uses when it sets its objects up.
class Zev_KuoZhan {
 public:
  // Origin, no rotation, unit scale; returns `t` for chaining.
  static engine::Transform* Zero(engine::Transform* t) {
    t->SetPosition(engine::Vector3(0));
    t->SetEulerAngles(engine::Vector3(0));
    t->SetLocalScale(engine::Vector3(1));
    return t;
  }
};
