#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

#include "app/kit/btn.h"
#include "toolkit/element/interactivity.h"

// An option button of the chat area.
namespace kestrov_ide::workspace::builders {

// Whether the option can be clicked: never while `locked` is set; the option in state 1
// always otherwise, any other only while `ready` is set.
bool chat_option_active(std::uint8_t state, const std::atomic<bool>& locked,
                        const std::atomic<bool>& ready);

// A small ghost button carrying `id` and `label`, inactive as `chat_option_active` says,
// highlighted unless `plain` is set, running `on_click` as given.
kit::Btn& chat_option_element(std::string_view id, std::string_view label, std::uint8_t state,
                              bool plain, const std::atomic<bool>& locked,
                              const std::atomic<bool>& ready, toolkit::ClickHandler on_click);

}  // namespace kestrov_ide::workspace::builders
