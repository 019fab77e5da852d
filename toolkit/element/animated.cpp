#include "toolkit/element/animated.h"

#include "toolkit/window/window.h"

namespace toolkit {
namespace {

// When a one-shot or repeating animation first showed under its key.
struct AnimationStart {
  Instant at;
};

}  // namespace

std::string AnimatedElement::key(FrameContext& cx) const {
  std::string key = "animation:";
  if (element_id_) {
    key += cx.push_id(*element_id_);
    cx.pop_id();
  } else {
    key += cx.id_path();
  }
  key.push_back('\0');
  name_.append_to(key);
  return key;
}

float AnimatedElement::value(FrameContext& cx, const std::string& key) const {
  Instant now = cx.frame_time();
  if (const auto* spring = std::get_if<SpringTo>(&motion_)) {
    // The frame asks for the next one while any spring has not arrived.
    return cx.transitions().progress(key, spring->target, spring->spring, now);
  }
  Instant start = cx.states().get<AnimationStart>(key, [&] { return AnimationStart{now}; }).at;
  auto elapsed = now - start;
  if (const auto* once = std::get_if<OneShotAnimation>(&motion_)) {
    if (!once->finished(elapsed)) cx.window().request_animation_frame();
    return once->progress(elapsed);
  }
  const auto& repeating = std::get<RepeatingAnimation>(motion_);
  if (repeating.period.count() > 0) cx.window().request_animation_frame();
  return repeating.progress(elapsed);
}

AnyElement AnimatedElement::build(FrameContext& cx) {
  return build_(cx, value(cx, key(cx)));
}

}  // namespace toolkit
