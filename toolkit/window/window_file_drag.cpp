#include <memory>
#include <typeindex>

#include "toolkit/app/app.h"
#include "toolkit/element/frame.h"

namespace toolkit {

namespace {
bool is_file_drag(const std::optional<DragPayload>& drag) {
  return drag && drag->type == typeid(ExternalPaths);
}
}  // namespace

void Window::dispatch_file_drag(std::vector<std::string> paths, Point position) {
  ui_thread_.check();
  // The dragging program holds the pointer: no motion events come while files hover,
  // so the hovered elements follow the drag's positions instead.
  const std::vector<Hitbox>& hitboxes = frame_->interaction().hitboxes;
  PathSet hovered = hit_paths(hitboxes, hit_test(hitboxes, position));
  bool changed = !is_file_drag(pointer_.drag) || hovered != pointer_.hovered;
  pointer_.drag =
      DragPayload{std::make_shared<const ExternalPaths>(ExternalPaths{std::move(paths)}),
                  typeid(ExternalPaths),
                  {}};
  pointer_.position = position;
  pointer_.hovered = std::move(hovered);
  if (changed) refresh();
}

void Window::end_file_drag(bool left_window) {
  if (!is_file_drag(pointer_.drag)) return;
  pointer_.drag.reset();
  if (left_window) {
    pointer_.hovered.clear();
    pointer_.position.reset();
  }
  refresh();
}

}  // namespace toolkit
