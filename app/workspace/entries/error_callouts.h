#pragma once

#include <string_view>

#include "app/kit/tone.h"
#include "app/workspace/entries/entry_renderers.h"
#include "toolkit/element/div.h"

// The boxes errors of a turn are drawn in: a callout with the error actions, and the row
// that offers the sign-in an error asks for.
namespace kestrov_ide::workspace::entries {

// `message` in a callout of `tone`, with the copy-report and Diagnose buttons under it.
toolkit::Div& error_callout(std::string_view message, kit::Tone tone, const TimelineEntry& entry,
                            const EntryContext& ctx);

// The "Sign in with browser" text button in a row with the id `row_id`.
toolkit::Div& sign_in_row(std::string row_id, const EntryContext& ctx);

// Whether an error text should offer the sign-in: it asks for one and none is running.
bool offers_sign_in(std::string_view error, const EntryContext& ctx);

}  // namespace kestrov_ide::workspace::entries
