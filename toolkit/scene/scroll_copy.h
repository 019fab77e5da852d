#pragma once

#include <vector>

#include "toolkit/geometry.h"

namespace toolkit {

// The content of a scroll container moved by `dy` logical pixels (down when positive)
// between two frames. `viewport` is where its clips let that content show. What the last
// frame showed there can be copied by `dy`; the part of the viewport the copy does not
// fill must be drawn anew.
struct ScrollCopy {
  Bounds viewport;
  float dy = 0;
  // What to draw anew instead, where the pixels cannot be copied: the frame's damage as
  // if nothing were copied.
  std::vector<Bounds> instead;
  friend bool operator==(const ScrollCopy&, const ScrollCopy&) = default;
};

}  // namespace toolkit
