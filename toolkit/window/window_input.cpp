#include "toolkit/app/app.h"

namespace toolkit {

void Window::handle_input(const FocusHandle& handle, std::shared_ptr<TextInputHandler> handler) {
  dispatch_tree_.set_input_handler(handle.id(), std::move(handler));
}

std::shared_ptr<TextInputHandler> Window::input_handler() const {
  if (!focused_) return nullptr;
  return dispatch_tree_.input_handler(*focused_);
}

bool Window::dispatch_text_input(std::string_view text, App& app) {
  ui_thread_.check();
  auto handler = input_handler();
  if (!handler || text.empty()) return false;
  handler->insert_text(text, *this, app);
  report_text_input_area(app);
  return true;
}

bool Window::dispatch_composition(std::string_view marked, std::size_t cursor, App& app) {
  ui_thread_.check();
  auto handler = input_handler();
  if (!handler) return false;
  handler->set_marked_text(marked, std::min(cursor, marked.size()), *this, app);
  report_text_input_area(app);
  return true;
}

void Window::report_text_input_area(App& app) {
  std::optional<Bounds> area;
  if (auto handler = input_handler()) {
    // The candidate window goes under the composition, or else under the caret (the
    // end of a selection).
    std::optional<TextRange> range = handler->marked_range(*this, app);
    if (!range) {
      if (auto selected = handler->selected_range(*this, app)) {
        range = TextRange{selected->end, selected->end};
      }
    }
    if (range) area = handler->bounds_for_range(*range, *this, app);
  }
  if (area == text_input_area_) return;
  text_input_area_ = area;
  platform_->set_text_input_area(area);
}

}  // namespace toolkit
