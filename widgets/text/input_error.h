#pragma once

#include <string>

namespace widgets {

// Why an input refused an edit; the text is shown to the user as it stands.
struct InputError {
  std::string text;

  // An edit computed on an earlier version of the text would land on the wrong places.
  static InputError stale_edit();
  friend bool operator==(const InputError&, const InputError&) = default;
};

}  // namespace widgets
