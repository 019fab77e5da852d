// Stand-in until this card is built.
#include "app/workspace/turn_cards/turn_cards.h"

namespace kestrov_ide::workspace::turn_cards {

toolkit::AnyElement render_step_card(std::span<const std::size_t>, std::string_view,
                                     const kestrov_ide_engine::api::ApprovalRequest*,
                                     const EntryContext&, toolkit::Window&) {
  return {};
}

}  // namespace kestrov_ide::workspace::turn_cards
