// The end of a turn that did not complete: a quiet line when it was stopped, an error callout
// when it failed (unless the error just above already says so).
#include <fmt/format.h>

#include "app/workspace/entries/entry_labels.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/error_callouts.h"
#include "app/workspace/entries/error_diagnosis.h"
#include "app/workspace/entries/shared_builders.h"
#include "kernel/bilingual.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::entries {

namespace {

using kestrov_kernel::tr;

constexpr std::uint8_t TURN_FAILED = 2;

}  // namespace

toolkit::AnyElement render_turn_end_entry(const TimelineEntry& entry,
                                          const EntryBody::TurnEnd& turn_end,
                                          const EntryContext& ctx, toolkit::Window&) {
  if (is_repeated_turn_failure(ctx.timeline, entry)) return {};
  if (turn_end.status != TURN_FAILED)
    return entry_notice_row("square", ctx.app)
        .child(toolkit::div()
                   .text_color(entry_muted_color(ctx.app))
                   .child(tr("Đã dừng lượt này.", "This turn was stopped.")));
  const std::string message = turn_failed_text(turn_end.message);
  toolkit::Div& callout = error_callout(message, kit::Tone::Err, entry, ctx);
  if (turn_end.message && offers_sign_in(*turn_end.message, ctx))
    callout.child(sign_in_row(fmt::format("turn-end-sign-in-{}", entry.key), ctx));
  return callout;
}

}  // namespace kestrov_ide::workspace::entries
