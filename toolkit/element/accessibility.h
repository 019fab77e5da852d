#pragma once

#include <cstdint>
#include <string>

namespace toolkit {

// What an element is to a screen reader and to tests that look for it by meaning.
enum class Role : std::uint8_t {
  None,
  Button,
  CheckBox,
  Switch,
  TextInput,
  Link,
  Image,
  Menu,
  MenuItem,
  Dialog,
  Tab,
  List,
  ListItem,
  ScrollBar,
  Tooltip,
};

// An element's role, its label (the text read out when it shows none, such as an
// icon button's), and its states: selected (a menu's trigger while the menu is open,
// the current tab) and disabled (shown, but it takes neither the focus nor presses).
struct Accessibility {
  Role role = Role::None;
  std::string label;
  bool selected = false;
  bool disabled = false;

  friend bool operator==(const Accessibility&, const Accessibility&) = default;
};

}  // namespace toolkit
