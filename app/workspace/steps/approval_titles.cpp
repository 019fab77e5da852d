// Stand-in until approval titles are built.
#include "app/workspace/steps/approval_titles.h"

namespace kestrov_ide::workspace::steps {

std::string approval_title(const kestrov_ide_engine::api::ApprovalPayload&) {
  return {};
}
bool command_uses_network(std::string_view) {
  return false;
}

}  // namespace kestrov_ide::workspace::steps
