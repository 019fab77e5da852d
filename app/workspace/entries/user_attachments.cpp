#include "app/workspace/entries/user_attachments.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "app/kit/chips.h"
#include "app/workspace/entries/shared_builders.h"
#include "kernel/bilingual.h"
#include "toolkit/element/div.h"
#include "toolkit/element/leaf_elements.h"
#include "widgets/overlay/tooltip.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::entries {

namespace {

using kestrov_kernel::tr;
using toolkit::px;

constexpr float TILE_WIDTH = 142;
constexpr float TILE_IMAGE_HEIGHT = 92;

struct ImageItem {
  std::string_view path;
  std::string name;
};

bool is_image_file(std::string_view path) {
  if (!is_image_path(path)) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

toolkit::AnyElement image_tile(const ImageItem& image, std::string_view key, std::size_t position,
                               const EntryContext& ctx) {
  const widgets::ThemeColors& colors = widgets::theme(ctx.app).colors;
  // The image viewer comes with its own part of the program.
  toolkit::ClickHandler open = [not_available = ctx.actions.not_available](
                                   const toolkit::ClickEvent&, toolkit::Window&,
                                   toolkit::App& app) {
    if (not_available) not_available(app);
  };
  return toolkit::div()
      .id(toolkit::ElementId(fmt::format("user-img-{}-{}", key, position)))
      .flex()
      .flex_col()
      .flex_none()
      .w(px(TILE_WIDTH))
      .border(1)
      .border_color(colors.border)
      .rounded(px(8))
      .overflow_hidden()
      .cursor_pointer()
      .tooltip(widgets::tooltip_text(fmt::format(
          "{} — {}", image.name,
          tr("Nhấn để xem lớn, phóng to hoặc lưu ảnh", "Click to preview, zoom, or save image"))))
      .on_click(std::move(open))
      .child(toolkit::img_file(image.path)
                 .w(px(TILE_WIDTH))
                 .h(px(TILE_IMAGE_HEIGHT))
                 .object_fit(toolkit::ObjectFit::Cover))
      .child(toolkit::div()
                 .flex()
                 .flex_row()
                 .items_center()
                 .gap(px(4))
                 .padding_x(px(6))
                 .padding_y(px(3))
                 .text_size(px(11.5f))
                 .text_color(colors.muted_text)
                 .child(toolkit::svg("icons/image.svg").flex_none().size(px(12)))
                 .child(toolkit::div().truncate().min_w(px(0)).child(image.name)));
}

}  // namespace

toolkit::AnyElement render_user_attachments(std::string_view key,
                                            const std::vector<std::string>& paths,
                                            const EntryContext& ctx) {
  if (paths.empty()) return {};
  std::vector<ImageItem> images;
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    if (is_image_file(path))
      images.push_back(ImageItem{.path = path, .name = file_name_or_path(path)});
    else
      files.push_back(file_name_or_path(path));
  }
  toolkit::Div& column = toolkit::div().flex().flex_col().gap(px(6));
  if (!images.empty()) {
    toolkit::Div& row = toolkit::div().flex().flex_row().flex_wrap().gap(px(6));
    for (std::size_t i = 0; i < images.size(); ++i) row.child(image_tile(images[i], key, i, ctx));
    column.child(row);
  }
  if (!files.empty()) {
    toolkit::Div& row = toolkit::div().flex().flex_row().flex_wrap().gap(px(4));
    for (const std::string& name : files)
      row.child(kit::badge(name, kit::Tone::Neutral, false, ctx.app));
    column.child(row);
  }
  return column;
}

}  // namespace kestrov_ide::workspace::entries
