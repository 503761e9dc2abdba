/*
 * Turns the two JSON content files into a WorldData, stopping with a ContentError at the first bad
 * value. Reader is a view of one JSON object that checks presence and type as a key is read and
 * carries the key path for the message. Load takes the species first, then the layout, where the
 * layer table has to be filled before the spawners because ReadMask looks layer names up in it.
 * Readers only point into the parsed JSON, so the json objects held by Load must outlive them.
 */
#include "world/WorldData.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "data/ContentFile.h"
#include "engine/platform/ContentFolder.h"

namespace Quorvane::Game {

namespace {

using nlohmann::json;

// A position inside a content file; every failure names the file and the key path.
class Reader {
 public:
  Reader(std::string file, const json* node, std::string path)
      : file_(std::move(file)), node_(node), path_(std::move(path)) {}

  static json Parse(const std::filesystem::path& file) {
    // Reading stays outside the try, so an error from ReadContentText passes on as it is; only the
    // parser's errors are rewrapped with the file name.
    const std::string text = Data::ReadContentText(file);
    try {
      return json::parse(text);
    } catch (const json::exception& e) {  // syntax, or a number too large for a double
      throw Data::ContentError(file.string() + ": not valid JSON (" + e.what() + ")");
    }
  }

  const json& Get(std::string_view key) const {
    // On a node that is not an object find gives end(), so a file whose top level is an array
    // fails here as a missing key.
    auto it = node_->find(key);
    if (it == node_->end()) Fail(key, "is missing");
    return *it;
  }
  float Float(std::string_view key) const {
    const json& v = Get(key);
    // Whole numbers pass too: 2 and 2.0 both read as 2.
    if (!v.is_number()) Fail(key, "must be a number");
    return v.get<float>();
  }
  bool Has(std::string_view key) const { return node_->contains(key); }
  // The fallback stands in only for an absent key; a key that is present with the wrong type, null
  // included, still fails.
  float Float(std::string_view key, float fallback) const { return node_->contains(key) ? Float(key) : fallback; }
  int Int(std::string_view key) const {
    const json& v = Get(key);
    // Stricter than Float: 2.0 is refused, because the parser stores it as a floating-point
    // number.
    if (!v.is_number_integer()) Fail(key, "must be an integer");
    return v.get<int>();
  }
  std::string String(std::string_view key) const {
    const json& v = Get(key);
    if (!v.is_string()) Fail(key, "must be a string");
    return v.get<std::string>();
  }
  std::vector<std::string> Strings(std::string_view key) const {
    const json& v = Get(key);
    if (!v.is_array()) Fail(key, "must be an array of strings");
    std::vector<std::string> out;
    for (size_t i = 0; i < v.size(); ++i) {
      // The index goes into the reported key: a number in third place of soundOnDie is named
      // soundOnDie[2].
      if (!v[i].is_string()) Fail(std::string(key) + "[" + std::to_string(i) + "]", "must be a string");
      out.push_back(v[i].get<std::string>());
    }
    return out;
  }
  Reader Child(std::string_view key) const {
    const json& v = Get(key);
    if (!v.is_object()) Fail(key, "must be an object");
    return Reader(file_, &v, KeyPath(key));
  }
  std::vector<Reader> Array(std::string_view key) const {
    const json& v = Get(key);
    if (!v.is_array()) Fail(key, "must be an array");
    std::vector<Reader> out;
    for (size_t i = 0; i < v.size(); ++i) {
      std::string at = std::string(key) + "[" + std::to_string(i) + "]";
      if (!v[i].is_object()) Fail(at, "must be an object");
      // The second entry of botControllers gets the path botControllers[1], so a missing spawnTime
      // in it is reported as botControllers[1].spawnTime.
      out.emplace_back(file_, &v[i], KeyPath(at));
    }
    return out;
  }
  const json& Node() const { return *node_; }
  [[noreturn]] void Fail(std::string_view key, std::string_view what) const {
    throw Data::ContentError(file_ + ": key '" + KeyPath(key) + "' " + std::string(what));
  }

 private:
  std::string KeyPath(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }
  std::string file_;
  const json* node_;
  std::string path_;
};

Temperament ReadTemperament(const Reader& r) {
  std::string value = r.String("temperament");
  if (value == "aggressive") return Temperament::Aggressive;
  if (value == "coward") return Temperament::Coward;
  if (value == "peaceful") return Temperament::Peaceful;
  // Fail throws and is marked noreturn, so no value has to be returned here. The match is exact:
  // "Coward" with a capital ends here too.
  r.Fail("temperament", "must be \"aggressive\", \"coward\" or \"peaceful\", not \"" + value + "\"");
}

SpeciesData ReadSpecies(const Reader& r) {
  SpeciesData s;
  s.name = r.String("name");
  s.temperament = ReadTemperament(r);
  std::string look = r.String("look");
  if (!Art::SpeciesFromName(look, s.look)) r.Fail("look", "names no animal model: \"" + look + "\"");
  // A negative seed is accepted and wraps: -1 becomes 4294967295.
  s.coatSeed = static_cast<std::uint32_t>(r.Int("coatSeed"));
  s.scale = r.Float("scale");
  s.speed = r.Float("speed");
  s.health = r.Float("health");
  s.damage = r.Float("damage");
  s.xp = r.Int("xp");
  s.attackRange = r.Float("attackRange");
  s.pursueRange = r.Float("pursueRange");
  s.soundOnGetHit = r.Strings("soundOnGetHit");
  s.soundOnDie = r.Strings("soundOnDie");
  if (r.Has("soundOnPursue")) s.soundOnPursue = r.Strings("soundOnPursue");
  // Every hit and every death plays one of them.
  if (s.soundOnGetHit.empty()) r.Fail("soundOnGetHit", "must name at least one sound");
  if (s.soundOnDie.empty()) r.Fail("soundOnDie", "must name at least one sound");
  s.bodyRadius = r.Float("bodyRadius");
  s.carcassRadius = r.Float("carcassRadius");
  return s;
}

// Joins the named layers into one bit mask: names mapped to layers 0 and 3 give 1 | 8 = 9. A name
// listed twice changes nothing, and an empty list gives 0.
int ReadMask(const Reader& r, std::string_view key, const WorldData& world) {
  int mask = 0;
  for (const std::string& layer : r.Strings(key)) {
    auto it = world.layers.find(layer);
    if (it == world.layers.end()) r.Fail(key, "names an unknown layer \"" + layer + "\"");
    mask |= 1 << it->second;
  }
  return mask;
}

// `names` reads the templates the spawner draws from.
template <class Names>
SpawnerData ReadSpawner(const Reader& r, const WorldData& world, std::string_view namesKey, Names names,
                        bool layerTest) {
  SpawnerData s;
  s.name = r.String("name");
  s.maxObjectCount = r.Int("maxObjectCount");
  s.spawnTime = r.Float("spawnTime");
  if (s.spawnTime <= 0) r.Fail("spawnTime", "must be above 0");
  s.spawnMinRadius = r.Float("spawnMinRadius");
  s.spawnMaxRadius = r.Float("spawnMaxRadius");
  s.spawnDestroyRadius = r.Float("spawnDestroyRadius");
  s.names = names(r);
  // An empty list is accepted when the cap is 0 or less, as nothing is to be drawn then. namesKey
  // serves only this message, since each kind of spawner keeps its names under a different key.
  if (s.names.empty() && s.maxObjectCount > 0) r.Fail(namesKey, "must name a template when maxObjectCount > 0");
  s.raycastMask = ReadMask(r, "raycastLayers", world);
  // Without the layer test the key is not read at all, so it may be absent, and the mask keeps its
  // 0.
  if (layerTest) s.allowToSpawnMask = ReadMask(r, "allowToSpawnLayers", world);
  return s;
}

}  // namespace

// Gives -1 for a name the layout does not define; real layers are 0 to 31.
int WorldData::Layer(const std::string& name) const {
  auto it = layers.find(name);
  return it == layers.end() ? -1 : it->second;
}

// The first match wins if a name occurs twice. The pointer leads into the species vector, so it
// must not be kept across a change to that vector.
const SpeciesData* WorldData::FindSpecies(const std::string& name) const {
  for (const SpeciesData& s : species)
    if (s.name == name) return &s;
  return nullptr;
}

std::filesystem::path WorldData::DefaultFolder() { return engine::ContentPath() / "world"; }

WorldData WorldData::Load(const std::filesystem::path& folder) {
  WorldData world;
  const std::filesystem::path speciesFile = folder / "animals.json";
  json speciesJson = Reader::Parse(speciesFile);
  Reader species(speciesFile.string(), &speciesJson, "");
  for (const Reader& entry : species.Array("species")) world.species.push_back(ReadSpecies(entry));

  const std::filesystem::path layoutFile = folder / "layout.json";
  json layoutJson = Reader::Parse(layoutFile);
  Reader layout(layoutFile.string(), &layoutJson, "");
  Reader layers = layout.Child("layers");
  for (const auto& [name, value] : layers.Node().items()) {
    // Read again by key rather than taken from the loop's value, so that a non-integer is reported
    // with its path.
    int layer = layers.Int(name);
    // Layers become bits of a 32-bit mask.
    if (layer < 0 || layer > 31) layers.Fail(name, "must be a layer number from 0 to 31");
    world.layers[name] = layer;
  }
  for (const Reader& entry : layout.Array("botControllers"))
    world.botControllers.push_back(ReadSpawner(
        entry, world, "botNames", [](const Reader& r) { return r.Strings("botNames"); }, true));
  world.itemController = ReadSpawner(
      layout.Child("itemController"), world, "bots", [](const Reader& r) { return r.Strings("bots"); }, false);
  // Its cap and names follow the character list at run time; the layout gives the candidate's template.
  world.levelDependentSpawner = ReadSpawner(
      layout.Child("levelDependentSpawner"), world, "consortName",
      [](const Reader& r) { return std::vector<std::string>{r.String("consortName")}; }, true);
  // Shared by the props and the start items, which have the same shape; only yaw may be left out,
  // and then it is 0.
  auto places = [](const std::vector<Reader>& entries) {
    std::vector<PropData> out;
    for (const Reader& entry : entries) {
      PropData place;
      place.templateName = entry.String("template");
      place.x = entry.Float("x");
      place.z = entry.Float("z");
      place.yaw = entry.Float("yaw", 0);
      out.push_back(place);
    }
    return out;
  };
  world.props = places(layout.Array("props"));
  // The start items sit inside the itemController object, so it is opened a second time. The
  // temporary Reader may go at once, because the entries point into layoutJson and not into it.
  world.startItems = places(layout.Child("itemController").Array("startItems"));
  return world;
}

}  // namespace Quorvane::Game
