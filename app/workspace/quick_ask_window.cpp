#include "app/workspace/quick_ask_window.h"

#include "app/kit/app_theme.h"
#include "toolkit/app/app.h"
#include "toolkit/elements.h"

namespace kestrov_ide::workspace {

namespace {

constexpr toolkit::Size QUICK_ASK_SIZE{640, 64};

}  // namespace

toolkit::AnyElement VovozUra::render(toolkit::Window&, toolkit::Context<VovozUra>&) {
  return toolkit::div().id("vovoz-ura").key_context("VovozUra").size_full();
}

toolkit::WindowOptions quick_ask_window_options(toolkit::App& app) {
  const auto display = app.primary_display_bounds();
  return toolkit::WindowOptions()
      .bounds(display ? toolkit::Bounds::centered_in(*display, QUICK_ASK_SIZE)
                      : toolkit::Bounds{{0, 0}, QUICK_ASK_SIZE})
      .kind(toolkit::WindowKind::Floating)
      .app_id("kestrov-ide")
      .title("KESTROV");
}

std::expected<toolkit::WindowHandle<VovozUra>, toolkit::AppError> open_quick_ask_window(
    toolkit::App& app, std::string_view appearance) {
  return app.open_window<VovozUra>(quick_ask_window_options(app),
                                   [&](toolkit::Window& window, toolkit::App& cx) {
                                     kit::apply_appearance(window, cx, appearance);
                                     return cx.new_entity(VovozUra{});
                                   });
}

}  // namespace kestrov_ide::workspace
