#include "app/workspace/composer/editing_bars.h"

#include <fmt/format.h>

#include <utility>

#include "app/kit/btn.h"
#include "app/kit/busy.h"
#include "app/kit/motion_widgets.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "kernel/bilingual.h"
#include "widgets/icons/icon.h"

namespace kestrov_ide::workspace::composer {

namespace {

using kestrov_kernel::tr;
using kit::Tone;
using toolkit::px;

// The frame both bars share, in the soft colours of `tone`.
toolkit::Div& mode_bar(std::string_view id, Tone tone, const toolkit::App& app) {
  return toolkit::div()
      .id(id)
      .flex()
      .flex_row()
      .items_center()
      .flex_none()
      .gap(px(8))
      .padding_x(px(12))
      .padding_y(px(6))
      .rounded(px(9))
      .border(1)
      .border_color(kit::tone_tint_color(tone, app))
      .bg(kit::tone_soft_color(tone, app));
}

toolkit::Div& bar_message(std::string text, const toolkit::App& app) {
  return toolkit::div()
      .flex_1()
      .min_w(px(0))
      .truncate()
      .text_size(px(12.5f))
      .text_color(kit::palette_color(app, kit::entry::TEXT))
      .child(std::move(text));
}

kit::Btn& cancel_button(std::string_view id, toolkit::ClickHandler cancel) {
  return kit::Btn::create(id)
      .size(kit::BtnSize::Small)
      .variant(kit::BtnVariant::Ghost)
      .label(tr("Hủy", "Cancel"))
      .on_click(std::move(cancel));
}

}  // namespace

std::string editing_bar_text(std::string_view excerpt) {
  const std::string_view sentence = tr("Đang sửa tin nhắn trước đó — nhấn Enter để gửi lại",
                                       "Editing an earlier message — press Enter to resend");
  if (excerpt.empty()) return std::string(sentence);
  return fmt::format("{} · \"{}\"", sentence, excerpt);
}

std::optional<VoiceBarLook> voice_bar_look(bool recording, bool transcribing,
                                           std::uint64_t elapsed_seconds) {
  if (!recording && !transcribing) return std::nullopt;
  VoiceBarLook look;
  look.tone = recording ? Tone::Err : Tone::Brand;
  look.spinner = transcribing;
  look.buttons = recording;
  look.text = transcribing
                  ? std::string(tr("Đang chuyển giọng nói thành văn bản…", "Transcribing speech…"))
                  : fmt::format(fmt::runtime(tr("Đang nghe… {}s (bấm dừng để chuyển chữ)",
                                                "Listening… {}s (click stop to transcribe)")),
                                elapsed_seconds);
  return look;
}

toolkit::Div& editing_bar(std::string_view excerpt, toolkit::ClickHandler cancel,
                          const toolkit::App& app) {
  return mode_bar("editing-msg-bar", Tone::Brand, app)
      .child(widgets::svg_icon("pencil").flex_none().size(px(14)).text_color(
          kit::tone_color(Tone::Brand, app)))
      .child(bar_message(editing_bar_text(excerpt), app))
      .child(cancel_button("cancel-edit-msg", std::move(cancel)));
}

toolkit::Div& voice_bar(const VoiceBarLook& look, VoiceBarHandlers handlers,
                        const toolkit::App& app) {
  const toolkit::Hsla ink = kit::tone_color(look.tone, app);
  toolkit::Div& bar = mode_bar("mic-recording-bar", look.tone, app);
  if (look.spinner) {
    bar.child(kit::working_spinner(ink, 12));
  } else {
    bar.child(toolkit::div().id("mic-live-dot").flex_none().child(kit::live_dot(ink)));
  }
  bar.child(bar_message(look.text, app).font_weight(500));
  if (look.buttons) {
    bar.child(cancel_button("mic-bar-cancel", std::move(handlers.cancel)))
        .child(kit::Btn::create("mic-bar-stop")
                   .size(kit::BtnSize::Small)
                   .variant(kit::BtnVariant::Primary)
                   .icon(widgets::IconName::Square)
                   .label(tr("Dừng", "Stop"))
                   .on_click(std::move(handlers.stop)));
  }
  return bar;
}

}  // namespace kestrov_ide::workspace::composer
