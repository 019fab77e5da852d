#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/workspace/timeline_list/list_sync.h"

namespace kestrov_ide::workspace::timeline_list {
namespace {

constexpr float SYNC_ROW_HEIGHT = 40;
constexpr float SYNC_VIEW_HEIGHT = 400;

// Keys 1000 * `base` + i for `count` rows.
std::vector<std::uint64_t> sync_keys(std::uint64_t base, std::size_t count) {
  std::vector<std::uint64_t> keys;
  for (std::size_t i = 0; i < count; ++i) keys.push_back(base * 1000 + i);
  return keys;
}

class TimelineListSync : public ::testing::Test {
 protected:
  // One frame of the list: every row in view measured at the same height.
  void frame() {
    (void)list_.arrange(SYNC_VIEW_HEIGHT, 600, [](std::size_t) { return SYNC_ROW_HEIGHT; });
  }
  void show(std::optional<std::string_view> session, std::vector<std::uint64_t> keys,
            std::uint64_t revision = 0, std::uint8_t text_size = 15,
            std::optional<std::size_t> live_from = std::nullopt) {
    state_.sync_rows(list_, session, std::move(keys), revision, text_size, live_from);
    frame();
  }

  toolkit::ListState list_;
  TimelineListState state_;
};

TEST_F(TimelineListSync, ASessionScrolledUpComesBackAtTheSameRow) {
  show("a", sync_keys(1, 50));
  EXPECT_TRUE(list_.follows_bottom());
  list_.scroll_to({.row = 10, .offset_in_row = 5});
  frame();
  show("b", sync_keys(2, 30));
  EXPECT_EQ(state_.saved_position("a"), (SavedPosition{.row_key = 1010, .offset = 5}));
  EXPECT_TRUE(list_.follows_bottom());
  show("a", sync_keys(1, 50));
  EXPECT_EQ(list_.scroll_top(), (toolkit::ListOffset{.row = 10, .offset_in_row = 5}));
  EXPECT_FALSE(list_.follows_bottom());
}

TEST_F(TimelineListSync, ASessionLeftNearItsBottomComesBackAtTheBottom) {
  for (const float above_bottom : {0.0f, 60.0f}) {
    show("a", sync_keys(1, 50));
    list_.scroll_to({.row = 0, .offset_in_row = 0});
    frame();
    const float max = list_.max_scroll_offset();
    const auto row = static_cast<std::size_t>((max - above_bottom) / SYNC_ROW_HEIGHT);
    const float offset = (max - above_bottom) - static_cast<float>(row) * SYNC_ROW_HEIGHT;
    list_.scroll_to({.row = row, .offset_in_row = offset});
    frame();
    show("b", sync_keys(2, 30));
    EXPECT_EQ(state_.saved_position("a"), std::nullopt) << above_bottom;
    show("a", sync_keys(1, 50));
    EXPECT_TRUE(list_.follows_bottom()) << above_bottom;
    show("c", {});
  }
}

TEST_F(TimelineListSync, AShortSessionSavesNoPlace) {
  show("a", sync_keys(1, 3));
  list_.set_follows_bottom(false);
  show("b", sync_keys(2, 3));
  EXPECT_EQ(state_.saved_position("a"), std::nullopt);
}

TEST_F(TimelineListSync, APlaceWhoseRowIsNotShownWaitsForIt) {
  show("a", sync_keys(1, 50));
  list_.scroll_to({.row = 3, .offset_in_row = 0});
  frame();
  show("b", sync_keys(2, 30));
  // Session a comes back showing fewer rows: its saved row is not there yet.
  std::vector<std::uint64_t> later = sync_keys(1, 50);
  later.erase(later.begin(), later.begin() + 10);
  show("a", later);
  EXPECT_TRUE(state_.pending_restore().has_value());
  EXPECT_TRUE(list_.follows_bottom());
  show("a", sync_keys(1, 50));
  EXPECT_FALSE(state_.pending_restore().has_value());
  EXPECT_EQ(list_.scroll_top().row, 3u);
}

TEST_F(TimelineListSync, OnlyChangedRowsAreMeasuredAgain) {
  show("a", sync_keys(1, 8));
  list_.scroll_to({.row = 0, .offset_in_row = 0});
  frame();
  // Rows 3 and 4 are replaced by three new ones.
  std::vector<std::uint64_t> keys = sync_keys(1, 8);
  keys.erase(keys.begin() + 3, keys.begin() + 5);
  keys.insert(keys.begin() + 3, {7001, 7002, 7003});
  state_.sync_rows(list_, "a", keys, 0, 15, std::nullopt);
  ASSERT_EQ(list_.row_count(), 9u);
  for (std::size_t row : {0u, 1u, 2u, 6u, 7u, 8u}) EXPECT_TRUE(list_.row_height(row)) << row;
  for (std::size_t row : {3u, 4u, 5u}) EXPECT_FALSE(list_.row_height(row)) << row;
}

TEST_F(TimelineListSync, RevisionsMeasureTheLiveRowsAndTextSizesEveryRow) {
  show("a", sync_keys(1, 6));
  list_.scroll_to({.row = 0, .offset_in_row = 0});
  frame();
  // A streamed change: the newest entry's row and the rows after it.
  state_.sync_rows(list_, "a", sync_keys(1, 6), 1, 15, 4);
  for (std::size_t row = 0; row < 6; ++row) EXPECT_EQ(list_.row_height(row).has_value(), row < 4);
  frame();
  // Without a live row, the last row only.
  state_.sync_rows(list_, "a", sync_keys(1, 6), 2, 15, std::nullopt);
  for (std::size_t row = 0; row < 6; ++row) EXPECT_EQ(list_.row_height(row).has_value(), row < 5);
  frame();
  state_.sync_rows(list_, "a", sync_keys(1, 6), 2, 17, std::nullopt);
  for (std::size_t row = 0; row < 6; ++row) EXPECT_FALSE(list_.row_height(row)) << row;
}

}  // namespace
}  // namespace kestrov_ide::workspace::timeline_list
