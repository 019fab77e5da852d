#include "app/kit/logos/provider_rules.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "kernel/text.h"

namespace kestrov_ide::kit {
namespace {

using Words = std::initializer_list<std::string_view>;

// Identifiers are nearly always ASCII; anything else gets Unicode's full lower case.
std::string lower(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
    return kestrov_kernel::ascii_lower(text);
  }
  std::string out;
  icu::UnicodeString::fromUTF8(text).toLower(icu::Locale::getRoot()).toUTF8String(out);
  return out;
}

bool contains_any(std::string_view s, Words words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view w) { return s.find(w) != std::string_view::npos; });
}

bool starts_with_any(std::string_view s, Words words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view w) { return s.starts_with(w); });
}

// Google's model families also come behind a vendor path: "models/gemma-2".
bool google_family(std::string_view s) {
  for (std::string_view family : {"imagen", "veo", "lyria", "gemma", "learnlm"}) {
    if (s.starts_with(family)) return true;
    std::string behind_slash = "/" + std::string(family);
    if (s.find(behind_slash) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string_view> provider_for_model(std::string_view model) {
  const std::string lowered = lower(kestrov_kernel::trim_unicode(model));
  const std::string_view s = lowered;
  // The order matters: "anthropic/claude-3" is claude, "gpt-5-vidiz" is vidiz and
  // "moonshot-kimi" is kimi, because those rules come first.
  if (s.starts_with("gemini") || contains_any(s, {"gemini-", "google"}) || google_family(s)) {
    return "gemini";
  }
  if (s.starts_with("claude") || contains_any(s, {"claude-", "claude_"})) return "claude";
  if (contains_any(s, {"anthropic"})) return "anthropic";
  if (contains_any(s, {"kiro", "amazon"})) return "kiro";
  if (contains_any(s, {"qwen", "qwq", "tongyi", "dashscope", "alibaba"})) return "qwen";
  if (contains_any(s, {"vidiz"})) return "vidiz";
  if (starts_with_any(s, {"gpt-", "gpt_", "gpt4", "gpt5", "gpt6", "o1", "o3", "o4", "dall-e",
                          "sora", "whisper", "tts-1", "text-embedding"}) ||
      contains_any(s, {"omni-moderation", "openai", "chatgpt"})) {
    return "openai";
  }
  if (contains_any(s, {"copilot", "github"})) return "copilot";
  if (contains_any(s, {"deepseek"})) return "deepseek";
  if (contains_any(s, {"kimi"})) return "kimi";
  if (contains_any(s, {"moonshot"})) return "moonshot";
  if (contains_any(s, {"mistral", "codestral", "mixtral", "pixtral", "magistral", "devstral",
                       "ministral"})) {
    return "mistral";
  }
  if (contains_any(s, {"groq"})) return "groq";
  if (s == "muse" || starts_with_any(s, {"muse-", "muse_", "muse "})) return "muse";
  if (contains_any(s, {"nemotron"})) return "nvidia";
  if (contains_any(s, {"llama", "meta"})) return "meta";
  if (contains_any(s, {"perplexity"})) return "perplexity";
  if (contains_any(s, {"cohere"}) || s.starts_with("command")) return "cohere";
  if (contains_any(s, {"xai"}) || s.starts_with("grok")) return "xai";
  if (contains_any(s, {"zhipu", "glm", "cogview", "cogvideo"}) || s == "zai" ||
      starts_with_any(s, {"zai_", "z.ai"})) {
    return "zhipu";
  }
  if (contains_any(s, {"doubao", "bytedance", "byteplus", "seedream", "seedance"}) ||
      s.starts_with("seed-")) {
    return "doubao";
  }
  if (contains_any(s, {"hunyuan", "tencent"})) return "hunyuan";
  if (contains_any(s, {"qianfan", "ernie", "baidu"})) return "qianfan";
  if (contains_any(s, {"minimax", "hailuo"})) return "minimax";
  if (contains_any(s, {"nvidia"})) return "nvidia";
  return std::nullopt;
}

std::string provider_display_name(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 25> NAMES{{
      {"anthropic", "Anthropic"}, {"claude", "Claude"},
      {"cohere", "Cohere"},       {"copilot", "Copilot"},
      {"deepseek", "DeepSeek"},   {"doubao", "Doubao"},
      {"gemini", "Gemini"},       {"groq", "Groq"},
      {"hunyuan", "Hunyuan"},     {"kestrov", "KESTROV"},
      {"kimi", "Kimi"},           {"kiro", "Kiro"},
      {"meta", "Meta"},           {"minimax", "MiniMax"},
      {"mistral", "Mistral"},     {"moonshot", "Moonshot"},
      {"muse", "Muse"},           {"nvidia", "NVIDIA"},
      {"openai", "OpenAI"},       {"perplexity", "Perplexity"},
      {"qianfan", "Qianfan"},     {"qwen", "Qwen"},
      {"vidiz", "Vidiz"},         {"xai", "xAI"},
      {"zhipu", "Zhipu"},
  }};
  for (const auto& [k, name] : NAMES) {
    if (k == key) return std::string(name);
  }
  return std::string(key);
}

}  // namespace kestrov_ide::kit
