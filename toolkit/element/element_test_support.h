#pragma once

#include <functional>
#include <optional>

#include "toolkit/app/test_app.h"
#include "toolkit/elements.h"

namespace toolkit {

// A window whose root view renders whatever the test gives it.
struct TestPage {
  std::function<AnyElement(Window&)> build;
  AnyElement render(Window& window, Context<TestPage>&) { return build(window); }
};

class ElementTest : public ::testing::Test {
 protected:
  // Opens a window of `size` drawing `build`; later calls replace what it draws.
  Window& show(std::function<AnyElement(Window&)> build, Size size = {800, 600}) {
    if (!page_) {
      page_ = app_.open_window<TestPage>(
          [build](Window&, App& cx) { return cx.new_entity(TestPage{build}); },
          WindowOptions().bounds({{0, 0}, size}));
    } else {
      (void)page_->update(app_, [&](TestPage& page, Window&, Context<TestPage>& cx) {
        page.build = build;
        cx.notify();
      });
      app_.run_until_parked();
      app_.draw_windows();
    }
    return window();
  }
  Window& window() {
    return **page_->update(app_, [](TestPage&, Window& w, Context<TestPage>&) { return &w; });
  }
  // Notifies the page and draws the frame that follows.
  void redraw() {
    (void)page_->update(app_, [](TestPage&, Window&, Context<TestPage>& cx) { cx.notify(); });
    app_.run_until_parked();
    app_.draw_windows();
  }
  const ElementRecord& element(const ElementId& id) {
    const ElementRecord* record = window().find_element(id);
    if (!record) throw std::runtime_error("no element " + id.name);
    return *record;
  }
  Bounds bounds(const ElementId& id) { return element(id).bounds; }
  float line_height(const ResolvedTextStyle& style) {
    return app_->text_system().line_height(style.text);
  }

  TestApp app_;
  std::optional<WindowHandle<TestPage>> page_;
};

}  // namespace toolkit
