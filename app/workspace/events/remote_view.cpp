#include "app/workspace/events/remote_view.h"

namespace kestrov_ide::workspace::events {

std::optional<RemoteView> remote_view_for(std::string_view status) {
  if (status == "disabled") return RemoteView::Disabled;
  if (status == "connecting") return RemoteView::Connecting;
  if (status == "connected") return RemoteView::Connected;
  if (status == "errored") return RemoteView::Errored;
  return std::nullopt;
}

}  // namespace kestrov_ide::workspace::events
