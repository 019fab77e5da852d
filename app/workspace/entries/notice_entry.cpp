// A notice of the engine or the app: a small card with an icon, its line, an optional second
// line and status chips; errors slide in. Notices that ask for a sign-in offer one.
#include <fmt/format.h>

#include <chrono>

#include "app/kit/chips.h"
#include "app/kit/motion.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/error_callouts.h"
#include "app/workspace/entries/error_diagnosis.h"
#include "app/workspace/entries/notice_texts.h"
#include "app/workspace/entries/shared_builders.h"
#include "engine/conversation/notices.h"
#include "kernel/bilingual.h"
#include "toolkit/element/animated.h"
#include "widgets/icons/icon.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::entries {

namespace {

using kestrov_kernel::tr;
using toolkit::px;
namespace notices = kestrov_ide_engine::conversation;

// How long an error card takes to slide in.
constexpr float ERROR_ENTRANCE_MS = 180;
// How far below its place an error card starts.
constexpr float ERROR_ENTRANCE_DROP_PX = 4;

kit::Tone callout_tone(std::uint8_t level) {
  if (level == notices::NOTICE_WARNING) return kit::Tone::Warn;
  if (level == notices::NOTICE_ERROR) return kit::Tone::Err;
  return kit::Tone::Neutral;
}

toolkit::AnyElement sign_in_notice(const TimelineEntry& entry, const EntryBody::Notice& notice,
                                   const EntryContext& ctx) {
  return toolkit::div()
      .flex()
      .flex_col()
      .gap(px(8))
      .child(
          error_callout(notice_display_text(notice.text), callout_tone(notice.level), entry, ctx))
      .child(sign_in_row(fmt::format("notice-sign-in-{}", entry.key), ctx));
}

std::optional<std::string> with_turn_stopped(std::optional<std::string> detail) {
  const std::string_view stopped = tr("Lượt đã dừng", "The turn stopped");
  if (!detail) return std::string(stopped);
  return fmt::format("{} · {}", *detail, stopped);
}

}  // namespace

toolkit::AnyElement render_notice_entry(const TimelineEntry& entry, const EntryBody::Notice& notice,
                                        const EntryContext& ctx, toolkit::Window&) {
  if (notice.level == notices::NOTICE_WARNING && is_model_metadata_warning(notice.text) &&
      ctx.sign_in == SignInStage::SignedOut)
    return {};
  if (offers_sign_in(notice.text, ctx)) return sign_in_notice(entry, notice, ctx);

  NoticeLook look = notice_look(notice);
  if (notice.level == notices::NOTICE_ERROR &&
      error_followed_by_turn_failure(ctx.timeline, entry.key))
    look.detail = with_turn_stopped(std::move(look.detail));
  const std::optional<std::uint16_t> status = notice.detail && notice.detail->status_code
                                                  ? notice.detail->status_code
                                                  : http_status_in_error(notice.text);

  const bool dark = widgets::is_dark(ctx.app);
  const toolkit::Hsla tone_colour = kit::tone_color(look.tone, ctx.app);
  toolkit::Hsla background = tone_colour;
  background.a *= 0.07f;
  if (look.tone == kit::Tone::Neutral) background = toolkit::rgb(dark ? 0x1F2125 : 0xF4F4F5);

  toolkit::Div& lines = toolkit::div().flex().flex_col().flex_1().min_w(px(0)).child(
      toolkit::div()
          .text_size(px(14))
          .line_height(px(20))
          .text_color(look.tone == kit::Tone::Err ? tone_colour
                                                  : toolkit::rgb(dark ? 0xF4F4F6 : 0x09090B))
          .child(look.text));
  if (look.detail)
    lines.child(toolkit::div()
                    .text_size(px(12.5f))
                    .text_color(entry_muted_color(ctx.app))
                    .child(*look.detail));

  toolkit::Div& card = toolkit::div()
                           .flex()
                           .flex_row()
                           .items_center()
                           .gap(px(10))
                           .padding_x(px(12))
                           .padding_y(px(8))
                           .rounded(px(10))
                           .border(1)
                           .border_color(kit::tone_tint_color(look.tone, ctx.app))
                           .bg(background)
                           .child(toolkit::div()
                                      .flex_none()
                                      .size(px(16))
                                      .text_color(tone_colour)
                                      .child(widgets::svg_icon(look.icon)))
                           .child(lines);
  if (!notice.resolved && status)
    card.child(kit::badge(fmt::format("HTTP {}", *status), look.tone, false, ctx.app));
  const std::size_t versions = notice.history.size() + 1;
  if (notice.level != notices::NOTICE_ERROR && !notice.resolved && versions >= 2)
    card.child(kit::badge(fmt::format("×{}", versions), look.tone, false, ctx.app));
  if (notice.level != notices::NOTICE_INFO || notice.resolved)
    card.child(render_error_actions(entry, ctx));

  if (notice.level != notices::NOTICE_ERROR) return card;
  card.id(std::string_view(fmt::format("trouble-in-{}", entry.key))).relative();
  const auto duration =
      std::chrono::duration_cast<std::chrono::milliseconds>(kit::anim_duration(ERROR_ENTRANCE_MS));
  return toolkit::with_animation(
      card, "entrance", toolkit::OneShotAnimation{.duration = duration},
      [](toolkit::Div& box, float progress) -> toolkit::Div& {
        return box.opacity(progress).top(px((1 - progress) * ERROR_ENTRANCE_DROP_PX));
      });
}

}  // namespace kestrov_ide::workspace::entries
