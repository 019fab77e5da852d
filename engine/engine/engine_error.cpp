#include "engine/engine/engine_error.h"

#include <fmt/format.h>

namespace kestrov_ide_engine::engine {

std::string EngineError::text() const {
  struct Visitor {
    std::string operator()(const Message& e) const { return e.text; }
    std::string operator()(const Core& e) const { return e.text; }
    std::string operator()(const ApprovalGone&) const {
      return "the approval is no longer waiting";
    }
    std::string operator()(const NotAvailable& e) const {
      return fmt::format("{} is not available in this engine", e.operation);
    }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace kestrov_ide_engine::engine
