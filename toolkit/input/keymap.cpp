#include "toolkit/input/keymap.h"

#include <algorithm>

#include "kernel/log.h"

namespace toolkit {

namespace {

bool same_context(const KeyBinding& a, const KeyBinding& b) {
  if (!a.context() || !b.context()) return !a.context() && !b.context();
  return *a.context() == *b.context();
}

}  // namespace

std::expected<KeyBinding, KeyBindingError> KeyBinding::parse(
    std::string_view keys, BoxedAction action, std::optional<std::string_view> context) {
  auto keystroke = Keystroke::parse(keys);
  if (!keystroke) return std::unexpected(keystroke.error());
  std::optional<KeyBindingContextPredicate> predicate;
  if (context) {
    auto parsed = KeyBindingContextPredicate::parse(*context);
    if (!parsed) return std::unexpected(parsed.error());
    predicate = std::move(*parsed);
  }
  return KeyBinding(std::string(keys), std::move(*keystroke), std::move(action),
                    std::move(predicate), true);
}

KeyBinding KeyBinding::of(std::string_view keys, BoxedAction action,
                          std::optional<std::string_view> context) {
  auto binding = parse(keys, action, context);
  if (binding) return std::move(*binding);
  kestrov_kernel::log::error("toolkit::keymap", "{} (bound to {})", binding.error().text,
                             action.name());
  return KeyBinding(std::string(keys), Keystroke{}, std::move(action), std::nullopt, false);
}

void Keymap::add_bindings(std::vector<KeyBinding> batch) {
  for (auto& binding : batch) bindings_.push_back(std::move(binding));
  ++version_;
}

void Keymap::clear() {
  bindings_.clear();
  ++version_;
}

std::vector<const KeyBinding*> Keymap::bindings_for_input(const Keystroke& typed,
                                                          std::span<const KeyContext> path) const {
  struct Match {
    std::size_t depth;
    std::size_t index;
    const KeyBinding* binding;
  };
  std::vector<Match> matches;
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    const auto& binding = bindings_[i];
    if (!binding.is_valid() || !binding.keystroke().matches(typed)) continue;
    std::size_t depth = 0;
    if (binding.context()) {
      auto found = binding.context()->deepest_match(path);
      if (!found) continue;
      depth = *found;
    }
    matches.push_back({depth, i, &binding});
  }
  std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.index > b.index;
  });
  std::vector<const KeyBinding*> result;
  for (const auto& match : matches) {
    if (match.binding->is_no_action()) break;
    result.push_back(match.binding);
  }
  return result;
}

std::vector<const KeyBinding*> Keymap::bindings_for_action(const BoxedAction& action) const {
  std::vector<const KeyBinding*> result;
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    const auto& binding = bindings_[i];
    if (!binding.is_valid() || !(binding.action() == action)) continue;
    bool replaced = false;
    for (std::size_t j = i + 1; j < bindings_.size() && !replaced; ++j) {
      replaced = bindings_[j].is_valid() &&
                 bindings_[j].keystroke().same_keys(binding.keystroke()) &&
                 same_context(bindings_[j], binding);
    }
    if (!replaced) result.push_back(&binding);
  }
  return result;
}

std::vector<const KeyBinding*> Keymap::bindings_for_action(const BoxedAction& action,
                                                           std::span<const KeyContext> path) const {
  std::vector<const KeyBinding*> result;
  for (const auto& binding : bindings_) {
    if (!binding.is_valid() || !(binding.action() == action)) continue;
    auto winners = bindings_for_input(binding.keystroke(), path);
    if (winners.empty() || !(winners.front()->action() == action)) continue;
    // The winner may be another binding of the same keys to this action.
    const KeyBinding* winner = winners.front();
    bool listed = std::any_of(result.begin(), result.end(), [&](const KeyBinding* b) {
      return b->keystroke().same_keys(winner->keystroke());
    });
    if (!listed) result.push_back(winner);
  }
  return result;
}

const KeyBinding* Keymap::binding_for_action(const BoxedAction& action) const {
  auto all = bindings_for_action(action);
  return all.empty() ? nullptr : all.back();
}

const KeyBinding* Keymap::binding_for_action(const BoxedAction& action,
                                             std::span<const KeyContext> path) const {
  auto all = bindings_for_action(action, path);
  return all.empty() ? nullptr : all.back();
}

}  // namespace toolkit
