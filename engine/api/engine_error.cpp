#include "engine/api/engine_error.h"

#include <array>

#include <fmt/format.h>

#include "kernel/text.h"

namespace kestrov_ide_engine::api {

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

bool is_method_not_found(const EngineError& error) {
  const std::string* text = nullptr;
  if (const auto* message = std::get_if<EngineError::Message>(&error.value)) {
    text = &message->text;
  } else if (const auto* core = std::get_if<EngineError::Core>(&error.value)) {
    text = &core->text;
  }
  if (text == nullptr) return false;
  std::string lower = kestrov_kernel::ascii_lower(*text);
  static constexpr std::array<std::string_view, 4> SIGNS = {"unknown variant", "method not found",
                                                            "not scripted", "-32601"};
  for (std::string_view sign : SIGNS) {
    if (lower.find(sign) != std::string::npos) return true;
  }
  return false;
}

}  // namespace kestrov_ide_engine::api
