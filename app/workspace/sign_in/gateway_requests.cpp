#include "app/workspace/sign_in/gateway_requests.h"

#include "kernel/json_lookup.h"

namespace kestrov_ide::workspace::sign_in {

using kestrov_kernel::Json;

Json gateway_login_params() {
  Json params = Json::object();
  params["deviceAuth"] = false;
  return params;
}

Json gateway_read_params() {
  return Json::object();
}

Json gateway_cancel_params() {
  return nullptr;
}

GatewayOAuthStatus parse_gateway_oauth_status(const Json& answer) {
  GatewayOAuthStatus status;
  if (const std::string* name = kestrov_kernel::string_member(answer, "providerName"))
    status.provider_name = *name;
  status.error = kestrov_kernel::string_member_copy(answer, "error");
  const Json* required = kestrov_kernel::member_of(answer, "required");
  status.required = required && required->is_boolean() && required->get<bool>();
  const std::string* word = kestrov_kernel::string_member(answer, "status");
  status.done = !status.required || (word && *word == "succeeded");
  return status;
}

}  // namespace kestrov_ide::workspace::sign_in
