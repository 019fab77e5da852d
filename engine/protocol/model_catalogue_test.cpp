#include "engine/protocol/model_catalogue.h"

#include "kernel/json_text.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::protocol {
namespace {

using kestrov_kernel::Json;

std::optional<HarnessModel> model_of(const char* text) {
  return harness_model_from_json(Json::parse(text));
}

TEST(ModelCatalogue, ModelWithEveryMember) {
  auto model = model_of(R"({
    "slug": "vz-1", "display_name": "  Vz One ", "description": " fast model ",
    "context_window": 64000, "max_output_tokens": 99,
    "kestrov": {"context_window": 1000000, "max_output_tokens": 8192},
    "input_modalities": ["text", "image"],
    "supported_reasoning_levels": [{"effort": "none"}, {"effort": "low"}, {"effort": "off"},
                                   {"effort": " high"}, {"effort": 3}, {}, {"effort": "low"}],
    "default_reasoning_level": "  low "})");
  ASSERT_TRUE(model);
  EXPECT_EQ(
      *model,
      (HarnessModel{
          "vz-1", "Vz One", "fast model", {"low", " high", "low"}, "low", 1000000, 8192, true}));
}

TEST(ModelCatalogue, WindowAndOutputBudget) {
  struct Case {
    const char* text;
    std::uint64_t context_window;
    std::uint64_t max_output_tokens;
  };
  const Case cases[] = {
      {R"({"slug": "m", "context_window": 200000})", 200000, 32000},
      {R"({"slug": "m", "context_window": 64000})", 64000, 16000},
      {R"({"slug": "m", "context_window": 0})", 128000, 32000},
      {R"({"slug": "m", "context_window": -5})", 128000, 32000},
      {R"({"slug": "m", "context_window": 64000.0})", 128000, 32000},
      {R"({"slug": "m", "context_window": "64000"})", 128000, 32000},
      {R"({"slug": "m"})", 128000, 32000},
      {R"({"slug": "m", "kestrov": {"context_window": 1000000, "max_output_tokens": 100000}})",
       1000000, 32000},
      {R"({"slug": "m", "context_window": 50000, "kestrov": {"context_window": 0}})", 50000, 12500},
      {R"({"slug": "m", "context_window": 50000, "kestrov": [1]})", 50000, 12500},
      {R"({"slug": "m", "kestrov": {"max_output_tokens": 0}})", 128000, 32000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto model = model_of(c.text);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->context_window, c.context_window);
    EXPECT_EQ(model->max_output_tokens, c.max_output_tokens);
  }
}

TEST(ModelCatalogue, ImagesNamesAndDefaultLevel) {
  struct Case {
    const char* text;
    bool accepts_images;
    const char* display_name;
    std::optional<std::string> default_level;
  };
  const Case cases[] = {
      {R"({"slug": " m "})", true, " m ", std::nullopt},
      {R"({"slug": "m", "input_modalities": ["text"], "display_name": "  "})", false, "m",
       std::nullopt},
      {R"({"slug": "m", "input_modalities": [], "display_name": 5})", false, "m", std::nullopt},
      {R"({"slug": "m", "input_modalities": "image", "supported_reasoning_levels": [{"effort": "high"}],
          "default_reasoning_level": " high "})",
       true, "m", "high"},
      {R"({"slug": "m", "input_modalities": ["Image"], "supported_reasoning_levels": [{"effort": "high"}],
          "default_reasoning_level": "medium"})",
       false, "m", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto model = model_of(c.text);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->accepts_images, c.accepts_images);
    EXPECT_EQ(model->display_name, c.display_name);
    EXPECT_EQ(model->default_reasoning_level, c.default_level);
  }
}

TEST(ModelCatalogue, EntriesWithoutAUsableSlugAreDropped) {
  auto models = harness_models_from_catalogue(Json::parse(R"({"models": [
    {"display_name": "no slug"}, {"slug": 4}, {"slug": ""}, {"slug": " \t"}, "m", {"slug": "kept"},
    {"slug": "also"}
  ]})"));
  ASSERT_EQ(models.size(), 2u);
  EXPECT_EQ(models[0].slug, "kept");
  EXPECT_EQ(models[1].slug, "also");

  EXPECT_TRUE(harness_models_from_catalogue(Json::parse(R"({"models": {"slug": "m"}})")).empty());
  EXPECT_TRUE(harness_models_from_catalogue(Json::parse(R"({"data": []})")).empty());
  EXPECT_TRUE(harness_models_from_catalogue(Json::parse("[]")).empty());
}

}  // namespace
}  // namespace kestrov_ide_engine::protocol
