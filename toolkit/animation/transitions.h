#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <unordered_map>

#include "toolkit/animation/spring.h"

namespace toolkit {

// Spring transitions kept from frame to frame under a key (an element's id path and a
// name such as "box" or "track"). When the target changes, the progress moves from
// wherever it stands; a key seen for the first time starts at rest on its target.
class Transitions {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // The progress of the transition `key` at `now`, moving towards `target`.
  float progress(std::string_view key, float target, const SpringParams& params, TimePoint now);
  // Whether a transition used this frame has not arrived yet, so another frame is due.
  bool animating() const { return animating_; }
  // Forgets the transitions not used since the previous call, as their elements are gone.
  void finish_frame();
  std::size_t size() const { return current_.size() + previous_.size(); }

 private:
  struct Entry {
    SpringState state;
    float target = 0;
    TimePoint updated;
  };
  std::unordered_map<std::string, Entry> current_;
  std::unordered_map<std::string, Entry> previous_;
  bool animating_ = false;
};

}  // namespace toolkit
