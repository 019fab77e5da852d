// Stand-in until command texts are built.
#include "app/workspace/steps/command_text.h"

namespace kestrov_ide::workspace::steps {

std::string_view strip_shell_wrapper(std::string_view line) {
  return line;
}
std::pair<CommandKind, std::string> command_display_text(std::string_view line) {
  return {CommandKind::Shell, std::string(line)};
}

}  // namespace kestrov_ide::workspace::steps
