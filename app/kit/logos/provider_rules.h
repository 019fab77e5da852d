#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrov_ide::kit {

// The provider behind a model, from its identifier as the engines report it
// ("claude-3-5-sonnet", "openrouter/openai/gpt-4o"): a lower-case key that names its logo
// "providers/{key}.png", or none when no rule knows the model.
std::optional<std::string_view> provider_for_model(std::string_view model);

// How a provider key is shown ("openai" is "OpenAI"); a key without a name of its own is
// shown as it is.
std::string provider_display_name(std::string_view key);

}  // namespace kestrov_ide::kit
