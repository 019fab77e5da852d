#include "app/workspace/steps/program_name.h"

#include <array>
#include <utility>

#include "kernel/text.h"

namespace kestrov_ide::workspace::steps {
namespace {

// Windows names of programs whose POSIX equivalent the lists of the step cards know.
constexpr std::array<std::pair<std::string_view, std::string_view>, 38> POSIX_NAMES{{
    {"%", "cat"},
    {"?", "cat"},
    {"gc", "cat"},
    {"ft", "cat"},
    {"fl", "cat"},
    {"type", "cat"},
    {"out-null", "cat"},
    {"out-string", "cat"},
    {"get-content", "cat"},
    {"format-list", "cat"},
    {"where-object", "cat"},
    {"format-table", "cat"},
    {"foreach-object", "cat"},
    {"gi", "stat"},
    {"get-item", "stat"},
    {"sl", "cd"},
    {"pushd", "cd"},
    {"chdir", "cd"},
    {"set-location", "cd"},
    {"push-location", "cd"},
    {"sls", "grep"},
    {"findstr", "grep"},
    {"select-string", "grep"},
    {"gcm", "which"},
    {"get-command", "which"},
    {"gps", "pgrep"},
    {"get-process", "pgrep"},
    {"gci", "ls"},
    {"dir", "ls"},
    {"get-childitem", "ls"},
    {"write", "echo"},
    {"write-host", "echo"},
    {"write-output", "echo"},
    {"measure", "wc"},
    {"measure-object", "wc"},
    {"test-path", "test"},
    {"select-object", "head"},
    {"sort-object", "sort"},
}};

constexpr std::array<std::string_view, 5> WINDOWS_EXTENSIONS{"exe", "cmd", "bat", "com", "ps1"};

}  // namespace

std::string classify_shell_command(std::string_view word) {
  auto cut = word.find_last_of("/\\");
  std::string name =
      kestrov_kernel::ascii_lower(cut == std::string_view::npos ? word : word.substr(cut + 1));
  auto dot = name.rfind('.');
  if (dot != std::string::npos && dot != 0 && name.size() - dot - 1 == 3) {
    std::string_view extension = std::string_view(name).substr(dot + 1);
    for (std::string_view known : WINDOWS_EXTENSIONS) {
      if (extension == known) {
        name.resize(dot);
        break;
      }
    }
  }
  // No name of the table is longer than 14 bytes.
  if (name.empty() || name.size() > 14) return name;
  for (const auto& [windows, posix] : POSIX_NAMES) {
    if (windows == name) return std::string(posix);
  }
  return name;
}

}  // namespace kestrov_ide::workspace::steps
