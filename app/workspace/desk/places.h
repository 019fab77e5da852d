#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/kit/palette.h"
#include "engine/api/engine_kind.h"
#include "toolkit/element/div.h"
#include "toolkit/element/leaf_elements.h"

// Where a new agent session runs: in the project folder, in a new git worktree beside it,
// or on another computer through Remote Control. The composer's place chip shows the
// choice and its menu offers the three places.
namespace kestrov_ide::workspace::desk {

enum class RunPlace : std::uint8_t { ThisFolder = 0, NewWorktree = 1, OtherComputer = 2 };

// The menu lists the places in this order.
inline constexpr RunPlace RUN_PLACES[] = {RunPlace::ThisFolder, RunPlace::NewWorktree,
                                          RunPlace::OtherComputer};

// Any byte past the known places means another computer.
RunPlace run_place_from_byte(std::uint8_t byte);

// The menu's title and description, in the UI language.
std::string_view run_place_title(RunPlace place);
std::string_view run_place_description(RunPlace place);
// The chip's shorter label: "Worktree" rather than "New worktree".
std::string_view run_place_chip_label(RunPlace place);
// The chip's tooltip: the explanation alone while the label shows, else "{label} · {it}".
std::string run_place_chip_tooltip(RunPlace place, bool label_shown);
// "icons/folder.svg", "icons/folder-git-2.svg" or "icons/monitor.svg".
std::string_view run_place_icon_path(RunPlace place);
// The place's icon; the caller sizes and tints it.
toolkit::Svg& place_kind_icon(RunPlace place);
// The chip tints its icon muted for the project folder and in the brand accent otherwise.
std::size_t place_chip_icon_entry(RunPlace place);

// The place stored for the next session once `chosen` is picked: another computer is
// reached through the Remote Control page, and the session itself starts here.
RunPlace stored_place_after_choice(RunPlace chosen);
bool choice_opens_remote_control(RunPlace chosen);

// What decides whether the place chip is drawn.
struct PlaceChipFacts {
  bool session_has_messages = false;
  kestrov_ide_engine::api::EngineKind kind = kestrov_ide_engine::api::EngineKind::Core;
  bool remote_target = false;    // this app drives a core on another computer
  bool repo_root_known = false;  // the project folder lies in a git repository
};
// Only for a new agent session on this computer in a git repository.
bool place_chip_shown(const PlaceChipFacts& facts);

// The content of one menu row: the icon, then the title over the description, which
// wraps within the row's 300 px. The menu adds its check mark, hover and click.
toolkit::Div& place_choice_row(const kit::Palette& palette, RunPlace place);

// `text` in the monospaced font and the main text colour, to set inside a sentence.
toolkit::Div& mono_text(const kit::Palette& palette, std::string text);

}  // namespace kestrov_ide::workspace::desk
