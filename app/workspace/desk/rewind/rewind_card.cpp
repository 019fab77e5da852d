#include "app/workspace/desk/rewind/rewind_card.h"

#include <fmt/format.h>

#include "app/kit/btn.h"
#include "app/kit/cards.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/kit/text_helpers.h"
#include "app/workspace/undo/undo_texts.h"
#include "kernel/bilingual.h"
#include "toolkit/element/leaf_elements.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::rewind {

namespace {

using kestrov_kernel::tr;
using toolkit::px;

constexpr std::uint8_t RECREATE = 0;
constexpr std::uint8_t WRITE_BACK = 1;
constexpr std::uint8_t REMOVE = 2;

toolkit::Div& file_row(toolkit::ElementId id, const RewindFileLine& line, std::string_view status,
                       const toolkit::App& app) {
  return toolkit::div()
      .id(id)
      .flex()
      .flex_row()
      .gap(px(6))
      .min_w(px(0))
      .child(toolkit::div()
                 .min_w(px(0))
                 .truncate()
                 .font_family(widgets::theme(app).mono_font_family)
                 .text_color(kit::palette_color(app, kit::entry::TEXT))
                 .child(line.path))
      .child(toolkit::div()
                 .flex_none()
                 .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT))
                 .child(status));
}

kit::Btn& scope_button(std::string_view id, RewindScope scope, kit::BtnVariant variant,
                       bool disabled, toolkit::ClickHandler click) {
  return kit::Btn::create(id)
      .size(kit::BtnSize::Medium)
      .variant(variant)
      .label(rewind_scope_button(scope))
      .disabled(disabled)
      .on_click(std::move(click));
}

}  // namespace

RewindCardInputs rewind_card_inputs(const PendingRewind& pending,
                                    const std::optional<std::filesystem::path>& folder, bool busy) {
  RewindCardInputs inputs{.excerpt = shorten_rewind_label(pending.label), .busy = busy};
  for (const RewoundFile& file : pending.preview.files) {
    if (file.listed_only) continue;
    const std::uint8_t action = !file.restore ? REMOVE : file.expected ? WRITE_BACK : RECREATE;
    inputs.restore.push_back({kit::relative_display_path(file.path, folder), action});
  }
  for (const RewindNote& note : pending.preview.notes)
    inputs.left_alone.push_back({note.path, note.kind});
  // Files the engine listed without their content cannot be written back here.
  for (const RewoundFile& file : pending.preview.files)
    if (file.listed_only)
      inputs.left_alone.push_back(
          {kit::relative_display_path(file.path, folder), RewindNote::NO_CONTENT});
  return inputs;
}

std::string_view rewind_action_word(std::uint8_t action) {
  switch (action) {
    case RECREATE:
      return tr("tạo lại", "restored");
    case WRITE_BACK:
      return tr("ghi lại", "rewritten");
    default:
      return tr("xóa", "removed");
  }
}

std::string_view rewind_reason_word(std::uint8_t reason) {
  switch (reason) {
    case 0:
      return tr("đã sửa sau đó", "edited since");
    case 1:
      return tr("đã có file khác ở đó", "something else is there");
    case 2:
      return tr("file đã mất", "the file is gone");
    default:
      return tr("không đọc được", "not readable as text");
  }
}

toolkit::Div& render_rewind_card(const RewindCardInputs& inputs, RewindCardActions actions,
                                 const toolkit::App& app) {
  const toolkit::Hsla secondary = kit::palette_color(app, kit::entry::TEXT_GREY);
  toolkit::Div& files =
      toolkit::div().flex().flex_col().gap(px(4)).padding_x(px(14)).padding_y(px(10)).text_size(
          px(13));
  const std::size_t shown = std::min(inputs.restore.size(), REWIND_FILES_SHOWN);
  for (std::size_t i = 0; i < shown; ++i)
    files.child(file_row(toolkit::ElementId("rewind-file", i), inputs.restore[i],
                         rewind_action_word(inputs.restore[i].what), app));
  if (inputs.restore.size() > REWIND_FILES_SHOWN) {
    files.child(toolkit::div()
                    .id("rewind-more")
                    .text_color(secondary)
                    .child(fmt::format(fmt::runtime(tr("và {} file khác", "and {} more")),
                                       inputs.restore.size() - REWIND_FILES_SHOWN)));
  }
  if (!inputs.left_alone.empty()) {
    files.child(
        toolkit::div().padding_top(px(4)).text_color(secondary).child(rewind_left_heading()));
    for (std::size_t i = 0; i < inputs.left_alone.size(); ++i)
      files.child(file_row(toolkit::ElementId("rewind-left", i), inputs.left_alone[i],
                           rewind_reason_word(inputs.left_alone[i].what), app));
  }
  files.child(toolkit::div().padding_top(px(4)).text_color(secondary).child(
      tr("Thay đổi do lệnh agent chạy, hoặc do bạn sửa, không được theo dõi.",
         "Changes made by commands the agent ran, or by you, are not tracked.")));

  const bool no_files = inputs.restore.empty();
  toolkit::Div& buttons =
      toolkit::div()
          .flex()
          .flex_row()
          .flex_wrap()
          .gap(px(8))
          .padding_x(px(14))
          .padding_bottom(px(12))
          .child(scope_button("rewind-both", RewindScope::CodeAndConversation,
                              kit::BtnVariant::Primary, inputs.busy || no_files,
                              std::move(actions.code_and_conversation)))
          .child(scope_button("rewind-conversation", RewindScope::ConversationOnly,
                              kit::BtnVariant::Secondary, inputs.busy,
                              std::move(actions.conversation)))
          .child(scope_button("rewind-code", RewindScope::CodeOnly, kit::BtnVariant::Secondary,
                              inputs.busy || no_files, std::move(actions.code)))
          .child(kit::Btn::create("rewind-cancel")
                     .size(kit::BtnSize::Medium)
                     .variant(kit::BtnVariant::Ghost)
                     .label(tr("Hủy", "Cancel"))
                     .on_click(std::move(actions.cancel)));

  toolkit::Div& header =
      toolkit::div()
          .flex()
          .flex_row()
          .items_center()
          .gap(px(8))
          .padding_x(px(14))
          .padding_top(px(12))
          .child(toolkit::svg("icons/undo-2.svg").flex_none().size(px(16)).text_color(secondary))
          .child(
              toolkit::div().min_w(px(0)).font_weight(600).child(rewind_question(inputs.excerpt)));
  return kit::card(app)
      .id("rewind-card")
      .text_color(kit::palette_color(app, kit::entry::TEXT))
      .flex()
      .flex_col()
      .child(header)
      .child(files)
      .child(buttons);
}

toolkit::Div& render_undo_rewind_bar(bool busy, toolkit::ClickHandler undo,
                                     const toolkit::App& app) {
  return toolkit::div()
      .id("undo-rewind-bar")
      .flex()
      .flex_row()
      .items_center()
      .gap(px(8))
      .padding_x(px(12))
      .padding_y(px(6))
      .rounded(px(12))
      .bg(kit::palette_color(app, kit::entry::SOFT_GREY))
      .text_size(px(13))
      .child(toolkit::svg("icons/undo-2.svg")
                 .flex_none()
                 .size(px(14))
                 .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT)))
      .child(toolkit::div()
                 .flex_1()
                 .min_w(px(0))
                 .text_color(kit::palette_color(app, kit::entry::TEXT_GREY))
                 .child(tr("Hoàn tác được tới khi bạn gửi tin tiếp theo.",
                           "You can undo it until you send the next message.")))
      .child(kit::Btn::create("undo-rewind")
                 .size(kit::BtnSize::Medium)
                 .variant(kit::BtnVariant::Secondary)
                 .label(tr("Hoàn tác tua lại", "Undo rewind"))
                 .disabled(busy)
                 .on_click(std::move(undo)));
}

}  // namespace kestrov_ide::workspace::rewind
