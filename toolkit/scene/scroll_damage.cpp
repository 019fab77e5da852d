#include "toolkit/scene/scroll_damage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

#include "kernel/overloaded.h"
#include "toolkit/scene/damage.h"
#include "toolkit/scene/item_bounds.h"
#include "toolkit/scene/item_hash.h"
#include "toolkit/scene/rect_ops.h"
#include "toolkit/scene/region_merge.h"

namespace toolkit {
namespace {

// As in damage_between: antialiased edges reach a pixel further.
constexpr float EDGE_MARGIN = 1;
// A clip at least this tall cuts no rows: a box clipped across only. It stays put
// when its content scrolls.
constexpr float UNBOUNDED = 1e6f;
// Of repeated items (rules between rows), a few are enough to guess an offset from.
constexpr std::size_t ANCHORS_PER_KEY = 8;
// Offsets are guessed to a 64th of a pixel.
constexpr float OFFSET_STEPS = 64;
// Clips tried as the scrolled one, those holding the most items first.
constexpr std::size_t CANDIDATES = 3;

// A clip as a list opens it: its push and its pop (or the end), and the clips open
// there, itself the last.
struct ClipSpan {
  std::size_t push = 0, pop = 0;
  std::vector<PushClipItem> stack;
  std::uint64_t key = 0;
};

std::vector<ClipSpan> clip_spans(const DisplayList& list) {
  const std::vector<DisplayItem>& items = list.items();
  std::vector<ClipSpan> spans;
  std::vector<std::size_t> open;
  auto close = [&](std::size_t pop) {
    ClipSpan span{open.back(), pop, {}, 0};
    ItemHasher hash;
    for (std::size_t at : open) {
      span.stack.push_back(std::get<PushClipItem>(items[at]));
      hash.add(items[at]);
    }
    span.key = hash.value;
    spans.push_back(std::move(span));
    open.pop_back();
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (std::holds_alternative<PushClipItem>(items[i])) {
      open.push_back(i);
    } else if (std::holds_alternative<PopClipItem>(items[i]) && !open.empty()) {
      close(i);
    }
  }
  while (!open.empty()) close(items.size());
  return spans;
}

bool contains(const Bounds& outer, const Bounds& inner) {
  return outer.origin.x <= inner.origin.x && outer.origin.y <= inner.origin.y &&
         rect_ops::right(outer) >= rect_ops::right(inner) &&
         rect_ops::bottom(outer) >= rect_ops::bottom(inner);
}

// Whether `clip` lets all of `rect` show: it holds it, and no rounded corner reaches in.
bool shows_whole(const PushClipItem& clip, const Bounds& rect) {
  if (!contains(clip.bounds, rect)) return false;
  const Bounds& b = clip.bounds;
  const Corners<float>& r = clip.corner_radii;
  auto reaches = [&](float radius, float x, float y) {
    return radius > 0 &&
           !rect_ops::is_empty(rect_ops::intersection({{x, y}, {radius, radius}}, rect));
  };
  return !reaches(r.top_left, b.origin.x, b.origin.y) &&
         !reaches(r.top_right, rect_ops::right(b) - r.top_right, b.origin.y) &&
         !reaches(r.bottom_right, rect_ops::right(b) - r.bottom_right,
                  rect_ops::bottom(b) - r.bottom_right) &&
         !reaches(r.bottom_left, b.origin.x, rect_ops::bottom(b) - r.bottom_left);
}

// Where all the clips of `stack` let content show, when each shows all of it: else
// empty (a rounded corner would cut the scrolled pixels differently in either place).
Bounds viewport_of(const std::vector<PushClipItem>& stack) {
  Bounds viewport{{-1e9f, -1e9f}, {2e9f, 2e9f}};
  for (const PushClipItem& clip : stack) viewport = rect_ops::intersection(viewport, clip.bounds);
  for (const PushClipItem& clip : stack) {
    if (!shows_whole(clip, viewport)) return {};
  }
  return viewport;
}

Bounds moved(Bounds b, float dy) {
  b.origin.y += dy;
  return b;
}

DisplayItem translated(const DisplayItem& item, float dy) {
  DisplayItem out = item;
  std::visit(kestrov_kernel::overloaded{
                 [dy](QuadItem& it) { it.bounds.origin.y += dy; },
                 [dy](ShadowItem& it) { it.bounds.origin.y += dy; },
                 [dy](GlyphRunItem& it) {
                   for (Glyph& glyph : it.glyphs) glyph.origin.y += dy;
                 },
                 [dy](UnderlineItem& it) { it.origin.y += dy; },
                 [dy](ImageItem& it) { it.bounds.origin.y += dy; },
                 [dy](SvgItem& it) { it.bounds.origin.y += dy; },
                 [dy](PathItem& it) {
                   for (PathVerb& verb : it.verbs) {
                     verb.to.y += dy;
                     // Other verbs leave it unset, as the list that scrolled does.
                     if (verb.kind == PathVerb::Kind::QuadTo) verb.control.y += dy;
                   }
                 },
                 [dy](PushClipItem& it) {
                   if (it.bounds.size.height < UNBOUNDED) it.bounds.origin.y += dy;
                 },
                 [](PopClipItem&) {},
                 [](PushOpacityItem&) {},
                 [](PopOpacityItem&) {},
             },
             out);
  return out;
}

// A height an item has wherever it is drawn, to tell by how much it moved.
std::optional<float> anchor_of(const DisplayItem& item) {
  using Anchor = std::optional<float>;
  return std::visit(kestrov_kernel::overloaded{
                        [](const QuadItem& it) -> Anchor { return it.bounds.origin.y; },
                        [](const ShadowItem& it) -> Anchor { return it.bounds.origin.y; },
                        [](const GlyphRunItem& it) -> Anchor {
                          if (it.glyphs.empty()) return std::nullopt;
                          return it.glyphs.front().origin.y;
                        },
                        [](const UnderlineItem& it) -> Anchor { return it.origin.y; },
                        [](const ImageItem& it) -> Anchor { return it.bounds.origin.y; },
                        [](const SvgItem& it) -> Anchor { return it.bounds.origin.y; },
                        [](const PathItem& it) -> Anchor {
                          if (it.verbs.empty()) return std::nullopt;
                          return it.verbs.front().to.y;
                        },
                        [](const PushClipItem&) -> Anchor { return std::nullopt; },
                        [](const PopClipItem&) -> Anchor { return std::nullopt; },
                        [](const PushOpacityItem&) -> Anchor { return std::nullopt; },
                        [](const PopOpacityItem&) -> Anchor { return std::nullopt; },
                    },
                    item);
}

// The same for an item wherever it is drawn on its column.
std::uint64_t key_of(const DisplayItem& item, float anchor) {
  ItemHasher hash;
  hash.add(translated(item, -anchor));
  return hash.value;
}

// The offset by which `after` shows the most of what `before` shows in a clip. Each
// item of `after` guesses the offsets of the items of `before` that look like it, all
// its guesses weighing one: a unique item (a line of text) outweighs rows that look alike
// (rules, badges), which fit many offsets.
std::optional<float> offset_between(const DisplayList& before, const ClipSpan& old_span,
                                    const DisplayList& after, const ClipSpan& new_span) {
  std::unordered_map<std::uint64_t, std::vector<float>> anchors;
  for (std::size_t i = old_span.push + 1; i < old_span.pop; ++i) {
    const DisplayItem& item = before.items()[i];
    if (auto y = anchor_of(item)) {
      std::vector<float>& at = anchors[key_of(item, *y)];
      if (at.size() < ANCHORS_PER_KEY) at.push_back(*y);
    }
  }
  std::map<float, float> guesses;
  for (std::size_t i = new_span.push + 1; i < new_span.pop; ++i) {
    const DisplayItem& item = after.items()[i];
    auto y = anchor_of(item);
    if (!y) continue;
    auto found = anchors.find(key_of(item, *y));
    if (found == anchors.end()) continue;
    for (float old_y : found->second) {
      // Offsets are rounded to a 64th of a pixel: rows placed from a scroll offset
      // round apart in the last bits of their floats.
      float dy = std::round((*y - old_y) * OFFSET_STEPS) / OFFSET_STEPS;
      guesses[dy] += 1.0f / static_cast<float>(found->second.size());
    }
  }
  auto best = std::max_element(guesses.begin(), guesses.end(), [](const auto& a, const auto& b) {
    return a.second < b.second || (a.second == b.second && std::abs(a.first) > std::abs(b.first));
  });
  // Nothing alike, or most of it stayed in place.
  if (best == guesses.end() || best->first == 0) return std::nullopt;
  return best->first;
}

// A box of one plain colour with square corners and no border over all of `viewport`,
// under clips that let it all show: it looks the same at every pixel there.
bool paints_evenly(const DisplayItem& item, const std::vector<PushClipItem>& clips,
                   const Bounds& viewport) {
  const auto* quad = std::get_if<QuadItem>(&item);
  if (!quad || quad->background.gradient || quad->corner_radii != Corners<float>{}) return false;
  const Edges<float>& border = quad->border_widths;
  bool bordered = border.top > 0 || border.right > 0 || border.bottom > 0 || border.left > 0;
  if (bordered && !quad->border_color.is_transparent()) return false;
  if (!contains(quad->bounds, viewport)) return false;
  return std::all_of(clips.begin(), clips.end(),
                     [&](const PushClipItem& clip) { return shows_whole(clip, viewport); });
}

// Where, in `viewport`, the pixels copied by `dy` are wrong because of what `before`
// paints outside the scrolled span: each item there that reaches into the viewport and
// does not look the same everywhere in it, in its old place and where the copy takes it.
void add_uneven_areas(const DisplayList& before, const ClipSpan& span, const Bounds& viewport,
                      float dy, std::vector<Bounds>& areas) {
  const std::vector<DisplayItem>& items = before.items();
  std::vector<PushClipItem> clips;
  std::vector<Bounds> shown{{{-1e9f, -1e9f}, {2e9f, 2e9f}}};
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The span's own clips open and close inside it.
    if (i > span.push && i < span.pop) continue;
    const DisplayItem& item = items[i];
    if (const auto* push = std::get_if<PushClipItem>(&item)) {
      clips.push_back(*push);
      shown.push_back(
          rect_ops::intersection(shown.back(), rect_ops::inflated(push->bounds, EDGE_MARGIN)));
    } else if (std::holds_alternative<PopClipItem>(item) && !clips.empty()) {
      clips.pop_back();
      shown.pop_back();
    } else if (auto box = painted_bounds(item)) {
      Bounds area = rect_ops::intersection(rect_ops::inflated(*box, EDGE_MARGIN), shown.back());
      Bounds here = rect_ops::intersection(area, viewport);
      Bounds there = rect_ops::intersection(moved(area, dy), viewport);
      if (rect_ops::is_empty(here) && rect_ops::is_empty(there)) continue;
      if (paints_evenly(item, clips, viewport)) continue;
      areas.push_back(here);
      areas.push_back(there);
    }
  }
}

// Where, in `viewport`, the items of `span` under a rounded clip of their own paint, moved
// by `dy`. The renderer cuts a rounded clip by its corners' distance, which comes out a
// shade apart at another place, and it rounds what the viewport cuts of such a clip
// differently: those pixels are drawn anew, not copied.
void add_rounded_clip_areas(const DisplayList& list, const ClipSpan& span, const Bounds& viewport,
                            float dy, std::vector<Bounds>& areas) {
  const std::vector<DisplayItem>& items = list.items();
  std::vector<Bounds> shown{viewport};
  int rounded = 0;
  std::vector<bool> opened_rounded;
  for (std::size_t i = span.push + 1; i < span.pop; ++i) {
    const DisplayItem& item = items[i];
    if (const auto* push = std::get_if<PushClipItem>(&item)) {
      bool is_rounded = push->corner_radii != Corners<float>{};
      opened_rounded.push_back(is_rounded);
      rounded += is_rounded;
      shown.push_back(
          rect_ops::intersection(shown.back(), rect_ops::inflated(push->bounds, EDGE_MARGIN)));
    } else if (std::holds_alternative<PopClipItem>(item) && !opened_rounded.empty()) {
      rounded -= opened_rounded.back();
      opened_rounded.pop_back();
      shown.pop_back();
    } else if (rounded > 0) {
      if (auto box = painted_bounds(item)) {
        Bounds area = rect_ops::intersection(rect_ops::inflated(*box, EDGE_MARGIN), shown.back());
        areas.push_back(rect_ops::intersection(moved(area, dy), viewport));
      }
    }
  }
}

// `list` with the items inside `span` moved by `dy`: what the window shows in the
// viewport once the last frame's pixels there are copied by `dy`.
DisplayList with_span_moved(const DisplayList& list, const ClipSpan& span, float dy) {
  DisplayList moved_list;
  const std::vector<DisplayItem>& items = list.items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    moved_list.push(i > span.push && i < span.pop ? translated(items[i], dy) : items[i]);
  }
  return moved_list;
}

struct Candidate {
  const ClipSpan* before = nullptr;
  const ClipSpan* after = nullptr;
};

// Clips open in both lists at the same place, under the same clips, whose items differ.
std::vector<Candidate> changed_clips(const DisplayList& before,
                                     const std::vector<ClipSpan>& old_spans,
                                     const DisplayList& after,
                                     const std::vector<ClipSpan>& new_spans) {
  std::unordered_map<std::uint64_t, std::vector<const ClipSpan*>> by_key;
  for (const ClipSpan& span : old_spans) by_key[span.key].push_back(&span);
  std::unordered_map<std::uint64_t, std::size_t> seen;
  std::vector<Candidate> candidates;
  for (const ClipSpan& span : new_spans) {
    std::size_t nth = seen[span.key]++;
    auto found = by_key.find(span.key);
    if (found == by_key.end() || nth >= found->second.size()) continue;
    const ClipSpan& old = *found->second[nth];
    if (old.stack != span.stack) continue;
    const auto& a = before.items();
    const auto& b = after.items();
    if (std::equal(a.begin() + static_cast<std::ptrdiff_t>(old.push),
                   a.begin() + static_cast<std::ptrdiff_t>(old.pop),
                   b.begin() + static_cast<std::ptrdiff_t>(span.push),
                   b.begin() + static_cast<std::ptrdiff_t>(span.pop))) {
      continue;
    }
    candidates.push_back({&old, &span});
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& x, const Candidate& y) {
                     return x.after->pop - x.after->push > y.after->pop - y.after->push;
                   });
  if (candidates.size() > CANDIDATES) candidates.resize(CANDIDATES);
  return candidates;
}

}  // namespace

ScrollDamage scroll_damage_between(const DisplayList& before, const DisplayList& after,
                                   std::size_t max_regions) {
  std::vector<ClipSpan> old_spans = clip_spans(before), new_spans = clip_spans(after);
  for (const Candidate& candidate : changed_clips(before, old_spans, after, new_spans)) {
    Bounds viewport = viewport_of(candidate.after->stack);
    if (rect_ops::is_empty(viewport)) continue;
    auto dy = offset_between(before, *candidate.before, after, *candidate.after);
    // Moved past the viewport: nothing it showed shows again.
    if (!dy || std::abs(*dy) >= viewport.size.height) continue;
    std::vector<Bounds> areas =
        damage_between(with_span_moved(before, *candidate.before, *dy), after, max_regions);
    add_uneven_areas(before, *candidate.before, viewport, *dy, areas);
    add_rounded_clip_areas(before, *candidate.before, viewport, *dy, areas);
    add_rounded_clip_areas(after, *candidate.after, viewport, 0, areas);
    return {ScrollCopy{viewport, *dy, damage_between(before, after, max_regions)},
            merge_regions(areas, max_regions)};
  }
  return {std::nullopt, damage_between(before, after, max_regions)};
}

}  // namespace toolkit
