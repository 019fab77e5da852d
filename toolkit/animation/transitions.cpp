#include "toolkit/animation/transitions.h"

#include <utility>

namespace toolkit {

float Transitions::progress(std::string_view key, float target, const SpringParams& params,
                            TimePoint now) {
  std::string name(key);
  auto found = current_.find(name);
  if (found == current_.end()) {
    Entry entry{{target, 0}, target, now};
    if (auto kept = previous_.find(name); kept != previous_.end()) {
      entry = kept->second;
      previous_.erase(kept);
    }
    found = current_.emplace(std::move(name), entry).first;
  }
  Entry& entry = found->second;
  // A spring resting on its old target starts moving now, not when it came to rest
  // (an idle window draws no frames in between).
  if (entry.state == SpringState{entry.target, 0}) entry.updated = now;
  entry.target = target;
  float seconds = std::chrono::duration<float>(now - entry.updated).count();
  entry.state = advance_spring(entry.state, target, params, seconds);
  entry.updated = now;
  if (!spring_at_rest(entry.state, target, params)) animating_ = true;
  return entry.state.value;
}

void Transitions::finish_frame() {
  previous_.clear();
  previous_.swap(current_);
  animating_ = false;
}

}  // namespace toolkit
