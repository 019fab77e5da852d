#include "app/workspace/timeline_list/shown_session.h"

namespace kestrov_ide::workspace::timeline_list {

std::optional<std::string> shown_session(const ShownSessionInputs& inputs) {
  const auto open = [&](std::string_view key) { return inputs.is_open && inputs.is_open(key); };
  if (inputs.current) {
    if (inputs.previous && inputs.current_loading && !open(*inputs.current) &&
        open(*inputs.previous))
      return std::string(*inputs.previous);
    return std::string(*inputs.current);
  }
  if (inputs.draft_bound && open(*inputs.draft_bound)) return std::string(*inputs.draft_bound);
  return std::nullopt;
}

}  // namespace kestrov_ide::workspace::timeline_list
