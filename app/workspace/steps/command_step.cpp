#include "app/workspace/steps/command_step.h"

#include <algorithm>
#include <array>

#include "app/workspace/steps/command_run.h"
#include "app/workspace/steps/command_titles.h"
#include "app/workspace/steps/program_name.h"
#include "app/workspace/steps/shell_words.h"
#include "app/workspace/steps/step_text.h"
#include "kernel/overloaded.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::steps {
namespace {

using kestrov_ide_engine::protocol::WireCommandAction;
using kestrov_ide_engine::timeline::ItemStatus;

constexpr std::size_t COMMAND_TEXT_CHARS = 72;

bool is_separator(std::string_view word) {
  return word == ";" || word == "|" || word == "&&" || word == "||";
}

// Where the words of one command end: a separator or an output redirection.
bool ends_words(std::string_view word) {
  return is_separator(word) || word == ">" || (word.size() > 1 && word.starts_with('>'));
}

std::optional<std::string> not_blank(const std::optional<std::string>& text) {
  if (!text || kestrov_kernel::trim_unicode(*text).empty()) return std::nullopt;
  return text;
}

void add_name(std::vector<std::string>& names, std::string name) {
  if (name.empty() || std::ranges::find(names, name) != names.end()) return;
  names.push_back(std::move(name));
}

bool is_search_program(std::string_view program) {
  return program == "rg" || program == "ag" || program == "ack" || program == "grep" ||
         program == "egrep" || program == "fgrep" || program == "ugrep" || program == "ripgrep";
}

bool is_read_program(std::string_view program, std::string_view text) {
  if (program == "sed") return text.find(" -i") == std::string_view::npos;
  return program == "nl" || program == "cat" || program == "bat" || program == "head" ||
         program == "tail" || program == "less";
}

bool is_list_program(std::string_view program) {
  return program == "ls" || program == "fd" || program == "find" || program == "tree" ||
         program == "fdfind";
}

// Options of grep, rg and their kin whose value is the next word.
bool search_option_takes_value(std::string_view word) {
  static constexpr std::array<std::string_view, 16> OPTIONS{
      "-g",        "-t",         "-T",          "-A",           "-B",     "-C",
      "-m",        "-f",         "--glob",      "--type",       "--file", "--include",
      "--exclude", "--type-not", "--max-count", "--exclude-dir"};
  return std::ranges::find(OPTIONS, word) != OPTIONS.end();
}

StepSummary::Search search_step(std::span<const std::string> words, std::string text,
                                std::string_view output) {
  StepSummary::Search search{count_nonempty_lines(output), std::move(text), std::nullopt,
                             std::nullopt};
  bool skip_value = false;
  bool operands_only = false;
  for (std::size_t i = 1; i < words.size(); ++i) {
    std::string_view word = words[i];
    if (skip_value) {
      skip_value = false;
      continue;
    }
    if (ends_words(word) || word.starts_with("2>")) break;
    if (!operands_only) {
      if (word == "--") {
        operands_only = true;
        continue;
      }
      if (search_option_takes_value(word)) {
        skip_value = true;
        continue;
      }
      if (word.starts_with('-')) continue;  // "-e" and "--regexp" too: the pattern follows
    }
    if (!search.query) {
      search.query = std::string(word);
    } else {
      search.path = std::string(word);
      break;
    }
  }
  return search;
}

}  // namespace

StepSummary::Command command_step(std::string_view text, std::string_view output,
                                  std::optional<std::int32_t> exit_code, ItemStatus status,
                                  bool settled) {
  bool failed = false;
  if (status != ItemStatus::Declined) {
    failed = exit_code ? command_run_failed(text, output, exit_code) : status == ItemStatus::Failed;
  }
  return {truncate_chars(text, COMMAND_TEXT_CHARS), exit_code, !failed,
          status == ItemStatus::Running && !settled};
}

StepSummary parse_command_step(const CommandEntryView& entry,
                               std::optional<std::string_view> live_command) {
  std::string text = step_command_text(entry.command);
  if (entry.status == ItemStatus::Running && live_command && !live_command->empty() &&
      step_command_text(*live_command) == text) {
    return StepSummary::Running{command_title(text), text};
  }

  std::vector<std::string> read_names;
  for (const WireCommandAction& action : entry.actions) {
    std::optional<StepSummary> summary = std::visit(
        kestrov_kernel::overloaded{
            [&](const WireCommandAction::Read& read) -> std::optional<StepSummary> {
              bool named = !kestrov_kernel::trim_unicode(read.name).empty();
              add_name(read_names, split_tail_utf8(named ? read.name : read.path));
              return std::nullopt;
            },
            [&](const WireCommandAction::ListFiles& list) -> std::optional<StepSummary> {
              return StepSummary::List{count_nonempty_lines(entry.output), text,
                                       not_blank(list.path)};
            },
            [&](const WireCommandAction::Search& search) -> std::optional<StepSummary> {
              return StepSummary::Search{count_nonempty_lines(entry.output), text,
                                         not_blank(search.query), not_blank(search.path)};
            },
            [](const WireCommandAction::Unknown&) -> std::optional<StepSummary> {
              return std::nullopt;
            },
            [](const WireCommandAction::Other&) -> std::optional<StepSummary> {
              return std::nullopt;
            },
        },
        action.value);
    if (summary) return std::move(*summary);
  }
  if (!read_names.empty()) return StepSummary::Read{std::move(read_names)};

  if (auto test =
          parse_test_run(text, entry.output, entry.exit_code, entry.status, entry.settled)) {
    return std::move(*test);
  }

  auto words = split_shell_words(text);
  if (words.empty()) {
    return command_step(text, entry.output, entry.exit_code, entry.status, entry.settled);
  }
  std::string program = classify_shell_command(split_tail_utf8(words[0]));
  if (is_search_program(program)) return search_step(words, std::move(text), entry.output);
  if (is_read_program(program, text)) {
    auto names = read_targets(program, words);
    if (!names.empty()) return StepSummary::Read{std::move(names)};
  } else if (is_list_program(program)) {
    return StepSummary::List{count_nonempty_lines(entry.output), text, first_operand(words)};
  }
  return command_step(text, entry.output, entry.exit_code, entry.status, entry.settled);
}

std::optional<std::string> first_operand(std::span<const std::string> words) {
  for (std::size_t i = 1; i < words.size(); ++i) {
    std::string_view word = words[i];
    if (word.empty()) return std::string();
    if (is_separator(word)) return std::nullopt;
    if (!word.starts_with('-')) return std::string(word);
  }
  return std::nullopt;
}

std::vector<std::string> read_targets(std::string_view program,
                                      std::span<const std::string> words) {
  bool sed = program == "sed";
  bool script_seen = false;
  std::vector<std::string> names;
  for (std::size_t i = 1; i < words.size(); ++i) {
    std::string_view word = words[i];
    if (ends_words(word)) break;
    bool takes_value = word == "--lines" || word == "--bytes" || word == "-c" || word == "-e" ||
                       word == "-f" || (word == "-n" && !sed);
    if (takes_value) {
      ++i;
      continue;
    }
    if (word.starts_with('-')) continue;
    if (sed && !script_seen) {
      script_seen = true;  // the editing script, also when it came after "-e"
      continue;
    }
    add_name(names, split_tail_utf8(word));
  }
  return names;
}

}  // namespace kestrov_ide::workspace::steps
