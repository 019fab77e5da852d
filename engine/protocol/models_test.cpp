#include "engine/protocol/models.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::protocol {
namespace {

using kestrov_kernel::Json;
using kestrov_kernel::read_json_value;

std::string error_of_list(const char* text) {
  auto read = read_json_value<ModelListResponse>(Json::parse(text));
  return read ? "ok" : read.error().text;
}

TEST(ModelRecords, ListReadsModelsInObjectAndArrayForm) {
  auto read = read_json_value<ModelListResponse>(Json::parse(R"({
    "data": [
      {"id": "m1", "model": "gpt-x", "displayName": "X", "description": "d", "hidden": true,
       "isDefault": true, "supportedReasoningEfforts": [{"reasoningEffort": "low"}, ["high", "deep"]],
       "defaultReasoningEffort": "low", "serviceTiers": [{"id": "p", "name": "Fast"}],
       "contextWindow": -1, "maxContextWindow": 1000000, "addedLater": {"a": [1]}},
      ["m2"]
    ],
    "nextCursor": "c2"})"));
  ASSERT_TRUE(read) << read.error().text;
  ASSERT_EQ(read->data.size(), 2u);
  EXPECT_EQ(read->data[0], (Model{"m1",
                                  "gpt-x",
                                  "X",
                                  "d",
                                  true,
                                  true,
                                  {{"low", ""}, {"high", "deep"}},
                                  "low",
                                  {{"p", "Fast"}},
                                  -1,
                                  1000000}));
  EXPECT_EQ(read->data[1], Model{.id = "m2"});
  EXPECT_EQ(read->next_cursor, "c2");
}

TEST(ModelRecords, EmptyAnswerAndNullsGiveDefaults) {
  auto empty = read_json_value<ModelListResponse>(Json::parse("{}"));
  ASSERT_TRUE(empty) << empty.error().text;
  EXPECT_EQ(*empty, ModelListResponse{});

  auto nulls = read_json_value<Model>(Json::parse(
      R"({"id": "m", "defaultReasoningEffort": null, "contextWindow": null, "maxContextWindow": null})"));
  ASSERT_TRUE(nulls) << nulls.error().text;
  EXPECT_EQ(*nulls, Model{.id = "m"});
}

TEST(ModelRecords, BadEntriesFailTheWholeList) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"data": [{"model": "x"}]})", "missing field `id`"},
      {R"({"data": [{"id": "m", "displayName": null}]})", "invalid type: null, expected a string"},
      {R"({"data": [{"id": "m", "contextWindow": 128000.0}]})",
       "invalid type: floating point `128000.0`, expected i64"},
      {R"({"data": [{"id": "m", "contextWindow": 9223372036854775808}]})",
       "invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"data": [{"id": "m", "supportedReasoningEfforts": [{"description": "x"}]}]})",
       "missing field `reasoningEffort`"},
      {R"({"data": [{"id": "m", "serviceTiers": [[]]}]})",
       "invalid length 0, expected struct ServiceTierOption with 2 elements"},
      {R"({"data": [[]]})", "invalid length 0, expected struct Model with 11 elements"},
      {R"({"data": [["m", "", "", "", false, false, [], null, [], null, null, 1]]})",
       "invalid length 12, expected fewer elements in array"},
      {R"({"data": null})", "invalid type: null, expected a sequence"},
      {R"(7)", "invalid type: integer `7`, expected struct ModelListResponse"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(error_of_list(text), error);
  }
}

TEST(ModelRecords, CatalogueRecordOfACoreModel) {
  Model model{.id = "m",
              .display_name = "",
              .description = "about",
              .is_default = true,
              .supported_reasoning_efforts = {{"low", "a"}, {"high", "b"}, {"low", "c"}},
              .default_reasoning_effort = "medium",
              .service_tiers = {{"fast", "Priority"}, {"p", "fAsT"}},
              .context_window = 0,
              .max_context_window = 400000};
  ModelRecord record = model_record_from_core(model);
  EXPECT_EQ(
      record,
      (ModelRecord{
          "m", "m", "about", {"low", "high", "low"}, "medium", std::nullopt, 400000, true, true}));
}

TEST(ModelRecords, CatalogueRecordLabelsWindowsAndFastTier) {
  struct Case {
    Model model;
    std::string display_name;
    std::optional<std::int64_t> context_window;
    bool fast;
  };
  const Case cases[] = {
      {Model{.id = "a", .display_name = " "}, " ", std::nullopt, false},
      {Model{.id = "b", .service_tiers = {{"fast", "priority"}}, .context_window = -5}, "b",
       std::nullopt, false},
      {Model{.id = "c", .service_tiers = {{"x", "fasts"}, {"y", "FAST"}}, .context_window = 1}, "c",
       1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model.id);
    ModelRecord record = model_record_from_core(c.model);
    EXPECT_EQ(record.display_name, c.display_name);
    EXPECT_EQ(record.context_window, c.context_window);
    EXPECT_EQ(record.max_context_window, std::nullopt);
    EXPECT_EQ(record.fast, c.fast);
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::protocol
