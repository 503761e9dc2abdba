/*
 * Keeps a process-wide map of named provider functions and calls them only on request, so the
 * output reflects the state at that moment.
 */
#include "engine/core/StateDump.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, StateDump::Provider>& Providers() {
  static std::map<std::string, StateDump::Provider> providers;
  return providers;
}
}  // namespace

void StateDump::Register(const std::string& key, Provider provider) { Providers()[key] = std::move(provider); }
void StateDump::Unregister(const std::string& key) { Providers().erase(key); }

nlohmann::json StateDump::Collect() {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [key, provider] : Providers()) out[key] = provider();
  return out;
}

nlohmann::json StateDump::Section(const std::string& key) {
  // Uses find because operator[] would insert an empty provider, and Collect would then throw on
  // calling it.
  auto it = Providers().find(key);
  return it == Providers().end() ? nlohmann::json() : it->second();
}

}  // namespace engine
