#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading command lines as text: shell wrappers, here-documents and simple commands.
namespace kestrov_ide::workspace::steps {

// The inner command of a Windows shell wrapper ("cmd /c …", "pwsh -Command …"), its words
// joined by single spaces; none for any other line.
std::optional<std::string> unwrap_shell_wrapper(std::string_view line);

struct RunCommand {
  std::string text;      // the command with one shell wrapper removed
  bool windows = false;  // the wrapper was a Windows shell
};
// The command a run executes: one POSIX wrapper ("bash -lc '…'") or Windows wrapper removed.
RunCommand normalize_run_command(std::string_view line);

// The text without the bodies of its here-documents (the lines after "<<EOF" up to "EOF").
std::string strip_heredoc_bodies(std::string_view text);

// The simple commands of a line, cut at line feeds, "(", ")", ";", "|" and "&" outside
// quotes; "&&" and "||" leave an empty segment between their halves.
std::vector<std::string> split_command_segments(std::string_view text);

// The programs a command line starts, each once, in the order they first appear; looks
// through shell wrappers, assignments, keywords and simple variables ("$GIT log").
std::vector<std::string> command_program_names(std::string_view line);

}  // namespace kestrov_ide::workspace::steps
