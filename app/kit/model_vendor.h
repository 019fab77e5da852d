#pragma once

#include <optional>
#include <string_view>

// The vendors the model pickers group and filter models by.
namespace kestrov_ide::kit {

// The vendor of a model identifier: "openai", "claude", "gemini", "xai", "zhipu",
// "minimax", "mistral", "copilot", "perplexity", "cohere", "nvidia", "doubao", "hunyuan",
// "qianfan", "qwen", "kimi", "meta", "kiro", "groq", "muse", "deepseek", "kestrov", or
// "other" for a model no rule knows.
std::string_view model_vendor(std::string_view model);

// The vendor of a provider key (see provider_for_model), compared exactly: "anthropic"
// is "claude", but "Anthropic" and an unknown or absent key are "other".
std::string_view vendor_for_provider(std::optional<std::string_view> key);

}  // namespace kestrov_ide::kit
