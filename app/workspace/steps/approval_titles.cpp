// Stand-in until approval titles are built.
#include "app/workspace/steps/approval_titles.h"

namespace kestrov_ide::workspace::steps {

std::string approval_title(const kestrov_ide_engine::api::ApprovalPayload&) {
  return {};
}
std::string tool_approval_title(const std::optional<std::string>&) {
  return {};
}
std::string push_approval_title(const std::optional<std::string>&) {
  return {};
}
bool command_uses_network(std::string_view) {
  return false;
}

}  // namespace kestrov_ide::workspace::steps
