#include "storage/draft_payload.h"

#include <nlohmann/json.hpp>

#include "kernel/text.h"

namespace kestrov_storage {
namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

bool needs_care(unsigned char byte) {
  return byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x80;
}

void append_escaped(std::string& out, std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  out.push_back('"');
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Plain ASCII goes over in one piece.
    std::size_t run = pos;
    while (run < text.size() && !needs_care(static_cast<unsigned char>(text[run]))) ++run;
    out.append(text.substr(pos, run - pos));
    pos = run;
    if (pos == text.size()) break;

    auto byte = static_cast<unsigned char>(text[pos]);
    if (byte >= 0x80) {
      std::size_t start = pos;
      char32_t c = kestrov_kernel::decode_utf8(text, pos);
      if (c == 0xFFFD && pos - start == 1)
        out.append(REPLACEMENT);
      else
        out.append(text.substr(start, pos - start));
      continue;
    }
    ++pos;
    switch (byte) {
      case '"':
        out.append("\\\"");
        break;
      case '\\':
        out.append("\\\\");
        break;
      case '\b':
        out.append("\\b");
        break;
      case '\t':
        out.append("\\t");
        break;
      case '\n':
        out.append("\\n");
        break;
      case '\f':
        out.append("\\f");
        break;
      case '\r':
        out.append("\\r");
        break;
      default:
        out.append("\\u00");
        out.push_back(HEX[byte >> 4]);
        out.push_back(HEX[byte & 0xF]);
    }
  }
  out.push_back('"');
}

}  // namespace

std::string draft_payload(const DraftMap& drafts) {
  std::string out;
  std::size_t estimate = 2;
  for (const auto& [key, text] : drafts) estimate += key.size() + text.size() + 6;
  out.reserve(estimate + estimate / 16);
  out.push_back('{');
  bool first = true;
  for (const auto& [key, text] : drafts) {
    if (!first) out.push_back(',');
    first = false;
    append_escaped(out, key);
    out.push_back(':');
    append_escaped(out, text);
  }
  out.push_back('}');
  return out;
}

std::size_t draft_member_size(const std::string& key, const std::string& text) {
  std::string member;
  append_escaped(member, key);
  member.push_back(':');
  append_escaped(member, text);
  return member.size();
}

std::optional<DraftMap> parse_draft_payload(std::string_view payload) {
  nlohmann::json value = nlohmann::json::parse(payload, nullptr, false);
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  DraftMap drafts;
  for (auto& [key, text] : value.items()) {
    if (!text.is_string()) return std::nullopt;
    drafts.emplace(key, text.get_ref<std::string&>());
  }
  return drafts;
}

}  // namespace kestrov_storage
