#include "app/workspace/pickers.h"

#include <gtest/gtest.h>

namespace kestrov_ide::workspace {
namespace {

TEST(ChosenRow, TheHighlightedRowOrTheFirstWhenTheFilterLeftItBehind) {
  struct Case {
    std::size_t rows;
    std::size_t highlighted;
    std::optional<std::size_t> chosen;
  };
  for (auto [rows, highlighted, chosen] :
       {Case{3, 0, 0}, Case{3, 2, 2}, Case{3, 3, 0}, Case{3, 9, 0}, Case{0, 0, std::nullopt},
        Case{0, 4, std::nullopt}}) {
    SCOPED_TRACE(testing::Message() << rows << " rows, highlight " << highlighted);
    EXPECT_EQ(chosen_row(rows, highlighted), chosen);
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace
