#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/undo/rewind_files.h"
#include "toolkit/element/div.h"
#include "toolkit/element/interactivity.h"
#include "toolkit/forward.h"

// The question a rewind asks before it runs, and the offer to take the last rewind back.
namespace kestrov_ide::workspace::rewind {

// A file the card lists, its path as shown.
struct RewindFileLine {
  std::string path;
  // A file to restore: 0 re-created, 1 written back, 2 removed. A file left as it is: the
  // reason (0 edited since, 1 something else is there, 2 gone, 3 not readable).
  std::uint8_t what = 0;

  bool operator==(const RewindFileLine&) const = default;
};

struct RewindCardInputs {
  std::string excerpt;  // the user message, on one line and shortened
  std::vector<RewindFileLine> restore;
  std::vector<RewindFileLine> left_alone;
  bool busy = false;

  bool operator==(const RewindCardInputs&) const = default;
};

// The files to restore listed on the card.
inline constexpr std::size_t REWIND_FILES_SHOWN = 8;

// What the card shows of a pending rewind: paths relative to `folder`; a file the engine
// listed without its content is left as it is.
RewindCardInputs rewind_card_inputs(const PendingRewind& pending,
                                    const std::optional<std::filesystem::path>& folder, bool busy);

// "restored", "rewritten", "removed"; and the reasons a file is left as it is.
std::string_view rewind_action_word(std::uint8_t action);
std::string_view rewind_reason_word(std::uint8_t reason);

struct RewindCardActions {
  toolkit::ClickHandler code_and_conversation;
  toolkit::ClickHandler conversation;
  toolkit::ClickHandler code;
  toolkit::ClickHandler cancel;
};

// The card: the question, the first 8 files to restore ("and n more"), the files left as
// they are, the note on untracked changes and the buttons "rewind-both",
// "rewind-conversation", "rewind-code" and "rewind-cancel". The restore buttons wait while
// busy; those that restore code need a file to restore.
toolkit::Div& render_rewind_card(const RewindCardInputs& inputs, RewindCardActions actions,
                                 const toolkit::App& app);

// The bar that offers to undo the last rewind ("undo-rewind"), disabled while busy.
toolkit::Div& render_undo_rewind_bar(bool busy, toolkit::ClickHandler undo,
                                     const toolkit::App& app);

}  // namespace kestrov_ide::workspace::rewind
