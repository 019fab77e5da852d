#include "app/workspace/model_restore.h"

#include <gtest/gtest.h>

namespace kestrov_ide::workspace {
namespace {

using kestrov_ide_engine::api::EngineKind;

TEST(ParseEffortLevel, KnowsExactlyTheSevenWords) {
  struct Case {
    const char* word;
    std::optional<std::uint8_t> level;
  };
  for (auto [word, level] :
       {Case{"none", 0}, Case{"minimal", 1}, Case{"low", 2}, Case{"medium", 3}, Case{"high", 4},
        Case{"xhigh", 5}, Case{"max", 6}, Case{"High", std::nullopt}, Case{"", std::nullopt},
        Case{"high ", std::nullopt}, Case{"x-high", std::nullopt}}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(parse_effort_level(word), level);
  }
}

TEST(RestoreModelChoice, EachKindGetsItsLastModelAndAKnownEffortOfThatModel) {
  settings::PersistedUiState state;
  state.last_models = {{"core", "gpt-5"}, {"harness", "ro-1"}, {"chat", "small"}, {"other", "x"}};
  // "small" has no remembered effort; "ro-1" has one that is no effort word; an effort of a
  // model no kind uses last stays unused.
  state.effort_models = {{"gpt-5", "xhigh"}, {"ro-1", "Medium"}, {"x", "low"}};
  const ModelChoice choice = restore_model_choice(state);
  EXPECT_EQ(choice.models, (std::map<EngineKind, std::string>{{EngineKind::Chat, "small"},
                                                              {EngineKind::Core, "gpt-5"},
                                                              {EngineKind::Harness, "ro-1"}}));
  EXPECT_EQ(choice.efforts, (std::map<EngineKind, std::string>{{EngineKind::Core, "xhigh"}}));

  EXPECT_TRUE(restore_model_choice(settings::PersistedUiState{}).models.empty());
}

}  // namespace
}  // namespace kestrov_ide::workspace
