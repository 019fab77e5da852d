#pragma once

#include "kernel/json_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace kestrov_ide_engine::rpc {

// Every failure a caller of the connection sees. The texts name "the core" for every peer.
struct RpcError {
  // The connection was closed (or its writer is gone); the reason says why.
  struct Closed {
    std::string reason;
    bool operator==(const Closed&) const = default;
  };
  // No answer within the request's time limit.
  struct Timeout {
    std::string method;
    std::uint64_t millis = 0;
    bool operator==(const Timeout&) const = default;
  };
  // Params that could not be turned into JSON, or an answer that is not the expected record.
  struct BadAnswer {
    std::string method;
    std::string message;
    bool operator==(const BadAnswer&) const = default;
  };
  // The peer's own JSON-RPC error answer to the request `method`.
  struct Remote {
    std::string method;
    std::int64_t code = 0;
    std::string message;
    std::optional<kestrov_kernel::Json> data;
    bool operator==(const Remote&) const = default;
  };

  using Value = std::variant<Closed, Timeout, BadAnswer, Remote>;
  Value value;

  static RpcError closed(std::string reason) { return {Closed{std::move(reason)}}; }
  static RpcError timeout(std::string method, std::uint64_t millis) {
    return {Timeout{std::move(method), millis}};
  }
  static RpcError bad_answer(std::string method, std::string message) {
    return {BadAnswer{std::move(method), std::move(message)}};
  }

  template <class V>
  bool is() const {
    return std::holds_alternative<V>(value);
  }
  template <class V>
  const V* get() const {
    return std::get_if<V>(&value);
  }

  // "the connection to the core closed: {}", "{}: no answer within {} ms",
  // "{}: unexpected answer: {}" or "{}: {}" (method and the peer's message).
  std::string text() const;

  bool operator==(const RpcError&) const = default;
};

}  // namespace kestrov_ide_engine::rpc
