#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/workspace/entries/entry_context.h"
#include "app/workspace/entries/shared_builders.h"
#include "engine/timeline/timeline_item.h"
#include "toolkit/color.h"
#include "toolkit/element/div.h"
#include "toolkit/forward.h"

// What the rows of tool work share: the running rule, the leading marks, the status
// words, the chevron of a row that opens, and the block its output shows in.
namespace kestrov_ide::workspace::entries {

using WorkStatus = kestrov_ide_engine::timeline::ItemStatus;

// Work runs while its status says so and its turn has not ended (`settled`): an
// interrupted turn's work keeps its "running" word but loses its spinner.
bool work_is_running(WorkStatus status, bool settled);
// "running", "failed" or "declined" in the UI language; none for finished work.
std::optional<std::string_view> work_status_word(WorkStatus status);

// The icon `name` at 16 px in `color`.
toolkit::AnyElement work_icon(std::string_view name, toolkit::Hsla color);
// The red cross of failed work.
toolkit::AnyElement work_failed_icon(const toolkit::App& app);
// The status word of `status` as a caption, or nothing for finished work.
toolkit::AnyElement work_status_caption(WorkStatus status, const toolkit::App& app);
// The chevron that ends the first line of a row that opens: down while open.
toolkit::AnyElement work_chevron(bool open, const toolkit::App& app);

// Makes `line` the click target that opens and closes the row kept under `key`.
void make_expand_toggle(toolkit::Div& line, std::string key, const EntryContext& ctx);

// The block of output or a result under a row's title, in the failed colour when the
// work failed.
toolkit::Div& work_output_block(std::string text, bool failed, const toolkit::App& app);

}  // namespace kestrov_ide::workspace::entries
