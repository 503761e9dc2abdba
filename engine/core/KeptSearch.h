#pragma once
#include <cstdint>
#include <utility>

#include "engine/core/GameObject.h"

namespace engine {

// What a search of objects or components found, kept while the objects' structure holds
// (GameObject::StructureStamp): a search asked many times a frame is made again only after something it
// could see was added, destroyed, moved, activated or enabled.
template <class T>
class KeptSearch {
 public:
  template <class Search>
  const T& Get(Search&& search) const {
    if (stamp_ != GameObject::StructureStamp()) {
      found_ = std::forward<Search>(search)();
      stamp_ = GameObject::StructureStamp();
    }
    return found_;
  }

 private:
  mutable T found_{};
  mutable std::uint64_t stamp_ = 0;
};

}  // namespace engine
