#include <algorithm>
#include <cmath>
#include <typeindex>
#include <vector>

#include "toolkit/app/app.h"
#include "toolkit/element/frame.h"

namespace toolkit {

namespace {

// How far the pointer moves with the button held before a press becomes a drag.
constexpr float DRAG_THRESHOLD = 3;

bool button_matches(const MouseListener& listener, const MouseEvent& event) {
  return !listener.button || listener.button == event.button;
}

// Hands `value` to the topmost hit drop target that takes `type`; whether one took it.
// `targets` is taken by copy: a handler may draw the window again.
bool drop_on(std::vector<DropTarget> targets, const std::vector<std::size_t>& hits,
             std::type_index type, const void* value, Window& window, App& app) {
  for (std::size_t hit : hits) {
    for (const DropTarget& target : targets) {
      if (target.hitbox == hit && target.type == type) {
        target.handler(value, window, app);
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool Window::follow_drag(MouseEventKind kind, const MouseEvent& event,
                         const std::vector<std::size_t>& hits, App& app) {
  const FrameInteraction& frame = frame_->interaction();
  if (kind == MouseEventKind::Down && event.button == MouseButton::Left) {
    pointer_.drag_armed.reset();
    for (std::size_t hit : hits) {
      for (const DragSource& source : frame.drag_sources) {
        if (source.hitbox == hit && !pointer_.drag_armed) pointer_.drag_armed = source.payload;
      }
    }
    return false;
  }
  if (kind == MouseEventKind::Move) {
    if (pointer_.drag) {
      refresh();  // the preview follows the pointer
      return true;
    }
    if (pointer_.drag_armed && pointer_.pressed_event) {
      Point from = pointer_.pressed_event->position;
      if (std::hypot(event.position.x - from.x, event.position.y - from.y) >= DRAG_THRESHOLD) {
        pointer_.drag = std::exchange(pointer_.drag_armed, std::nullopt);
        pending_clicks_.clear();
        refresh();
        return true;
      }
    }
    return false;
  }
  if (kind == MouseEventKind::Up && event.button == MouseButton::Left) {
    pointer_.drag_armed.reset();
    if (!pointer_.drag) return false;
    DragPayload payload = std::exchange(pointer_.drag, std::nullopt).value();
    refresh();
    drop_on(frame.drop_targets, hits, payload.type, payload.value.get(), *this, app);
    return true;
  }
  return false;
}

void Window::dispatch_mouse(MouseEventKind kind, const MouseEvent& event, App& app) {
  ui_thread_.check();
  // Listeners and hitboxes are copied: a listener may draw the window again.
  const FrameInteraction& frame = frame_->interaction();
  std::vector<Hitbox> hitboxes = frame.hitboxes;
  std::vector<MouseListener> listeners = frame.mouse_listeners;
  std::vector<ClickListener> clicks = frame.click_listeners;
  std::vector<std::size_t> hits = hit_test(hitboxes, event.position);

  // Hover and press: a change an element's look depends on asks for a frame.
  auto styled = [&](const std::string& path) { return frame.pointer_styled.contains(path); };
  pointer_.position = event.position;
  bool look_changed = set_hovered(hit_paths(hitboxes, hits));
  if (kind == MouseEventKind::Down && event.button == MouseButton::Left) {
    std::optional<std::string> pressed;
    if (!hits.empty() && !hitboxes[hits.front()].path.empty()) {
      pressed = std::string(hitboxes[hits.front()].path);
    }
    look_changed |= pressed && styled(*pressed);
    pointer_.pressed = pressed;
    pointer_.pressed_event = event;
    pending_clicks_.clear();
    // The topmost element under the press that can hold the focus takes it (before the
    // listeners run, so they may move it elsewhere).
    for (std::size_t hit : hits) {
      if (hitboxes[hit].focus) {
        focus(*hitboxes[hit].focus);
        break;
      }
    }
  }
  if (kind == MouseEventKind::Up && event.button == MouseButton::Left && pointer_.pressed) {
    look_changed |= styled(*pointer_.pressed);
    pointer_.pressed.reset();
  }
  if (look_changed) refresh();
  if (follow_drag(kind, event, hits, app)) {
    pending_clicks_.clear();
    return;
  }
  if (kind == MouseEventKind::Move) {
    follow_tooltip(tooltip_under(hitboxes, hits), app);
    std::optional<CursorStyle> cursor;
    for (std::size_t hit : hits) {
      if ((cursor = hitboxes[hit].cursor)) break;
    }
    platform_->set_cursor(cursor.value_or(CursorStyle::Arrow));
  }

  auto listeners_of = [&](std::size_t hitbox, DispatchPhase phase) {
    std::vector<const MouseListener*> out;
    for (const MouseListener& listener : listeners) {
      if (listener.hitbox == hitbox && listener.phase == phase && listener.kind == kind &&
          button_matches(listener, event)) {
        out.push_back(&listener);
      }
    }
    return out;
  };
  auto click_of = [&](std::string_view path) -> const ClickListener* {
    if (path.empty()) return nullptr;
    for (const ClickListener& click : clicks) {
      if (click.path == path) return &click;
    }
    return nullptr;
  };

  propagate_ = true;
  for (auto it = hits.rbegin(); it != hits.rend() && propagate_; ++it) {
    for (const MouseListener* listener : listeners_of(*it, DispatchPhase::Capture)) {
      listener->handler(event, *this, app);
      if (!propagate_) break;
    }
  }
  for (auto it = hits.begin(); it != hits.end() && propagate_; ++it) {
    for (const MouseListener* listener : listeners_of(*it, DispatchPhase::Bubble)) {
      listener->handler(event, *this, app);
      if (!propagate_) break;
    }
    // A press that reached a clickable element arms its click (also when the element's
    // own listener stopped it going further); the release fires it.
    if (event.button != MouseButton::Left) continue;
    std::string_view path = hitboxes[*it].path;
    if (kind == MouseEventKind::Down && click_of(path)) {
      pending_clicks_.emplace_back(path);
    } else if (kind == MouseEventKind::Up && pointer_.pressed_event &&
               std::ranges::find(pending_clicks_, path) != pending_clicks_.end()) {
      if (const ClickListener* click = click_of(path)) {
        click->handler(ClickEvent{*pointer_.pressed_event, event}, *this, app);
      }
    }
  }
  if (kind == MouseEventKind::Up && event.button == MouseButton::Left) pending_clicks_.clear();
  propagate_ = true;
}

bool Window::set_hovered(PathSet hovered) {
  const FrameInteraction& frame = frame_->interaction();
  auto styled = [&](const std::string& path) { return frame.pointer_styled.contains(path); };
  bool look_changed = false;
  for (const auto& path : hovered) look_changed |= !pointer_.hovered.contains(path) && styled(path);
  for (const auto& path : pointer_.hovered) look_changed |= !hovered.contains(path) && styled(path);
  pointer_.hovered = std::move(hovered);
  return look_changed;
}

std::optional<std::string> Window::tooltip_under(const std::vector<Hitbox>& hitboxes,
                                                 const std::vector<std::size_t>& hits) const {
  for (std::size_t hit : hits) {
    if (frame_->interaction().tooltip_paths.contains(hitboxes[hit].path)) {
      return std::string(hitboxes[hit].path);
    }
  }
  return std::nullopt;
}

void Window::dispatch_mouse_exit(App& app) {
  ui_thread_.check();
  pointer_.position.reset();
  if (set_hovered({})) refresh();
  follow_tooltip(std::nullopt, app);
}

void Window::hover_after_frame(App& app) {
  // The pointer may rest while what lies under it moves (a scroll, rows added above,
  // a resize): hover and tooltips follow the new frame, not the last mouse move.
  if (!pointer_.position) return;
  const std::vector<Hitbox>& hitboxes = frame_->interaction().hitboxes;
  std::vector<std::size_t> hits = hit_test(hitboxes, *pointer_.position);
  if (set_hovered(hit_paths(hitboxes, hits))) refresh();
  if (!pointer_.drag) follow_tooltip(tooltip_under(hitboxes, hits), app);
}

void Window::follow_tooltip(const std::optional<std::string>& under_pointer, App& app) {
  if (under_pointer && (pointer_.tooltip == under_pointer || tooltip_pending_ == under_pointer)) {
    return;  // still over the element whose tooltip shows or is due
  }
  if (pointer_.tooltip) {
    pointer_.tooltip.reset();
    refresh();
  }
  tooltip_pending_ = under_pointer;
  if (!under_pointer) {
    tooltip_timer_.reset();
    return;
  }
  tooltip_timer_ = std::make_unique<Task<void>>(
      spawn(app, [](AsyncWindowContext cx) -> boost::asio::awaitable<void> {
        co_await cx.timer(TOOLTIP_DELAY);
        (void)cx.update([](Window& window, App&) {
          if (!window.tooltip_pending_) return;
          window.pointer_.tooltip = std::exchange(window.tooltip_pending_, std::nullopt);
          window.pointer_.tooltip_position = window.pointer_.position.value_or(Point{});
          window.refresh();
        });
      }));
}

bool Window::dispatch_file_drop(std::vector<std::string> paths, Point position, App& app) {
  ui_thread_.check();
  end_file_drag();
  const FrameInteraction& frame = frame_->interaction();
  ExternalPaths dropped{std::move(paths)};
  return drop_on(frame.drop_targets, hit_test(frame.hitboxes, position), typeid(ExternalPaths),
                 &dropped, *this, app);
}

std::optional<std::string> Window::pointer_target(Point position) const {
  const FrameInteraction& frame = frame_->interaction();
  for (std::size_t hit : hit_test(frame.hitboxes, position)) {
    const Hitbox& box = frame.hitboxes[hit];
    auto handles = [&] {
      if (box.focus) return true;
      for (const MouseListener& listener : frame.mouse_listeners) {
        if (listener.hitbox == hit) return true;
      }
      for (const DragSource& source : frame.drag_sources) {
        if (source.hitbox == hit) return true;
      }
      if (box.path.empty()) return false;
      for (const ClickListener& click : frame.click_listeners) {
        if (click.path == box.path) return true;
      }
      return false;
    };
    if (handles()) return std::string(box.path);
  }
  return std::nullopt;
}

bool Window::dispatch_scroll(const ScrollEvent& event, App& app) {
  ui_thread_.check();
  pointer_.position = event.position;
  const std::vector<Hitbox>& hitboxes = frame_->interaction().hitboxes;
  std::vector<std::size_t> hits = hit_test(hitboxes, event.position);
  // Kept before any listener runs: a listener may draw the window again.
  struct HitScroll {
    std::shared_ptr<ScrollState> state;
    float line_height;
  };
  std::vector<HitScroll> scrolls;
  for (std::size_t hit : hits) {
    if (hitboxes[hit].scroll) {
      scrolls.push_back({hitboxes[hit].scroll, hitboxes[hit].scroll_line_height});
    }
  }
  std::vector<ScrollWheelListener> listeners = frame_->interaction().wheel_listeners;
  propagate_ = true;
  for (std::size_t hit : hits) {
    for (const ScrollWheelListener& listener : listeners) {
      if (listener.hitbox != hit) continue;
      listener.handler(event, *this, app);
      if (!propagate_) {
        propagate_ = true;
        return true;
      }
    }
  }
  for (const HitScroll& scroll : scrolls) {
    Point by = event.delta.to_pixels(scroll.line_height);
    Point to{scroll.state->offset.x + by.x, scroll.state->offset.y + by.y};
    if (scroll.state->set_offset(to)) {
      refresh();
      return true;
    }
  }
  return false;
}

}  // namespace toolkit
