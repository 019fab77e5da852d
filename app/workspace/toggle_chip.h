#pragma once

#include <string_view>

#include "app/kit/choice.h"
#include "toolkit/element/div.h"
#include "toolkit/element/element_id.h"

namespace kestrov_ide::workspace {

// One chip of a row of choices: raised when it stands for the current value.
template <class T>
toolkit::Div& render_toggle_chip(toolkit::ElementId id, std::string_view label, const T& value,
                                 const T& current, const toolkit::App& app) {
  return kit::choice_item(std::move(id), label, value == current, app);
}

}  // namespace kestrov_ide::workspace
