#pragma once

namespace Quorvane::Game {

// A unit steered by two axes and three buttons. An input component writes it every frame; the unit and its
// animator bridge read it.
class IControlable {
 public:
  virtual ~IControlable() = default;
  virtual float Horizontal() const = 0;  // steering, -1..1
  virtual void SetHorizontal(float value) = 0;
  virtual float Vertical() const = 0;  // forward, -1..1
  virtual void SetVertical(float value) = 0;
  virtual bool Fly() const = 0;
  virtual void SetFly(bool value) = 0;
  virtual bool Jump() const = 0;
  virtual void SetJump(bool value) = 0;
  virtual bool Attack() const = 0;
  virtual void SetAttack(bool value) = 0;
};

}  // namespace Quorvane::Game
