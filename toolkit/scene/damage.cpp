#include "toolkit/scene/damage.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "toolkit/scene/item_bounds.h"
#include "toolkit/scene/item_hash.h"
#include "toolkit/scene/rect_ops.h"
#include "toolkit/scene/region_merge.h"

namespace toolkit {
namespace {

// Edits beyond which two lists are not matched item by item: everything between their
// common start and end is damaged (a scroll or a new page changes most of it anyway).
constexpr int MAX_EDITS = 256;
// Antialiased edges and glyphs placed on whole device pixels reach a little further.
constexpr float EDGE_MARGIN = 1;
constexpr Bounds UNCLIPPED{{-1e9f, -1e9f}, {2e9f, 2e9f}};

// One thing a frame paints: an item, or a translucent layer with all it holds, under
// the clips open where it starts.
struct Painted {
  std::uint64_t hash = 0;
  Bounds area;                         // as far as the clips let it show, with the edge margin
  std::uint32_t first = 0, count = 0;  // its items in the list
  std::uint32_t clips = 0;             // its open clips in the scene's table
};

struct Scene {
  const DisplayList& list;
  std::vector<Painted> painted;
  std::vector<std::vector<PushClipItem>> clip_stacks;
};

// The open clips as the renderer keeps them: a pop with none open is passed over.
class ClipState {
 public:
  void apply(const DisplayItem& item) {
    if (const auto* push = std::get_if<PushClipItem>(&item)) {
      stack_.push_back(*push);
      rects_.push_back(rect_ops::intersection(rects_.empty() ? UNCLIPPED : rects_.back(),
                                              rect_ops::inflated(push->bounds, EDGE_MARGIN)));
      recorded_ = false;
    } else if (std::holds_alternative<PopClipItem>(item) && !stack_.empty()) {
      stack_.pop_back();
      rects_.pop_back();
      recorded_ = false;
    }
  }
  Bounds shown() const { return rects_.empty() ? UNCLIPPED : rects_.back(); }
  // The index of the open clips in `scene`'s table, recorded there once per change.
  std::uint32_t record(Scene& scene, ItemHasher& hash) {
    if (!recorded_) {
      scene.clip_stacks.push_back(stack_);
      ItemHasher h;
      for (const PushClipItem& clip : stack_) h.add(DisplayItem(clip));
      stack_hash_ = h.value;
      recorded_ = true;
    }
    hash.add(stack_hash_);
    return static_cast<std::uint32_t>(scene.clip_stacks.size() - 1);
  }

 private:
  std::vector<PushClipItem> stack_;
  std::vector<Bounds> rects_;
  bool recorded_ = false;
  std::uint64_t stack_hash_ = 0;
};

float opacity_of(const DisplayItem& item) {
  return std::get<PushOpacityItem>(item).opacity;
}

// The index past the PopOpacity that closes the layer opened at `open` (or the end).
std::size_t layer_end(const std::vector<DisplayItem>& items, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < items.size(); ++i) {
    if (std::holds_alternative<PushOpacityItem>(items[i])) ++depth;
    if (std::holds_alternative<PopOpacityItem>(items[i]) && --depth == 0) return i + 1;
  }
  return items.size();
}

Scene flatten(const DisplayList& list) {
  Scene scene{list, {}, {}};
  const std::vector<DisplayItem>& items = list.items();
  ClipState clips;
  for (std::size_t i = 0; i < items.size();) {
    const DisplayItem& item = items[i];
    if (std::holds_alternative<PushOpacityItem>(item)) {
      float opacity = opacity_of(item);
      // Fully opaque: its items are drawn as they are; nothing to group.
      if (opacity >= 1) {
        ++i;
        continue;
      }
      std::size_t end = layer_end(items, i);
      Painted layer{.first = static_cast<std::uint32_t>(i),
                    .count = static_cast<std::uint32_t>(end - i)};
      ItemHasher hash;
      layer.clips = clips.record(scene, hash);
      Bounds outer = clips.shown();
      Bounds area;
      for (std::size_t j = i; j < end; ++j) {
        hash.add(items[j]);
        if (auto box = painted_bounds(items[j])) {
          area = rect_ops::union_of(
              area, rect_ops::intersection(rect_ops::inflated(*box, EDGE_MARGIN), clips.shown()));
        }
        clips.apply(items[j]);
      }
      layer.area = rect_ops::intersection(area, outer);
      layer.hash = hash.value;
      // Invisible: it paints nothing.
      if (opacity > 0 && !rect_ops::is_empty(layer.area)) scene.painted.push_back(layer);
      i = end;
      continue;
    }
    clips.apply(item);
    if (auto box = painted_bounds(item)) {
      Bounds area = rect_ops::intersection(rect_ops::inflated(*box, EDGE_MARGIN), clips.shown());
      if (!rect_ops::is_empty(area)) {
        Painted one{.area = area, .first = static_cast<std::uint32_t>(i), .count = 1};
        ItemHasher hash;
        hash.add(item);
        one.clips = clips.record(scene, hash);
        one.hash = hash.value;
        scene.painted.push_back(one);
      }
    }
    ++i;
  }
  return scene;
}

bool same(const Scene& a, const Painted& x, const Scene& b, const Painted& y) {
  if (x.hash != y.hash || x.count != y.count) return false;
  if (a.clip_stacks[x.clips] != b.clip_stacks[y.clips]) return false;
  const auto& ai = a.list.items();
  const auto& bi = b.list.items();
  return std::equal(ai.begin() + x.first, ai.begin() + x.first + x.count, bi.begin() + y.first);
}

// Marks the items of `a` and `b` that a shortest edit script keeps (Myers' algorithm);
// false, with nothing marked, when it takes more than MAX_EDITS edits.
template <class Same>
bool match(std::size_t n, std::size_t m, Same same, std::vector<char>& a_kept,
           std::vector<char>& b_kept) {
  const int offset = MAX_EDITS + 1;
  std::vector<int> v(2 * MAX_EDITS + 3, 0);
  std::vector<std::vector<int>> trace;
  const int N = static_cast<int>(n), M = static_cast<int>(m);
  for (int d = 0; d <= MAX_EDITS; ++d) {
    trace.push_back(v);
    for (int k = -d; k <= d; k += 2) {
      int x = (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1]))
                  ? v[offset + k + 1]
                  : v[offset + k - 1] + 1;
      int y = x - k;
      while (x < N && y < M && same(x, y)) ++x, ++y;
      v[offset + k] = x;
      if (x < N || y < M) continue;
      // Back along the path, marking the diagonal steps.
      for (int back = d; back >= 0; --back) {
        const std::vector<int>& before = trace[static_cast<std::size_t>(back)];
        int kk = x - y;
        int prev_k =
            (kk == -back || (kk != back && before[offset + kk - 1] < before[offset + kk + 1]))
                ? kk + 1
                : kk - 1;
        int prev_x = back == 0 ? 0 : before[offset + prev_k];
        int prev_y = back == 0 ? 0 : prev_x - prev_k;
        while (x > prev_x && y > prev_y) {
          --x, --y;
          a_kept[static_cast<std::size_t>(x)] = b_kept[static_cast<std::size_t>(y)] = 1;
        }
        x = prev_x, y = prev_y;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<Bounds> damage_between(const DisplayList& before, const DisplayList& after,
                                   std::size_t max_regions) {
  Scene a = flatten(before), b = flatten(after);
  std::span<const Painted> as = a.painted, bs = b.painted;
  // The common start and end, matched cheaply; the edit script only for what is between.
  while (!as.empty() && !bs.empty() && same(a, as.front(), b, bs.front())) {
    as = as.subspan(1), bs = bs.subspan(1);
  }
  while (!as.empty() && !bs.empty() && same(a, as.back(), b, bs.back())) {
    as = as.first(as.size() - 1), bs = bs.first(bs.size() - 1);
  }
  std::vector<char> a_kept(as.size(), 0), b_kept(bs.size(), 0);
  if (!as.empty() && !bs.empty()) {
    match(
        as.size(), bs.size(),
        [&](int x, int y) {
          return same(a, as[static_cast<std::size_t>(x)], b, bs[static_cast<std::size_t>(y)]);
        },
        a_kept, b_kept);
  }
  std::vector<Bounds> areas;
  for (std::size_t i = 0; i < as.size(); ++i) {
    if (!a_kept[i]) areas.push_back(as[i].area);
  }
  for (std::size_t i = 0; i < bs.size(); ++i) {
    if (!b_kept[i]) areas.push_back(bs[i].area);
  }
  return merge_regions(areas, max_regions);
}

}  // namespace toolkit
