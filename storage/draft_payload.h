#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kestrov_storage {

using DraftMap = std::map<std::string, std::string>;

// The drafts as one compact JSON object, members in byte order of their keys. Control
// characters other than \b \t \n \f \r are written as \u00xx; bytes that are not valid
// UTF-8 become U+FFFD, so the record always reads back.
std::string draft_payload(const DraftMap& drafts);

// The byte length `draft_payload` gives for one member, without its separating comma.
std::size_t draft_member_size(const std::string& key, const std::string& text);

// Reads a payload back; none unless it is a JSON object whose values are all strings.
std::optional<DraftMap> parse_draft_payload(std::string_view payload);

}  // namespace kestrov_storage
