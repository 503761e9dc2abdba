#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// How a surface is drawn, with named properties the shader reads. Shader kinds the windowed back end knows:
//   "Standard"  lit by the sun and the ambient colour: "_Color" x vertex colour x "_MainTex"
//   "Unlit"     "_Color" x vertex colour x "_MainTex", no lighting
//   "Water"     lit, translucent: "_Color" near, "_HorizonColor" at grazing angles, "_WaveScale"
//   "Skybox"    the sky: "_SkyTint", "_GroundColor", "_AtmosphereThickness" (0 black .. 1 day .. 5 thick), "_Exposure"
//   "Particle", "Line", "Text"  unlit, blended by alpha
// Optional on all: "_Cull" (0 draws both sides), "_Mode" (1 blends by alpha). Missing properties read as
// zero (colours as transparent black), as the game expects of an unset property.
class Material {
 public:
  explicit Material(std::string shader = "Standard", std::string name = "Material");
  // A copy is a new material with its own id and the same properties.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader), ++version_; }
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

  void SetColor(std::string_view property, const Color& c);
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float v);
  float GetFloat(std::string_view property) const;
  void SetInt(std::string_view property, int v) { SetFloat(property, static_cast<float>(v)); }
  int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return textures_; }

 private:
  std::string shader_;
  std::string name_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace engine
