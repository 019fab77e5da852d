#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/kit/btn.h"
#include "app/kit/busy.h"
#include "app/kit/palette.h"
#include "app/workspace/answer/ai_markdown.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/image_target.h"
#include "app/workspace/entries/shared_builders.h"
#include "kernel/bilingual.h"
#include "widgets/icons/icon.h"
#include "widgets/overlay/tooltip.h"

namespace kestrov_ide::workspace::entries {

namespace {

using kestrov_ide_engine::timeline::ItemStatus;
using kestrov_kernel::tr;
using toolkit::px;

// A control whose work comes with the image viewer.
toolkit::ClickHandler later(const EntryContext& ctx) {
  return [not_available = ctx.actions.not_available](const toolkit::ClickEvent&, toolkit::Window&,
                                                     toolkit::App& app) {
    if (not_available) not_available(app);
  };
}

}  // namespace

std::string missing_image_text(std::string_view path) {
  if (kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed))
    return fmt::format("Image file is no longer on disk ({})", path);
  return fmt::format("Tệp ảnh tạm không còn trên ổ đĩa ({})", path);
}

toolkit::AnyElement render_image_entry(const TimelineEntry& entry, const Item::Image& item,
                                       const EntryContext& ctx, toolkit::Window& window) {
  toolkit::App& app = ctx.app;
  const bool dark = kit::theme_is_dark(app);
  const bool present = is_existing_file(item.path);
  const bool ready = item.status != ItemStatus::Running || entry.settled;
  const toolkit::Hsla line = toolkit::rgb(dark ? 0x25272C : 0xECECEF);
  const toolkit::Hsla secondary = toolkit::rgb(dark ? 0xBABDC6 : 0x52525B);

  toolkit::Div& header = toolkit::div()
                             .flex()
                             .flex_row()
                             .items_center()
                             .h(px(36))
                             .padding_x(px(12))
                             .gap(px(8))
                             .border_bottom(1)
                             .border_color(line);
  toolkit::Div& title =
      toolkit::div()
          .flex_1()
          .min_w(px(0))
          .whitespace_nowrap()
          .truncate()
          .text_size(px(13))
          .font_weight(500)
          .text_color(toolkit::rgb(dark ? 0xF4F4F6 : 0x09090B))
          .child(ready ? image_title(item.path).value_or(tr("Ảnh đã chụp / xem", "Viewed image"))
                       : tr("Đang tạo ảnh…", "Generating image…"));
  if (ready)
    header.child(toolkit::div()
                     .flex_none()
                     .size(px(16))
                     .text_color(entry_muted_color(app))
                     .child(widgets::svg_icon("image")));
  else
    header.child(entry_spinner(app));
  header.child(title);
  if (present) {
    // Saving a copy comes with the image viewer.
    header.child(kit::Btn::create(fmt::format("save-img-{}", entry.key))
                     .size(kit::BtnSize::Small)
                     .variant(kit::BtnVariant::Ghost)
                     .icon(widgets::svg_icon("download"))
                     .label(tr("Lưu ảnh", "Save image"))
                     .on_click(later(ctx)));
    header.child(
        kit::Btn::create(fmt::format("open-img-{}", entry.key))
            .size(kit::BtnSize::Small)
            .variant(kit::BtnVariant::Ghost)
            .icon(widgets::IconName::ExternalLink)
            .label(tr("Mở ảnh", "Open"))
            .on_click([open = ctx.actions.open_target, path = item.path](
                          const toolkit::ClickEvent&, toolkit::Window&, toolkit::App& app) {
              // Checked again at the click: the file may have gone since the frame.
              std::optional<std::string> target = image_open_target(path);
              if (target && open) open(std::move(*target), app);
            }));
  }

  toolkit::Div& card = toolkit::div()
                           .flex()
                           .flex_col()
                           .w_full()
                           .max_w(px(560))
                           .rounded(px(12))
                           .border(1)
                           .border_color(toolkit::rgb(dark ? 0x30323A : 0xE4E4E7))
                           .bg(toolkit::rgb(dark ? 0x17181B : 0xFFFFFF))
                           .overflow_hidden()
                           .child(header);
  if (present) {
    card.child(toolkit::div()
                   .id(toolkit::ElementId(fmt::format("zoom-img-{}", entry.key)))
                   .flex()
                   .items_center()
                   .justify_center()
                   .w_full()
                   .h(px(240))
                   .padding(px(10))
                   .bg(toolkit::rgb(dark ? 0x121316 : 0xF4F4F5))
                   .overflow_hidden()
                   .cursor_pointer()
                   .tooltip(widgets::tooltip_text(
                       std::string(tr("Nhấn để xem lớn, phóng to hoặc lưu ảnh",
                                      "Click to preview, zoom, or save image"))))
                   // The image viewer comes with its own part of the program.
                   .on_click(later(ctx))
                   .child(toolkit::img_file(item.path).size_full().object_fit(
                       toolkit::ObjectFit::Contain)));
  } else if (!item.path.empty() && ready) {
    card.child(toolkit::div()
                   .padding_x(px(12))
                   .padding_y(px(10))
                   .text_size(px(12.5f))
                   .text_color(secondary)
                   .child(missing_image_text(item.path)));
  }
  if (item.caption) {
    card.child(toolkit::div()
                   .id(toolkit::ElementId(fmt::format("img-cap-{}", entry.key)))
                   .padding_x(px(12))
                   .padding_y(px(8))
                   .border_top(1)
                   .border_color(line)
                   .child(answer::ai_markdown_view(
                       toolkit::ElementId(fmt::format("img-cap-md-{}", entry.key)), *item.caption,
                       secondary, 12.5f, app, window)));
  }
  return card;
}

}  // namespace kestrov_ide::workspace::entries
