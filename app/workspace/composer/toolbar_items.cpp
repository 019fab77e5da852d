#include "app/workspace/composer/toolbar_items.h"

#include "app/workspace/agent_mode.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::composer {
namespace {

using kestrov_ide_engine::api::EngineKind;
using kestrov_kernel::tr;

constexpr std::uint8_t ICON_FIRST = 1;
constexpr std::uint8_t ICON_LATER = 2;
// The agent composer's icon-only paperclip.
constexpr float ATTACH_BUTTON = 28;
constexpr float ENGINE_CARET = 9;

// The room a count badge takes beside its chip's label.
float badge_width(std::uint32_t count) {
  if (count == 0) return 0;
  return count < 10 ? 18 : 22;
}

std::string engine_chip_label(const ToolbarFacts& facts) {
  if (facts.both_cores) return "Agent + Roverar";
  return facts.kind == EngineKind::Harness ? "Roverar" : "Agent";
}

}  // namespace

ComposerToolbarFit composer_toolbar_fit(const ToolbarFacts& facts) {
  ComposerToolbarFit fit{
      .model_label = facts.model_label,
      .effort_label = facts.effort_label,
      .action_buttons = facts.action_buttons,
      .gauge_shown = facts.gauge_shown,
  };
  const bool chat = facts.kind == EngineKind::Chat;
  auto add = [&](std::string label, std::uint8_t level) {
    fit.items.push_back({std::move(label), level});
  };
  if (!chat) fit.extra_width += ATTACH_BUTTON;

  if (facts.account_count > 1 && !chat && !facts.has_current_session) {
    add(facts.account_label, ICON_LATER);
  }
  if (facts.kind == EngineKind::Core && !facts.remote_link) {
    add(agent_mode_toolbar_label(facts.mode), ICON_FIRST);
  }
  if (chat) {
    add(std::string(tr("Đính kèm", "Attach")), ICON_LATER);
    add(std::string(tr("Tìm trên web", "Web search")), ICON_LATER);
    add(std::string(tr("Công cụ", "Tools")), ICON_LATER);
    fit.extra_width += badge_width(facts.tools_enabled);
    if (facts.skills_chip_shown) {
      add("Skills", ICON_LATER);
      fit.extra_width += badge_width(facts.skills_selected);
    }
    add(std::string(tr("Mẫu câu hỏi", "Prompts")), ICON_LATER);
    if (facts.realtime_shown) add(std::string(tr("Trực tiếp", "Live")), ICON_LATER);
  }
  for (const std::string& pill : facts.pill_labels) add(pill, ICON_LATER);

  if (!chat && !facts.remote_link && !facts.session_has_messages) {
    add(facts.folder_name ? *facts.folder_name : std::string(tr("Chọn thư mục", "Choose folder")),
        ICON_LATER);
    if (facts.git_repository) add(std::string(desk::run_place_chip_label(facts.place)), ICON_FIRST);
    add(engine_chip_label(facts), ICON_FIRST);
    fit.extra_width += ENGINE_CARET;
  }
  return fit;
}

}  // namespace kestrov_ide::workspace::composer
