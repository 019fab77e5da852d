#include "toolkit/input/action.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace toolkit {

namespace {

struct StaticList {
  std::mutex mutex;
  std::vector<ActionRegistration (*)()> makers;
};

// Function-local, so registrations from static constructors in any order find it.
StaticList& static_list() {
  static StaticList list;
  return list;
}

}  // namespace

void register_action(ActionRegistration (*make)()) {
  auto& list = static_list();
  std::lock_guard lock(list.mutex);
  list.makers.push_back(make);
}

std::vector<ActionRegistration (*)()> registered_actions() {
  auto& list = static_list();
  std::lock_guard lock(list.mutex);
  return list.makers;
}

std::expected<void, ActionError> ActionRegistry::add(ActionRegistration registration) {
  if (auto it = by_name_.find(registration.name); it != by_name_.end()) {
    // The same type registered twice (an explicit call and a static one) is harmless.
    if (it->second.type == registration.type) return {};
    return std::unexpected(
        ActionError{"action \"" + std::string(registration.name) + "\" is registered twice"});
  }
  by_type_.insert_or_assign(registration.type, registration.name);
  auto name = registration.name;
  by_name_.emplace(name, std::move(registration));
  return {};
}

std::expected<BoxedAction, ActionError> ActionRegistry::build(std::string_view name,
                                                              const Json& value) const {
  const auto* registration = find(name);
  if (!registration) {
    return std::unexpected(ActionError{"no action named \"" + std::string(name) + "\""});
  }
  return registration->build(value);
}

std::expected<BoxedAction, ActionError> ActionRegistry::build(std::string_view name) const {
  return build(name, Json());
}

const ActionRegistration* ActionRegistry::find(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : &it->second;
}

const ActionRegistration* ActionRegistry::find(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : find(it->second);
}

std::vector<std::string_view> ActionRegistry::names() const {
  std::vector<std::string_view> names;
  names.reserve(by_name_.size());
  for (const auto& [name, registration] : by_name_) names.push_back(name);
  return names;
}

}  // namespace toolkit
