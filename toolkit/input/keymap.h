#pragma once

#include <cstdint>
#include <deque>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/input/action.h"
#include "toolkit/input/key_context.h"
#include "toolkit/input/keystroke.h"

namespace toolkit {

// A keystroke bound to an action, optionally only inside a key context.
class KeyBinding {
 public:
  // Parses `keys` (see Keystroke) and `context` (see KeyBindingContextPredicate).
  static std::expected<KeyBinding, KeyBindingError> parse(
      std::string_view keys, BoxedAction action,
      std::optional<std::string_view> context = std::nullopt);

  // For the program's own tables, whose texts are known to parse: a text that does
  // not parse is logged as an error and gives a binding that matches nothing.
  static KeyBinding of(std::string_view keys, BoxedAction action,
                       std::optional<std::string_view> context = std::nullopt);

  const std::string& keys() const { return keys_; }
  const Keystroke& keystroke() const { return keystroke_; }
  const BoxedAction& action() const { return action_; }
  const std::optional<KeyBindingContextPredicate>& context() const { return context_; }
  bool is_no_action() const { return action_.is<NoAction>(); }
  bool is_valid() const { return valid_; }

 private:
  KeyBinding(std::string keys, Keystroke keystroke, BoxedAction action,
             std::optional<KeyBindingContextPredicate> context, bool valid)
      : keys_(std::move(keys)),
        keystroke_(std::move(keystroke)),
        action_(std::move(action)),
        context_(std::move(context)),
        valid_(valid) {}

  std::string keys_;
  Keystroke keystroke_;
  BoxedAction action_;
  std::optional<KeyBindingContextPredicate> context_;
  bool valid_ = true;
};

// All key bindings, in the order they were installed.
//
// Precedence for a typed keystroke, given the key contexts of the focus path: a
// binding whose context holds deeper in the path wins over one whose context holds
// higher up, which wins over one without a context; among equals the binding
// installed later wins. A binding to NoAction ends the list there: the keystroke
// goes on as plain input. Returned pointers stay valid until the keymap is cleared.
class Keymap {
 public:
  // Installs one batch of bindings after all earlier ones.
  void add_bindings(std::vector<KeyBinding> batch);
  void clear();

  std::size_t size() const { return bindings_.size(); }
  // Grows with every change, so caches of key labels know when to refresh.
  std::uint64_t version() const { return version_; }
  const std::deque<KeyBinding>& bindings() const { return bindings_; }

  // The bindings a typed keystroke triggers, highest precedence first.
  std::vector<const KeyBinding*> bindings_for_input(const Keystroke& typed,
                                                    std::span<const KeyContext> path) const;

  // The bindings of an action that no later binding of the same keys and context
  // replaces (whatever the focus), in installation order.
  std::vector<const KeyBinding*> bindings_for_action(const BoxedAction& action) const;
  // The bindings of an action whose keys reach it first in the given focus path.
  std::vector<const KeyBinding*> bindings_for_action(const BoxedAction& action,
                                                     std::span<const KeyContext> path) const;
  // The binding to show beside an action (the last one installed), if any.
  const KeyBinding* binding_for_action(const BoxedAction& action) const;
  const KeyBinding* binding_for_action(const BoxedAction& action,
                                       std::span<const KeyContext> path) const;

 private:
  std::deque<KeyBinding> bindings_;
  std::uint64_t version_ = 0;
};

}  // namespace toolkit
