#include "engine/rpc/rpc_error.h"

#include <fmt/format.h>

namespace kestrov_ide_engine::rpc {

std::string RpcError::text() const {
  struct Visitor {
    std::string operator()(const Closed& e) const {
      return fmt::format("the connection to the core closed: {}", e.reason);
    }
    std::string operator()(const Timeout& e) const {
      return fmt::format("{}: no answer within {} ms", e.method, e.millis);
    }
    std::string operator()(const BadAnswer& e) const {
      return fmt::format("{}: unexpected answer: {}", e.method, e.message);
    }
    std::string operator()(const Remote& e) const {
      return fmt::format("{}: {}", e.method, e.message);
    }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace kestrov_ide_engine::rpc
