#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit/assets/own_files.h"
#include "app/kit/logos/provider_rules.h"

namespace kestrov_ide::kit {
namespace {

TEST(ProviderForModel, TheFirstRuleThatHoldsNamesTheProvider) {
  struct Case {
    std::string_view model;
    std::optional<std::string_view> provider;
  };
  const std::vector<Case> cases = {
      // Trimmed (Unicode white space too) and lower-cased first.
      {"  Claude-3-5-Sonnet\t", "claude"},
      {"\u00a0GEMINI-2.5-PRO\u3000", "gemini"},
      // Earlier rules win.
      {"anthropic/claude-3", "claude"},
      {"anthropic.model-x", "anthropic"},
      {"gpt-5-vidiz", "vidiz"},
      {"moonshot-kimi", "kimi"},
      {"nemotron-70b", "nvidia"},
      {"meta/gemma-3", "gemini"},
      {"meta/llama-gemma", "meta"},
      // Google's families by prefix or behind a slash, not inside a word.
      {"models/gemma-2", "gemini"},
      {"gemma-2", "gemini"},
      {"google/anything", "gemini"},
      {"imagen-3", "gemini"},
      {"vertex/veo-2", "gemini"},
      {"nuveo", std::nullopt},
      {"claude_instant", "claude"},
      {"amazon.nova", "kiro"},
      {"qwq-32b", "qwen"},
      {"o3-mini", "openai"},
      {"openrouter/openai/gpt-4o", "openai"},
      {"text-embedding-3", "openai"},
      {"my-chatgpt", "openai"},
      {"github-models", "copilot"},
      {"deepseek-r1", "deepseek"},
      {"moonshot-v1", "moonshot"},
      {"devstral-small", "mistral"},
      {"groq/compound", "groq"},
      {"muse", "muse"},
      {"muse-1", "muse"},
      {"muse 2", "muse"},
      {"muses", std::nullopt},
      {"llama-3.3", "meta"},
      {"perplexity-sonar", "perplexity"},
      {"command-r", "cohere"},
      {"grok-4", "xai"},
      {"xai/anything", "xai"},
      {"zai", "zhipu"},
      {"z.ai-glm", "zhipu"},
      {"zai_flash", "zhipu"},
      {"glm-4.5", "zhipu"},
      {"seed-1.6", "doubao"},
      {"bytedance/seedream", "doubao"},
      {"hunyuan-t1", "hunyuan"},
      {"ernie-4", "qianfan"},
      {"hailuo-02", "minimax"},
      {"nvidia/some-model", "nvidia"},
      // Nothing known.
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"my-local-model", std::nullopt},
      {"kestrov-1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(provider_for_model(c.model), c.provider) << "\"" << c.model << "\"";
  }
}

TEST(ProviderForModel, EveryProviderHasItsLogoAndAName) {
  for (std::string_view key :
       {"gemini",  "claude",   "anthropic",  "kiro",     "qwen",    "vidiz", "openai",
        "copilot", "deepseek", "kimi",       "moonshot", "mistral", "groq",  "muse",
        "nvidia",  "meta",     "perplexity", "cohere",   "xai",     "zhipu", "doubao",
        "hunyuan", "qianfan",  "minimax",    "kestrov"}) {
    EXPECT_TRUE(own_file("providers/" + std::string(key) + ".png")) << key;
    std::string name = provider_display_name(key);
    EXPECT_NE(name, key) << "a name of its own";
    EXPECT_FALSE(name.empty());
  }
  EXPECT_EQ(provider_display_name("openai"), "OpenAI");
  EXPECT_EQ(provider_display_name("acme"), "acme");
  EXPECT_EQ(provider_display_name(""), "");
}

}  // namespace
}  // namespace kestrov_ide::kit
