#include "app/workspace/models/model_catalogue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace {
namespace {

using kestrov_ide_engine::protocol::ModelRecord;

ModelRecord model(std::string id, bool is_default = false) {
  ModelRecord record;
  record.display_name = "Name of " + id;
  record.id = std::move(id);
  record.is_default = is_default;
  return record;
}

TEST(CurrentModelTest, PicksTheChosenThenTheDefaultThenTheFirst) {
  const std::vector<ModelRecord> with_default{model("a"), model("b", true), model("c")};
  const std::vector<ModelRecord> without_default{model("a"), model("b")};
  struct Case {
    const std::vector<ModelRecord>* catalogue;
    std::optional<std::string> chosen;
    std::optional<std::string> expected;
  } cases[] = {
      {&with_default, "c", "c"},
      {&with_default, "gone", "b"},
      {&with_default, std::nullopt, "b"},
      {&without_default, "gone", "a"},
      // Ids compare byte for byte.
      {&without_default, "B", "a"},
  };
  for (const Case& c : cases) {
    const ModelRecord* got = current_model(*c.catalogue, c.chosen ? &*c.chosen : nullptr);
    ASSERT_NE(got, nullptr) << c.chosen.value_or("<none>");
    EXPECT_EQ(got->id, c.expected) << c.chosen.value_or("<none>");
  }
  const std::string chosen = "a";
  EXPECT_EQ(current_model({}, &chosen), nullptr) << "an empty catalogue has no model";
}

TEST(CurrentModelTest, NamesFallBackToTheId) {
  const std::vector<ModelRecord> catalogue{model("a")};
  EXPECT_EQ(model_name(catalogue, "a"), "Name of a");
  EXPECT_EQ(model_name(catalogue, "z"), "z");
}

TEST(CatalogueRetryTest, OneReloadThenOneRefreshThenNothing) {
  std::uint8_t stage = 0;
  EXPECT_EQ(next_catalogue_retry(stage, false), CatalogueRetry::DelayedReload);
  EXPECT_EQ(stage, 1);
  EXPECT_EQ(next_catalogue_retry(stage, false), CatalogueRetry::CoreRefresh);
  EXPECT_EQ(stage, 2);
  EXPECT_EQ(next_catalogue_retry(stage, false), CatalogueRetry::Nothing);
  EXPECT_EQ(stage, 2);
}

TEST(CatalogueRetryTest, ALiveCoreThreadHoldsTheRefreshBack) {
  std::uint8_t stage = 1;
  EXPECT_EQ(next_catalogue_retry(stage, true), CatalogueRetry::Nothing);
  EXPECT_EQ(stage, 1) << "the refresh may still come once the thread ends";
}

TEST(ModelSwitchTextsTest, EnglishNamesTheCurrentModelTwiceVietnameseOnce) {
  const bool saved = kestrov_kernel::UI_ENGLISH.exchange(true);
  EXPECT_EQ(model_switch_message("Old", "New"),
            "This turn is running with Old. Apply New live on the next step, stop the current "
            "turn and switch, or keep Old?");
  EXPECT_EQ(model_switch_answers(),
            (std::vector<std::string>{"Apply now", "Stop turn & switch", "Cancel"}));
  EXPECT_EQ(model_switched_notice("New"), "Switched to New (applied live).");
  kestrov_kernel::UI_ENGLISH.store(false);
  EXPECT_EQ(model_switch_message("Old", "New"),
            "Phiên này đang chạy với Old. Bạn muốn chuyển sang New ngay cho bước kế tiếp, dừng "
            "lượt hiện tại rồi đổi, hay giữ nguyên?");
  EXPECT_EQ(model_switch_answers(),
            (std::vector<std::string>{"Áp dụng ngay", "Dừng lượt này & đổi", "Hủy"}));
  EXPECT_EQ(model_switched_notice("New"), "Đã chuyển sang New (áp dụng ngay).");
  kestrov_kernel::UI_ENGLISH.store(saved);
}

}  // namespace
}  // namespace kestrov_ide::workspace
