#include <optional>
#include <string>

#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

// A new session of the active kind: a fresh tab, unless the active one is fresh already.
void Workspace::start_new_session(toolkit::Window&, Cx& cx) {
  const tabs::SessionTab* active = session_tabs_.active();
  const bool active_is_new = active && !active->session && !session_tabs_.bound_key(active->id) &&
                             active->engine == static_cast<std::uint8_t>(engine_kind_);
  if (!active_is_new) {
    std::optional<std::string> folder;
    if (engine_kind_ != kestrov_ide_engine::api::EngineKind::Chat && current_folder_)
      folder = current_folder_->string();
    const std::uint64_t tab = session_tabs_.open_tab(engine_kind_, std::move(folder));
    session_tabs_.set_active(tab);
    restore_engine_model(tab, engine_kind_);
  }
  current_session_.reset();
  cx.notify();
}

}  // namespace kestrov_ide::workspace
