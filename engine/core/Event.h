#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A multicast event. Subscribers run in subscription order. A member-function subscriber is identified by
// (object, member function), so removing an equal callback works as a game developer expects; a lambda
// subscriber is identified by the token Add returns. The subscriber list is immutable once published: a
// change copies it and swaps the copy in by compare-and-swap, so an Invoke in progress keeps the list it
// started with and a subscriber may add or remove callbacks (even itself) from inside a call.
template <class... Args>
class Event {
 public:
  using Token = std::uint64_t;

  Event() : list_(std::make_shared<const List>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  template <class T>
  void Add(T* object, void (T::*method)(Args...)) {
    Entry e{[object, method](Args... a) { (object->*method)(a...); }, MakeKey(object, method)};
    Change([&](List& l) { l.push_back(std::move(e)); });
  }

  // Removes the last subscription equal to (object, method); nothing happens when there is none.
  template <class T>
  void Remove(T* object, void (T::*method)(Args...)) {
    Key key = MakeKey(object, method);
    Change([&](List& l) {
      for (auto it = l.rbegin(); it != l.rend(); ++it)
        if (it->key == key) {
          l.erase(std::next(it).base());
          return;
        }
    });
  }

  Token Add(std::function<void(Args...)> callback) {
    static std::atomic<Token> next{1};
    Key key{};
    key.token = next.fetch_add(1);
    Change([&](List& l) { l.push_back(Entry{std::move(callback), key}); });
    return key.token;
  }

  void Remove(Token token) {
    Change([&](List& l) {
      for (auto it = l.begin(); it != l.end(); ++it)
        if (it->key.token == token && it->key.object == nullptr) {
          l.erase(it);
          return;
        }
    });
  }

  void Clear() { list_.store(std::make_shared<const List>()); }

  void Invoke(Args... args) const {
    std::shared_ptr<const List> snapshot = list_.load();
    for (const Entry& e : *snapshot) e.callback(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  bool HasSubscribers() const { return !list_.load()->empty(); }
  size_t SubscriberCount() const { return list_.load()->size(); }

 private:
  struct Key {
    const void* object = nullptr;
    std::array<unsigned char, 16> method{};
    Token token = 0;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    std::function<void(Args...)> callback;
    Key key;
  };
  using List = std::vector<Entry>;

  template <class T, class M>
  static Key MakeKey(T* object, M method) {
    static_assert(sizeof(M) <= 16, "member function pointer larger than expected");
    Key k{};
    k.object = object;
    std::memcpy(k.method.data(), &method, sizeof(M));
    return k;
  }

  template <class F>
  void Change(F&& edit) {
    std::shared_ptr<const List> current = list_.load();
    std::shared_ptr<const List> next;
    do {
      auto copy = std::make_shared<List>(*current);
      edit(*copy);
      next = std::move(copy);
    } while (!list_.compare_exchange_weak(current, next));
  }

  std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace engine
