#include "app/workspace/frame/frame_slots.h"

#include "app/kit/brand_mark.h"
#include "toolkit/element/div.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::frame {

DeskCentre desk_centre(std::uint8_t desk_overlay, std::uint8_t desk_page, bool desk_split,
                       bool editor_file_open) {
  if (desk_overlay != 0) return DeskCentre::Overlay;
  if (editor_file_open) return DeskCentre::File;
  if (desk_page == 0) return DeskCentre::Session;
  return desk_split ? DeskCentre::Split : DeskCentre::Page;
}

toolkit::AnyElement FrameSlots::title_bar_content(toolkit::Window&, toolkit::App& app, bool,
                                                  float) {
  return product_label(app);
}

toolkit::AnyElement product_label(const toolkit::App& app) {
  using toolkit::px;
  toolkit::Div& label = toolkit::div()
                            .id("product-label")
                            .flex()
                            .flex_row()
                            .items_center()
                            .padding_x(px(4))
                            .gap(px(7))
                            .child(kit::brand_mark(18, app))
                            .child(toolkit::div()
                                       .text_size(px(14))
                                       .font_weight(600)
                                       .text_color(widgets::theme(app).colors.text)
                                       .child("KESTROV"));
  // The title bar's row: full size, its content from 10 px in.
  return toolkit::div().flex().flex_row().items_center().size_full().padding_left(px(10)).child(
      label);
}

}  // namespace kestrov_ide::workspace::frame
