#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace kestrov_ide_engine::api {

// The error every engine operation fails with. Each variant shows as one text that reaches the
// user unchanged (English only).
struct EngineError {
  // A failure seen on this side (a transport, time-out or decoding failure); shows the text.
  struct Message {
    std::string text;
    bool operator==(const Message&) const = default;
  };
  // A failure the core reported: the message of its error answer, or what its command line
  // printed; shows the text.
  struct Core {
    std::string text;
    bool operator==(const Core&) const = default;
  };
  // An approval that was answered, resolved or belongs to a core that has since restarted.
  struct ApprovalGone {
    bool operator==(const ApprovalGone&) const = default;
  };
  // An operation this engine does not offer; `operation` is its short name ("steer", "rewind").
  struct NotAvailable {
    std::string operation;
    bool operator==(const NotAvailable&) const = default;
  };

  using Value = std::variant<Message, Core, ApprovalGone, NotAvailable>;
  Value value;

  static EngineError message(std::string text) { return {Message{std::move(text)}}; }
  static EngineError core(std::string text) { return {Core{std::move(text)}}; }
  static EngineError approval_gone() { return {ApprovalGone{}}; }
  static EngineError not_available(std::string_view operation) {
    return {NotAvailable{std::string(operation)}};
  }

  template <class V>
  bool is() const {
    return std::holds_alternative<V>(value);
  }

  // The text the user sees.
  std::string text() const;

  bool operator==(const EngineError&) const = default;
};

// Whether a failed request says the core does not know the method (a core too old for it).
bool is_method_not_found(const EngineError& error);

}  // namespace kestrov_ide_engine::api
