#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ISavable.h"
#include "data/nrbf/NrbfTypes.h"

namespace Quorvane::Data {

// The save file's stream: a generic list of ISavable as root, each record under its full class name in the
// library "Assembly-CSharp", laid out as .NET's BinaryFormatter lays out that graph.
class SaveFormat {
 public:
  static constexpr std::string_view kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr std::string_view kSavableClass = "Quorvane.Data.ISavable";

  // Builds an empty record for a class name, or returns null for a class the game does not know.
  using RecordFactory = std::function<std::unique_ptr<ISavable>(std::string_view className)>;

  static std::string Write(const std::vector<std::unique_ptr<ISavable>>& records);

  // Throws Nrbf::SerializationError when the bytes are not a readable save: damaged, truncated, foreign, a
  // class the game does not know, or members that do not match their classes.
  static std::vector<std::unique_ptr<ISavable>> Read(std::string_view bytes, const RecordFactory& make);

  // The stream name of List<T> for an element class of the game's library.
  static std::string ListClassName(std::string_view elementClass);
  // How many slots a list built by `count` additions has: 0, then 4, doubling.
  static int32_t ListCapacity(size_t count);
};

}  // namespace Quorvane::Data
