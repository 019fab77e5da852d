#pragma once

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/animation/transitions.h"
#include "toolkit/async/clock.h"
#include "toolkit/element/accessibility.h"
#include "toolkit/element/element_id.h"
#include "toolkit/element/element_state.h"
#include "toolkit/element/frame_arena.h"
#include "toolkit/element/interactivity.h"
#include "toolkit/element/style.h"
#include "toolkit/forward.h"
#include "toolkit/layout/layout_tree.h"
#include "toolkit/scene/display_list.h"

namespace toolkit {

// A node of the tree a view renders for one frame. The frame asks every element, root
// first, for its layout box, then (with the boxes placed) to prepaint, then to paint.
class Element {
 public:
  Element() = default;
  // Elements live in the frame's arena and are passed by reference; a copy (say, from a
  // lambda returning a Div by value) is a mistake.
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;
  virtual ~Element() = default;
  virtual LayoutNodeId request_layout(FrameContext& cx) = 0;
  // `parent_origin`: the window position of the parent's border box.
  virtual void prepaint(FrameContext& cx, Point parent_origin) = 0;
  virtual void paint(FrameContext& cx) = 0;
};

// Any element, as a view's render returns it; empty draws nothing.
class AnyElement {
 public:
  AnyElement() = default;
  AnyElement(Element& element) : element_(&element) {}  // NOLINT: implicit
  Element* get() const { return element_; }
  explicit operator bool() const { return element_ != nullptr; }

 private:
  Element* element_ = nullptr;
};

// The layout node of an element that draws nothing this frame.
LayoutNodeId request_empty_layout(FrameContext& cx);

// What a frame knew of an element with an id, for tests and tools.
struct ElementRecord {
  ElementId id;
  std::string path;  // the ids from the root, "workspace/row#3"
  Bounds bounds;
  Style style;
  ResolvedTextStyle text_style;
  std::string text;  // the texts inside it, in order
  Accessibility accessibility;
};

// The window and the frame's shared parts while elements lay out and paint.
class FrameContext {
 public:
  FrameContext(Window& window, App& app, TextSystem& text_system, LayoutTree& layout,
               DisplayList& display_list, ElementStateStore& states,
               std::vector<ElementRecord>& records, std::deque<ResolvedTextStyle>& text_styles,
               FrameInteraction& interaction, const PointerState& pointer, float rem_size);

  Window& window() { return window_; }
  App& app() { return app_; }
  TextSystem& text_system() { return text_system_; }
  LayoutTree& layout() { return layout_; }
  DisplayList& display_list() { return display_list_; }
  ElementStateStore& states() { return states_; }
  float rem_size() const { return rem_size_; }

  // The text style in force; the pointer stays valid for the whole frame.
  const ResolvedTextStyle* text_style() const { return text_style_stack_.back(); }
  void push_text_style(const TextStyleRefinement& refinement);
  void pop_text_style();

  // The id path of an element with `id` under the open ones; the text lives as long as
  // the frame. Ids are opened while requesting layout.
  std::string_view push_id(const ElementId& id);
  void pop_id();
  // The path of the ids open now ("" at the root).
  std::string_view id_path() const { return id_path_; }

  // The instant the frame shows, and the springs kept from frame to frame; a frame
  // whose springs have not arrived asks for the next one.
  Instant frame_time() const { return frame_time_; }
  Transitions& transitions() { return *transitions_; }
  void set_motion(Instant frame_time, Transitions& transitions) {
    frame_time_ = frame_time;
    transitions_ = &transitions;
  }
  // While prepainting: elements built then (a virtual list's rows) sit under the id
  // path `path` and inherit `text_style`, as if built inside the element with that path.
  void enter_scope(std::string_view path, const ResolvedTextStyle* text_style);
  void leave_scope();

  // While prepainting: the element with an id that texts inside it report to.
  void open_record(const ElementId& id, std::string_view path, Bounds bounds, const Style& style,
                   const ResolvedTextStyle& text_style, const Accessibility& accessibility = {});
  void close_record();
  void record_text(std::string_view text);

  // The pointer as the last event left it, and what elements register for it.
  const PointerState& pointer() const { return pointer_; }
  FrameInteraction& interaction() { return interaction_; }
  // While requesting layout: the innermost element naming hover group `name`.
  void push_group(std::string_view name, std::string_view path);
  void pop_group();
  std::optional<std::string_view> group_path(std::string_view name) const;
  // While prepainting: what the clips around an element leave visible of `bounds`.
  Bounds visible_part(Bounds bounds) const;
  void push_clip(Bounds bounds);
  void pop_clip();

  // Prepaints and paints `element` after everything else, from `parent_origin`. An
  // overlay gives the area it covers (`takes_pointer`): nothing beneath it there is
  // hovered or pressed, whether or not the overlay's own elements listen.
  void defer(Element* element, Point parent_origin,
             std::optional<Bounds> takes_pointer = std::nullopt) {
    deferred_.push_back({element, parent_origin, takes_pointer});
  }
  struct Deferred {
    Element* element;
    Point parent_origin;
    std::optional<Bounds> takes_pointer;
  };
  std::vector<Deferred>& deferred() { return deferred_; }

  // Paints a text on one line starting at `origin` (the top-left of the line box).
  void paint_text(Point origin, std::string_view text, const ResolvedTextStyle& style);

 private:
  Window& window_;
  App& app_;
  TextSystem& text_system_;
  LayoutTree& layout_;
  DisplayList& display_list_;
  ElementStateStore& states_;
  std::vector<ElementRecord>& records_;
  std::deque<ResolvedTextStyle>& text_styles_;
  FrameInteraction& interaction_;
  const PointerState& pointer_;
  float rem_size_;
  Instant frame_time_;
  Transitions* transitions_ = nullptr;
  std::vector<const ResolvedTextStyle*> text_style_stack_;
  std::vector<std::pair<std::string_view, std::string_view>> groups_;
  std::vector<Bounds> clips_;
  std::vector<Deferred> deferred_;
  std::string id_path_;
  std::vector<std::size_t> id_path_lengths_;
  std::vector<std::string> scopes_;
  std::vector<std::size_t> open_records_;
};

// A part of a text drawn differently from the rest: byte range [start, end). A run
// that changes the font is shaped and measured in it.
struct TextRun {
  std::size_t start = 0;
  std::size_t end = 0;
  std::optional<Hsla> color;
  std::optional<Hsla> background;
  std::optional<bool> underline;
  std::optional<bool> strikethrough;
  std::optional<std::string> font_family;
  std::optional<std::uint16_t> font_weight;
  std::optional<bool> italic;

  bool changes_font() const { return font_family || font_weight || italic; }
  // `base` with the run's font changes.
  Font font_over(const Font& base) const;
};

// Paints one laid-out line of text: highlights, glyph runs, and the lines under or
// through it. `top_left` is the corner of the line box; `line_start` the line's first
// byte in the text the runs refer to.
void paint_text_line(DisplayList& list, const ShapedLine& line, Point top_left, float line_height,
                     std::size_t line_start, const ResolvedTextStyle& style,
                     std::span<const TextRun> runs = {});

}  // namespace toolkit
