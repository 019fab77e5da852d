#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace toolkit {

// A registered callback, as a value: destroying it ends the callback.
// `std::move(s).detach()` keeps the callback for as long as what it watches lives.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::move_only_function<void()> unsubscribe)
      : unsubscribe_(std::move(unsubscribe)) {}
  Subscription(Subscription&& other) noexcept
      : unsubscribe_(std::exchange(other.unsubscribe_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      end();
      unsubscribe_ = std::exchange(other.unsubscribe_, nullptr);
    }
    return *this;
  }
  ~Subscription() { end(); }

  void detach() && { unsubscribe_ = nullptr; }
  bool active() const { return static_cast<bool>(unsubscribe_); }

 private:
  void end() {
    if (auto unsubscribe = std::exchange(unsubscribe_, nullptr)) unsubscribe();
  }

  std::move_only_function<void()> unsubscribe_;
};

// Callbacks grouped by key (an entity, a window, a global's type), called in the
// order they were added. A callback may add or remove callbacks, its own included,
// while it runs; callbacks added during a round are first called in the next one.
template <class Key, class Callback>
class SubscriberSet {
 public:
  Subscription insert(const Key& key, Callback callback) {
    auto id = state_->next_id++;
    state_->subscribers[key].emplace(id, std::move(callback));
    return Subscription([weak = std::weak_ptr<State>(state_), key, id] {
      if (auto state = weak.lock()) state->remove(key, id);
    });
  }

  // Drops every callback of `key` (what they watched is gone).
  void remove_key(const Key& key) {
    // Destroyed after the map is consistent again: a callback's destructor may
    // end other subscriptions.
    auto node = state_->subscribers.extract(key);
  }

  bool contains(const Key& key) const { return state_->subscribers.contains(key); }

  // Calls `call(callback)` for each callback of `key`; a callback for which it
  // returns false is dropped.
  template <class F>
  void retain(const Key& key, F&& call) {
    std::vector<std::uint64_t> ids;
    if (auto it = state_->subscribers.find(key); it != state_->subscribers.end()) {
      for (auto& entry : it->second) ids.push_back(entry.first);
    }
    for (auto id : ids) {
      std::optional<Callback> callback = take(key, id);
      if (!callback) continue;
      bool keep = call(*callback);
      put_back(key, id, keep, *callback);
    }
  }

 private:
  struct State {
    // A callback is nullopt while it runs.
    std::map<Key, std::map<std::uint64_t, std::optional<Callback>>> subscribers;
    std::uint64_t next_id = 1;

    void remove(const Key& key, std::uint64_t id) {
      auto it = subscribers.find(key);
      if (it == subscribers.end()) return;
      auto node = it->second.extract(id);
      if (it->second.empty()) subscribers.erase(it);
    }
  };

  std::optional<Callback> take(const Key& key, std::uint64_t id) {
    auto it = state_->subscribers.find(key);
    if (it == state_->subscribers.end()) return std::nullopt;
    auto entry = it->second.find(id);
    if (entry == it->second.end() || !entry->second) return std::nullopt;
    return std::exchange(entry->second, std::nullopt);
  }

  void put_back(const Key& key, std::uint64_t id, bool keep, Callback& callback) {
    auto it = state_->subscribers.find(key);
    if (it == state_->subscribers.end()) return;  // removed while it ran
    auto entry = it->second.find(id);
    if (entry == it->second.end()) return;
    if (keep) {
      entry->second = std::move(callback);
    } else {
      it->second.erase(entry);
      if (it->second.empty()) state_->subscribers.erase(it);
    }
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace toolkit
