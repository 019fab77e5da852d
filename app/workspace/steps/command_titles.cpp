#include "app/workspace/steps/command_titles.h"

#include <algorithm>

#include <fmt/format.h>
#include <vector>

#include "app/workspace/steps/shell_words.h"
#include "app/workspace/steps/step_text.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::steps {
namespace {

constexpr std::size_t TITLE_CHARS = 72;

bool ends_command(std::string_view word) {
  return word == ";" || word == "|" || word == "&&" || word == "||";
}

// Options of git push whose value is the next word.
bool takes_value(std::string_view word) {
  return word == "-o" || word == "--repo" || word == "--exec" || word == "--push-option" ||
         word == "--receive-pack";
}

}  // namespace

std::string command_title(std::string_view command) {
  std::string text = step_command_text(command);
  auto words = split_shell_words(text);
  if (words.size() >= 2 && kestrov_kernel::ascii_lower(split_tail_utf8(words[0])) == "git" &&
      kestrov_kernel::ascii_lower(words[1]) == "push") {
    return push_branch_title(git_push_branch(text));
  }
  return truncate_chars(text, TITLE_CHARS);
}

std::optional<std::string> git_push_branch(std::string_view command) {
  auto words = split_shell_words(step_command_text(command));
  auto git =
      std::ranges::find_if(words, [](const std::string& w) { return split_tail_utf8(w) == "git"; });
  if (git == words.end() || git + 1 == words.end() || *(git + 1) != "push") return std::nullopt;
  std::vector<std::string_view> operands;
  for (auto it = git + 2; it != words.end(); ++it) {
    std::string_view word = *it;
    if (ends_command(word)) break;
    if (takes_value(word)) {
      if (it + 1 != words.end()) ++it;
      continue;
    }
    if (word.starts_with('-')) continue;
    operands.push_back(word);
  }
  if (operands.size() >= 2) {
    std::string_view refspec = operands[1];
    auto colon = refspec.rfind(':');
    if (colon != std::string_view::npos) refspec.remove_prefix(colon + 1);
    refspec = kestrov_kernel::trim_unicode(refspec);
    if (refspec.empty()) return std::nullopt;
    return std::string(refspec);
  }
  if (operands.size() == 1 && operands[0] != "origin" && operands[0] != "upstream") {
    return std::string(operands[0]);
  }
  return std::nullopt;
}

std::string push_branch_title(const std::optional<std::string>& branch) {
  bool english = kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed);
  if (branch) {
    return english ? fmt::format("Push branch {} to remote", *branch)
                   : fmt::format("Đẩy nhánh {} lên GitHub", *branch);
  }
  return std::string(kestrov_kernel::tr("Đẩy thay đổi lên kho từ xa", "Push changes to remote"));
}

}  // namespace kestrov_ide::workspace::steps
