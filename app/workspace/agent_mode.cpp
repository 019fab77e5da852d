#include "app/workspace/agent_mode.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/kit/palette.h"
#include "kernel/bilingual.h"
#include "toolkit/element/leaf_elements.h"

namespace kestrov_ide::workspace {
namespace {

using kestrov_kernel::tr;

// The warning amber of the palette.
constexpr std::size_t WARNING_ENTRY = 26;

std::size_t index_of(SessionMode mode) {
  // Bytes past the table act as Full Access, as the core treats them.
  return std::min<std::size_t>(static_cast<std::size_t>(mode), 3);
}

struct ModeTexts {
  std::string_view name;
  kestrov_kernel::TextPair label;
  kestrov_kernel::TextPair description;
  std::string_view icon;
};

constexpr ModeTexts MODE_TEXTS[] = {
    {"Ask",
     {"Hỏi trước khi sửa", "Ask before editing"},
     {"Đọc dự án; hỏi trước mỗi lần sửa file hoặc chạy lệnh làm thay đổi.",
      "Reads the project; asks before every edit or command that changes something."},
     "icons/hand.svg"},
    {"Plan",
     {"Chỉ lập kế hoạch", "Plan only"},
     {"Đọc rồi đưa ra kế hoạch để bạn duyệt; không sửa gì.",
      "Reads and answers with a plan to approve; edits nothing."},
     "icons/file-text.svg"},
    {"Auto",
     {"Tự sửa, hỏi khi dùng mạng", "Auto edit, ask on network"},
     {"Tự sửa file và chạy lệnh trong thư mục dự án; hỏi trước khi làm gì bên ngoài.",
      "Edits files and runs commands inside the project folder; asks before anything outside "
      "it."},
     "icons/sparkles.svg"},
    {"Full Access",
     {"Tự chạy toàn bộ", "Run everything"},
     {"Bỏ qua mọi bước duyệt: sửa và chạy mọi thứ trên máy mà không hỏi. Chỉ dùng trong dự án "
      "bạn tin tưởng.",
      "Skips every approval: edits and runs anything on this computer without asking. Only in "
      "a project you trust."},
     "icons/triangle-alert.svg"},
};

const ModeTexts& texts(SessionMode mode) {
  return MODE_TEXTS[index_of(mode)];
}

std::string_view mode_explanation() {
  return tr("Chế độ: agent tự làm tới đâu", "Mode: how far the agent goes on its own");
}

}  // namespace

std::string_view session_mode_name(SessionMode mode) {
  return texts(mode).name;
}

std::string_view agent_mode_label(SessionMode mode) {
  return texts(mode).label.pick();
}

std::string_view agent_mode_description(SessionMode mode) {
  return texts(mode).description.pick();
}

std::string_view agent_mode_icon_path(SessionMode mode) {
  return texts(mode).icon;
}

toolkit::Svg& agent_mode_icon(SessionMode mode, const toolkit::App& app) {
  toolkit::Svg& icon = toolkit::svg(agent_mode_icon_path(mode));
  if (index_of(mode) == index_of(SessionMode::FullAccess)) {
    icon.text_color(kit::palette_color(app, WARNING_ENTRY));
  }
  return icon;
}

std::string_view agent_mode_caption() {
  return tr("Chế độ", "Mode");
}

std::string agent_mode_toolbar_label(SessionMode mode) {
  return fmt::format("{} {}", agent_mode_caption(), agent_mode_label(mode));
}

std::string agent_mode_chip_tooltip(SessionMode mode, bool label_shown) {
  if (label_shown) return std::string(mode_explanation());
  return fmt::format("{} · {}", agent_mode_label(mode), mode_explanation());
}

bool needs_full_access_confirmation(SessionMode requested, SessionMode current) {
  return requested == SessionMode::FullAccess && current != SessionMode::FullAccess;
}

FullAccessPrompt full_access_prompt() {
  return {
      .title = tr("Bật Full Access?", "Turn on Full Access?"),
      .detail = tr("KESTROV sẽ sửa mọi file và chạy mọi lệnh trên máy này mà không hỏi, kể cả "
                   "ngoài dự án. Chỉ dùng trong dự án bạn tin tưởng. Chế độ này giữ tới khi bạn "
                   "chọn chế độ khác hoặc mở lại app.",
                   "KESTROV will edit any file and run any command on this computer without "
                   "asking, outside the project too. Use it only in a project you trust. It "
                   "lasts until you pick another mode or restart the app."),
      .turn_on = tr("Bật", "Turn on"),
      .cancel = tr("Hủy", "Cancel"),
  };
}

std::string applied_mode_live_text(SessionMode mode) {
  return fmt::format(fmt::runtime(tr("Đã áp dụng ngay chế độ {}.", "Applied {} mode live.")),
                     session_mode_name(mode));
}

bool keeps_session_modes(kestrov_ide_engine::api::EngineKind kind, bool remote_link) {
  return kind == kestrov_ide_engine::api::EngineKind::Core && !remote_link;
}

SessionMode restored_session_mode(const settings::PersistedUiState& state, const std::string& key,
                                  kestrov_ide_engine::api::EngineKind kind, bool remote_link) {
  if (!keeps_session_modes(kind, remote_link)) return settings::DEFAULT_SESSION_MODE;
  return settings::stored_session_mode(state, key);
}

}  // namespace kestrov_ide::workspace
