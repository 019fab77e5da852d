#pragma once

// A decision on a request of the core that waited for the user, the forms in which the core
// offers decisions, and the JSON that carries a decision back.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "kernel/json_text.h"

namespace kestrov_ide_engine::protocol {

// The answer texts of one question, keyed by the question's id.
using QuestionAnswer = std::pair<std::string, std::vector<std::string>>;

// One decision. The first two (accept, accept for the session) are the ones the client
// may give by itself; the amendments keep the entry the core offered so that it goes back
// unchanged.
struct ApprovalDecision {
  struct Accept {
    bool operator==(const Accept&) const = default;
  };
  struct AcceptForSession {
    bool operator==(const AcceptForSession&) const = default;
  };
  struct Decline {
    bool operator==(const Decline&) const = default;
  };
  struct Cancel {
    bool operator==(const Cancel&) const = default;
  };
  struct AcceptWithExecpolicyAmendment {
    std::vector<std::string> prefix;  // never empty when offered by the core
    kestrov_kernel::Json raw;         // the whole offered entry
    bool operator==(const AcceptWithExecpolicyAmendment&) const = default;
  };
  struct ApplyNetworkPolicyAmendment {
    std::string host;
    kestrov_kernel::Json raw;  // the whole offered entry
    bool allow = true;
    bool operator==(const ApplyNetworkPolicyAmendment&) const = default;
  };
  // The user's answers to a question request; never offered by the core.
  struct Answers {
    std::vector<QuestionAnswer> answers;
    bool operator==(const Answers&) const = default;
  };

  using Value = std::variant<Accept, AcceptForSession, Decline, Cancel,
                             AcceptWithExecpolicyAmendment, ApplyNetworkPolicyAmendment, Answers>;
  Value value;

  ApprovalDecision() = default;
  template <class T>
  requires std::is_constructible_v<Value, T&&> ApprovalDecision(T&& decision)
      : value(std::forward<T>(decision)) {}

  template <class T>
  const T* get_if() const {
    return std::get_if<T>(&value);
  }
  template <class T>
  bool is() const {
    return std::holds_alternative<T>(value);
  }

  bool operator==(const ApprovalDecision&) const = default;
};

// The "decision" member of an approval's result: the decision word, the offered entry of an
// amendment, or null for answers.
kestrov_kernel::Json decision_value(const ApprovalDecision& decision);

// Adds {"id": {"answers": [...]}} per pair to `object`, in order; a repeated id replaces the
// earlier value and keeps its place.
void add_question_answers(std::span<const QuestionAnswer> answers, kestrov_kernel::Json& object);

// A new object holding the members of add_question_answers.
kestrov_kernel::Json answers_object(std::span<const QuestionAnswer> answers);

// Copies of the decisions of option records (a decision and the option's id), in order.
std::vector<ApprovalDecision> decisions_of_options(
    std::span<const std::pair<ApprovalDecision, std::string>> options);

// The next decision the core offers among `values`, starting at `position` and moving it past
// what was read; entries in no known form are skipped. None at the end of the list.
std::optional<ApprovalDecision> next_decision_option(std::span<const kestrov_kernel::Json> values,
                                                     std::size_t& position);

// The decision words as JSON strings, so a default offer reads like one the core sent.
std::vector<kestrov_kernel::Json> decision_values(std::span<const std::string_view> names);

}  // namespace kestrov_ide_engine::protocol
