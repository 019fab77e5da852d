#include "app/workspace/entries/decision_labels.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/protocol/approval_decision.h"
#include "kernel/bilingual.h"
#include "kernel/overloaded.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::entries {

namespace {

using Decision = kestrov_ide_engine::protocol::ApprovalDecision;
using kestrov_kernel::tr;

// A command or host longer than this is cut, so that a button stays one short line.
constexpr std::size_t COMPACT_LIMIT = 30;

std::string joined_words(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

}  // namespace

std::string compact_command_text(std::string_view text) {
  std::string joined;
  std::size_t pos = 0;
  bool gap = false;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t c = kestrov_kernel::decode_utf8(text, pos);
    if (kestrov_kernel::is_unicode_whitespace(c)) {
      gap = !joined.empty();
      continue;
    }
    if (gap) joined += ' ';
    gap = false;
    joined.append(text.substr(start, pos - start));
  }
  if (kestrov_kernel::count_chars(joined) <= COMPACT_LIMIT) return joined;
  std::string cut(kestrov_kernel::first_chars(joined, COMPACT_LIMIT - 1));
  cut += "\u2026";
  return cut;
}

std::string approval_decision_label(const Decision& decision, bool decline_offered) {
  return std::visit(
      kestrov_kernel::overloaded{
          [](const Decision::Accept&) { return std::string(tr("Cho phép", "Allow")); },
          [](const Decision::AcceptForSession&) {
            return std::string(tr("Luôn cho phép trong phiên này", "Always allow in this session"));
          },
          [](const Decision::Decline&) { return std::string(tr("Không", "No")); },
          [decline_offered](const Decision::Cancel&) {
            return std::string(decline_offered ? tr("Dừng phiên", "Stop session")
                                               : tr("Không", "No"));
          },
          [](const Decision::AcceptWithExecpolicyAmendment& rule) {
            const std::string command = compact_command_text(joined_words(rule.prefix));
            return kestrov_kernel::UI_ENGLISH
                       ? fmt::format("Always allow {} in this project", command)
                       : fmt::format("Luôn cho phép {} trong dự án này", command);
          },
          [](const Decision::ApplyNetworkPolicyAmendment& rule) {
            const std::string host = compact_command_text(rule.host);
            if (rule.allow)
              return fmt::format("{} \u201C{}\u201D", tr("Luôn cho phép", "Always allow"), host);
            return fmt::format("{} {}", tr("Luôn chặn", "Always block"), host);
          },
          [](const Decision::Answers&) {
            return std::string(tr("Gửi câu trả lời", "Send answers"));
          },
      },
      decision.value);
}

}  // namespace kestrov_ide::workspace::entries
