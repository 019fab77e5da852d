#include "app/workspace/frame/window_frame.h"

#include <algorithm>

#include "app/workspace/frame/notice_toast.h"
#include "toolkit/element/style.h"
#include "toolkit/window/window.h"
#include "widgets/prompt/prompt.h"
#include "widgets/theme/theme.h"
#include "widgets/title_bar.h"

namespace kestrov_ide::workspace::frame {

namespace {

using toolkit::px;

struct Layout {
  float window_width;
  float side_width;
  WorkbenchFit fit;
};

toolkit::Div& sidebar_region(const FrameInputs& inputs, const Layout& layout, FrameSlots& slots,
                             const FrameHandlers& handlers, toolkit::Window& window,
                             toolkit::App& app) {
  const widgets::ThemeColors& colors = widgets::theme(app).colors;
  if (inputs.layout.widths.side_hidden) {
    return toolkit::div().id("side-strip").flex_none().w(px(HIDDEN_SIDEBAR_WIDTH)).h_full();
  }
  const float window_width = layout.window_width;
  widgets::ResizeHandler write = handlers.set_side_width;
  return toolkit::div()
      .id("sidebar")
      .relative()
      .flex()
      .flex_col()
      .flex_none()
      .w(px(layout.side_width))
      .h_full()
      .border_right(1)
      .border_color(colors.side_panel_border)
      .bg(colors.side_panel_background)
      .child(slots.sidebar(window, app, window_width))
      .child(
          widgets::ResizeHandle::create("side-divider", widgets::PaneEdge::Right, layout.side_width)
              .on_resize([write, window_width](float width, toolkit::Window& w, toolkit::App& a) {
                if (write) write(clamp_side_width(width, window_width), w, a);
              }));
}

toolkit::Div& desk_region(const FrameInputs& inputs, FrameSlots& slots, toolkit::Window& window,
                          toolkit::App& app) {
  const WorkbenchView& view = inputs.layout;
  toolkit::Div& desk =
      toolkit::div().id("desk").flex().flex_row().flex_1().min_w(px(0)).h_full().overflow_hidden();
  auto part = [](toolkit::AnyElement element) -> toolkit::AnyElement {
    return toolkit::div().flex().flex_col().flex_1().min_w(px(0)).h_full().child(element);
  };
  switch (
      desk_centre(inputs.desk_overlay, view.desk_page, view.desk_split, view.editor_file_open)) {
    case DeskCentre::Overlay:
      return desk.child(part(slots.desk_overlay(window, app, inputs.desk_overlay)));
    case DeskCentre::File:
      return desk.child(part(slots.file_view(window, app)));
    case DeskCentre::Session:
      return desk.child(part(slots.session_view(window, app)));
    case DeskCentre::Split:
      desk.child(part(slots.session_view(window, app)));
      return desk.child(part(slots.desk_page(window, app, view.desk_page)));
    case DeskCentre::Page:
      break;
  }
  return desk.child(part(slots.desk_page(window, app, view.desk_page)));
}

toolkit::AnyElement workbench_region(const FrameInputs& inputs, const Layout& layout,
                                     FrameSlots& slots, toolkit::Window& window,
                                     toolkit::App& app) {
  if (!layout.fit.shown) return {};
  const widgets::Theme& theme = widgets::theme(app);
  if (!layout.fit.floating) {
    const float width = docked_workbench_width(inputs.layout.widths, layout.window_width);
    return toolkit::div()
        .id("workbench")
        .flex()
        .flex_col()
        .flex_none()
        .w(px(width))
        .h_full()
        .margin_left(px(WORKBENCH_GAP))
        .child(slots.workbench(window, app, width, false));
  }
  // Forced open in a window too narrow for it: over the chat, from the right edge.
  const float width = floating_workbench_width(inputs.layout.widths, layout.window_width);
  const toolkit::Hsla shadow =
      theme.is_dark() ? toolkit::Hsla{0, 0, 0, 0.5f} : toolkit::Hsla{0, 0, 0, 0.14f};
  return toolkit::div()
      .id("workbench")
      .absolute()
      .top(px(0))
      .bottom(px(0))
      .right(px(0))
      .w(px(width))
      .flex()
      .flex_col()
      .bg(theme.colors.window_background)
      .border_left(1)
      .border_color(theme.colors.border)
      .shadow(toolkit::BoxShadow{shadow, {-4, 0}, 24, 0})
      .block_mouse()
      .child(slots.workbench(window, app, width, true));
}

}  // namespace

float clamp_side_width(float width, float window_width) {
  return std::clamp(width, SIDEBAR_CAP_FLOOR, std::max(SIDEBAR_CAP_FLOOR, window_width / 3));
}

toolkit::Div& render_frame(const FrameInputs& inputs, FrameSlots& slots,
                           const FrameHandlers& handlers, toolkit::Window& window,
                           toolkit::App& app) {
  slots.prepare_desk(window, app);
  const widgets::ThemeColors& colors = widgets::theme(app).colors;
  Layout layout;
  layout.window_width = window.size().width;
  layout.side_width = sidebar_width(inputs.layout.widths, layout.window_width);
  layout.fit = workbench_fits_beside_chat(inputs.layout, layout.window_width);

  toolkit::Div& root = toolkit::div()
                           .id("workspace")
                           .relative()
                           .flex()
                           .flex_col()
                           .size_full()
                           .bg(colors.window_background)
                           .text_color(colors.text);
  root.child(
      widgets::TitleBar::create("title-bar", TITLE_BAR_HEIGHT)
          .child(slots.title_bar_content(window, app, layout.fit.shown, layout.window_width)));
  toolkit::Div& body =
      toolkit::div().id("body").relative().flex().flex_row().flex_1().min_h(px(0)).w_full();
  body.child(sidebar_region(inputs, layout, slots, handlers, window, app))
      .child(desk_region(inputs, slots, window, app))
      .child(workbench_region(inputs, layout, slots, window, app));
  root.child(body);
  if (inputs.layout.terminal_docked_bottom) {
    if (inputs.layout.terminal_shown) {
      root.child(toolkit::div()
                     .id("terminal-slot")
                     .flex()
                     .flex_col()
                     .flex_none()
                     .w_full()
                     .child(slots.terminal_panel(window, app)));
    } else if (inputs.layout.project_open) {
      root.child(slots.terminal_bar(window, app));
    }
  }
  StatusBarInputs status = inputs.status;
  status.workbench_shown = layout.fit.shown;
  root.child(render_status_bar(status, slots.status_items(window, app), handlers.toggle_workbench,
                               handlers.restart_core, app));

  root.child(slots.perf_overlay(window, app));
  for (OverlayLayer layer : OVERLAY_ORDER) root.child(slots.overlay(window, app, layer));
  root.child(notice_toast(inputs.notice_kind, inputs.notice_text, handlers.dismiss_notice, app));
  root.child(widgets::prompt_layer(window, app));
  return root;
}

}  // namespace kestrov_ide::workspace::frame
