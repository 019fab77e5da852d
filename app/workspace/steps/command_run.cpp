#include "app/workspace/steps/command_run.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string>
#include <vector>

#include "app/workspace/steps/command_lines.h"
#include "app/workspace/steps/program_name.h"
#include "app/workspace/steps/shell_words.h"
#include "app/workspace/steps/word_tests.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::steps {
namespace {

// What a program says about a non-zero exit.
enum class Category : std::uint8_t { None, Neutral, Probe, Search, Listing, Git, Unknown };

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Whether `text` holds `lower_part` with ASCII letters in any case. Outputs are searched in
// place: a lower-case copy of a 256 KiB output for every row drawn costs more than the search.
bool contains_folded(std::string_view text, std::string_view lower_part) {
  const auto found = std::ranges::search(text, lower_part, [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
  return !found.empty() || lower_part.empty();
}

template <std::size_t N>
bool contains_any_folded(std::string_view text, const std::array<std::string_view, N>& parts) {
  return std::ranges::any_of(parts,
                             [&](std::string_view part) { return contains_folded(text, part); });
}

// `output` holds an error text of cmd or PowerShell.
bool has_windows_shell_error(std::string_view output) {
  static constexpr std::array<std::string_view, 4> ERRORS{
      "is not recognized as", "commandnotfoundexception", "parsererror", "unexpected token"};
  return contains_any_folded(output, ERRORS);
}

bool is_git_stash_read_arg(std::string_view word) {
  return word == "list" || word == "show";
}

bool is_git_config_read_arg(std::string_view word) {
  return word == "-l" || word == "--get" || word == "--list" || word == "--get-all";
}

constexpr std::array<std::string_view, 18> SHELL_WORDS{
    "!",    "{",    "}",    "if",   "fi",   "do",    "env",   "elif",  "else",
    "then", "done", "esac", "time", "exec", "while", "until", "nohup", "builtin"};

struct Program {
  std::string name;
  std::span<const std::string> arguments;
};

// The program of a simple command and its arguments; none for "for", "case" and the like.
std::optional<Program> find_program(std::span<const std::string> words, bool windows) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string_view word = words[i];
    if (assigned_name(word) || is_redirection(word) || one_of(word, SHELL_WORDS)) continue;
    if (word == "for" || word == "case" || word == "select") return std::nullopt;
    if (word == "command") {
      if (i + 1 < words.size() && (words[i + 1] == "-v" || words[i + 1] == "-V")) {
        return Program{"type", words.subspan(i + 2)};
      }
      continue;
    }
    if (cannot_name_program(word)) return std::nullopt;
    auto cut = word.find_last_of("/\\");
    std::string name(
        kestrov_kernel::trim_unicode(cut == std::string_view::npos ? word : word.substr(cut + 1)));
    if (name.empty() || name.front() == '-') return std::nullopt;
    if (windows) name = classify_shell_command(name);
    return Program{std::move(name), words.subspan(i + 1)};
  }
  return std::nullopt;
}

// Read-only git sub-commands count as a probe of the repository; anything else is unknown.
Category git_category(std::span<const std::string> arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (argument == "-C" || argument == "-c" || argument == "--git-dir" ||
        argument == "--work-tree" || argument == "--namespace") {
      ++i;
      continue;
    }
    if (argument.empty()) return Category::Unknown;
    if (argument.front() == '-') continue;
    static constexpr std::array<std::string_view, 17> READ_ONLY{
        "log",      "tag",      "diff",      "show",         "status",      "branch",
        "remote",   "ls-tree",  "describe",  "show-ref",     "ls-files",    "shortlog",
        "name-rev", "rev-list", "rev-parse", "for-each-ref", "check-ignore"};
    if (one_of(argument, READ_ONLY)) return Category::Git;
    bool has_next = i + 1 < arguments.size();
    std::string_view next = has_next ? std::string_view(arguments[i + 1]) : std::string_view();
    if (argument == "stash" && (!has_next || is_git_stash_read_arg(next))) return Category::Git;
    if (argument == "config" && has_next && is_git_config_read_arg(next)) return Category::Git;
    if (argument == "worktree" && has_next && next == "list") return Category::Git;
    if (argument == "submodule" && (!has_next || next == "status")) return Category::Git;
    return Category::Unknown;
  }
  return Category::Unknown;
}

Category category_of(const Program& program) {
  static constexpr std::array<std::string_view, 17> PROBES{
      "which", "where", "whereis", "whence", "pgrep",   "fuser", "uname", "type", "hash",
      "lsof",  "diff",  "cmp",     "id",     "sw_vers", "test",  "[",     "[["};
  static constexpr std::array<std::string_view, 8> SEARCHES{"grep", "egrep", "fgrep", "ugrep",
                                                            "rg",   "ag",    "ack",   "ripgrep"};
  static constexpr std::array<std::string_view, 8> LISTINGS{"ls",   "find", "stat",   "file",
                                                            "tree", "fd",   "fdfind", "du"};
  static constexpr std::array<std::string_view, 27> NEUTRAL{
      "cat",     "head",     "tail",     "sort",     "uniq",   "wc",       "tr",
      "nl",      "jq",       "cut",      "awk",      "echo",   "printf",   "true",
      "date",    "pwd",      "cd",       "column",   "whoami", "hostname", "basename",
      "dirname", "realpath", "readlink", "printenv", ":",      "]"};
  std::string_view name = program.name;
  if (one_of(name, PROBES)) return Category::Probe;
  if (one_of(name, SEARCHES)) return Category::Search;
  if (one_of(name, LISTINGS)) return Category::Listing;
  if (one_of(name, NEUTRAL) || name == "]]") return Category::Neutral;
  if (name == "sed") {
    bool edits_in_place = std::ranges::any_of(
        program.arguments, [](const std::string& argument) { return argument.starts_with("-i"); });
    return edits_in_place ? Category::Unknown : Category::Neutral;
  }
  if (name == "git") return git_category(program.arguments);
  return Category::Unknown;
}

struct RunScan {
  bool all_known = true;
  bool any_program = false;
  bool saw_probe = false;
  bool saw_search = false;
  bool saw_listing = false;
  bool saw_git = false;
  Category last_category = Category::None;  // of the last categorised program after the last
                                            // unknown one
};

RunScan scan_command(std::string_view command) {
  RunScan scan;
  RunCommand run = normalize_run_command(command);
  for (const auto& segment : split_command_segments(strip_heredoc_bodies(run.text))) {
    auto words = split_shell_words(segment, EmptyWords::Keep);
    auto program = find_program(words, run.windows);
    if (!program) continue;
    scan.any_program = true;
    Category category = category_of(*program);
    switch (category) {
      case Category::Probe:
        scan.saw_probe = true;
        break;
      case Category::Search:
        scan.saw_search = true;
        break;
      case Category::Listing:
        scan.saw_listing = true;
        break;
      case Category::Git:
        scan.saw_git = true;
        break;
      case Category::Unknown:
        scan.all_known = false;
        scan.last_category = Category::None;
        continue;
      case Category::None:
      case Category::Neutral:
        continue;
    }
    scan.last_category = category;
  }
  return scan;
}

// The line throws its errors away, so an empty output says nothing.
bool discards_errors(std::string_view command) {
  if (contains(command, "/dev/null") || contains(command, "2>&-")) return true;
  static constexpr std::array<std::string_view, 4> WINDOWS_NULLS{"$null", ">nul", "out-null",
                                                                 "silentlycontinue"};
  return contains_any_folded(command, WINDOWS_NULLS);
}

bool has_shell_error(std::string_view output) {
  static constexpr std::array<std::string_view, 9> ERRORS{
      "command not found", "syntax error",  "permission denied",
      "regex parse error", "invalid regex", "unrecognized flag",
      "unknown option",    "zsh:",          "bash:"};
  return contains_any_folded(output, ERRORS) || has_windows_shell_error(output);
}

bool is_blank(std::string_view text) {
  return kestrov_kernel::trim_unicode(text).empty();
}

std::optional<BenignExitKind> decide(std::string_view command, std::string_view output,
                                     std::int32_t code) {
  RunScan scan = scan_command(command);
  bool shell_error = has_shell_error(output);
  bool fatal = contains_folded(output, "fatal:");
  if (!scan.all_known) {
    if (code != 1 || shell_error) return std::nullopt;
    switch (scan.last_category) {
      case Category::Git:
      case Category::Probe:
        return BenignExitKind::Info;
      case Category::Search:
        return is_blank(output) ? BenignExitKind::NoMatches : BenignExitKind::Info;
      default:
        return std::nullopt;
    }
  }
  if (scan.saw_git && (code == 128 || code == 129)) {
    static constexpr std::array<std::string_view, 3> NO_COMMITS{
        "does not have any commits", "ambiguous argument 'head'", "bad default revision"};
    if (contains_any_folded(output, NO_COMMITS)) return BenignExitKind::NoCommitsYet;
    if (discards_errors(command) || contains_folded(output, "not a git repository")) {
      return BenignExitKind::NotGitRepo;
    }
    if (!shell_error && !fatal) return BenignExitKind::NotGitRepo;
    return std::nullopt;
  }
  if (scan.saw_git && code == 1 && !shell_error && !fatal) return BenignExitKind::Info;
  if (scan.saw_search && code == 1 && !shell_error) {
    return is_blank(output) ? BenignExitKind::NoMatches : BenignExitKind::Info;
  }
  if (scan.saw_probe && code == 1 && !shell_error) return BenignExitKind::Info;
  if (scan.saw_listing && (code == 1 || code == 2)) {
    if (discards_errors(command) || (!shell_error && !is_blank(output))) {
      return BenignExitKind::Info;
    }
  }
  if (code != 1) return std::nullopt;
  if (scan.saw_probe || scan.saw_search || scan.saw_listing || scan.saw_git) return std::nullopt;
  if (scan.any_program) return shell_error ? std::nullopt : std::optional(BenignExitKind::Info);
  if (!shell_error && !is_blank(command)) return BenignExitKind::Info;
  return std::nullopt;
}

}  // namespace

std::optional<BenignExit> classify_command_run(std::string_view command, std::string_view output,
                                               std::optional<std::int32_t> exit_code) {
  if (!exit_code || *exit_code == 0) return std::nullopt;
  auto kind = decide(command, output, *exit_code);
  if (!kind) return std::nullopt;
  return BenignExit{*kind, *exit_code};
}

bool command_run_failed(std::string_view command, std::string_view output,
                        std::optional<std::int32_t> exit_code) {
  return exit_code && *exit_code != 0 && !classify_command_run(command, output, exit_code);
}

}  // namespace kestrov_ide::workspace::steps
