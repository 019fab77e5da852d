#include "engine/protocol/initialize_records.h"

#include "engine/protocol/record_reading.h"

namespace kestrov_ide_engine::protocol {

namespace {
constexpr const char* IDE_VERSION = "1.0.32";
}  // namespace

ClientInfo ide_client_info() {
  return {"kestrov-ide", "KESTROV Ruderuz", IDE_VERSION};
}

Json InitializeParams::to_json() const {
  Json info = Json::object();
  info["name"] = client_info.name;
  info["title"] = client_info.title ? Json(*client_info.title) : Json(nullptr);
  info["version"] = client_info.version;
  Json flags = Json::object();
  flags["experimentalApi"] = capabilities.experimental_api;
  flags["requestAttestation"] = capabilities.request_attestation;
  flags["explicitGatewayOauth"] = capabilities.explicit_gateway_oauth;
  Json params = Json::object();
  params["clientInfo"] = std::move(info);
  params["capabilities"] = std::move(flags);
  return params;
}

JsonStatus read_json(JsonIn in, InitializeResponse& out) {
  return read_record(
      in, {"struct InitializeResponse"},
      {required_field("userAgent", out.user_agent), required_field("vidizHome", out.vidiz_home),
       default_field("platformOs", out.platform_os)});
}

JsonRead<InitializeResponse> InitializeResponse::deserialize(Json value) {
  return read_json_value<InitializeResponse>(std::move(value));
}

}  // namespace kestrov_ide_engine::protocol
