#include "toolkit/layout/flex_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace toolkit {
namespace {

constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();

struct Sides {
  float top = 0, right = 0, bottom = 0, left = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

Sides resolve_sides(const Edges<Length>& edges, std::optional<float> basis, float rem) {
  return {edges.top.resolve_or_zero(basis, rem), edges.right.resolve_or_zero(basis, rem),
          edges.bottom.resolve_or_zero(basis, rem), edges.left.resolve_or_zero(basis, rem)};
}

Sides to_sides(const Edges<float>& edges) {
  return {edges.top, edges.right, edges.bottom, edges.left};
}

// A lower limit wins over an upper one, as in CSS.
float clamp_size(float value, float min, float max) {
  return std::max(min, std::min(value, max));
}

std::optional<float> sub(std::optional<float> value, float amount) {
  if (!value) return std::nullopt;
  return std::max(0.0f, *value - amount);
}

AvailableSpace shrink_space(AvailableSpace space, float amount) {
  if (!space.is_definite()) return space;
  return AvailableSpace::definite(std::max(0.0f, space.value - amount));
}

bool same_input(const MeasureInput& a, const MeasureInput& b) {
  return a.known_width == b.known_width && a.known_height == b.known_height &&
         a.available_width == b.available_width && a.available_height == b.available_height;
}

// The limits of one box along both axes, as border-box sizes.
struct Limits {
  std::optional<float> width, height;
  std::optional<float> min_width, min_height;  // none: automatic
  float max_width = UNBOUNDED, max_height = UNBOUNDED;
};

Limits resolve_limits(const LayoutStyle& style, std::optional<float> parent_width,
                      std::optional<float> parent_height, float rem, Size padding_border) {
  Limits limits;
  limits.min_width = style.min_size.width.resolve(parent_width, rem);
  limits.min_height = style.min_size.height.resolve(parent_height, rem);
  limits.max_width = style.max_size.width.resolve(parent_width, rem).value_or(UNBOUNDED);
  limits.max_height = style.max_size.height.resolve(parent_height, rem).value_or(UNBOUNDED);
  limits.width = style.size.width.resolve(parent_width, rem);
  limits.height = style.size.height.resolve(parent_height, rem);
  if (style.aspect_ratio && *style.aspect_ratio > 0) {
    if (limits.width && !limits.height) limits.height = *limits.width / *style.aspect_ratio;
    if (limits.height && !limits.width) limits.width = *limits.height * *style.aspect_ratio;
  }
  float min_w = std::max(limits.min_width.value_or(0.0f), padding_border.width);
  float min_h = std::max(limits.min_height.value_or(0.0f), padding_border.height);
  if (limits.width) limits.width = clamp_size(*limits.width, min_w, limits.max_width);
  if (limits.height) limits.height = clamp_size(*limits.height, min_h, limits.max_height);
  return limits;
}

// One in-flow child as the flex algorithm sees it, in main/cross terms.
struct FlexItem {
  LayoutNodeId id = 0;
  Sides margin;
  bool auto_main_start = false, auto_main_end = false;
  bool auto_cross_start = false, auto_cross_end = false;
  std::optional<float> size_main, size_cross;
  std::optional<float> min_main;  // none until the automatic minimum is worked out
  float max_main = UNBOUNDED, min_cross = 0, max_cross = UNBOUNDED;
  float padding_border_main = 0;
  bool min_main_is_auto = false;
  bool clips_main = false;
  float grow = 0, shrink = 1;
  float base = 0, hypothetical = 0, target = 0;
  bool frozen = false;
  float violation = 0;
  float cross = 0;
  Align align = Align::Stretch;
  float main_pos = 0, cross_pos = 0;
  float margin_main() const { return margin_main_start + margin_main_end; }
  float margin_cross() const { return margin_cross_start + margin_cross_end; }
  float margin_main_start = 0, margin_main_end = 0, margin_cross_start = 0, margin_cross_end = 0;
};

struct FlexLine {
  std::size_t begin = 0, end = 0;
  float cross = 0;
  float cross_pos = 0;
};

}  // namespace

Size FlexSolver::run(LayoutNodeId id, const Request& given, bool place) {
  // A box's height follows from its content and width, whatever room is left below it
  // (text runs horizontally), so the room below is not asked about: requests that
  // differ only there share one measurement.
  Request request = given;
  if (!request.known_height) request.available_height = AvailableSpace::max_content();
  LayoutTree::Node& node = tree_.nodes_[id];
  // Room along an axis whose size is fixed changes nothing, so it is left out of the key.
  MeasureInput key{request.known_width, request.known_height,
                   request.known_width ? AvailableSpace::definite(*request.known_width)
                                       : request.available_width,
                   request.known_height ? AvailableSpace::definite(*request.known_height)
                                        : request.available_height};
  if (!place) {
    // A box whose size is fixed on both axes needs no measuring.
    if (request.known_width && request.known_height) {
      return {*request.known_width, *request.known_height};
    }
    for (const auto& entry : node.cache) {
      if (same_input(entry.input, key)) return entry.result;
    }
  }
  Sides padding = resolve_sides(node.style.padding, request.parent_width, rem_);
  Sides border = to_sides(node.style.border);
  Size padding_border{padding.horizontal() + border.horizontal(),
                      padding.vertical() + border.vertical()};
  Size result = node.children.empty() ? measure_leaf(node, request, padding_border)
                                      : run_flex(id, request, place);
  if (place) {
    node.layout.size = result;
    if (node.children.empty()) node.layout.content_size = result;
  } else {
    // A handful of entries covers the sizes one frame asks for.
    if (node.cache.size() >= 8) node.cache.erase(node.cache.begin());
    node.cache.push_back({key, result});
  }
  return result;
}

Size FlexSolver::measure_leaf(LayoutTree::Node& node, const Request& request, Size padding_border) {
  Limits limits =
      resolve_limits(node.style, request.parent_width, request.parent_height, rem_, padding_border);
  std::optional<float> width = request.known_width;
  std::optional<float> height = request.known_height;
  if (width && height) return {*width, *height};
  float ratio = node.style.aspect_ratio.value_or(0.0f);
  if (ratio > 0 && width && !height) return {*width, *width / ratio};
  if (ratio > 0 && height && !width) return {*height * ratio, *height};
  Size content{0, 0};
  if (node.measure) {
    MeasureInput input{sub(width, padding_border.width), sub(height, padding_border.height),
                       shrink_space(request.available_width, padding_border.width),
                       shrink_space(request.available_height, padding_border.height)};
    content = node.measure(input);
  }
  float min_w = std::max(limits.min_width.value_or(0.0f), padding_border.width);
  float min_h = std::max(limits.min_height.value_or(0.0f), padding_border.height);
  return {width.value_or(clamp_size(content.width + padding_border.width, min_w, limits.max_width)),
          height.value_or(
              clamp_size(content.height + padding_border.height, min_h, limits.max_height))};
}

Size FlexSolver::run_flex(LayoutNodeId id, const Request& request, bool place) {
  // Nodes are not added while a tree is laid out, so these references stay valid.
  const LayoutStyle& style = tree_.nodes_[id].style;
  const std::vector<LayoutNodeId>& children = tree_.nodes_[id].children;
  const bool row = style.flex_direction == FlexDirection::Row;
  auto main_of = [row](auto width, auto height) { return row ? width : height; };
  auto cross_of = [row](auto width, auto height) { return row ? height : width; };

  Sides padding = resolve_sides(style.padding, request.parent_width, rem_);
  Sides border = to_sides(style.border);
  Size padding_border{padding.horizontal() + border.horizontal(),
                      padding.vertical() + border.vertical()};
  Limits own =
      resolve_limits(style, request.parent_width, request.parent_height, rem_, padding_border);

  std::optional<float> inner_w = sub(request.known_width, padding_border.width);
  std::optional<float> inner_h = sub(request.known_height, padding_border.height);
  AvailableSpace avail_w = inner_w ? AvailableSpace::definite(*inner_w)
                                   : shrink_space(request.available_width, padding_border.width);
  AvailableSpace avail_h = inner_h ? AvailableSpace::definite(*inner_h)
                                   : shrink_space(request.available_height, padding_border.height);
  const std::optional<float> inner_main = main_of(inner_w, inner_h);
  const std::optional<float> inner_cross = cross_of(inner_w, inner_h);
  const AvailableSpace avail_main = main_of(avail_w, avail_h);
  const AvailableSpace avail_cross = cross_of(avail_w, avail_h);
  const float gap_main = row ? style.gap.width.resolve_or_zero(inner_w, rem_)
                             : style.gap.height.resolve_or_zero(inner_h, rem_);
  const float gap_cross = row ? style.gap.height.resolve_or_zero(inner_h, rem_)
                              : style.gap.width.resolve_or_zero(inner_w, rem_);
  const bool wraps = style.flex_wrap == FlexWrap::Wrap;

  // Measures a child with an optional fixed main and cross size.
  auto measure_child = [&](const FlexItem& item, std::optional<float> main,
                           std::optional<float> cross, AvailableSpace main_space) {
    AvailableSpace cross_space =
        cross ? AvailableSpace::definite(*cross) : shrink_space(avail_cross, item.margin_cross());
    AvailableSpace main_avail = main ? AvailableSpace::definite(*main) : main_space;
    Request child{row ? main : cross,
                  row ? cross : main,
                  row ? main_avail : cross_space,
                  row ? cross_space : main_avail,
                  inner_w,
                  inner_h};
    return run(item.id, child, false);
  };

  // Gather the in-flow children.
  std::vector<FlexItem> items;
  std::vector<LayoutNodeId> absolute;
  items.reserve(children.size());
  for (LayoutNodeId child : children) {
    const LayoutStyle& cs = tree_.nodes_[child].style;
    if (cs.display == Display::None) {
      if (place) hide(child);
      continue;
    }
    if (cs.position == Position::Absolute) {
      absolute.push_back(child);
      continue;
    }
    FlexItem item;
    item.id = child;
    item.margin = resolve_sides(cs.margin, inner_w, rem_);
    bool auto_top = cs.margin.top.is_auto(), auto_bottom = cs.margin.bottom.is_auto();
    bool auto_left = cs.margin.left.is_auto(), auto_right = cs.margin.right.is_auto();
    item.auto_main_start = row ? auto_left : auto_top;
    item.auto_main_end = row ? auto_right : auto_bottom;
    item.auto_cross_start = row ? auto_top : auto_left;
    item.auto_cross_end = row ? auto_bottom : auto_right;
    item.margin_main_start = row ? item.margin.left : item.margin.top;
    item.margin_main_end = row ? item.margin.right : item.margin.bottom;
    item.margin_cross_start = row ? item.margin.top : item.margin.left;
    item.margin_cross_end = row ? item.margin.bottom : item.margin.right;

    Sides child_padding = resolve_sides(cs.padding, inner_w, rem_);
    Sides child_border = to_sides(cs.border);
    Size child_pb{child_padding.horizontal() + child_border.horizontal(),
                  child_padding.vertical() + child_border.vertical()};
    Limits limits = resolve_limits(cs, inner_w, inner_h, rem_, child_pb);
    item.size_main = main_of(limits.width, limits.height);
    item.size_cross = cross_of(limits.width, limits.height);
    item.padding_border_main = main_of(child_pb.width, child_pb.height);
    std::optional<float> min_main = main_of(limits.min_width, limits.min_height);
    item.min_main_is_auto = !min_main.has_value();
    if (min_main) item.min_main = std::max(*min_main, item.padding_border_main);
    item.max_main = main_of(limits.max_width, limits.max_height);
    item.min_cross = std::max(cross_of(limits.min_width, limits.min_height).value_or(0.0f),
                              cross_of(child_pb.width, child_pb.height));
    item.max_cross = cross_of(limits.max_width, limits.max_height);
    item.clips_main = main_of(cs.overflow.width, cs.overflow.height) != Overflow::Visible;
    item.grow = cs.flex_grow;
    item.shrink = cs.flex_shrink;
    item.align = cs.align_self.value_or(style.align_items);
    items.push_back(item);
  }

  const bool single_line = !wraps;
  // The cross size a stretched child will get, when it is known before its line is.
  auto stretched_cross = [&](const FlexItem& item) -> std::optional<float> {
    if (item.size_cross) return item.size_cross;
    if (single_line && inner_cross && item.align == Align::Stretch && !item.auto_cross_start &&
        !item.auto_cross_end) {
      return clamp_size(*inner_cross - item.margin_cross(), item.min_cross, item.max_cross);
    }
    return std::nullopt;
  };
  const AvailableSpace content_main_space = avail_main.kind == AvailableSpace::Kind::MinContent
                                                ? AvailableSpace::min_content()
                                                : AvailableSpace::max_content();

  // Flex base and hypothetical main sizes.
  for (FlexItem& item : items) {
    const LayoutStyle& cs = tree_.nodes_[item.id].style;
    std::optional<float> basis = cs.flex_basis.resolve(inner_main, rem_);
    if (!basis) basis = item.size_main;
    if (!basis) {
      Size measured = measure_child(item, std::nullopt, stretched_cross(item), content_main_space);
      basis = main_of(measured.width, measured.height);
    }
    item.base = std::max(*basis, item.padding_border_main);
    item.hypothetical = std::min(item.base, item.max_main);
    if (item.min_main) item.hypothetical = std::max(item.hypothetical, *item.min_main);
  }

  // The automatic minimum main size: the content's smallest size, unless the child clips.
  auto min_main_of = [&](FlexItem& item) {
    if (!item.min_main) {
      float min = item.padding_border_main;
      if (!item.clips_main) {
        Size smallest =
            measure_child(item, std::nullopt, stretched_cross(item), AvailableSpace::min_content());
        float content = main_of(smallest.width, smallest.height);
        if (item.size_main) content = std::min(content, *item.size_main);
        min = std::max(min, std::min(content, item.max_main));
      }
      item.min_main = min;
    }
    return *item.min_main;
  };
  // A definite flex basis below the content's smallest size is raised to it.
  for (FlexItem& item : items) {
    if (item.min_main_is_auto && !tree_.nodes_[item.id].style.flex_basis.is_auto()) {
      item.hypothetical = std::max(item.hypothetical, min_main_of(item));
    }
  }

  // The main size the lines are filled into.
  float outer_sum = 0;
  for (const FlexItem& item : items) outer_sum += item.hypothetical + item.margin_main();
  if (!items.empty()) outer_sum += gap_main * static_cast<float>(items.size() - 1);
  float container_main;
  if (inner_main) {
    container_main = *inner_main;
  } else if (avail_main.is_definite()) {
    container_main = std::min(avail_main.value, outer_sum);
  } else {
    container_main = outer_sum;
  }
  float main_min = std::max(main_of(own.min_width, own.min_height).value_or(0.0f),
                            main_of(padding_border.width, padding_border.height));
  float main_max = main_of(own.max_width, own.max_height);
  if (!inner_main) {
    float pb_main = main_of(padding_border.width, padding_border.height);
    container_main = clamp_size(container_main + pb_main, main_min, main_max) - pb_main;
  }

  // Collect the lines.
  std::vector<FlexLine> lines;
  if (!wraps) {
    lines.push_back({0, items.size()});
  } else {
    std::size_t begin = 0;
    float used = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      float outer = items[i].hypothetical + items[i].margin_main();
      float with_gap = i == begin ? outer : used + gap_main + outer;
      if (i > begin && with_gap > container_main + 0.001f) {
        lines.push_back({begin, i});
        begin = i;
        used = outer;
      } else {
        used = with_gap;
      }
    }
    lines.push_back({begin, items.size()});
  }

  // Resolve the flexible lengths of each line.
  for (const FlexLine& line : lines) {
    std::size_t count = line.end - line.begin;
    if (count == 0) continue;
    float gaps = gap_main * static_cast<float>(count - 1);
    float used = gaps;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      used += items[i].hypothetical + items[i].margin_main();
    }
    const bool growing = used < container_main;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      FlexItem& item = items[i];
      item.target = item.hypothetical;
      float factor = growing ? item.grow : item.shrink;
      item.frozen = factor == 0 || (growing && item.base > item.hypothetical) ||
                    (!growing && item.base < item.hypothetical) || used == container_main;
    }
    auto space_left = [&] {
      float left = container_main - gaps;
      for (std::size_t i = line.begin; i < line.end; ++i) {
        const FlexItem& item = items[i];
        left -= (item.frozen ? item.target : item.base) + item.margin_main();
      }
      return left;
    };
    const float initial_free = space_left();
    for (std::size_t round = 0; round <= count; ++round) {
      float factors = 0, scaled = 0;
      bool any = false;
      for (std::size_t i = line.begin; i < line.end; ++i) {
        const FlexItem& item = items[i];
        if (item.frozen) continue;
        any = true;
        factors += growing ? item.grow : item.shrink;
        scaled += item.shrink * item.base;
      }
      if (!any) break;
      float remaining = space_left();
      if (factors < 1) {
        float limited = initial_free * factors;
        if (std::fabs(limited) < std::fabs(remaining)) remaining = limited;
      }
      float violation_sum = 0;
      for (std::size_t i = line.begin; i < line.end; ++i) {
        FlexItem& item = items[i];
        if (item.frozen) continue;
        float target = item.base;
        if (growing && factors > 0) {
          target = item.base + remaining * item.grow / factors;
        } else if (!growing && scaled > 0) {
          target = item.base + remaining * item.shrink * item.base / scaled;
        }
        float clamped = std::min(target, item.max_main);
        // A growing item never falls below its content's smallest size, so that size
        // is only worked out for shrinking lines.
        clamped = std::max(
            clamped, growing && !item.min_main ? item.padding_border_main : min_main_of(item));
        item.target = clamped;
        item.violation = clamped - target;
        violation_sum += item.violation;
      }
      for (std::size_t i = line.begin; i < line.end; ++i) {
        FlexItem& item = items[i];
        if (item.frozen) continue;
        if (violation_sum == 0 || (violation_sum > 0 && item.violation > 0) ||
            (violation_sum < 0 && item.violation < 0)) {
          item.frozen = true;
        }
      }
    }
  }

  // Cross sizes of the items and of the lines.
  for (FlexLine& line : lines) {
    line.cross = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      FlexItem& item = items[i];
      if (item.size_cross) {
        item.cross = *item.size_cross;
      } else {
        Size measured = measure_child(item, item.target, std::nullopt, content_main_space);
        item.cross =
            clamp_size(cross_of(measured.width, measured.height), item.min_cross, item.max_cross);
      }
      line.cross = std::max(line.cross, item.cross + item.margin_cross());
    }
  }
  float lines_cross = 0;
  for (const FlexLine& line : lines) lines_cross += line.cross;
  if (!lines.empty()) lines_cross += gap_cross * static_cast<float>(lines.size() - 1);

  float container_cross;
  float cross_pb = cross_of(padding_border.width, padding_border.height);
  if (inner_cross) {
    container_cross = *inner_cross;
  } else {
    float cross_min = std::max(cross_of(own.min_width, own.min_height).value_or(0.0f), cross_pb);
    float cross_max = cross_of(own.max_width, own.max_height);
    container_cross = clamp_size(lines_cross + cross_pb, cross_min, cross_max) - cross_pb;
  }
  if (single_line && !lines.empty() && (inner_cross || lines_cross != container_cross)) {
    lines.front().cross = container_cross;
  }

  // Share out spare cross space among the lines.
  float cross_free = container_cross - lines_cross;
  float line_offset = 0, line_spacing = 0;
  if (!single_line && !lines.empty()) {
    float n = static_cast<float>(lines.size());
    switch (style.align_content) {
      case AlignContent::Start:
        break;
      case AlignContent::End:
        line_offset = cross_free;
        break;
      case AlignContent::Center:
        line_offset = cross_free / 2;
        break;
      case AlignContent::SpaceBetween:
        if (cross_free > 0 && lines.size() > 1) line_spacing = cross_free / (n - 1);
        break;
      case AlignContent::SpaceAround:
        if (cross_free > 0) {
          line_spacing = cross_free / n;
          line_offset = line_spacing / 2;
        } else {
          line_offset = cross_free / 2;
        }
        break;
      case AlignContent::Stretch:
        if (cross_free > 0) {
          for (FlexLine& line : lines) line.cross += cross_free / n;
        }
        break;
    }
  }
  float cross_cursor = line_offset;
  for (FlexLine& line : lines) {
    line.cross_pos = cross_cursor;
    cross_cursor += line.cross + gap_cross + line_spacing;
  }

  // Place the items of each line along both axes.
  for (const FlexLine& line : lines) {
    std::size_t count = line.end - line.begin;
    if (count == 0) continue;
    float used = gap_main * static_cast<float>(count - 1);
    int auto_margins = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      used += items[i].target + items[i].margin_main();
      auto_margins += int(items[i].auto_main_start) + int(items[i].auto_main_end);
    }
    float free = container_main - used;
    float offset = 0, spacing = 0, per_auto_margin = 0;
    float n = static_cast<float>(count);
    if (auto_margins > 0) {
      if (free > 0) per_auto_margin = free / static_cast<float>(auto_margins);
    } else {
      switch (style.justify_content) {
        case Justify::Start:
          break;
        case Justify::End:
          offset = free;
          break;
        case Justify::Center:
          offset = free / 2;
          break;
        case Justify::SpaceBetween:
          if (free > 0 && count > 1) spacing = free / (n - 1);
          break;
        case Justify::SpaceAround:
          if (free > 0) {
            spacing = free / n;
            offset = spacing / 2;
          } else {
            offset = free / 2;
          }
          break;
        case Justify::SpaceEvenly:
          if (free > 0) {
            spacing = free / (n + 1);
            offset = spacing;
          } else {
            offset = free / 2;
          }
          break;
      }
    }
    float cursor = offset;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      FlexItem& item = items[i];
      if (item.auto_main_start) cursor += per_auto_margin;
      cursor += item.margin_main_start;
      item.main_pos = cursor;
      cursor += item.target + item.margin_main_end + gap_main + spacing;
      if (item.auto_main_end) cursor += per_auto_margin;

      bool stretches = item.align == Align::Stretch && !item.size_cross && !item.auto_cross_start &&
                       !item.auto_cross_end;
      if (stretches) {
        item.cross = clamp_size(line.cross - item.margin_cross(), item.min_cross, item.max_cross);
      }
      float cross_free_item = line.cross - item.cross - item.margin_cross();
      float cross_offset = 0;
      if (item.auto_cross_start || item.auto_cross_end) {
        if (cross_free_item > 0) {
          cross_offset = item.auto_cross_start && item.auto_cross_end ? cross_free_item / 2
                         : item.auto_cross_start                      ? cross_free_item
                                                                      : 0;
        }
      } else if (item.align == Align::End) {
        cross_offset = cross_free_item;
      } else if (item.align == Align::Center) {
        cross_offset = cross_free_item / 2;
      }
      item.cross_pos = line.cross_pos + cross_offset + item.margin_cross_start;
    }
  }

  float main_size = inner_main
                        ? *inner_main + main_of(padding_border.width, padding_border.height)
                        : container_main + main_of(padding_border.width, padding_border.height);
  float cross_size = container_cross + cross_pb;
  Size size{row ? main_size : cross_size, row ? cross_size : main_size};
  if (request.known_width) size.width = *request.known_width;
  if (request.known_height) size.height = *request.known_height;
  if (!place) return size;

  // Lay out each child at its final size.
  float content_right = 0, content_bottom = 0;
  const float inner_w_final = std::max(0.0f, size.width - padding_border.width);
  const float inner_h_final = std::max(0.0f, size.height - padding_border.height);
  for (const FlexItem& item : items) {
    float w = row ? item.target : item.cross;
    float h = row ? item.cross : item.target;
    Request child{w,
                  h,
                  AvailableSpace::definite(w),
                  AvailableSpace::definite(h),
                  inner_w_final,
                  inner_h_final};
    run(item.id, child, true);
    NodeLayout& layout = tree_.nodes_[item.id].layout;
    float x = row ? item.main_pos : item.cross_pos;
    float y = row ? item.cross_pos : item.main_pos;
    layout.origin = {border.left + padding.left + x, border.top + padding.top + y};
    content_right = std::max(content_right, layout.origin.x + w + item.margin.right);
    content_bottom = std::max(content_bottom, layout.origin.y + h + item.margin.bottom);
  }
  for (LayoutNodeId child : absolute) place_absolute(child, size, style.border);
  tree_.nodes_[id].layout.content_size = {content_right + padding.right + border.right,
                                          content_bottom + padding.bottom + border.bottom};
  return size;
}

void FlexSolver::place_absolute(LayoutNodeId child, Size container, const Edges<float>& border) {
  const LayoutStyle& cs = tree_.nodes_[child].style;
  float box_w = std::max(0.0f, container.width - border.left - border.right);
  float box_h = std::max(0.0f, container.height - border.top - border.bottom);
  Sides margin = resolve_sides(cs.margin, box_w, rem_);
  Sides child_padding = resolve_sides(cs.padding, box_w, rem_);
  Size child_pb{child_padding.horizontal() + cs.border.left + cs.border.right,
                child_padding.vertical() + cs.border.top + cs.border.bottom};
  Limits limits = resolve_limits(cs, box_w, box_h, rem_, child_pb);
  std::optional<float> left = cs.inset.left.resolve(box_w, rem_);
  std::optional<float> right = cs.inset.right.resolve(box_w, rem_);
  std::optional<float> top = cs.inset.top.resolve(box_h, rem_);
  std::optional<float> bottom = cs.inset.bottom.resolve(box_h, rem_);
  std::optional<float> width = limits.width;
  std::optional<float> height = limits.height;
  float min_w = std::max(limits.min_width.value_or(0.0f), child_pb.width);
  float min_h = std::max(limits.min_height.value_or(0.0f), child_pb.height);
  if (!width && left && right) {
    width = clamp_size(box_w - *left - *right - margin.horizontal(), min_w, limits.max_width);
  }
  if (!height && top && bottom) {
    height = clamp_size(box_h - *top - *bottom - margin.vertical(), min_h, limits.max_height);
  }
  if (!width || !height) {
    float room_w = box_w - left.value_or(0) - right.value_or(0) - margin.horizontal();
    float room_h = box_h - top.value_or(0) - bottom.value_or(0) - margin.vertical();
    Request measure{width,
                    height,
                    AvailableSpace::definite(std::max(0.0f, room_w)),
                    AvailableSpace::definite(std::max(0.0f, room_h)),
                    box_w,
                    box_h};
    Size measured = run(child, measure, false);
    if (!width) width = clamp_size(measured.width, min_w, limits.max_width);
    if (!height) height = clamp_size(measured.height, min_h, limits.max_height);
  }
  Request final_request{
      width, height, AvailableSpace::definite(*width), AvailableSpace::definite(*height),
      box_w, box_h};
  run(child, final_request, true);
  float x = left    ? border.left + *left + margin.left
            : right ? container.width - border.right - *right - *width - margin.right
                    : border.left + margin.left;
  float y = top      ? border.top + *top + margin.top
            : bottom ? container.height - border.bottom - *bottom - *height - margin.bottom
                     : border.top + margin.top;
  tree_.nodes_[child].layout.origin = {x, y};
}

void FlexSolver::hide(LayoutNodeId node) {
  LayoutTree::Node& n = tree_.nodes_[node];
  n.layout = {};
  for (LayoutNodeId child : n.children) hide(child);
}

}  // namespace toolkit
