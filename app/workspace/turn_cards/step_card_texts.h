#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The words of a step card, in the UI language: its title and the phrases of its rows.
namespace kestrov_ide::workspace::turn_cards {

// "Agent is working (3 steps)…" while a step runs, else "Agent took 3 steps"; `steps` counts
// the card's rows.
std::string step_card_title(std::size_t steps, bool running);
// "Read 2 files: a.rs, b.rs" ("Edited …" when `edits`), three names at most and how many
// more.
std::string step_files_label(const std::vector<std::string>& names, bool edits);
// "1 match", "12 matches".
std::string step_matches_text(std::uint64_t matches);

}  // namespace kestrov_ide::workspace::turn_cards
