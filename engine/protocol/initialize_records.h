#pragma once

// The records of the handshake with a newly started core: the params of `initialize`
// that the client writes and the answer it reads.

#include <optional>
#include <string>

#include "kernel/json_record.h"

namespace kestrov_ide_engine::protocol {

// Who the client is. The core client keeps one for its whole life and lends it to
// every handshake.
struct ClientInfo {
  std::string name;
  std::optional<std::string> title;  // written as null when absent
  std::string version;

  bool operator==(const ClientInfo&) const = default;
};

// This program as the core sees it: "kestrov-ide", "KESTROV Ruderuz" and its version.
ClientInfo ide_client_info();

struct InitializeCapabilities {
  bool experimental_api = true;
  bool request_attestation = false;
  bool explicit_gateway_oauth = true;

  bool operator==(const InitializeCapabilities&) const = default;
};

struct InitializeParams {
  const ClientInfo& client_info;
  InitializeCapabilities capabilities;

  // The params object, members in the order the core documents them.
  kestrov_kernel::Json to_json() const;
};

// The core's answer to `initialize`.
struct InitializeResponse {
  std::string user_agent;
  std::string vidiz_home;   // the core's home folder
  std::string platform_os;  // empty when the core does not say

  static kestrov_kernel::JsonRead<InitializeResponse> deserialize(kestrov_kernel::Json value);
  bool operator==(const InitializeResponse&) const = default;
};

kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, InitializeResponse& out);

}  // namespace kestrov_ide_engine::protocol
