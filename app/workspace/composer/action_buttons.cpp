#include "app/workspace/composer/action_buttons.h"

#include <fmt/format.h>

#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::composer {
namespace {

using kestrov_kernel::tr;

// How many sessions run at once before another one waits.
constexpr int RUNNING_SESSION_LIMIT = 6;

}  // namespace

bool composer_has_content(std::string_view text, std::size_t attachments, bool command_picked) {
  return !kestrov_kernel::trim_unicode(text).empty() || attachments > 0 || command_picked;
}

ComposerButton composer_button(const ComposerButtonFacts& facts) {
  const bool sendable = facts.has_content && facts.engine_ready;
  if (facts.running) return sendable ? ComposerButton::Queue : ComposerButton::None;
  if (sendable) return ComposerButton::Send;
  if (!facts.has_content && facts.engine_ready && facts.stopped_turn) {
    return ComposerButton::Continue;
  }
  return ComposerButton::SendDisabled;
}

std::uint32_t composer_action_button_count(const ComposerButtonFacts& facts) {
  return composer_button(facts) == ComposerButton::Queue ? 2 : 1;
}

std::string_view composer_button_tooltip(ComposerButton button) {
  switch (button) {
    case ComposerButton::Queue:
      return tr("Thêm vào hàng đợi (tự gửi khi lượt này xong)",
                "Add to queue (sends when current turn ends)");
    case ComposerButton::Continue:
      return tr("Tiếp tục lượt vừa dừng", "Continue stopped turn");
    case ComposerButton::Send:
    case ComposerButton::SendDisabled:
      return tr("Gửi", "Send");
    case ComposerButton::None:
      break;
  }
  return {};
}

std::string_view stop_button_tooltip() {
  return tr("Dừng", "Stop");
}

std::string_view continue_stopped_turn_text() {
  return tr("Tiếp tục công việc đang làm dở ở lượt trước.", "Continue where you left off.");
}

std::optional<ComposerHint> composer_hint(const ComposerHintFacts& facts) {
  if (facts.waiting) return ComposerHint::Waiting;
  if (facts.running) return ComposerHint::EnterWhileRunning;
  if (facts.has_messages) return std::nullopt;
  return ComposerHint::EnterToSend;
}

std::string composer_hint_text(ComposerHint hint) {
  switch (hint) {
    case ComposerHint::Waiting:
      return fmt::format(fmt::runtime(tr("Đang chờ: đã có {} phiên chạy",
                                         "Waiting: {} sessions are already running")),
                         RUNNING_SESSION_LIMIT);
    case ComposerHint::EnterWhileRunning:
      return std::string(tr("Enter để gửi · câu mới sẽ chờ sau lượt này",
                            "Enter to send · new messages wait after this turn"));
    case ComposerHint::EnterToSend:
      return std::string(
          tr("Enter để gửi · ⇧Enter xuống dòng", "Enter to send · ⇧Enter for new line"));
  }
  return {};
}

}  // namespace kestrov_ide::workspace::composer
