#include <optional>
#include <string>

#include "app/kit/btn.h"
#include "app/kit/busy.h"
#include "app/kit/palette.h"
#include "app/workspace/answer/ai_markdown.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/keyed_id.h"
#include "app/workspace/entries/time_stamps.h"
#include "app/workspace/entries/user_attachments.h"
#include "app/workspace/entries/user_message_text.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"
#include "toolkit/element/div.h"
#include "toolkit/element/leaf_elements.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::entries {

namespace {

using kestrov_kernel::tr;
using toolkit::px;

// A command label no longer than this, on one line, sits beside its chip.
constexpr std::size_t SHORT_COMMAND_TEXT_CHARS = 40;

toolkit::Hsla muted_color(bool dark) {
  return kit::rgb_to_hsla(dark ? 0xA0A4AE : 0x65656D);
}

toolkit::Div& command_chip(std::string_view command, bool dark) {
  const toolkit::Hsla blue = kit::rgb_to_hsla(dark ? 0x6D8BFF : 0x3B5BFD);
  return toolkit::div()
      .flex_none()
      .padding_x(px(6))
      .padding_y(px(1.5f))
      .rounded(px(6))
      .border(1)
      .border_color(blue.fade(0.42f))
      .bg(blue.fade(0.18f))
      .font_family("Geist Mono")
      .text_size(px(12.5f))
      .text_color(kit::rgb_to_hsla(dark ? 0xA9B8FF : 0x2A45D8))
      .whitespace_nowrap()
      .child("/" + std::string(command));
}

// The prompt's text inside the bubble, after the command chip when there is one.
toolkit::AnyElement prompt_text(const TimelineEntry& entry, std::string_view text, bool markdown,
                                const EntryContext& ctx, toolkit::Window& window) {
  if (text.empty()) return {};
  const auto size = static_cast<float>(ctx.text_size);
  if (markdown)
    return answer::ai_markdown_view(keyed_id("user-md-", entry.key), text, std::nullopt, size,
                                    ctx.app, window);
  return toolkit::div().min_w(px(0)).text_size(px(size)).child(std::string(text));
}

toolkit::Div& bubble(const TimelineEntry& entry, const Item::User& item, const EntryContext& ctx,
                     toolkit::Window& window) {
  const bool dark = widgets::is_dark(ctx.app);
  const bool markdown = looks_like_markdown(item.text);
  toolkit::Div& box = toolkit::div()
                          .id(keyed_id("user-bubble-", entry.key))
                          .flex()
                          .flex_col()
                          .gap(px(5))
                          .padding_x(px(12))
                          .padding_y(px(8))
                          .rounded(px(12))
                          .min_w(px(0))
                          .max_w(toolkit::percent(80))
                          .bg(kit::rgb_to_hsla(dark ? 0x1F2125 : 0xF4F4F5));
  if (markdown) {
    const std::optional<float> fit =
        user_bubble_fit_width(item.text, static_cast<float>(ctx.text_size));
    box.w(fit ? px(*fit) : toolkit::percent(80));
  }
  const auto& labels = ctx.timeline.command_words();
  const auto label = labels.find(entry.key);
  if (label == labels.end()) {
    box.child(prompt_text(entry, item.text, markdown, ctx, window));
  } else if (!markdown && item.text.find('\n') == std::string::npos &&
             kestrov_kernel::count_chars(item.text) <= SHORT_COMMAND_TEXT_CHARS) {
    box.child(toolkit::div()
                  .flex()
                  .flex_row()
                  .items_center()
                  .gap(px(6))
                  .child(command_chip(label->second, dark))
                  .child(prompt_text(entry, item.text, markdown, ctx, window)));
  } else {
    box.child(toolkit::div().flex().child(command_chip(label->second, dark)))
        .child(prompt_text(entry, item.text, markdown, ctx, window));
  }
  if (toolkit::AnyElement files = render_user_attachments(entry.key, item.attachments, ctx))
    box.child(std::move(files));
  return box;
}

kit::Btn& action_button(std::string_view prefix, std::string_view key, std::string_view icon,
                        std::string_view tooltip, toolkit::ClickHandler click) {
  return kit::Btn::create(std::string(prefix) + std::string(key))
      .size(kit::BtnSize::Small)
      .variant(kit::BtnVariant::Ghost)
      .icon(toolkit::svg(icon))
      .tooltip(tooltip)
      .on_click(std::move(click));
}

toolkit::ClickHandler later(const EntryContext& ctx) {
  return [not_available = ctx.actions.not_available](const toolkit::ClickEvent&, toolkit::Window&,
                                                     toolkit::App& app) {
    if (not_available) not_available(app);
  };
}

toolkit::Div& action_row(const TimelineEntry& entry, const Item::User& item,
                         const EntryContext& ctx, toolkit::Window& window) {
  const bool has_text = !kestrov_kernel::trim_unicode(item.text).empty();
  toolkit::Div& row =
      toolkit::div().flex().flex_row().items_center().gap(px(2)).text_size(px(12)).text_color(
          muted_color(widgets::is_dark(ctx.app)));
  if (!item.text.empty()) {
    const std::string notice_key = "user:" + entry.key;
    const bool copied = ctx.copied_key == notice_key;
    row.child(action_button(
        "copy-user-", entry.key, copied ? "icons/check.svg" : "icons/copy.svg",
        copied ? tr("Đã chép", "Copied") : tr("Sao chép tin nhắn", "Copy message"),
        [copy = ctx.actions.copy_text, notice_key, text = item.text](
            const toolkit::ClickEvent&, toolkit::Window&, toolkit::App& app) {
          if (copy)
            copy(notice_key, text,
                 std::string(tr("Đã chép tin nhắn của bạn", "Copied your message")), app);
        }));
  }
  if (ctx.engine_kind != kestrov_ide_engine::api::EngineKind::Chat && has_text &&
      ctx.project_folder)
    row.child(action_button(
        "remember-", entry.key, "icons/bookmark.svg",
        tr("Ghi nhớ điều này (thêm vào AGENTS.md)", "Remember this (adds it to AGENTS.md)"),
        [remember = ctx.actions.remember, text = item.text](const toolkit::ClickEvent&,
                                                            toolkit::Window&, toolkit::App& app) {
          if (remember) remember(text, app);
        }));
  if (std::optional<toolkit::AnyElement> shown = message_time_stamp(entry.key, ctx, window))
    row.child(std::move(*shown));
  if (has_text && !ctx.running)
    row.child(action_button(
        "edit-user-", entry.key, "icons/pencil.svg", tr("Sửa và gửi lại", "Edit and resend"),
        [edit = ctx.actions.edit_and_resend, key = entry.key, turn = entry.turn_id,
         text = item.text](const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App& app) {
          if (edit) edit(key, turn, text, window, app);
        }));
  if (entry.turn_id && ctx.core_engine && !ctx.running) {
    row.child(action_button("branch-", entry.key, "icons/git-fork.svg",
                            tr("Rẽ nhánh từ trước tin này để hỏi khác đi (giữ phiên gốc)",
                               "Branch from before this message to ask differently (keeps the "
                               "original)"),
                            later(ctx)));
    row.child(action_button(
        "rewind-", entry.key, "icons/undo-2.svg", tr("Tua lại", "Rewind"),
        [rewind = ctx.actions.rewind, not_available = ctx.actions.not_available,
         turn = *entry.turn_id,
         text = item.text](const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App& app) {
          if (rewind)
            rewind(turn, text, window, app);
          else if (not_available)
            not_available(app);
        }));
  }
  return row;
}

toolkit::AnyElement delivery_line(std::string_view key, Delivery delivery,
                                  const EntryContext& ctx) {
  if (delivery == Delivery::None) return {};
  const toolkit::Hsla color = muted_color(widgets::is_dark(ctx.app));
  toolkit::Div& line = toolkit::div()
                           .id(keyed_id("delivery-", key))
                           .flex()
                           .flex_row()
                           .items_center()
                           .gap(px(4))
                           .text_size(px(11.5f))
                           .text_color(color);
  switch (delivery) {
    case Delivery::Read:
      return line.opacity(0.88f)
          .child(toolkit::svg("icons/check-check.svg").size(px(14)))
          .child(std::string(tr("Đã đọc", "Read")));
    case Delivery::Sent:
      return line.child(toolkit::svg("icons/check.svg").size(px(12)))
          .child(std::string(tr("Đã gửi", "Sent")));
    default:
      return line.child(kit::working_spinner(color, 10))
          .child(std::string(tr("Đang gửi", "Sending")));
  }
}

}  // namespace

toolkit::AnyElement render_user_message(const TimelineEntry& entry, const Item::User& item,
                                        Delivery delivery, const EntryContext& ctx,
                                        toolkit::Window& window) {
  return toolkit::div()
      .id(keyed_id("user-", entry.key))
      .flex()
      .flex_col()
      .items_end()
      .gap(px(4))
      .w_full()
      .child(bubble(entry, item, ctx, window))
      .child(action_row(entry, item, ctx, window))
      .child(delivery_line(entry.key, delivery, ctx));
}

}  // namespace kestrov_ide::workspace::entries
