#include "app/workspace/builders/chat_option.h"

#include <utility>

namespace kestrov_ide::workspace::builders {

bool chat_option_active(std::uint8_t state, const std::atomic<bool>& locked,
                        const std::atomic<bool>& ready) {
  if (locked.load(std::memory_order_relaxed)) return false;
  return state == 1 || ready.load(std::memory_order_relaxed);
}

kit::Btn& chat_option_element(std::string_view id, std::string_view label, std::uint8_t state,
                              bool plain, const std::atomic<bool>& locked,
                              const std::atomic<bool>& ready, toolkit::ClickHandler on_click) {
  return kit::Btn::create(id)
      .label(label)
      .size(kit::BtnSize::Small)
      .variant(kit::BtnVariant::Ghost)
      .selected(!plain)
      .disabled(!chat_option_active(state, locked, ready))
      .on_click(std::move(on_click));
}

}  // namespace kestrov_ide::workspace::builders
