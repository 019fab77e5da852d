#include "app/workspace/undo/undo_texts.h"

#include <fmt/format.h>

#include "app/kit/text_helpers.h"
#include "kernel/bilingual.h"
#include "kernel/overloaded.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace {
namespace {

using kestrov_kernel::tr;
using kestrov_kernel::UI_ENGLISH;

std::string localized(std::string_view vi, std::string_view en, auto&&... args) {
  return fmt::format(fmt::runtime(tr(vi, en)), args...);
}

bool english() {
  return UI_ENGLISH.load(std::memory_order_relaxed);
}

}  // namespace

std::string undo_error_text(const UndoError& error,
                            const std::optional<std::filesystem::path>& folder) {
  return std::visit(kestrov_kernel::overloaded{
                        [&](const UndoError::ChangedAfterEdit& e) {
                          return localized("Không hoàn tác được: {} đã đổi sau lần sửa của agent.",
                                           "Cannot undo: {} changed after the agent's edit.",
                                           kit::relative_display_path(e.path, folder));
                        },
                        [&](const UndoError::Renamed& e) {
                          return localized("Không hoàn tác được: agent đã đổi tên {}.",
                                           "Cannot undo: the agent renamed {}.",
                                           kit::relative_display_path(e.path, folder));
                        },
                        [&](const UndoError::Failed& e) { return could_not_undo(e.message); },
                    },
                    error.value);
}

std::string undo_changes_question(const std::vector<std::string>& paths) {
  if (paths.size() == 1) {
    return localized("Hoàn tác thay đổi của agent trong {}?", "Undo the agent's changes to {}?",
                     paths.front());
  }
  return localized("Hoàn tác thay đổi của agent trong {} file?",
                   "Undo the agent's changes to {} files?", paths.size());
}

std::string_view undo_answer() {
  return tr("Hoàn tác", "Undo");
}
std::string_view cancel_answer() {
  return tr("Hủy", "Cancel");
}

std::string undid_files_message(std::size_t files) {
  if (english() && files == 1) return "Undid 1 file.";
  return localized("Đã hoàn tác {} file.", "Undid {} files.", files);
}

std::string could_not_undo(std::string_view reason) {
  return localized("Không hoàn tác được: {}", "Could not undo: {}", reason);
}

std::string could_not_rewind(std::string_view reason) {
  return localized("Không tua lại được: {}", "Could not rewind: {}", reason);
}

std::string_view undo_only_where_agent_runs() {
  return tr("Hoàn tác chỉ làm được trên máy đang chạy agent đó.",
            "Undo works only on the computer the agent runs on.");
}

std::string_view wait_for_turn_to_rewind() {
  return tr("Đợi agent xong lượt này rồi hãy tua lại.",
            "Wait for the agent to finish this turn to rewind.");
}

std::string rewind_done_message(std::string_view label, std::size_t files_restored,
                                bool conversation_rewound, std::size_t files_not_restored) {
  std::string message;
  if (!english()) {
    if (!conversation_rewound) {
      message = fmt::format("Đã khôi phục {} file về trước “{}”.", files_restored, label);
    } else if (files_restored == 0) {
      message = fmt::format("Đã tua lại hội thoại về trước “{}”.", label);
    } else {
      message =
          fmt::format("Đã tua lại về trước “{}”: hội thoại và {} file.", label, files_restored);
    }
  } else if (conversation_rewound) {
    if (files_restored == 0) {
      message = fmt::format("Rewound to before “{}”: conversation restored.", label);
    } else if (files_restored == 1) {
      message = fmt::format("Rewound to before “{}”: conversation and 1 file restored.", label);
    } else {
      message = fmt::format("Rewound to before “{}”: conversation and {} files restored.", label,
                            files_restored);
    }
  } else if (files_restored == 1) {
    message = fmt::format("Rewound to before “{}”: 1 file restored.", label);
  } else {
    message = fmt::format("Rewound to before “{}”: {} files restored.", label, files_restored);
  }
  if (files_not_restored == 0) return message;
  message += ' ';
  if (english() && files_not_restored == 1) {
    message += "1 file could not be restored and was left as it is.";
  } else {
    message +=
        localized("{} file không khôi phục được nên được giữ nguyên.",
                  "{} files could not be restored and were left as they are.", files_not_restored);
  }
  return message;
}

std::string rewind_question(std::string_view label) {
  return localized("Tua lại về trước “{}”?", "Rewind to before “{}”?", label);
}

std::string_view rewind_left_heading() {
  return tr("Giữ nguyên:", "Left as they are:");
}

std::string_view rewind_scope_button(RewindScope scope) {
  switch (scope) {
    case RewindScope::CodeAndConversation:
      return tr("Khôi phục code và hội thoại", "Restore code and conversation");
    case RewindScope::ConversationOnly:
      return tr("Khôi phục hội thoại", "Restore conversation");
    case RewindScope::CodeOnly:
      return tr("Khôi phục code", "Restore code");
  }
  return {};
}

std::string undo_rewind_message(std::size_t files_kept) {
  if (files_kept == 0) return std::string(tr("Đã hoàn tác tua lại.", "Undid the rewind."));
  if (english() && files_kept == 1)
    return "Undid the rewind. 1 file edited since was left as it is.";
  return localized("Đã hoàn tác tua lại. {} file đã sửa sau khi tua nên được giữ nguyên.",
                   "Undid the rewind. {} files edited since were left as they are.", files_kept);
}

std::string shorten_rewind_label(std::string_view text) {
  std::string line;
  std::string_view rest = text;
  while (!rest.empty()) {
    std::size_t pos = 0;
    std::size_t start = 0;
    // Skip white space, then take one word.
    while (pos < rest.size()) {
      std::size_t at = pos;
      if (!kestrov_kernel::is_unicode_whitespace(kestrov_kernel::decode_utf8(rest, pos))) {
        pos = at;
        break;
      }
    }
    start = pos;
    while (pos < rest.size()) {
      std::size_t at = pos;
      if (kestrov_kernel::is_unicode_whitespace(kestrov_kernel::decode_utf8(rest, pos))) {
        pos = at;
        break;
      }
    }
    if (pos > start) {
      if (!line.empty()) line += ' ';
      line.append(rest.substr(start, pos - start));
    }
    rest.remove_prefix(pos);
  }
  constexpr std::size_t MAX_CHARS = 60;
  if (kestrov_kernel::count_chars(line) <= MAX_CHARS) return line;
  return std::string(kestrov_kernel::first_chars(line, MAX_CHARS - 1)) + "…";
}

}  // namespace kestrov_ide::workspace
