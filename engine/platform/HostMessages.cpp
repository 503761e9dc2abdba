/*
 * Routes messages from the host to handlers kept in a table of object and method names. Register
 * adds an entry and returns a Registration whose destruction removes it. Deliver runs the matching
 * handlers at once, while Post only queues and DeliverPending later feeds the queue through
 * Deliver. The mutex covers the queue alone, so the handler table must be used from one thread.
 */
#include "engine/platform/HostMessages.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

HostMessages::Registration& HostMessages::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    // Drops the handler held so far; overwriting owner_ and id_ first would leave it registered
    // with nothing to remove it.
    Reset();
    owner_ = other.owner_;
    id_ = other.id_;
    other.owner_ = nullptr;
  }
  return *this;
}

void HostMessages::Registration::Reset() {
  if (owner_) owner_->Unregister(id_);
  owner_ = nullptr;
}

HostMessages& HostMessages::Shared() {
  static HostMessages shared;
  return shared;
}

HostMessages::Registration HostMessages::Register(std::string object, std::string method, Handler handler) {
  uint64_t id = nextId_++;
  entries_.push_back(Entry{id, std::move(object), std::move(method), std::move(handler)});
  return Registration(this, id);
}

void HostMessages::Unregister(uint64_t id) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }),
                 entries_.end());
}

const HostMessages::Entry* HostMessages::Find(uint64_t id) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  return it == entries_.end() ? nullptr : &*it;
}

bool HostMessages::Deliver(std::string_view object, std::string_view method, const std::string& value) {
  // Handlers may register or unregister others while they run: take the matching ids first and look
  // each up again just before calling it.
  std::vector<uint64_t> matching;
  // A handler registered during this delivery is not in the list, so it first sees a later
  // message.
  for (const Entry& e : entries_)
    if (e.object == object && e.method == method) matching.push_back(e.id);
  bool delivered = false;
  for (uint64_t id : matching) {
    const Entry* entry = Find(id);
    if (!entry) continue;
    Handler handler = entry->handler;  // the entry may go away during the call
    handler(value);
    delivered = true;
  }
  if (!delivered)
    Log::Warning("Host message dropped: no handler for " + std::string(object) + "." + std::string(method));
  return delivered;
}

void HostMessages::Post(std::string object, std::string method, std::string value) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back(Message{std::move(object), std::move(method), std::move(value)});
}

size_t HostMessages::DeliverPending() {
  std::deque<Message> batch;
  {
    std::lock_guard lock(queueMutex_);
    // Taking the whole queue and releasing the lock before delivery lets a handler call Post
    // without deadlock; its message lands in the emptied queue.
    batch.swap(queue_);
  }
  size_t delivered = 0;
  for (const Message& m : batch)
    if (Deliver(m.object, m.method, m.value)) ++delivered;
  return delivered;
}

}  // namespace engine
