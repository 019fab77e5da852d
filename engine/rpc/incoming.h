#pragma once

#include "engine/rpc/request_id.h"
#include "kernel/json_text.h"

#include <string>
#include <variant>

namespace kestrov_ide_engine::rpc {

// A message the peer started: a request that wants an answer, or a notification. Answers to
// our own requests never take this form; they complete their requests directly.
struct Incoming {
  struct Request {
    std::string method;
    RequestId id;
    // Null when the message had no params.
    kestrov_kernel::Json params;
  };
  struct Notification {
    std::string method;
    kestrov_kernel::Json params;
  };

  std::variant<Request, Notification> message;

  const std::string& method() const {
    return std::visit([](const auto& m) -> const std::string& { return m.method; }, message);
  }
  const kestrov_kernel::Json& params() const {
    return std::visit([](const auto& m) -> const kestrov_kernel::Json& { return m.params; },
                      message);
  }
  const Request* request() const { return std::get_if<Request>(&message); }
  const Notification* notification() const { return std::get_if<Notification>(&message); }
};

}  // namespace kestrov_ide_engine::rpc
