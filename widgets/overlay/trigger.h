#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "toolkit/element/element.h"

namespace widgets {

// Draws the face that opens a popover or menu; `selected` is true while it is open, so
// the face can show its open look in the same frame.
using TriggerBuilder =
    std::function<toolkit::AnyElement(bool selected, toolkit::Window&, toolkit::App&)>;

// A value component that takes the open flag of the overlay it opens before it is drawn.
template <class T>
concept Selectable = std::copyable<T> &&
    requires(T& value, toolkit::Window& window, toolkit::App& app) {
  value.selected(true);
  { std::move(value).render(window, app) } -> std::convertible_to<toolkit::AnyElement>;
};

// A trigger that draws a copy of `value` with the overlay's open flag set on it.
template <Selectable T>
TriggerBuilder selectable_trigger(T value) {
  return [value = std::move(value)](bool selected, toolkit::Window& window, toolkit::App& app) {
    T face = value;
    face.selected(selected);
    return toolkit::AnyElement(std::move(face).render(window, app));
  };
}

// A trigger whose look does not change while open.
inline TriggerBuilder plain_trigger(std::function<toolkit::AnyElement()> build) {
  return [build = std::move(build)](bool, toolkit::Window&, toolkit::App&) { return build(); };
}

}  // namespace widgets
