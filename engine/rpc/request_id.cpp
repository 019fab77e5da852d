#include "engine/rpc/request_id.h"

#include "kernel/json_text.h"

namespace kestrov_ide_engine::rpc {

using kestrov_kernel::Json;

std::expected<RequestId, WireError> RequestId::from_json(const Json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      auto n = value.get<std::uint64_t>();
      if (n <= static_cast<std::uint64_t>(INT64_MAX)) return number(static_cast<std::int64_t>(n));
    } else {
      return number(value.get<std::int64_t>());
    }
  } else if (value.is_string()) {
    return text(value.get<std::string>());
  }
  return std::unexpected(WireError{"data did not match any variant of untagged enum RequestId"});
}

Json RequestId::to_json() const {
  if (const auto* n = std::get_if<std::int64_t>(&value_)) return Json(*n);
  return Json(std::get<std::string>(value_));
}

std::string RequestId::to_string() const {
  if (const auto* n = std::get_if<std::int64_t>(&value_)) return std::to_string(*n);
  return std::get<std::string>(value_);
}

}  // namespace kestrov_ide_engine::rpc
