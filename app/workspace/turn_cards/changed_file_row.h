#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/workspace/entries/entry_context.h"
#include "app/workspace/turn_cards/turn_changes.h"
#include "toolkit/element/div.h"

// One file of a turn's changed-files card: kind icon, path, line counts and a chevron,
// and under it the file's diff once the user opened it.
namespace kestrov_ide::workspace::turn_cards {

// The expansion key of file `index` of the card `card_key`: "diff-{card}-{index}".
std::string file_diff_key(std::string_view card_key, std::size_t index);

// The row of `file`, the `index`-th file of the card `card_key`, followed by its diff
// when it is small enough to show in place and the user opened it.
toolkit::Div& changed_file_row(std::string_view card_key, std::size_t index,
                               const TurnFileChange& file, const entries::EntryContext& ctx);

}  // namespace kestrov_ide::workspace::turn_cards
