#include "app/workspace/quick_ask_window.h"

#include "app/kit/app_theme.h"
#include "toolkit/app/app.h"
#include "toolkit/elements.h"

namespace kestrov_ide::workspace {

namespace {

constexpr toolkit::Size QUICK_ASK_SIZE{640, 64};
constexpr float QUICK_ASK_TOP = 0.28F;

}  // namespace

toolkit::AnyElement VovozUra::render(toolkit::Window&, toolkit::Context<VovozUra>&) {
  return toolkit::div().id("vovoz-ura").key_context("VovozUra").size_full();
}

toolkit::Bounds quick_ask_bounds(std::optional<toolkit::Bounds> display) {
  if (!display) return toolkit::Bounds{{0, 0}, QUICK_ASK_SIZE};
  return toolkit::Bounds{{display->origin.x + (display->size.width - QUICK_ASK_SIZE.width) * 0.5F,
                          display->origin.y + display->size.height * QUICK_ASK_TOP},
                         QUICK_ASK_SIZE};
}

toolkit::WindowOptions quick_ask_window_options(toolkit::App& app) {
  return toolkit::WindowOptions()
      .bounds(quick_ask_bounds(app.primary_display_bounds()))
      .kind(toolkit::WindowKind::Floating)
      .app_id("kestrov-ide")
      .title("KESTROV");
}

std::expected<toolkit::WindowHandle<VovozUra>, toolkit::AppError> open_quick_ask_window(
    toolkit::App& app, const toolkit::WindowOptions& options, std::string_view appearance,
    std::optional<std::string> folder_name) {
  return app.open_window<VovozUra>(options, [&](toolkit::Window& window, toolkit::App& cx) {
    kit::apply_appearance(window, cx, appearance);
    return cx.new_entity(VovozUra{.folder_name = std::move(folder_name)});
  });
}

}  // namespace kestrov_ide::workspace
