#include "app/workspace/entries/reasoning_text.h"

#include "app/kit/text_helpers.h"
#include "app/workspace/answer/ai_markdown.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::entries {

ReasoningSummary summarize_reasoning(const std::vector<std::string>& parts) {
  ReasoningSummary summary;
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    if (kestrov_kernel::trim_unicode(*part).empty()) continue;
    std::string title = answer::strip_inline_markdown(kit::first_line_summary(*part));
    if (!title.empty()) summary.title = std::move(title);
    break;
  }
  for (const std::string& part : parts) {
    const std::string_view text = kestrov_kernel::trim_unicode(part);
    if (text.empty()) continue;
    if (!summary.full_text.empty()) summary.full_text += "\n\n";
    summary.full_text += text;
  }
  return summary;
}

std::string_view reasoning_state_label(bool thinking) {
  return thinking ? kestrov_kernel::tr("Đang suy nghĩ", "Thinking")
                  : kestrov_kernel::tr("Đã suy nghĩ", "Thought");
}

std::string reasoning_open_key(std::string_view key) {
  return "reasoning-open:" + std::string(key);
}

std::string reasoning_closed_key(std::string_view key) {
  return "reasoning-closed:" + std::string(key);
}

}  // namespace kestrov_ide::workspace::entries
