#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace toolkit {

// State kept for an element from one frame to the next under its id path. State that
// no element asked for during a frame is freed when the frame ends.
class ElementStateStore {
 public:
  // The state under `key`, made by `init()` when the element is new (or kept state of
  // another type was there).
  template <class T, class Init>
  T& get(const std::string& key, Init&& init) {
    if (auto found = current_.find(key);
        found != current_.end() && found->second.type == typeid(T)) {
      return *static_cast<T*>(found->second.value.get());
    }
    Entry entry{nullptr, typeid(T)};
    if (auto kept = previous_.find(key);
        kept != previous_.end() && kept->second.type == typeid(T)) {
      entry = std::move(kept->second);
      previous_.erase(kept);
    } else {
      entry.value = std::make_shared<T>(init());
    }
    T& value = *static_cast<T*>(entry.value.get());
    current_.insert_or_assign(key, std::move(entry));
    return value;
  }
  bool contains(const std::string& key) const {
    return current_.contains(key) || previous_.contains(key);
  }
  // Frees the state of elements that did not render since the previous call.
  void finish_frame() {
    previous_.clear();
    previous_.swap(current_);
  }
  std::size_t size() const { return current_.size() + previous_.size(); }

 private:
  struct Entry {
    std::shared_ptr<void> value;
    std::type_index type;
  };
  std::unordered_map<std::string, Entry> current_;
  std::unordered_map<std::string, Entry> previous_;
};

}  // namespace toolkit
