#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "app/workspace/entries/entry_context.h"
#include "toolkit/element/element.h"

// The cards that draw several entries of one turn at once. Each takes absolute indices into
// the shown session's timeline (`EntryContext::timeline`), already checked to be in range.
namespace kestrov_ide::workspace::turn_cards {

using entries::EntryContext;

// Whether the turn's entries (in display order) changed files that the changed-files card
// lists (turn_changes.cpp). Cheap: the list asks it for every turn each frame.
bool turn_has_changed_files(const kestrov_ide_engine::conversation::Timeline& timeline,
                            std::span<const std::size_t> indices);
// The card under a turn that lists its changed files (changed_files_card.cpp).
toolkit::AnyElement render_changed_files_card(std::span<const std::size_t> indices,
                                              const EntryContext& ctx, toolkit::Window& window);

// The card of a run of tool calls of a Chat AI turn (tool_run_card.cpp).
toolkit::AnyElement render_tool_run_card(std::span<const std::size_t> indices,
                                         const EntryContext& ctx, toolkit::Window& window);

// The step card of a run of work entries of a core turn, with the turn's pending request
// when the card shows it (step_card.cpp).
toolkit::AnyElement render_step_card(std::span<const std::size_t> indices,
                                     std::string_view first_key,
                                     const kestrov_ide_engine::api::ApprovalRequest* pending,
                                     const EntryContext& ctx, toolkit::Window& window);

}  // namespace kestrov_ide::workspace::turn_cards
