#include "app/workspace/steps/command_text.h"

#include <array>

#include "app/workspace/steps/command_lines.h"
#include "app/workspace/steps/program_name.h"
#include "app/workspace/steps/step_text.h"
#include "app/workspace/steps/word_tests.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::steps {
namespace {

// The POSIX shell wrappers agents run commands through, each with its trailing space.
constexpr std::array<std::string_view, 10> SHELL_WRAPPERS{
    "/bin/zsh -lc ", "/bin/zsh -c ", "zsh -lc ", "zsh -c ",     "/bin/bash -lc ",
    "/bin/bash -c ", "bash -lc ",    "bash -c ", "/bin/sh -c ", "sh -c "};

CommandKind kind_of_program(std::string_view name, std::string_view command) {
  static constexpr std::array<std::string_view, 6> READS{"cat",  "bat",  "nl",
                                                         "head", "tail", "less"};
  static constexpr std::array<std::string_view, 8> SEARCHES{"rg",    "ag",    "ack",   "grep",
                                                            "egrep", "fgrep", "ugrep", "ripgrep"};
  static constexpr std::array<std::string_view, 5> LISTINGS{"ls", "fd", "find", "tree", "fdfind"};
  if (one_of(name, READS)) return CommandKind::Read;
  if (name == "sed") {
    return command.find(" -i") == std::string_view::npos ? CommandKind::Read : CommandKind::Shell;
  }
  if (one_of(name, SEARCHES)) return CommandKind::Grep;
  if (one_of(name, LISTINGS)) return CommandKind::List;
  return CommandKind::Shell;
}

}  // namespace

std::string_view strip_shell_wrapper(std::string_view line) {
  std::string_view text = kestrov_kernel::trim_unicode(line);
  for (std::string_view wrapper : SHELL_WRAPPERS) {
    if (!text.starts_with(wrapper)) continue;
    std::string_view rest = kestrov_kernel::trim_unicode(text.substr(wrapper.size()));
    if (rest.size() >= 2 && (rest.front() == '"' || rest.front() == '\'') &&
        rest.back() == rest.front()) {
      return rest.substr(1, rest.size() - 2);
    }
    return rest;
  }
  return text;
}

std::pair<CommandKind, std::string> command_display_text(std::string_view line) {
  auto windows_inner = unwrap_shell_wrapper(line);
  std::string_view inner = kestrov_kernel::trim_unicode(
      windows_inner ? std::string_view(*windows_inner) : strip_shell_wrapper(line));
  auto programs = command_program_names(line);
  CommandKind kind = programs.empty()
                         ? CommandKind::Shell
                         : kind_of_program(classify_shell_command(programs.front()), inner);
  std::string text = step_command_text(line);
  if (text.empty()) text = kestrov_kernel::trim_unicode(line);
  return {kind, std::move(text)};
}

}  // namespace kestrov_ide::workspace::steps
