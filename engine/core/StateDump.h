#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// What the game lets an outside observer see: components register a named section while they are live
// (e.g. "player" with position, health and energy); the headless face's `dump` prints them all as one JSON
// line. Keys are unique; registering a key again replaces it.
class StateDump {
 public:
  using Provider = std::function<nlohmann::json()>;
  static void Register(const std::string& key, Provider provider);
  static void Unregister(const std::string& key);
  static nlohmann::json Collect();
  // One section alone (null when none is registered under the key): for a reader that needs only it,
  // without building every other section.
  static nlohmann::json Section(const std::string& key);
};

}  // namespace engine
