#include "app/workspace/session_state.h"

#include <utility>

namespace kestrov_ide::workspace {

SessionState::SessionState(std::string session_key) : key(std::move(session_key)), timeline(key) {}

}  // namespace kestrov_ide::workspace
