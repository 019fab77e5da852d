#include "app/workspace/status_line/session_activity.h"

#include <array>
#include <variant>

#include "engine/conversation/notices.h"
#include "kernel/bilingual.h"
#include "kernel/overloaded.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::status_line {

namespace {

namespace conversation = kestrov_ide_engine::conversation;
using Item = kestrov_ide_engine::timeline::TimelineItem;
using conversation::EntryBody;
using conversation::TimelineEntry;
using kestrov_ide_engine::timeline::ItemStatus;

constexpr std::array<kestrov_kernel::TextPair, 11> LABELS = {{
    {"Đang suy nghĩ", "Thinking"},
    {"Đang phản hồi", "Responding"},
    {"Đang chạy lệnh", "Running a command"},
    {"Đang sửa file", "Editing files"},
    {"Đang tìm trên web", "Searching the web"},
    {"Đang dùng công cụ", "Using a tool"},
    {"Đang điều khiển thiết bị", "Controlling this device"},
    {"Đang phối hợp subagent", "Coordinating subagents"},
    {"Đang chờ bạn duyệt", "Waiting for your approval"},
    {"Đang chờ bạn trả lời", "Waiting for your answer"},
    {"Đang kết nối lại", "Reconnecting"},
}};

bool is_blank(std::string_view text) {
  return kestrov_kernel::trim_unicode(text).empty();
}

// Work runs while it is in progress and its turn has not ended.
bool runs(ItemStatus status, const TimelineEntry& entry) {
  return status == ItemStatus::Running && !entry.settled;
}

std::optional<SessionActivity> item_activity(const Item& item, const TimelineEntry& entry) {
  using enum SessionActivity;
  const bool open = !entry.settled;
  return std::visit(
      kestrov_kernel::overloaded{
          [&](const Item::Agent& agent) -> std::optional<SessionActivity> {
            if (open && !is_blank(agent.text)) return Responding;
            return std::nullopt;
          },
          [&](const Item::Reasoning&) -> std::optional<SessionActivity> {
            if (open) return Thinking;
            return std::nullopt;
          },
          [&](const Item::Command& command) -> std::optional<SessionActivity> {
            if (runs(command.status, entry)) return RunningCommand;
            return std::nullopt;
          },
          [&](const Item::Files& files) -> std::optional<SessionActivity> {
            if (runs(files.status, entry)) return EditingFiles;
            return std::nullopt;
          },
          [&](const Item::HarnessTool& tool) -> std::optional<SessionActivity> {
            if (runs(tool.status, entry)) return UsingTool;
            return std::nullopt;
          },
          [&](const Item::Tool& tool) -> std::optional<SessionActivity> {
            if (!runs(tool.status, entry)) return std::nullopt;
            const std::optional<std::string_view> server =
                tool.origin ? std::optional<std::string_view>(*tool.origin) : std::nullopt;
            return is_computer_use_tool(server, tool.name) ? ControllingDevice : UsingTool;
          },
          [&](const Item::SubAgent& agent) -> std::optional<SessionActivity> {
            if (runs(agent.status, entry)) return CoordinatingSubagents;
            return std::nullopt;
          },
          [&](const Item::Image& image) -> std::optional<SessionActivity> {
            if (runs(image.status, entry)) return UsingTool;
            return std::nullopt;
          },
          [&](const Item::WebSearch&) -> std::optional<SessionActivity> {
            if (open) return SearchingWeb;
            return std::nullopt;
          },
          [](const Item::User&) -> std::optional<SessionActivity> { return std::nullopt; },
          [](const Item::Plan&) -> std::optional<SessionActivity> { return std::nullopt; },
          [](const Item::StepList&) -> std::optional<SessionActivity> { return std::nullopt; },
          [](const Item::Marker&) -> std::optional<SessionActivity> { return std::nullopt; },
          [](const Item::Unknown&) -> std::optional<SessionActivity> { return std::nullopt; },
      },
      item.kind);
}

std::optional<SessionActivity> entry_activity(const TimelineEntry& entry) {
  return std::visit(
      kestrov_kernel::overloaded{
          [&](const Item& item) { return item_activity(item, entry); },
          [](const EntryBody::Approval& approval) -> std::optional<SessionActivity> {
            if (!std::holds_alternative<conversation::ApprovalState::Pending>(
                    approval.state.value)) {
              return std::nullopt;
            }
            const bool questions =
                approval.request.payload.get_if<kestrov_ide_engine::api::QuestionsPayload>() !=
                nullptr;
            return questions ? SessionActivity::WaitingForAnswer
                             : SessionActivity::WaitingForApproval;
          },
          [](const EntryBody::Notice& notice) -> std::optional<SessionActivity> {
            if (notice.level == 1 && !notice.resolved &&
                conversation::is_reconnecting_notice(notice.text, notice.detail)) {
              return SessionActivity::Reconnecting;
            }
            return std::nullopt;
          },
          [](const EntryBody::LocalContext&) -> std::optional<SessionActivity> {
            return std::nullopt;
          },
          [](const EntryBody::Note&) -> std::optional<SessionActivity> { return std::nullopt; },
          [](const EntryBody::TurnEnd&) -> std::optional<SessionActivity> { return std::nullopt; },
      },
      entry.body.value);
}

}  // namespace

std::string_view activity_label(SessionActivity activity) {
  const auto at = static_cast<std::size_t>(activity);
  return (at < LABELS.size() ? LABELS[at] : LABELS[0]).pick();
}

kit::WorkingKind activity_kind(SessionActivity activity) {
  switch (activity) {
    case SessionActivity::WaitingForApproval:
    case SessionActivity::WaitingForAnswer:
      return kit::WorkingKind::WaitingForUser;
    case SessionActivity::Reconnecting:
      return kit::WorkingKind::Reconnecting;
    default:
      return kit::WorkingKind::Busy;
  }
}

bool is_computer_use_tool(std::optional<std::string_view> server, std::string_view tool) {
  return (tool == "computer" || tool == "computer_windows") &&
         (!server || *server == "kestrov_computer");
}

SessionActivity last_entry_wait_state(const conversation::Timeline& timeline, bool reasoning_on) {
  const SessionActivity fallback =
      reasoning_on ? SessionActivity::Thinking : SessionActivity::Responding;
  const std::vector<TimelineEntry>& entries = timeline.entries();
  if (entries.empty()) return fallback;
  if (std::optional<SessionActivity> last = entry_activity(entries.back())) return *last;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const Item* item = it->body.get_if<Item>();
    if (!item) continue;
    if (item->get_if<Item::User>()) break;
    if (const auto* agent = item->get_if<Item::Agent>(); agent && !is_blank(agent->text)) {
      return SessionActivity::Responding;
    }
  }
  return fallback;
}

std::optional<std::uint64_t> current_turn_started_at(const conversation::Timeline& timeline) {
  const std::vector<TimelineEntry>& entries = timeline.entries();
  std::size_t end = entries.size();
  if (const std::optional<std::string>& running = timeline.running_turn()) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].turn_id == running) {
        end = i + 1;
        break;
      }
    }
  }
  for (std::size_t i = end; i-- > 0;) {
    const Item* item = entries[i].body.get_if<Item>();
    if (!item || !item->get_if<Item::User>()) continue;
    const auto stamp = timeline.stamps().find(entries[i].key);
    if (stamp == timeline.stamps().end()) return std::nullopt;
    return stamp->second;
  }
  return std::nullopt;
}

}  // namespace kestrov_ide::workspace::status_line
