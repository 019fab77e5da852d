#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/kit/motion.h"
#include "toolkit/color.h"
#include "toolkit/element/div.h"
#include "toolkit/element/element.h"
#include "toolkit/forward.h"
#include "toolkit/geometry.h"

// The small signs of life: a glowing dot, grey blocks of content still loading, a
// breathing label, a turning sparkle and a text a bright band sweeps over. Each reads
// the motion clock while it is built and raises `animation_drawn`, so the window draws
// the next frame only while one of them is on screen; when motion is still (window
// inactive, reduced motion) each draws a calm frame and asks for nothing.
namespace kestrov_ide::kit {

// A 14-px dot in `color` with a halo that glows from 10 % to 36 % and back every 1.6 s
// (20 % when still). Marks recording and control of the computer.
toolkit::Div& live_dot(toolkit::Hsla color);

// A grey block standing for content still loading, between 35 % and 90 % opaque every
// 1.5 s (62.5 % when still). `phase_offset` is a fraction of that cycle: a block with
// offset d is brightest d of a cycle before one with offset 0, so brightness travels
// along a row of blocks with growing offsets.
toolkit::Div& skeleton_block(float width, float height, float radius, float phase_offset,
                             const toolkit::App& app);
// The block's opacity for a still or moving frame at the clock's reading.
float skeleton_opacity(float phase_offset);

// The opacity of a breathing element: from 100 % down to 55 % and back every 1.8 s;
// 100 % when still.
float breathe_opacity();
// Makes `element` breathe (labels of work in progress); still, it is left untouched.
template <class E>
E& breathe(E& element) {
  if (motion_still()) return element;
  return element.opacity(breathe_opacity());
}

// The eight points of the sparkle in `bounds`, outer and inner in turn, the first
// straight up at `turn` 0: the outer radius is half the smaller side, the waist
// (0.2 + 0.18 × `pinch`) of it; `turn` is a fraction of a full clockwise turn.
std::array<toolkit::Point, 8> sparkle_points(toolkit::Bounds bounds, float pinch, float turn);
// A four-pointed star `size` px square in `color` whose waist breathes every 2.4 s while
// it turns once every 6 s; still, half pinched and pointing up. Marks a busy agent.
toolkit::AnyElement sparkle_icon(toolkit::Hsla color, float size);

// The colour runs of `text` with the band at `band_phase` (0 to 1 of its sweep): each
// character (never a byte of one) mixes `base` towards `highlight` by its closeness to
// the band, in sixths; neighbours of one colour share a run.
std::vector<toolkit::TextRun> shimmer_runs(std::string_view text, toolkit::Hsla base,
                                           toolkit::Hsla highlight, double band_phase);
// `text` with a bright band sweeping over it every 1.6 s, entering four characters
// before the first and leaving four after the last: the text is `base`, the band
// `highlight`; still, all of it is `still`.
toolkit::Div& shimmer(std::string_view text, toolkit::Hsla base, toolkit::Hsla highlight,
                      toolkit::Hsla still);
// The shimmer of a text in `color`: half as opaque outside the band.
toolkit::Div& shimmer_text(std::string_view text, toolkit::Hsla color);

}  // namespace kestrov_ide::kit
