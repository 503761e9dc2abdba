#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace Quorvane::Menu::Scenes {

// Where a widget sits in its parent: anchors (fractions of the parent), pivot, position from the anchors
// and size. "anchor" names the common cases: "center", "stretch", "top", "bottom", "left", "right" and
// the corners "topLeft", "topRight", "bottomRight" (the pivot at that corner too).
struct WidgetRect {
  engine::Vector2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
  engine::Vector2 position{0}, size{100, 100};
};

// One node of a scene's layout file (content/scenes/<scene>.json). Every read names the file and the key
// path in its error, so a broken layout stops start-up with a message that says where.
class SceneLayout {
 public:
  // Throws Quorvane::Data::ContentError when the file is missing or not a JSON object.
  static SceneLayout Load(const std::filesystem::path& file);
  static SceneLayout LoadScene(std::string_view sceneName);  // content/scenes/<name>.json

  SceneLayout Child(std::string_view key) const;
  bool Has(std::string_view key) const;
  std::string String(std::string_view key) const;
  float Float(std::string_view key) const;
  int Int(std::string_view key) const;
  bool Bool(std::string_view key) const;
  engine::Vector2 Vec2(std::string_view key) const;
  engine::Color Colour(std::string_view key) const;  // [r, g, b] or [r, g, b, a], 0..1
  // "pos" and "size" (required), "anchor" and "pivot" (optional) of this node.
  WidgetRect Rect() const;

  const std::string& File() const { return doc_->file; }

 private:
  struct Document {
    std::string file;
    nlohmann::json root;
  };
  SceneLayout(std::shared_ptr<const Document> doc, const nlohmann::json* node, std::string path)
      : doc_(std::move(doc)), node_(node), path_(std::move(path)) {}
  const nlohmann::json& Get(std::string_view key) const;
  [[noreturn]] void Fail(std::string_view key, std::string_view what) const;

  std::shared_ptr<const Document> doc_;
  const nlohmann::json* node_;
  std::string path_;
};

}  // namespace Quorvane::Menu::Scenes
