#include "app/workspace/remote/remote_control_records.h"

#include "kernel/json_lookup.h"
#include "kernel/json_text.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::remote {

using kestrov_kernel::Json;

namespace {

std::string text_member(const Json& value, std::string_view key) {
  const std::string* text = kestrov_kernel::string_member(value, key);
  return text ? *text : std::string();
}

}  // namespace

std::optional<RemoteControlStatusReply> parse_remote_control_status(const Json& answer) {
  const std::string* word = kestrov_kernel::string_member(answer, "status");
  if (!word) return std::nullopt;
  auto status = events::remote_view_for(*word);
  if (!status) return std::nullopt;
  RemoteControlStatusReply reply{*status, std::nullopt};
  if (const std::string* id = kestrov_kernel::string_member(answer, "environmentId")) {
    std::string_view trimmed = kestrov_kernel::trim_unicode(*id);
    if (!trimmed.empty()) reply.environment_id = std::string(trimmed);
  }
  return reply;
}

std::optional<RemoteClient> parse_remote_client(const Json& value) {
  const std::string* id = kestrov_kernel::string_member(value, "clientId");
  if (!id || id->empty()) return std::nullopt;
  RemoteClient client;
  client.client_id = *id;
  client.display_name = text_member(value, "displayName");
  client.device_model = text_member(value, "deviceModel");
  client.platform = text_member(value, "platform");
  client.app_version = text_member(value, "appVersion");
  if (const Json* seen = kestrov_kernel::member_of(value, "lastSeenAt")) {
    if (seen->is_string()) {
      client.last_seen_at = seen->get<std::string>();
    } else if (seen->is_number()) {
      client.last_seen_at = seen->dump();
    }
  }
  return client;
}

std::vector<RemoteClient> parse_remote_clients(const Json& answer) {
  std::vector<RemoteClient> clients;
  const Json* data = kestrov_kernel::member_of(answer, "data");
  if (!data || !data->is_array()) return clients;
  for (const Json& element : *data) {
    if (auto client = parse_remote_client(element)) clients.push_back(std::move(*client));
  }
  return clients;
}

Json remote_toggle_params() {
  Json params = Json::object();
  params["ephemeral"] = true;
  return params;
}

Json remote_client_list_params(const std::string& environment_id) {
  Json params = Json::object();
  params["environmentId"] = environment_id;
  params["order"] = "desc";
  return params;
}

Json remote_client_revoke_params(const std::string& environment_id, const std::string& client_id) {
  Json params = Json::object();
  params["environmentId"] = environment_id;
  params["clientId"] = client_id;
  return params;
}

}  // namespace kestrov_ide::workspace::remote
