#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/workspace/events/remote_view.h"
#include "kernel/json_fwd.h"

// What the local core answers about Remote Control of this computer, and the requests the
// window sends it.
namespace kestrov_ide::workspace::remote {

// The state the core reported, with the environment the relay knows this computer by.
struct RemoteControlStatusReply {
  events::RemoteView status = events::RemoteView::None;
  std::optional<std::string> environment_id;
  bool operator==(const RemoteControlStatusReply&) const = default;
};

// "status" must be one of "disabled", "connecting", "connected", "errored"; anything else
// (or no "status") reads as nothing. "environmentId" is kept, trimmed, when it is a
// non-blank text.
std::optional<RemoteControlStatusReply> parse_remote_control_status(
    const kestrov_kernel::Json& answer);

// A computer paired to control this one.
struct RemoteClient {
  std::string client_id;
  std::string display_name;
  std::string device_model;
  std::string platform;
  std::string app_version;
  std::string last_seen_at;
  bool operator==(const RemoteClient&) const = default;
};

// A client needs a non-empty "clientId" text; the other members are texts, empty when
// absent or of another type ("lastSeenAt" may also be a number).
std::optional<RemoteClient> parse_remote_client(const kestrov_kernel::Json& value);
// The clients of a list answer's "data", in its order, skipping elements that do not read;
// empty when "data" is missing or no array.
std::vector<RemoteClient> parse_remote_clients(const kestrov_kernel::Json& answer);

// {"ephemeral": true}: switching on or off lasts for this run of the core only.
kestrov_kernel::Json remote_toggle_params();
// {"environmentId": id, "order": "desc"}: newest clients first.
kestrov_kernel::Json remote_client_list_params(const std::string& environment_id);
// {"environmentId": id, "clientId": client}
kestrov_kernel::Json remote_client_revoke_params(const std::string& environment_id,
                                                 const std::string& client_id);

}  // namespace kestrov_ide::workspace::remote
