// Stand-in until this card is built.
#include "app/workspace/turn_cards/turn_cards.h"

namespace kestrov_ide::workspace::turn_cards {

toolkit::AnyElement render_tool_run_card(std::span<const std::size_t>, const EntryContext&,
                                         toolkit::Window&) {
  return {};
}

}  // namespace kestrov_ide::workspace::turn_cards
