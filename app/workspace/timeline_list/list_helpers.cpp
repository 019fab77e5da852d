#include "app/workspace/timeline_list/list_helpers.h"

#include <algorithm>
#include <array>

#include "kernel/text.h"

namespace kestrov_ide::workspace::timeline_list {

namespace {

using Item = kestrov_ide_engine::timeline::TimelineItem;
using kestrov_ide_engine::timeline::ItemStatus;

const Item* item_of(const TimelineEntry& entry) {
  return entry.body.get_if<Item>();
}

template <class Kind>
const Kind* kind_of(const TimelineEntry& entry) {
  const Item* item = item_of(entry);
  return item ? item->get_if<Kind>() : nullptr;
}

bool is_tool_or_search(const TimelineEntry& entry) {
  return kind_of<Item::HarnessTool>(entry) || kind_of<Item::WebSearch>(entry);
}

// The extension of a path's file name in ASCII lower case; none for a name that starts
// with its only dot (".env") or has none.
std::string lower_extension(std::string_view path) {
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
  const std::size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string extension(name.substr(dot + 1));
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension;
}

constexpr std::array<std::string_view, 29> DOCUMENT_EXTENSIONS = {
    "md",   "markdown", "txt",  "csv",  "tsv", "json", "html", "htm", "svg", "pdf",
    "doc",  "docx",     "xls",  "xlsx", "ppt", "pptx", "odt",  "ods", "png", "jpg",
    "jpeg", "gif",      "webp", "mp3",  "wav", "m4a",  "mp4",  "mov", "zip"};

// The extras the Chat AI engine reports so far are token counts, which draw nothing: a
// record never makes an answer worth drawing on its own.
bool has_visible_extras(const kestrov_ide_engine::chat::ReplyExtras&) {
  return false;
}

}  // namespace

bool is_user_message(const TimelineEntry& entry) {
  return kind_of<Item::User>(entry) != nullptr;
}
bool is_agent_message(const TimelineEntry& entry) {
  return kind_of<Item::Agent>(entry) != nullptr;
}
bool is_command(const TimelineEntry& entry) {
  return kind_of<Item::Command>(entry) != nullptr;
}

bool is_settled_reasoning(const TimelineEntry& entry) {
  return entry.settled && kind_of<Item::Reasoning>(entry) != nullptr;
}

bool is_tool_like(const TimelineEntry& entry) {
  return is_tool_or_search(entry) || kind_of<Item::Tool>(entry);
}

bool is_work_entry(const TimelineEntry& entry) {
  return is_tool_like(entry) || kind_of<Item::Command>(entry) || kind_of<Item::Files>(entry);
}

bool is_reply_entry(const TimelineEntry& entry) {
  const Item* item = item_of(entry);
  if (!item) return false;
  return !item->get_if<Item::User>() && !item->get_if<Item::Marker>() &&
         !item->get_if<Item::Unknown>();
}

std::vector<std::size_t> display_order(std::span<const TimelineEntry> entries) {
  std::vector<std::size_t> order(entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (entries.size() < 2) return order;
  const auto first = std::ranges::find_if(entries, is_agent_message);
  if (first == entries.end()) return order;
  const auto answer = static_cast<std::size_t>(first - entries.begin());
  const bool only_one = std::none_of(entries.begin() + static_cast<std::ptrdiff_t>(answer) + 1,
                                     entries.end(), is_agent_message);
  if (!only_one || answer + 1 == entries.size()) return order;

  const std::optional<std::string>& turn = entries[answer].turn_id;
  std::vector<std::size_t> moved;
  std::vector<std::size_t> rest;
  for (std::size_t i = answer + 1; i < entries.size(); ++i) {
    const bool same_turn = !turn || entries[i].turn_id == turn;
    (is_tool_or_search(entries[i]) && same_turn ? moved : rest).push_back(i);
  }
  if (moved.empty()) return order;
  order.resize(answer);
  order.insert(order.end(), moved.begin(), moved.end());
  order.push_back(answer);
  order.insert(order.end(), rest.begin(), rest.end());
  return order;
}

std::vector<std::size_t> drop_next_step_calls(std::span<const std::size_t> positions,
                                              std::span<const TimelineEntry> entries) {
  std::vector<std::size_t> kept;
  for (std::size_t position : positions) {
    const Item::Tool* tool =
        position < entries.size() ? kind_of<Item::Tool>(entries[position]) : nullptr;
    const bool internal =
        tool && tool->name == "next_step" && (!tool->origin || tool->origin->empty());
    if (!internal) kept.push_back(position);
  }
  return kept;
}

std::vector<const TimelineEntry*> entries_at(std::span<const std::size_t> positions,
                                             std::span<const TimelineEntry> entries) {
  std::vector<const TimelineEntry*> picked;
  picked.reserve(positions.size());
  for (std::size_t position : positions)
    if (position < entries.size()) picked.push_back(&entries[position]);
  return picked;
}

ToolRun tool_run_extent(std::span<const TimelineEntry* const> entries, std::size_t start) {
  if (start >= entries.size() || !is_tool_like(*entries[start])) return {};
  std::size_t counted = 1;
  std::size_t last = start;
  for (std::size_t i = start + 1; i < entries.size(); ++i) {
    if (is_tool_like(*entries[i])) {
      ++counted;
      last = i;
    } else if (!is_settled_reasoning(*entries[i])) {
      break;
    }
  }
  if (counted >= 2) return {.is_run = true, .last = last};
  return {.is_run = kind_of<Item::HarnessTool>(*entries[start]) != nullptr, .last = start};
}

std::optional<std::string> tool_run_label(const TimelineEntry& entry) {
  if (const auto* tool = kind_of<Item::HarnessTool>(entry)) return tool->title;
  if (const auto* call = kind_of<Item::Tool>(entry)) {
    if (call->origin && !call->origin->empty()) return *call->origin + "." + call->name;
    return call->name;
  }
  if (kind_of<Item::WebSearch>(entry)) return "web_search";
  return std::nullopt;
}

bool is_blank_answer(const TimelineEntry& entry, const ReplyDetails& details) {
  const auto* answer = kind_of<Item::Agent>(entry);
  if (!answer || entry.settled || !kestrov_kernel::trim_unicode(answer->text).empty()) return false;
  const auto record = details.find(entry.key);
  return record == details.end() || !has_visible_extras(record->second);
}

entries::Delivery user_message_marker(std::span<const TimelineEntry> entries, std::size_t position,
                                      bool awaiting, bool current, std::size_t current_position) {
  using entries::Delivery;
  if (position >= entries.size() || !is_user_message(entries[position])) return Delivery::None;
  const TimelineEntry& message = entries[position];
  if (message.key.size() >= 6 && message.key.starts_with("local:")) return Delivery::Sending;
  const bool replied = std::any_of(entries.begin() + static_cast<std::ptrdiff_t>(position) + 1,
                                   entries.end(), is_reply_entry);
  if (!replied) return awaiting ? Delivery::Sent : Delivery::None;
  if (current && position == current_position) return Delivery::Read;
  if (message.turn_id) {
    for (std::size_t i = 0; i < position; ++i)
      if (is_user_message(entries[i]) && entries[i].turn_id == message.turn_id)
        return Delivery::Read;
  }
  return Delivery::None;
}

std::vector<std::string> created_documents(std::span<const TimelineEntry* const> entries) {
  std::vector<std::string> paths;
  for (const TimelineEntry* entry : entries) {
    const auto* files = kind_of<Item::Files>(*entry);
    if (!files || (files->status != ItemStatus::Running && files->status != ItemStatus::Completed))
      continue;
    for (const auto& change : files->changes) {
      if (!std::holds_alternative<kestrov_ide_engine::protocol::PatchChangeKind::Add>(
              change.kind.value))
        continue;
      const std::string extension = lower_extension(change.path);
      if (std::ranges::find(DOCUMENT_EXTENSIONS, extension) == DOCUMENT_EXTENSIONS.end()) continue;
      if (std::ranges::find(paths, change.path) == paths.end()) paths.push_back(change.path);
    }
  }
  return paths;
}

std::vector<std::string> strings_not_in_set(const std::vector<std::string>& texts,
                                            const std::set<std::string, std::less<>>& set) {
  std::vector<std::string> left;
  for (const std::string& text : texts)
    if (!set.contains(text)) left.push_back(text);
  return left;
}

}  // namespace kestrov_ide::workspace::timeline_list
