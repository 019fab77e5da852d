#include "widgets/title_bar.h"

#include <memory>
#include <string>
#include <string_view>

#include "kernel/bilingual.h"
#include "toolkit/element/div.h"
#include "toolkit/element/element.h"
#include "toolkit/element/frame_arena.h"
#include "toolkit/window/window.h"
#include "widgets/icons/icon.h"
#include "widgets/theme/theme.h"

namespace widgets {

using kestrov_kernel::tr;
using toolkit::px;

namespace {

// Kept while the bar renders; the window's hit test holds it weakly, so a window whose
// bar is gone has no drag area.
struct TitleBarState {
  std::string drag_path;  // the id path of the drag area
};

constexpr float ICON_SIZE = 16;

// The window system asks what a point is: it drags the window where the topmost element
// handling the pointer is the bar's drag area (not a button of the caller's element,
// nor a window control, nor anything drawn over the bar).
void install_hit_test(toolkit::Window& window, const std::shared_ptr<TitleBarState>& state) {
  std::weak_ptr<TitleBarState> weak = state;
  toolkit::Window* target = &window;
  window.platform_window().set_hit_test([weak, target](toolkit::Point at) {
    auto bar = weak.lock();
    if (!bar) return toolkit::WindowArea::Client;
    auto handler = target->pointer_target(at);
    return handler && *handler == bar->drag_path ? toolkit::WindowArea::Drag
                                                 : toolkit::WindowArea::Client;
  });
}

toolkit::Div& control(toolkit::ElementId id, IconName icon_name, std::string_view label,
                      toolkit::Hsla hover_background, toolkit::Hsla hover_text,
                      toolkit::ClickHandler click, const Theme& theme) {
  const toolkit::Hsla tip_background = theme.colors.tooltip_background;
  const toolkit::Hsla tip_text = theme.colors.tooltip_text;
  const toolkit::Hsla tip_border = theme.colors.tooltip_border;
  const float radius = theme.radius;
  std::string tip(label);
  return toolkit::div()
      .id(std::move(id))
      .flex()
      .items_center()
      .justify_center()
      .flex_shrink_0()
      .w(px(TitleBar::CONTROL_WIDTH))
      .h_full()
      .hover([&](toolkit::StyleRefinement& s) { s.bg(hover_background).text_color(hover_text); })
      .on_click(std::move(click))
      .tooltip([tip, tip_background, tip_text, tip_border, radius](
                   toolkit::Window&, toolkit::App&) -> toolkit::AnyElement {
        return toolkit::div()
            .id("title-bar-tip")
            .padding_x(px(8))
            .padding_y(px(4))
            .rounded(px(radius))
            .bg(tip_background)
            .border(1)
            .border_color(tip_border)
            .text_color(tip_text)
            .text_size(px(12))
            .child(tip);
      })
      .child(toolkit::div().size(px(ICON_SIZE)).child(icon(icon_name)));
}

}  // namespace

TitleBar& TitleBar::create(toolkit::ElementId id, float height) {
  return toolkit::frame_arena().make<TitleBar>(std::move(id), height);
}

toolkit::AnyElement TitleBar::build(toolkit::FrameContext& cx) {
  std::string key = "title-bar:";
  std::string drag_path(cx.push_id(id_));
  key += drag_path;
  drag_path += '/';
  toolkit::ElementId("drag").append_to(drag_path);
  cx.pop_id();
  bool fresh = false;
  auto state = cx.states().get<std::shared_ptr<TitleBarState>>(key, [&] {
    fresh = true;
    return std::make_shared<TitleBarState>();
  });
  state->drag_path = drag_path;
  toolkit::Window& window = cx.window();
  if (fresh) install_hit_test(window, state);

  const Theme& look = theme(cx.app());
  const ThemeColors& colors = look.colors;
  const std::string drag_target = drag_path;
  toolkit::Div& drag =
      toolkit::div().id("drag").flex().items_center().flex_1().min_w(px(0)).h_full().on_click(
          [drag_target](const toolkit::ClickEvent& event, toolkit::Window& window, toolkit::App&) {
            // A double click on a button of the caller's element is the
            // button's.
            if (event.click_count() != 2) return;
            if (window.pointer_target(event.up.position) != drag_target) return;
            window.zoom();
            window.refresh();
          });
  if (child_) drag.child(child_);

  const bool maximized = window.is_maximized();
  toolkit::Div& controls = toolkit::div().flex().flex_row().h_full().flex_shrink_0();
  controls.child(control(
      "minimize", IconName::WindowMinimize, tr("Thu nhỏ", "Minimize"), colors.accent_background,
      colors.accent_text,
      [](const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App&) { window.minimize(); },
      look));
  controls.child(control(
      maximized ? "restore" : "maximize",
      maximized ? IconName::WindowRestore : IconName::WindowMaximize,
      maximized ? tr("Khôi phục", "Restore") : tr("Phóng to", "Maximize"), colors.accent_background,
      colors.accent_text,
      [](const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App&) {
        window.zoom();
        window.refresh();
      },
      look));
  toolkit::ClickHandler close = on_close_;
  if (!close) {
    close = [](const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App&) {
      window.remove_window();
    };
  }
  controls.child(control("close", IconName::WindowClose, tr("Đóng", "Close"), colors.danger_text,
                         toolkit::rgb(0xFFFFFF), std::move(close), look));

  return toolkit::div()
      .id(id_)
      .flex()
      .flex_row()
      .items_center()
      .w_full()
      .h(px(height_))
      .flex_shrink_0()
      .bg(colors.title_bar_background)
      .text_color(colors.text)
      .child(drag)
      .child(controls);
}

}  // namespace widgets
