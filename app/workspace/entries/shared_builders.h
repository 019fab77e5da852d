#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/color.h"
#include "toolkit/element/div.h"
#include "toolkit/element/style.h"
#include "toolkit/forward.h"

// Small pieces every entry renderer draws with: the lead rows of tool work and notices, the
// monospace chip of commands, the streaming cursor, the pulse of a card that waits for the
// user, and the image test and display name of a path.
namespace kestrov_ide::workspace::entries {

// The accent (blue) and muted grey of entries' marks and secondary texts.
toolkit::Hsla entry_accent_color(const toolkit::App& app);
toolkit::Hsla entry_muted_color(const toolkit::App& app);
// The 14 px spinner of work that runs, in the accent colour.
toolkit::AnyElement entry_spinner(const toolkit::App& app);

// A row that starts with a 14 × 14 px slot holding `lead` (an icon or a spinner); the caller
// appends the row's texts.
toolkit::Div& entry_lead_row(toolkit::AnyElement lead, const toolkit::App& app);
// A row that starts with the 16 px icon `icon_name`; the caller appends the text.
toolkit::Div& entry_notice_row(std::string_view icon_name, const toolkit::App& app);
// The monospace chip of a command or an argument, on one line (line feeds become spaces).
toolkit::Div& code_chip(std::string text, const toolkit::App& app);

// The cursor at the end of an answer that is still streaming.
inline constexpr std::string_view STREAMING_CURSOR = "\u258D";
// `text` with the blinking cursor after its last visible character, or unchanged (no text,
// a table row being written, or the blink's dark half).
std::string streaming_cursor_text(std::string_view text);

struct PulseStyle {
  toolkit::Hsla border;
  std::vector<toolkit::BoxShadow> shadows;
};
// The breathing border and ring of a card that waits for the user, in `color`.
PulseStyle pending_pulse_style(toolkit::Hsla color);
// The same at pulse value `pulse` (0..1), for a known frame.
PulseStyle pulse_style_at(toolkit::Hsla color, float pulse);

// Whether the path's last part is a plain name with an image extension.
bool is_image_path(std::string_view path);
// The path's last part when it is a plain name, else the whole path.
std::string file_name_or_path(std::string_view path);

}  // namespace kestrov_ide::workspace::entries
