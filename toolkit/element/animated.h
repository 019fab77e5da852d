#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "toolkit/animation/easing.h"
#include "toolkit/animation/spring.h"
#include "toolkit/element/element_id.h"
#include "toolkit/element/wrapper_element.h"

namespace toolkit {

// An element restyled on every frame from a value that moves with time: a spring's
// position, or the progress of a one-shot or repeating animation. The value is kept
// by the window under the wrapped element's id path and the animation's name, so it
// carries on from frame to frame; while it moves the window asks for the next frame,
// and once everything rests it draws no more.
class AnimatedElement : public WrapperElement {
 public:
  // `build(cx, value)` applies the animator to the wrapped element.
  using Build = std::function<AnyElement(FrameContext&, float)>;
  struct SpringTo {
    float target = 0;
    SpringParams spring;
  };
  using Motion = std::variant<SpringTo, OneShotAnimation, RepeatingAnimation>;

  AnimatedElement(std::optional<ElementId> element_id, ElementId name, Motion motion, Build build)
      : element_id_(std::move(element_id)),
        name_(std::move(name)),
        motion_(std::move(motion)),
        build_(std::move(build)) {}

 private:
  AnyElement build(FrameContext& cx) override;
  std::string key(FrameContext& cx) const;
  float value(FrameContext& cx, const std::string& key) const;

  std::optional<ElementId> element_id_;
  ElementId name_;
  Motion motion_;
  Build build_;
};

namespace detail {

template <class E>
std::optional<ElementId> animated_element_id(E& element) {
  if constexpr (requires { element.element_id(); }) {
    return element.element_id();
  } else {
    return std::nullopt;
  }
}

template <class E, class Animator>
AnimatedElement& animate(E& element, ElementId name, AnimatedElement::Motion motion,
                         Animator animator) {
  static_assert(std::convertible_to<std::invoke_result_t<Animator&, E&, float>, AnyElement>,
                "an animator takes the element and the value and returns an element");
  return frame_arena().make<AnimatedElement>(
      animated_element_id(element), std::move(name), std::move(motion),
      [&element, animator = std::move(animator)](FrameContext&, float value) mutable {
        return AnyElement(animator(element, value));
      });
}

}  // namespace detail

// Moves towards `target` on a spring and calls `animator(element, value)` on every
// frame (`value` may overshoot for an under-damped spring). A spring seen for the first
// time rests on its target; a new target sets it moving from wherever it stands.
//
//   with_spring(div().id("check").size(px(16)), "box", checked ? 1 : 0, kSpring,
//               [&](Div& box, float p) -> Div& { return box.bg(brand.alpha(p)); })
template <class E, class Animator>
AnimatedElement& with_spring(E& element, ElementId name, float target, SpringParams params,
                             Animator animator) {
  return detail::animate(element, std::move(name), AnimatedElement::SpringTo{target, params},
                         std::move(animator));
}

// Plays `animation` once from the first frame the element shows under this name:
// `animator(element, progress)` gets the eased progress, 1 from the end on. An element
// that stops rendering and shows again plays it anew, as does one under a new name.
template <class E, class Animator>
AnimatedElement& with_animation(E& element, ElementId name, OneShotAnimation animation,
                                Animator animator) {
  return detail::animate(element, std::move(name), std::move(animation), std::move(animator));
}

// Plays `animation` over and over while the element shows: `animator(element, t)` gets
// the eased progress within the current cycle, which starts at 0 when the element first
// shows under this name.
template <class E, class Animator>
AnimatedElement& with_repeating_animation(E& element, ElementId name, RepeatingAnimation animation,
                                          Animator animator) {
  return detail::animate(element, std::move(name), std::move(animation), std::move(animator));
}

}  // namespace toolkit
