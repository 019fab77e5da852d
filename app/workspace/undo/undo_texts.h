#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/undo/rewind_files.h"
#include "app/workspace/undo/undo_plan.h"

// What the undo and rewind of an agent's work tell the user, in the UI language.
namespace kestrov_ide::workspace {

// The warning that refuses an undo; the path shown relative to `folder`.
std::string undo_error_text(const UndoError& error,
                            const std::optional<std::filesystem::path>& folder);

// The confirmation before an undo: the one path, or the number of files. `paths` are
// shown as given; the caller has removed consecutive repeats.
std::string undo_changes_question(const std::vector<std::string>& paths);
// The confirmation's answers, in button order.
std::string_view undo_answer();
std::string_view cancel_answer();

// "Undid {} files." after an undo wrote `files` files back.
std::string undid_files_message(std::size_t files);

// "Could not undo: {}" and "Could not rewind: {}" with the reason.
std::string could_not_undo(std::string_view reason);
std::string could_not_rewind(std::string_view reason);

// The info notices that refuse an operation before it starts.
std::string_view undo_only_where_agent_runs();
std::string_view wait_for_turn_to_rewind();

// What a finished rewind did, `label` already shortened. `files_not_restored` above 0
// appends the sentence that counts the files left as they are.
std::string rewind_done_message(std::string_view label, std::size_t files_restored,
                                bool conversation_rewound, std::size_t files_not_restored = 0);

// The confirmation of a rewind: its question (`label` already shortened), the heading of the
// files it leaves as they are, and the button of each scope.
std::string rewind_question(std::string_view label);
std::string_view rewind_left_heading();
std::string_view rewind_scope_button(RewindScope scope);

// What an undone rewind did; `files_kept` were edited since and left as they are.
std::string undo_rewind_message(std::size_t files_kept);

// A user message as one line: white space runs become one space, and a text over 60
// characters keeps its first 59 and "…".
std::string shorten_rewind_label(std::string_view text);

}  // namespace kestrov_ide::workspace
