#include "app/kit/model_vendor.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/kit/logos/provider_rules.h"

namespace kestrov_ide::kit {

namespace {

// Vendors known under more than one key; every other known key is its own vendor.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> RENAMED{{
    {"openai", "openai"},
    {"vidiz", "openai"},
    {"claude", "claude"},
    {"anthropic", "claude"},
    {"gemini", "gemini"},
    {"google", "gemini"},
    {"moonshot", "kimi"},
    {"kimi", "kimi"},
}};

constexpr std::array<std::string_view, 18> OWN_NAME{
    "xai",    "zhipu",  "minimax", "mistral", "copilot",  "perplexity",
    "cohere", "nvidia", "doubao",  "hunyuan", "qianfan",  "qwen",
    "meta",   "kiro",   "groq",    "muse",    "deepseek", "kestrov",
};

}  // namespace

std::string_view vendor_for_provider(std::optional<std::string_view> key) {
  if (!key) return "other";
  for (const auto& [provider, vendor] : RENAMED)
    if (*key == provider) return vendor;
  const auto own = std::find(OWN_NAME.begin(), OWN_NAME.end(), *key);
  return own == OWN_NAME.end() ? std::string_view("other") : *own;
}

std::string_view model_vendor(std::string_view model) {
  return vendor_for_provider(provider_for_model(model));
}

}  // namespace kestrov_ide::kit
