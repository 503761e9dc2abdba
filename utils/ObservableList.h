#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace Quorvane::Utils {

// A list that announces additions and removals. Subscribing and unsubscribing are safe while the event is
// being raised (the subscriber list is swapped as a whole).
template <class T>
class ObservableList {
 public:
  engine::Event<> Added;
  engine::Event<> Removed;

  void Add(T item) {
    items_.push_back(std::move(item));
    Added.Invoke();
  }

  // Removes the first equal item; Removed is raised even when nothing was found.
  template <class U>
  bool Remove(const U& item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    bool found = it != items_.end();
    if (found) items_.erase(it);
    Removed.Invoke();
    return found;
  }

  void Clear() { items_.clear(); }
  size_t Count() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T& operator[](size_t i) { return items_.at(i); }
  const T& operator[](size_t i) const { return items_.at(i); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::vector<T>& items() { return items_; }
  const std::vector<T>& items() const { return items_; }

 private:
  std::vector<T> items_;
};

}  // namespace Quorvane::Utils
