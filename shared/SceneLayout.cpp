/*
 * Gives typed, checked access to a JSON layout file. Load parses the file into a shared document,
 * and each SceneLayout is a light view of one object in it: a pointer to the node plus the key
 * path leading there. Child makes views further down, the typed readers fetch through Get and
 * check the type, and every mismatch ends in Fail, which throws with the full path.
 */
#include "shared/SceneLayout.h"

#include "data/ContentFile.h"
#include "engine/platform/ContentFolder.h"

namespace Quorvane::Menu::Scenes {

using Data::ContentError;

SceneLayout SceneLayout::Load(const std::filesystem::path& file) {
  auto doc = std::make_shared<Document>();
  doc->file = file.string();
  doc->root = nlohmann::json::parse(Data::ReadContentText(file), nullptr, false);
  if (doc->root.is_discarded() || !doc->root.is_object()) throw ContentError(doc->file + ": not a JSON object");
  // The pointer is taken before `doc` is moved from: argument evaluation order is not fixed, so
  // reading it inside the call could find `doc` already empty.
  const nlohmann::json* root = &doc->root;
  return SceneLayout(std::move(doc), root, "");
}

SceneLayout SceneLayout::LoadScene(std::string_view sceneName) {
  return Load(engine::ContentPath() / "scenes" / (std::string(sceneName) + ".json"));
}

void SceneLayout::Fail(std::string_view key, std::string_view what) const {
  // For key "pos" in the child "title" this gives "title.pos"; at the root it is just "pos".
  std::string where = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  throw ContentError(doc_->file + ": key \"" + where + "\" " + std::string(what));
}

const nlohmann::json& SceneLayout::Get(std::string_view key) const {
  auto it = node_->find(key);
  if (it == node_->end()) Fail(key, "is missing");
  return *it;
}

bool SceneLayout::Has(std::string_view key) const { return node_->contains(key); }

SceneLayout SceneLayout::Child(std::string_view key) const {
  const nlohmann::json& child = Get(key);
  if (!child.is_object()) Fail(key, "must be an object");
  // The child shares ownership of the document, so its node pointer stays valid after the parent
  // view is gone.
  return SceneLayout(doc_, &child, path_.empty() ? std::string(key) : path_ + "." + std::string(key));
}

std::string SceneLayout::String(std::string_view key) const {
  const nlohmann::json& v = Get(key);
  if (!v.is_string()) Fail(key, "must be text");
  return v.get<std::string>();
}

float SceneLayout::Float(std::string_view key) const {
  const nlohmann::json& v = Get(key);
  if (!v.is_number()) Fail(key, "must be a number");
  return v.get<float>();
}

int SceneLayout::Int(std::string_view key) const {
  const nlohmann::json& v = Get(key);
  // A value written as 2.0 is refused here because it parses as a floating-point number, while
  // Float accepts both 2 and 2.0.
  if (!v.is_number_integer()) Fail(key, "must be a whole number");
  return v.get<int>();
}

bool SceneLayout::Bool(std::string_view key) const {
  const nlohmann::json& v = Get(key);
  if (!v.is_boolean()) Fail(key, "must be true or false");
  return v.get<bool>();
}

engine::Vector2 SceneLayout::Vec2(std::string_view key) const {
  const nlohmann::json& v = Get(key);
  // The array and size tests come first, so the elements are looked at only when both exist.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) Fail(key, "must be [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

engine::Color SceneLayout::Colour(std::string_view key) const {
  const nlohmann::json& v = Get(key);
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) Fail(key, "must be [r, g, b] or [r, g, b, a]");
  for (const auto& c : v)
    if (!c.is_number()) Fail(key, "must hold numbers");
  // Alpha is 1 when only three numbers are given; values are not clamped.
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.f};
}

WidgetRect SceneLayout::Rect() const {
  WidgetRect r;
  r.position = Vec2("pos");
  r.size = Vec2("size");
  if (Has("anchor")) {
    const std::string anchor = String("anchor");
    // "center" changes nothing, as the WidgetRect defaults already put anchors and pivot at 0.5.
    if (anchor == "center") {
    } else if (anchor == "stretch") {
      // The anchors span the whole parent, and the pivot stays at the centre.
      r.anchorMin = {0, 0}, r.anchorMax = {1, 1};
    } else if (anchor == "top") {
      r.anchorMin = r.anchorMax = {0.5f, 1}, r.pivot = {0.5f, 1};
    } else if (anchor == "bottom") {
      r.anchorMin = r.anchorMax = {0.5f, 0}, r.pivot = {0.5f, 0};
    } else if (anchor == "left") {
      r.anchorMin = r.anchorMax = {0, 0.5f}, r.pivot = {0, 0.5f};
    } else if (anchor == "right") {
      r.anchorMin = r.anchorMax = {1, 0.5f}, r.pivot = {1, 0.5f};
    } else if (anchor == "topLeft") {
      r.anchorMin = r.anchorMax = {0, 1}, r.pivot = {0, 1};
    } else if (anchor == "topRight") {
      r.anchorMin = r.anchorMax = {1, 1}, r.pivot = {1, 1};
    } else if (anchor == "bottomRight") {
      r.anchorMin = r.anchorMax = {1, 0}, r.pivot = {1, 0};
    } else {
      Fail("anchor", "must be center, stretch, top, bottom, left, right, topLeft, topRight or bottomRight");
    }
  }
  // Read last so that an explicit pivot beats the one set by the anchor: "topRight" with pivot
  // [0.5, 0.5] keeps its anchors at (1, 1) but is placed by its centre.
  if (Has("pivot")) r.pivot = Vec2("pivot");
  return r;
}

}  // namespace Quorvane::Menu::Scenes
