// Moving the window from one engine kind to another: Chat AI tabs form one group, core and
// Roverar tabs the other, and the kind shows its group's tab with that tab's model choice.
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

using kestrov_ide_engine::api::EngineKind;

void Workspace::switch_engine(EngineKind kind, Cx& cx) {
  if (kind == engine_kind_) return;
  const bool chat = kind == EngineKind::Chat;
  auto in_group = [&](const tabs::SessionTab& tab) {
    return (tab.engine == static_cast<std::uint8_t>(EngineKind::Chat)) == chat;
  };
  std::optional<std::uint64_t> shown;
  if (const tabs::SessionTab* active = session_tabs_.active(); active && in_group(*active))
    shown = active->id;
  for (const tabs::SessionTab& tab : session_tabs_.tabs()) {
    if (shown) break;
    if (in_group(tab)) shown = tab.id;
  }
  if (!shown) {
    std::optional<std::string> folder;
    if (!chat && current_folder_) folder = current_folder_->string();
    shown = session_tabs_.open_tab(kind, std::move(folder));
    restore_engine_model(*shown, kind);
  }
  session_tabs_.set_active(*shown);
  reset_session_view(kind, cx);
  const tabs::SessionTab* tab = session_tabs_.find(*shown);
  if (tab && tab->session) {
    current_session_ = tab->session;
  } else {
    current_session_.reset();
    tab_model_choice(*shown, kind);
  }
  cx.notify();
}

}  // namespace kestrov_ide::workspace
