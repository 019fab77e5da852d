#include "app/kit/composer_frame.h"

#include "app/kit/focus_ring.h"
#include "app/kit/palette.h"
#include "app/kit/transition.h"
#include "toolkit/app/app.h"
#include "toolkit/element/animated.h"
#include "toolkit/element/div.h"
#include "toolkit/window/window.h"
#include "widgets/text/text_input.h"

namespace kestrov_ide::kit {

namespace {

using toolkit::px;

constexpr std::size_t STATUS_BAR = 1;
constexpr std::size_t RAISED = 2;
constexpr std::size_t ACCENT = 3;
constexpr std::size_t MUTED = 9;
constexpr std::size_t BRAND = 17;

constexpr float GAP = 6;

// The library's input for a state, made when the frame is laid out (it needs the window).
class InputElement : public toolkit::WrapperElement {
 public:
  explicit InputElement(toolkit::Entity<widgets::InputState> state) : state_(std::move(state)) {}

 private:
  toolkit::AnyElement build(toolkit::FrameContext& cx) override {
    return widgets::text_input(state_, cx.window(), cx.app());
  }

  toolkit::Entity<widgets::InputState> state_;
};

toolkit::Hsla frame_background(const toolkit::App& app, bool compact) {
  const bool dark = theme_is_dark(app);
  if (compact) return palette_color(app, dark ? STATUS_BAR : RAISED);
  return dark ? palette_color(app, ACCENT, 0.68f) : palette_color(app, RAISED);
}

}  // namespace

ComposerFrame& ComposerFrame::create(toolkit::ElementId id) {
  return toolkit::frame_arena().make<ComposerFrame>(std::move(id));
}

toolkit::AnyElement ComposerFrame::build(toolkit::FrameContext& cx) {
  toolkit::App& app = cx.app();
  const bool focused =
      focus_source_ && focus_source_->read(app).focus_handle().is_focused(cx.window());
  const bool dark = theme_is_dark(app);

  toolkit::Div& frame = toolkit::div().id(id_).flex().flex_col().gap(px(GAP)).border(1).bg(
      frame_background(app, compact_));
  if (compact_) {
    frame.padding_x(px(10)).padding_y(px(8)).rounded(px(9));
  } else {
    frame.padding_x(px(12)).padding_top(px(10)).padding_bottom(px(9)).rounded(px(15));
  }
  if (!focused) {
    frame.hover([border = palette_color(app, MUTED, 0.42f)](toolkit::StyleRefinement& s) {
      s.border_color(border);
    });
  }
  for (toolkit::AnyElement child : children_) frame.child(child);
  frame.refine(caller_style_);

  const FocusRing ring{
      // A hairline of the text's own shade: black on light, white on dark.
      .idle_border = toolkit::Hsla{0, 0, dark ? 1.0f : 0.0f, 0.13f},
      .focused_border = palette_color(app, BRAND, 0.85f),
      .ring = palette_color(app, BRAND, 0.16f),
      .resting_shadow = toolkit::BoxShadow{toolkit::Hsla{0, 0, 0, 0.06f}, {0, 1}, 2, 0, false}};
  const std::uint64_t source = focus_source_ ? focus_source_->id() : 0;
  return toolkit::with_spring(
      frame, toolkit::ElementId("composer-ring", source), focused ? 1.0f : 0.0f,
      motion_spring(RING_SPRING),
      [ring](toolkit::Div& f, float p) -> toolkit::Div& { return draw_focus_ring(f, ring, p); });
}

ComposerFrame& textarea_field(const toolkit::Entity<widgets::InputState>& state) {
  return ComposerFrame::create(toolkit::ElementId("textarea-field", state.id()))
      .focus_source(state)
      .compact()
      .child(toolkit::frame_arena().make<InputElement>(state));
}

}  // namespace kestrov_ide::kit
