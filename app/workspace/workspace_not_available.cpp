#include <string>

#include "app/workspace/workspace.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace {

void Workspace::show_not_available_yet(Cx& cx) {
  show_notice(0, std::string(kestrov_kernel::tr("Chưa dùng được", "Not available yet")), cx);
}

}  // namespace kestrov_ide::workspace
