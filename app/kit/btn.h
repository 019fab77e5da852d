#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/kit/btn_look.h"
#include "toolkit/element/div.h"
#include "toolkit/element/element_id.h"
#include "toolkit/element/leaf_elements.h"
#include "toolkit/element/wrapper_element.h"
#include "widgets/icons/icon_name.h"

// The app's button: six variants in three sizes, colours that glide on hover, a spinner
// while busy, a dimmed or grey look when disabled and a brand tint when selected (an open
// menu marks its trigger so). A page builds one per frame and places it like any element:
//
//   row.child(Btn::create("bench-open-default", i)
//                 .icon(widgets::IconName::ExternalLink)
//                 .label(tr("Mở bằng ứng dụng mặc định", "Open in the default app"))
//                 .on_click(open_default(i)))
//
// Style calls on the button (a width, a background) are the caller's: they are applied
// after the button's own look, in every state, so they win.
namespace kestrov_ide::kit {

// What the page set on a button.
struct BtnFields {
  toolkit::Svg* icon = nullptr;
  toolkit::ElementId id = "";
  std::optional<std::string> label;
  std::optional<std::string> tooltip;
  toolkit::ClickHandler on_click;
  bool loading = false;   // spinner in place of the icon; no hover, no clicks
  bool disabled = false;  // no hover, no clicks; grey or dimmed
  bool selected = false;  // brand tint on Secondary and Ghost
  bool caret = false;     // a dropdown chevron after the label
  BtnSize size = BtnSize::Large;
  BtnVariant variant = BtnVariant::Secondary;
};

class Btn : public toolkit::WrapperElement, public toolkit::Styled<Btn> {
 public:
  // A new button in the frame being built: no icon, label, tooltip or handler, every
  // flag off, Large and Secondary. Names made at run time ("canvas-ver-{}-{}") and the
  // indexed form of a list's rows give the same ids as literals with those characters.
  static Btn& create(std::string_view name);
  static Btn& create(std::string_view name, std::uint64_t index);
  explicit Btn(toolkit::ElementId id);

  // Replaces the icon (drawn at the size's icon size, in the button's text colour).
  Btn& icon(widgets::IconName icon);
  // The same with an icon element of the caller's (an app asset, a logo).
  Btn& icon(toolkit::Svg& icon) {
    fields_.icon = &icon;
    return *this;
  }
  Btn& label(std::string_view label) {
    fields_.label = std::string(label);
    return *this;
  }
  // Shown when the pointer rests on the button, also while disabled or loading.
  Btn& tooltip(std::string_view tooltip) {
    fields_.tooltip = std::string(tooltip);
    return *this;
  }
  // Runs on a click while the button is neither disabled nor loading.
  Btn& on_click(toolkit::ClickHandler handler) {
    fields_.on_click = std::move(handler);
    return *this;
  }
  Btn& loading(bool on) {
    fields_.loading = on;
    return *this;
  }
  Btn& disabled(bool on) {
    fields_.disabled = on;
    return *this;
  }
  Btn& selected(bool on) {
    fields_.selected = on;
    return *this;
  }
  Btn& caret(bool on) {
    fields_.caret = on;
    return *this;
  }
  using Styled<Btn>::size;
  Btn& size(BtnSize size) {
    fields_.size = size;
    return *this;
  }
  Btn& variant(BtnVariant variant) {
    fields_.variant = variant;
    return *this;
  }

  // The box the button is drawn as, carrying its id: add listeners here. Style it
  // through the button's own style calls, which are kept to be applied last.
  toolkit::Div& base() { return base_; }
  const BtnFields& fields() const { return fields_; }

  // Where the button's own style calls go.
  template <class F>
  Btn& edit_style(F&& f) {
    caller_style_.edit_style(std::forward<F>(f));
    return *this;
  }

 private:
  toolkit::AnyElement build(toolkit::FrameContext& cx) override;

  BtnFields fields_;
  toolkit::Div& base_;
  toolkit::StyleRefinement caller_style_;
};

}  // namespace kestrov_ide::kit
