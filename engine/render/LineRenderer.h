#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A strip through points, drawn as a ribbon that faces the camera; width and colour run from start to end.
class LineRenderer : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(points_.size()); }
  // Growing adds points at the origin; shrinking drops the last ones.
  void SetPositionCount(int count);
  void SetPosition(int index, const Vector3& p);  // an index outside the points logs an error
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> points) { points_ = std::move(points); }
  const std::vector<Vector3>& positions() const { return points_; }
  // The points in world space.
  std::vector<Vector3> WorldPositions() const;

  float startWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  void SetWidth(float w) { startWidth_ = endWidth_ = w; }
  Color startColor() const { return startColor_; }
  void SetStartColor(const Color& c) { startColor_ = c; }
  Color endColor() const { return endColor_; }
  void SetEndColor(const Color& c) { endColor_ = c; }
  void SetColor(const Color& c) { startColor_ = endColor_ = c; }
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool w) { useWorldSpace_ = w; }
  bool loop() const { return loop_; }
  void SetLoop(bool l) { loop_ = l; }

  Bounds bounds() const override;

 private:
  std::vector<Vector3> points_;
  float startWidth_ = 0.1f, endWidth_ = 0.1f;
  Color startColor_ = Color::White(), endColor_ = Color::White();
  bool useWorldSpace_ = true;
  bool loop_ = false;
};

}  // namespace engine
