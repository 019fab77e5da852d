#pragma once

#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "toolkit/animation/transitions.h"
#include "toolkit/element/element.h"
#include "toolkit/element/element_state.h"
#include "toolkit/element/frame_arena.h"
#include "toolkit/layout/layout_tree.h"
#include "toolkit/scene/display_list.h"

namespace toolkit {

// A window's frames: the arena the elements are built in, their layout, the display
// list they paint, the state kept under element ids, and what is known of elements
// with ids (for queries).
class Frame {
 public:
  // Builds the element tree with `render()`, lays it out in a window of `size`,
  // prepaints and paints it.
  void draw(Window& window, App& app, const std::function<AnyElement()>& render, Size size,
            float rem_size, const PointerState& pointer);

  const DisplayList& display_list() const { return display_list_; }
  std::span<const ElementRecord> records() const { return records_; }
  // The first element (in paint order) with this id in the last frame.
  const ElementRecord* find(const ElementId& id) const;
  ElementStateStore& states() { return states_; }
  const FrameInteraction& interaction() const { return interaction_; }

 private:
  FrameArena arena_;
  LayoutTree layout_;
  DisplayList display_list_;
  ElementStateStore states_;
  Transitions transitions_;
  std::vector<ElementRecord> records_;
  std::deque<ResolvedTextStyle> text_styles_;
  FrameInteraction interaction_;
};

}  // namespace toolkit
