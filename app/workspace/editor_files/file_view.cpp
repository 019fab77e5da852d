#include "app/workspace/editor_files/file_view.h"

#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"
#include "toolkit/element/view_element.h"
#include "toolkit/elements.h"
#include "widgets/editor/editor_view.h"

namespace kestrov_ide::workspace::editor_files {

namespace {

using kestrov_kernel::tr;
using toolkit::px;

toolkit::Div& mark(std::string_view text, const toolkit::App& app) {
  return toolkit::div()
      .padding_x(px(6))
      .padding_y(px(1))
      .rounded(px(6))
      .text_size(px(11.5f))
      .bg(kit::palette_color(app, kit::entry::TINT_GREY))
      .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT))
      .child(std::string(text));
}

}  // namespace

toolkit::AnyElement render_file_view(const OpenFile& file, const toolkit::App& app) {
  toolkit::Div& header = toolkit::div()
                             .id("file-view-header")
                             .flex()
                             .flex_row()
                             .flex_none()
                             .items_center()
                             .gap(px(8))
                             .h(px(34))
                             .padding_x(px(14))
                             .border_bottom(1)
                             .border_color(kit::palette_color(app, kit::entry::TINT_GREY))
                             .text_size(px(13))
                             .child(toolkit::div().font_weight(600).child(file.title));
  if (file.read_only) header.child(mark(tr("Chỉ đọc", "Read-only"), app).id("file-read-only"));
  if (file.dirty) header.child(mark(tr("Chưa lưu", "Unsaved"), app).id("file-unsaved"));
  return toolkit::AnyElement(
      toolkit::div()
          .id("file-view")
          .flex()
          .flex_col()
          .size_full()
          .child(header)
          .child(toolkit::div().flex_1().min_h(px(0)).child(toolkit::view_element(file.view))));
}

}  // namespace kestrov_ide::workspace::editor_files
