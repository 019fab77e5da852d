// What clicks on the settings page, the sign-in dialog and the terminal panel do; the pages
// that draw those elements attach these bodies.
#include "app/app_menus.h"
#include "app/workspace/workspace_actions.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {

void Workspace::set_ui_language(std::string_view code, Cx& cx) {
  ui_state_.language = std::string(code);
  kestrov_kernel::UI_ENGLISH.store(code == "en", std::memory_order_relaxed);
  ui_state_.save();
  // The menus keep the texts they were built with.
  app_menus(cx.app());
  cx.notify();
}

void Workspace::set_density(std::string_view density, Cx& cx) {
  ui_state_.density = std::string(density);
  ui_state_.save();
  cx.notify();
}

void Workspace::put_off_sign_in(Cx& cx) {
  sign_in_put_off_ = true;
  cx.notify();
}

void Workspace::put_prompt_in_composer(std::string_view prompt, toolkit::Window& window, Cx& cx) {
  set_composer_text(window_actions::composer_with_prompt(composer_text(cx), prompt), window, cx);
  focus_composer(window, cx);
  cx.notify();
}

}  // namespace kestrov_ide::workspace
