// Stand-in until this card is built.
#include "app/workspace/turn_cards/turn_cards.h"

namespace kestrov_ide::workspace::turn_cards {

bool turn_has_changed_files(const kestrov_ide_engine::conversation::Timeline&,
                            std::span<const std::size_t>) {
  return false;
}

toolkit::AnyElement render_changed_files_card(std::span<const std::size_t>, const EntryContext&,
                                              toolkit::Window&) {
  return {};
}

}  // namespace kestrov_ide::workspace::turn_cards
