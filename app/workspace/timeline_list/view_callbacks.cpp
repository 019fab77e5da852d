#include "app/workspace/timeline_list/view_callbacks.h"

#include <string_view>

#include "app/keychain.h"
#include "kernel/bilingual.h"
#include "toolkit/element/element.h"
#include "widgets/overlay/tooltip.h"

namespace kestrov_ide::workspace::timeline_list {

namespace {

// A plain tooltip whose text is picked from `pair` each time it shows.
toolkit::TooltipBuilder bilingual_tooltip(kestrov_kernel::TextPair pair) {
  return [pair](toolkit::Window& window, toolkit::App& app) {
    return widgets::Tooltip(std::string(pair.pick())).render(window, app);
  };
}

}  // namespace

toolkit::TooltipBuilder project_folder_tooltip() {
  return bilingual_tooltip(
      {"Chọn thư mục dự án cho phiên này.", "Pick a project folder for this session."});
}

toolkit::TooltipBuilder plan_toggle_tooltip(bool expanded) {
  if (expanded) return bilingual_tooltip({"Thu gọn kế hoạch", "Collapse the plan"});
  return bilingual_tooltip({"Xem mọi bước", "Show every step"});
}

toolkit::TooltipBuilder chat_ai_settings_tooltip() {
  return bilingual_tooltip({"Cài đặt Chat AI: Trí nhớ, Chỉ dẫn, Tham số model, Công cụ",
                            "Chat AI settings: Memory, Instructions, Model params, Tools"});
}

std::optional<std::string> read_remote_keys() {
  return keychain::keychain_get_password("remote-keys");
}

}  // namespace kestrov_ide::workspace::timeline_list
