// Flexbox layout of a page of about 200 boxes: a sidebar, a toolbar and a column of
// cards with rows of text, as a conversation page has.
#include <benchmark/benchmark.h>

#include <vector>

#include "toolkit/layout/layout_tree.h"

namespace {

using namespace toolkit;

Size fake_text(const MeasureInput& in) {
  float width = in.known_width.value_or(
      in.available_width.is_definite() ? std::min(240.0f, in.available_width.value) : 240.0f);
  return {width, 240.0f / std::max(width, 1.0f) * 18.0f};
}

LayoutNodeId build_page(LayoutTree& tree) {
  LayoutStyle row;
  row.gap = {px(8), px(8)};
  row.padding = Edges<Length>::all(px(6));
  LayoutStyle column = row;
  column.flex_direction = FlexDirection::Column;
  LayoutStyle text;
  text.flex_grow = 1;
  text.min_size.width = px(0);

  std::vector<LayoutNodeId> cards;
  for (int card = 0; card < 30; ++card) {
    std::vector<LayoutNodeId> rows;
    for (int line = 0; line < 2; ++line) {
      LayoutStyle icon;
      icon.size = {px(16), px(16)};
      std::vector<LayoutNodeId> cells{tree.add(icon), tree.add_leaf(text, fake_text)};
      rows.push_back(tree.add(row, cells));
    }
    cards.push_back(tree.add(column, rows));
  }
  LayoutStyle body = column;
  body.flex_grow = 1;
  body.max_size.width = px(760);
  body.margin.left = auto_length();
  body.margin.right = auto_length();
  LayoutNodeId content = tree.add(body, cards);
  LayoutStyle sidebar = column;
  sidebar.size.width = px(260);
  std::vector<LayoutNodeId> items;
  for (int i = 0; i < 12; ++i) items.push_back(tree.add_leaf(text, fake_text));
  LayoutNodeId side = tree.add(sidebar, items);
  LayoutStyle page = row;
  page.size = {percent(100), percent(100)};
  return tree.add(page, std::vector{side, content});
}

void BM_LayoutPage(benchmark::State& state) {
  LayoutTree tree;
  for (auto _ : state) {
    tree.clear();
    LayoutNodeId root = build_page(tree);
    tree.compute(root, {1920, 1080}, 16);
    benchmark::DoNotOptimize(tree.layout(root));
  }
  state.counters["boxes"] = static_cast<double>(tree.size());
}
BENCHMARK(BM_LayoutPage);

}  // namespace
