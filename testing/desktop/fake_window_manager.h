#pragma once

#include <poll.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

namespace kestrov_desktop_tests {

// Stands in for the window manager in what the tests need of it, on its own connection
// and thread: it moves a window while the pointer drags it, when the window asks as a
// frameless window's title bar does (_NET_WM_MOVERESIZE), and maximises or restores a
// window that asks (_NET_WM_STATE). Like the desktops' own, it takes a move only while
// the button that began it is down.
class FakeWindowManager {
 public:
  FakeWindowManager() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) return;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    root_ = screen->root;
    screen_size_ = {0, 0, screen->width_in_pixels, screen->height_in_pixels};
    moveresize_ = atom("_NET_WM_MOVERESIZE");
    state_ = atom("_NET_WM_STATE");
    maximized_vert_ = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    maximized_horz_ = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    // Messages to the root window reach whoever listens there, a manager or not.
    std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    thread_ = std::jthread([this](std::stop_token stop) { serve(stop); });
  }
  ~FakeWindowManager() {
    thread_ = {};
    xcb_disconnect(connection_);
  }
  FakeWindowManager(const FakeWindowManager&) = delete;
  FakeWindowManager& operator=(const FakeWindowManager&) = delete;

  bool connected() const { return !xcb_connection_has_error(connection_); }
  // Whether a window is following the pointer now.
  bool moving() const { return moving_; }

 private:
  struct Geometry {
    std::int16_t x = 0, y = 0;
    std::uint16_t width = 0, height = 0;
  };

  xcb_atom_t atom(const char* name) {
    auto* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
    xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return value;
  }

  void serve(std::stop_token stop) {
    pollfd connection{xcb_get_file_descriptor(connection_), POLLIN, 0};
    while (!stop.stop_requested()) {
      ::poll(&connection, 1, 20);
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        handle(event);
        std::free(event);
      }
    }
  }

  void handle(xcb_generic_event_t* event) {
    switch (event->response_type & 0x7f) {
      case XCB_CLIENT_MESSAGE: {
        auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
        const std::uint32_t* data = message->data.data32;
        constexpr std::uint32_t MOVE = 8;
        if (message->type == moveresize_ && data[2] == MOVE) begin_move(message->window);
        if (message->type == state_ && (data[1] == maximized_vert_ || data[1] == maximized_horz_)) {
          maximize(message->window, data[0]);
        }
        break;
      }
      case XCB_MOTION_NOTIFY: {
        auto* motion = reinterpret_cast<xcb_motion_notify_event_t*>(event);
        if (!moving_) break;
        std::uint32_t at[] = {
            static_cast<std::uint32_t>(moved_from_.x + motion->root_x - pressed_at_.x),
            static_cast<std::uint32_t>(moved_from_.y + motion->root_y - pressed_at_.y)};
        xcb_configure_window(connection_, moved_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
        xcb_flush(connection_);
        break;
      }
      case XCB_BUTTON_RELEASE:
        end_move();
        break;
      default:
        break;
    }
  }

  bool button_down() {
    auto* pointer =
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr);
    bool down = pointer && (pointer->mask & XCB_BUTTON_MASK_1);
    if (pointer) pressed_at_ = {pointer->root_x, pointer->root_y};
    std::free(pointer);
    return down;
  }

  std::optional<Geometry> geometry(xcb_window_t window) {
    auto* reply =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    if (!reply) return std::nullopt;
    Geometry geometry{reply->x, reply->y, reply->width, reply->height};
    std::free(reply);
    return geometry;
  }

  void begin_move(xcb_window_t window) {
    auto from = geometry(window);
    if (!from || !button_down()) return;
    auto* grab = xcb_grab_pointer_reply(
        connection_,
        xcb_grab_pointer(
            connection_, 0, root_, XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_BUTTON_RELEASE,
            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr);
    bool grabbed = grab && grab->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(grab);
    if (!grabbed) return;
    // The button may have come up before the grab: then there is nothing to follow.
    if (!button_down()) {
      xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
      xcb_flush(connection_);
      return;
    }
    moved_ = window;
    moved_from_ = *from;
    moving_ = true;
  }

  void end_move() {
    if (!moving_) return;
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    moving_ = false;
  }

  // `action` as _NET_WM_STATE says: 0 removes the state, 1 adds it, 2 toggles it.
  void maximize(xcb_window_t window, std::uint32_t action) {
    bool maximized = restore_to_.has_value();
    bool wanted = action == 2 ? !maximized : action == 1;
    if (wanted == maximized) return;
    Geometry to;
    if (wanted) {
      restore_to_ = geometry(window);
      if (!restore_to_) return;
      to = {0, 0, screen_size_.width, screen_size_.height};
    } else {
      to = *restore_to_;
      restore_to_.reset();
    }
    std::uint32_t values[] = {static_cast<std::uint32_t>(to.x), static_cast<std::uint32_t>(to.y),
                              to.width, to.height};
    xcb_configure_window(connection_, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    // The window reads its state back from the property, as a manager keeps it.
    xcb_atom_t states[] = {maximized_vert_, maximized_horz_};
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, state_, XCB_ATOM_ATOM, 32,
                        wanted ? 2 : 0, states);
    xcb_flush(connection_);
  }

  xcb_connection_t* connection_;
  xcb_window_t root_ = XCB_NONE;
  Geometry screen_size_;
  xcb_atom_t moveresize_ = XCB_ATOM_NONE, state_ = XCB_ATOM_NONE;
  xcb_atom_t maximized_vert_ = XCB_ATOM_NONE, maximized_horz_ = XCB_ATOM_NONE;
  // Written on the manager's thread only, but `moving_`, which the test reads.
  std::atomic<bool> moving_{false};
  xcb_window_t moved_ = XCB_NONE;
  Geometry moved_from_;
  struct {
    std::int16_t x = 0, y = 0;
  } pressed_at_;
  std::optional<Geometry> restore_to_;
  std::jthread thread_;  // last: stopped before the rest goes
};

}  // namespace kestrov_desktop_tests
