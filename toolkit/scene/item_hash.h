#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "kernel/overloaded.h"
#include "toolkit/scene/display_list.h"

namespace toolkit {

// FNV-1a over the fields of display items that tell them apart.
struct ItemHasher {
  std::uint64_t value = 1469598103934665603ull;
  void add(std::uint64_t v) { value = (value ^ v) * 1099511628211ull; }
  void add(float v) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
  void add(Point p) { add(p.x), add(p.y); }
  void add(const Bounds& b) { add(b.origin), add(b.size.width), add(b.size.height); }
  void add(Hsla c) { add(c.h), add(c.s), add(c.l), add(c.a); }
  void add(const Corners<float>& r) {
    add(r.top_left), add(r.top_right), add(r.bottom_right), add(r.bottom_left);
  }
  void add(const std::string& s) { add(static_cast<std::uint64_t>(std::hash<std::string>{}(s))); }

  // Enough of each item to tell most different items apart; equal hashes are compared
  // in full.
  void add(const DisplayItem& item) {
    add(static_cast<std::uint64_t>(item.index()));
    std::visit(
        kestrov_kernel::overloaded{
            [this](const QuadItem& it) {
              add(it.bounds), add(it.background.color), add(it.corner_radii);
              add(it.border_color);
            },
            [this](const ShadowItem& it) { add(it.bounds), add(it.color), add(it.blur); },
            [this](const GlyphRunItem& it) {
              add(it.font_size), add(it.color);
              for (const Glyph& g : it.glyphs) {
                add(static_cast<std::uint64_t>(g.id)), add(g.origin);
              }
            },
            [this](const UnderlineItem& it) { add(it.origin), add(it.width), add(it.color); },
            [this](const ImageItem& it) { add(it.bounds), add(it.source); },
            [this](const SvgItem& it) {
              add(it.bounds), add(it.path), add(it.color), add(it.transform.translation);
            },
            [this](const PathItem& it) {
              add(it.color);
              for (const PathVerb& v : it.verbs) add(v.to);
            },
            [this](const PushClipItem& it) { add(it.bounds), add(it.corner_radii); },
            [](const PopClipItem&) {},
            [this](const PushOpacityItem& it) { add(it.opacity); },
            [](const PopOpacityItem&) {},
        },
        item);
  }
};

}  // namespace toolkit
