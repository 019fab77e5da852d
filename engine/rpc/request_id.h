#pragma once

#include "engine/rpc/wire_error.h"
#include "kernel/json_fwd.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <utility>
#include <variant>

namespace kestrov_ide_engine::rpc {

// The id of a request the peer sent: a number or a text, kept as the peer wrote it so that the
// answer carries the same JSON type back.
class RequestId {
 public:
  using Value = std::variant<std::int64_t, std::string>;

  RequestId() : value_(std::int64_t{0}) {}
  static RequestId number(std::int64_t n) { return RequestId(Value(n)); }
  static RequestId text(std::string t) { return RequestId(Value(std::move(t))); }

  // A JSON integer within the signed 64-bit range is a number, a JSON string a text; anything
  // else fails with "data did not match any variant of untagged enum RequestId".
  static std::expected<RequestId, WireError> from_json(const kestrov_kernel::Json& value);
  kestrov_kernel::Json to_json() const;
  // The number in decimal or the text as it is.
  std::string to_string() const;

  bool is_number() const { return std::holds_alternative<std::int64_t>(value_); }
  const Value& value() const { return value_; }

  bool operator==(const RequestId&) const = default;
  std::strong_ordering operator<=>(const RequestId&) const = default;

 private:
  explicit RequestId(Value value) : value_(std::move(value)) {}
  Value value_;
};

}  // namespace kestrov_ide_engine::rpc

template <>
struct std::hash<kestrov_ide_engine::rpc::RequestId> {
  std::size_t operator()(const kestrov_ide_engine::rpc::RequestId& id) const noexcept {
    return std::hash<kestrov_ide_engine::rpc::RequestId::Value>{}(id.value());
  }
};
