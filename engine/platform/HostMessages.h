#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Messages from the host application to the game: (object name, method name, one string value).
// A message reaches only a handler that the game registered for exactly that object and method; any
// other message is logged and dropped. Nothing is looked up or called by name beyond that table.
class HostMessages {
 public:
  using Handler = std::function<void(const std::string& value)>;

  // Keeps a handler registered while it lives; a component holds one while it wants the messages.
  class Registration {
   public:
    Registration() = default;
    Registration(HostMessages* owner, uint64_t id) : owner_(owner), id_(id) {}
    Registration(Registration&& other) noexcept { *this = std::move(other); }
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { Reset(); }
    void Reset();
    bool Active() const { return owner_ != nullptr; }

   private:
    HostMessages* owner_ = nullptr;
    uint64_t id_ = 0;
  };

  HostMessages() = default;
  HostMessages(const HostMessages&) = delete;
  HostMessages& operator=(const HostMessages&) = delete;

  // The router the engine drains every frame.
  static HostMessages& Shared();

  // Handlers for the same object and method run in registration order. The router must outlive the
  // registration.
  [[nodiscard]] Registration Register(std::string object, std::string method, Handler handler);

  // Delivers at once, on the main thread. Returns false (and logs) when no handler takes it.
  bool Deliver(std::string_view object, std::string_view method, const std::string& value);

  // Queues a message from any thread; DeliverPending hands it over on the main thread.
  void Post(std::string object, std::string method, std::string value);
  // Delivers the messages queued so far, in order; ones posted meanwhile wait for the next call.
  // Returns how many were taken by a handler.
  size_t DeliverPending();

 private:
  struct Entry {
    uint64_t id;
    std::string object;
    std::string method;
    Handler handler;
  };
  struct Message {
    std::string object, method, value;
  };

  void Unregister(uint64_t id);
  const Entry* Find(uint64_t id) const;

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  std::mutex queueMutex_;
  std::deque<Message> queue_;
};

}  // namespace engine
