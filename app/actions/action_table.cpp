#include "app/actions/action_table.h"

#include <vector>

namespace kestrov_ide {

namespace {

template <class List>
std::vector<ActionEntry> entries_of() {
  std::vector<ActionEntry> entries;
  entries.reserve(List::size);
  List::for_each([&](auto action) {
    using A = decltype(action);
    entries.push_back(ActionEntry{.name = A::action_name, .type = typeid(A), .make = [] {
                                    return toolkit::BoxedAction(A{});
                                  }});
  });
  return entries;
}

// Runs while the program loads: the App built later finds every action by name.
// It lives in this file so that whatever uses the tables links the registrations too
// (the application is a static library: an unreferenced object file would be left out).
const bool REGISTERED = [] {
  AllActions::for_each([](auto action) { toolkit::register_action<decltype(action)>(); });
  return true;
}();

}  // namespace

std::span<const ActionEntry> action_table() {
  (void)REGISTERED;
  static const std::vector<ActionEntry> table = entries_of<AllActions>();
  return table;
}

std::span<const ActionEntry> root_view_actions() {
  static const std::vector<ActionEntry> table = entries_of<RootViewActions>();
  return table;
}

}  // namespace kestrov_ide
