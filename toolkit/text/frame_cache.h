#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace toolkit {

// Values kept from one frame to the next under a text key: what a frame used is kept for
// the next one, what it did not use is forgotten, so the cache holds at most what two
// frames showed.
template <class T>
class FrameCache {
 public:
  // The value kept under `key` this frame or the last, or null.
  std::shared_ptr<const T> find(const std::string& key) {
    if (auto found = current_.find(key); found != current_.end()) return found->second;
    auto kept = previous_.find(key);
    if (kept == previous_.end()) return nullptr;
    std::shared_ptr<const T> value = kept->second;
    current_.insert_or_assign(key, value);
    return value;
  }

  std::shared_ptr<const T> insert(std::string key, std::shared_ptr<const T> value) {
    current_.insert_or_assign(std::move(key), value);
    return value;
  }

  // Forgets what was not used since the previous call.
  void finish_frame() {
    previous_.clear();
    previous_.swap(current_);
  }

 private:
  std::unordered_map<std::string, std::shared_ptr<const T>> current_;
  std::unordered_map<std::string, std::shared_ptr<const T>> previous_;
};

}  // namespace toolkit
