#pragma once

#include <compare>
#include <cstdint>
#include <functional>

namespace toolkit {

class App;
class Window;

using FocusId = std::uint64_t;

// Names an element that can hold the keyboard focus. Made by the app or a window,
// kept by the view that renders the element (which passes it to track_focus), cheap to
// copy; handles are equal when they name the same element. Ids are unique in the
// process, so a handle never names an element of another window by accident.
class FocusHandle {
 public:
  FocusId id() const { return id_; }

  // Shortcuts for the window's calls of the same names.
  void focus(Window& window) const;
  bool is_focused(const Window& window) const;
  bool contains_focused(const Window& window) const;

  friend bool operator==(const FocusHandle&, const FocusHandle&) = default;
  friend auto operator<=>(const FocusHandle&, const FocusHandle&) = default;

 private:
  friend class App;
  friend class Window;
  explicit FocusHandle(FocusId id) : id_(id) {}
  static FocusHandle allocate();

  FocusId id_;
};

// What happens to an element's focus: it became (or stopped being) the focused
// element; the focus entered (or left) the element or something inside it.
enum class FocusEvent : std::uint8_t { Focus, Blur, FocusWithin, BlurWithin };

using FocusListener = std::function<void(Window&, App&)>;

}  // namespace toolkit
