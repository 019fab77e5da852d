#pragma once

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace toolkit {

using Json = nlohmann::ordered_json;

// An action is a command without (or with little) data, named "namespace::Name":
//
//   struct Send {
//     static constexpr std::string_view action_name = "kestrov_ide::Send";
//   };
//
// A type may add `static std::expected<A, ActionError> from_json(const Json&)`; its error
// reaches the user after the action's name. Without it, building from JSON ignores the value.
template <class A>
concept Action = std::copy_constructible<A> && requires {
  { A::action_name } -> std::convertible_to<std::string_view>;
};

struct ActionError {
  std::string text;
  friend bool operator==(const ActionError&, const ActionError&) = default;
};

// What key bindings, menus and the dispatcher hold: an action of any type.
// Two boxed actions are equal when their types are equal (and, for an action type
// that compares its values, when the values are equal too).
class BoxedAction {
 public:
  template <Action A>
  BoxedAction(A action)  // NOLINT: implicit, so `bind("ctrl-s", SaveFile{})` reads well
      : self_(std::make_shared<Model<A>>(std::move(action))) {}

  std::string_view name() const { return self_->name(); }
  std::type_index type() const { return self_->type(); }
  // A new box holding a copy of the action.
  BoxedAction clone() const { return BoxedAction(self_->clone()); }

  template <Action A>
  bool is() const {
    return type() == typeid(A);
  }
  template <Action A>
  const A* as() const {
    return is<A>() ? &static_cast<const Model<A>&>(*self_).value : nullptr;
  }

  friend bool operator==(const BoxedAction& a, const BoxedAction& b) {
    return a.self_->type() == b.self_->type() && a.self_->equals(*b.self_);
  }

 private:
  struct Concept {
    virtual ~Concept() = default;
    virtual std::string_view name() const = 0;
    virtual std::type_index type() const = 0;
    virtual std::shared_ptr<const Concept> clone() const = 0;
    // Called only with a box of the same type.
    virtual bool equals(const Concept& other) const = 0;
  };
  template <class A>
  struct Model final : Concept {
    explicit Model(A a) : value(std::move(a)) {}
    std::string_view name() const override { return A::action_name; }
    std::type_index type() const override { return typeid(A); }
    std::shared_ptr<const Concept> clone() const override {
      return std::make_shared<Model<A>>(value);
    }
    bool equals(const Concept& other) const override {
      if constexpr (std::equality_comparable<A>) {
        return value == static_cast<const Model<A>&>(other).value;
      } else {
        return true;
      }
    }
    A value;
  };

  explicit BoxedAction(std::shared_ptr<const Concept> self) : self_(std::move(self)) {}

  std::shared_ptr<const Concept> self_;
};

using ActionBuilder = std::expected<BoxedAction, ActionError> (*)(const Json& value);

// One action type as the registry knows it.
struct ActionRegistration {
  std::string_view name;
  std::type_index type;
  ActionBuilder build;
  // The JSON schema of the action's value, as JSON text; null: no schema.
  std::optional<std::string> (*json_schema)() = nullptr;
  std::vector<std::string_view> deprecated_aliases;
  std::optional<std::string_view> deprecation_message;
  std::optional<std::string_view> documentation;
};

namespace detail {
template <Action A>
std::expected<BoxedAction, ActionError> build_action(const Json& value) {
  if constexpr (requires { A::from_json(value); }) {
    auto built = A::from_json(value);
    if (!built) {
      return std::unexpected(
          ActionError{std::string(A::action_name) + ": " + std::move(built.error().text)});
    }
    return BoxedAction(std::move(*built));
  } else {
    (void)value;
    return BoxedAction(A{});
  }
}
}  // namespace detail

template <Action A>
ActionRegistration action_registration() {
  return ActionRegistration{
      .name = A::action_name, .type = typeid(A), .build = &detail::build_action<A>};
}

// The process-wide list of action registrations, walked when an App is created;
// actions are registered before the application exists, by an explicit call at
// start-up or by a static `ActionRegistrar<A>` object in the file that declares A.
void register_action(ActionRegistration (*make)());
template <Action A>
void register_action() {
  register_action(&action_registration<A>);
}
std::vector<ActionRegistration (*)()> registered_actions();

template <Action A>
struct ActionRegistrar {
  ActionRegistrar() { register_action<A>(); }
};

// The toolkit's no-op action: bound to a keystroke in a context, it frees the
// keystroke there, so it reaches the focused element as plain input.
struct NoAction {
  static constexpr std::string_view action_name = "toolkit::NoAction";
};

// Actions by name and by type, for building actions from text (key maps, menus, the
// command palette).
class ActionRegistry {
 public:
  // Refuses a second registration under the same name.
  std::expected<void, ActionError> add(ActionRegistration registration);
  // Builds the named action from `value`; "no action named ..." when unknown.
  std::expected<BoxedAction, ActionError> build(std::string_view name, const Json& value) const;
  // Builds the named action from JSON null.
  std::expected<BoxedAction, ActionError> build(std::string_view name) const;
  const ActionRegistration* find(std::string_view name) const;
  const ActionRegistration* find(std::type_index type) const;
  // All names, sorted byte-wise.
  std::vector<std::string_view> names() const;
  std::size_t size() const { return by_name_.size(); }

 private:
  std::map<std::string_view, ActionRegistration, std::less<>> by_name_;
  std::unordered_map<std::type_index, std::string_view> by_type_;
};

}  // namespace toolkit
