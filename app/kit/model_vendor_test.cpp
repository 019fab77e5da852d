#include "app/kit/model_vendor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "app/kit/logos/provider_rules.h"

namespace kestrov_ide::kit {
namespace {

TEST(VendorForProvider, MapsEveryKeyExactlyAndTheRestToOther) {
  struct Case {
    std::optional<std::string_view> key;
    std::string_view vendor;
  };
  const Case cases[] = {
      {"openai", "openai"},
      {"vidiz", "openai"},
      {"claude", "claude"},
      {"anthropic", "claude"},
      {"gemini", "gemini"},
      {"google", "gemini"},
      {"moonshot", "kimi"},
      {"kimi", "kimi"},
      {"xai", "xai"},
      {"zhipu", "zhipu"},
      {"minimax", "minimax"},
      {"mistral", "mistral"},
      {"copilot", "copilot"},
      {"perplexity", "perplexity"},
      {"cohere", "cohere"},
      {"nvidia", "nvidia"},
      {"doubao", "doubao"},
      {"hunyuan", "hunyuan"},
      {"qianfan", "qianfan"},
      {"qwen", "qwen"},
      {"meta", "meta"},
      {"kiro", "kiro"},
      {"groq", "groq"},
      {"muse", "muse"},
      {"deepseek", "deepseek"},
      {"kestrov", "kestrov"},
      // Case, spacing and unknown keys are no vendor of ours.
      {"OpenAI", "other"},
      {"Claude", "other"},
      {"openai ", "other"},
      {"alibaba", "other"},
      {"amazon", "other"},
      {"", "other"},
      {std::nullopt, "other"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vendor_for_provider(c.key), c.vendor) << (c.key ? *c.key : "(none)");
  }
}

TEST(ModelVendor, FilesAModelUnderItsProvidersVendor) {
  // A failure names the key the provider rules gave, so a change there shows as such.
  struct Case {
    std::string_view model;
    std::string_view vendor;
  };
  const Case cases[] = {
      {"claude-sonnet-4-5", "claude"},
      {"gemini-2.5-pro", "gemini"},
      {"gpt-5-vidiz", "openai"},
      {"kimi-k2", "kimi"},
      {"deepseek-chat", "deepseek"},
      {"a-model-nobody-knows", "other"},
      {"", "other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    EXPECT_EQ(model_vendor(c.model), c.vendor)
        << "provider key " << provider_for_model(c.model).value_or("(none)");
  }
}

}  // namespace
}  // namespace kestrov_ide::kit
