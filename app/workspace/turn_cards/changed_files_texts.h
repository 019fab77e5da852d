#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The words of changed-files cards and rows, in the UI language.
namespace kestrov_ide::workspace::turn_cards {

// "Changed 1 file", "Changed {} files".
std::string changed_files_label(std::size_t files);
// The tooltip of the button that opens the small diffs of a card.
std::string expand_files_label(std::size_t expandable, std::size_t files);
// The tooltip of a control that opens a diff of `lines` lines in place.
std::string inline_diff_tooltip(std::uint64_t lines);
// The tooltip of a control that sends a diff too long to show in place to the Changes tab.
std::string large_diff_tooltip(std::uint64_t lines);
// The tooltip of a control of a file whose change came without a diff.
std::string no_diff_tooltip();
// The tooltip of a control that closes a diff.
std::string collapse_diff_tooltip();

}  // namespace kestrov_ide::workspace::turn_cards
