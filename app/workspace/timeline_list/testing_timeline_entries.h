#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/conversation/timeline.h"

// Timeline entries of each kind, made short for the list's tests.
namespace kestrov_ide::workspace::timeline_list::testing {

using kestrov_ide_engine::conversation::EntryBody;
using kestrov_ide_engine::conversation::TimelineEntry;
using EntryItem = kestrov_ide_engine::timeline::TimelineItem;
using kestrov_ide_engine::timeline::ItemStatus;

inline TimelineEntry entry_of(EntryBody body, std::string key,
                              std::optional<std::string> turn = "t1", bool settled = false) {
  return TimelineEntry{.body = std::move(body),
                       .key = std::move(key),
                       .turn_id = std::move(turn),
                       .settled = settled};
}
inline TimelineEntry user_entry(std::string key, std::optional<std::string> turn = "t1") {
  return entry_of(EntryItem(EntryItem::User{.text = "hello"}), std::move(key), std::move(turn));
}
inline TimelineEntry answer_entry(std::string key, std::string text = "done",
                                  std::optional<std::string> turn = "t1", bool settled = false) {
  return entry_of(EntryItem(EntryItem::Agent{.text = std::move(text)}), std::move(key),
                  std::move(turn), settled);
}
inline TimelineEntry reasoning_entry(std::string key, bool settled,
                                     std::optional<std::string> turn = "t1") {
  return entry_of(EntryItem(EntryItem::Reasoning{.parts = {"thinking"}}), std::move(key),
                  std::move(turn), settled);
}
// A harness tool: a run of its own.
inline TimelineEntry harness_tool_entry(std::string key, std::optional<std::string> turn = "t1") {
  return entry_of(EntryItem(EntryItem::HarnessTool{.title = "Read a file"}), std::move(key),
                  std::move(turn));
}
inline TimelineEntry tool_call_entry(std::string key, std::string name = "lookup",
                                     std::optional<std::string> origin = std::nullopt,
                                     std::optional<std::string> turn = "t1") {
  return entry_of(EntryItem(EntryItem::Tool{.name = std::move(name), .origin = std::move(origin)}),
                  std::move(key), std::move(turn));
}
inline TimelineEntry web_search_entry(std::string key, std::optional<std::string> turn = "t1") {
  return entry_of(EntryItem(EntryItem::WebSearch{.query = "weather"}), std::move(key),
                  std::move(turn));
}
inline TimelineEntry command_entry(std::string key, std::optional<std::string> turn = "t1") {
  return entry_of(EntryItem(EntryItem::Command{.command = "ls"}), std::move(key), std::move(turn));
}
inline TimelineEntry file_change_entry(std::string key, std::vector<std::string> paths,
                                       ItemStatus status = ItemStatus::Completed,
                                       std::optional<std::string> turn = "t1") {
  EntryItem::Files files{.status = status};
  for (std::string& path : paths)
    files.changes.push_back(
        {.path = std::move(path), .kind = {kestrov_ide_engine::protocol::PatchChangeKind::Add{}}});
  return entry_of(EntryItem(std::move(files)), std::move(key), std::move(turn));
}
inline TimelineEntry notice_entry(std::string key, std::optional<std::string> turn = "t1") {
  return entry_of(EntryBody::Notice{.text = "reconnected"}, std::move(key), std::move(turn));
}
// Questions of the agent that wait for the user.
inline TimelineEntry questions_entry(std::string key, std::optional<std::string> turn = "t1") {
  EntryBody::Approval approval;
  approval.request.item_id = key;
  approval.request.payload = kestrov_ide_engine::api::ApprovalPayload::Questions{};
  return entry_of(std::move(approval), std::move(key), std::move(turn));
}

}  // namespace kestrov_ide::workspace::timeline_list::testing
