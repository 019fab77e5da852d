#include "app/workspace/subagents/subagent_rows.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "kernel/text.h"

namespace kestrov_ide::workspace::subagents {
namespace {

using kestrov_kernel::trim_unicode;

constexpr std::array<std::string_view, 8> ROLE_WORDS = {"auditor",    "verifier", "builder",
                                                        "researcher", "explorer", "reviewer",
                                                        "translator", "planner"};

bool is_spawn(std::string_view tool) {
  return tool == "spawnAgent" || tool == "spawn_agent";
}
bool is_close(std::string_view tool) {
  return tool == "closeAgent" || tool == "close_agent";
}

// Whole seconds from `from` to `now`; 0 when the clock reads earlier.
std::uint64_t seconds_since(Instant from, Instant now) {
  if (now <= from) return 0;
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(now - from).count());
}

// A row that just became finished keeps the time it ran; a time already set stays.
void time_if_finished(SubagentRow& row, Instant now) {
  if (row.finished != RUNNING && !row.run_seconds)
    row.run_seconds = seconds_since(row.started, now);
}

std::optional<std::string> copy(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  return std::string(*text);
}

SubagentRow new_row(std::string id, std::optional<std::string> thread_id, std::string label,
                    const SubagentCall& call, Instant now) {
  return SubagentRow{
      .run_seconds = call.finished != RUNNING ? std::optional<std::uint64_t>(0) : std::nullopt,
      .id = std::move(id),
      .label = std::move(label),
      .thread_id = std::move(thread_id),
      .model = copy(call.model),
      .prompt = copy(call.prompt),
      .started = now,
      .finished = call.finished,
  };
}

void update_receiver_row(SubagentRow& row, const SubagentCall& call, const std::string& label,
                         Instant now) {
  if (is_spawn(call.tool)) {
    row.label = label;
    if (call.prompt) row.prompt = std::string(*call.prompt);
  } else if (!row.prompt && call.prompt) {
    row.prompt = std::string(*call.prompt);
  }
  if (call.model) row.model = std::string(*call.model);
  if (is_close(call.tool)) {
    row.finished = DONE;
  } else if (call.finished != RUNNING) {
    row.finished = call.finished;
  } else {
    // A message to an agent at work makes it run again.
    row.finished = RUNNING;
    row.run_seconds.reset();
  }
  time_if_finished(row, now);
}

}  // namespace

std::string subagent_label(std::optional<std::string_view> agent_path,
                           std::optional<std::string_view> prompt, std::string_view tool) {
  if (agent_path) {
    const std::string_view path = trim_unicode(*agent_path);
    const std::size_t cut = path.find_last_of("/\\:");
    const std::string_view last =
        trim_unicode(cut == std::string_view::npos ? path : path.substr(cut + 1));
    if (!last.empty()) return std::string(last);
  }
  if (prompt && !trim_unicode(*prompt).empty()) {
    const std::string lower = kestrov_kernel::ascii_lower(trim_unicode(*prompt));
    for (std::string_view role : ROLE_WORDS) {
      if (lower.find(role) != std::string::npos) return std::string(role);
    }
  }
  const std::string_view name = trim_unicode(tool);
  if (name.empty() || is_spawn(name)) return "agent";
  if (name == "wait" || name == "waitAgent") return "wait";
  if (name == "sendInput" || name == "send_input" || name == "sendMessage") return "message";
  if (is_close(name)) return "close";
  return std::string(name);
}

std::uint8_t call_finished(std::uint8_t status, bool completed) {
  if (status != RUNNING) return status;
  return completed ? DONE : RUNNING;
}

void record_call(std::vector<SubagentRow>& rows, const SubagentCall& call, Instant now) {
  const std::string label = subagent_label(call.agent_path, call.prompt, call.tool);
  if (call.receivers.empty()) {
    auto found = std::ranges::find(rows, call.item_id, &SubagentRow::id);
    if (found == rows.end()) {
      rows.push_back(new_row(std::string(call.item_id), std::nullopt, label, call, now));
      return;
    }
    // A call without a thread follows its item's state, both ways.
    found->finished = call.finished;
    if (call.model) found->model = std::string(*call.model);
    if (call.prompt) found->prompt = std::string(*call.prompt);
    time_if_finished(*found, now);
    return;
  }
  for (const std::string& receiver : call.receivers) {
    if (SubagentRow* row = find_thread_row(rows, receiver)) {
      update_receiver_row(*row, call, label, now);
    } else {
      rows.push_back(new_row(receiver, receiver, label, call, now));
    }
  }
}

SubagentRow* find_thread_row(std::vector<SubagentRow>& rows, std::string_view thread_id) {
  auto found = std::ranges::find_if(
      rows, [&](const SubagentRow& row) { return row.thread_id && *row.thread_id == thread_id; });
  return found == rows.end() ? nullptr : &*found;
}

void note_thread_activity(SubagentRow& row, bool active, Instant now) {
  if (active) {
    row.finished = RUNNING;
    row.run_seconds.reset();
  } else if (row.finished == RUNNING) {
    row.finished = DONE;
    row.run_seconds = seconds_since(row.started, now);
  }
}

void note_turn_end(SubagentRow& row, bool failed, Instant now) {
  row.finished = failed ? FAILED : DONE;
  time_if_finished(row, now);
}

bool any_running(std::span<const SubagentRow> rows) {
  return std::ranges::any_of(rows, [](const SubagentRow& row) { return row.finished == RUNNING; });
}

}  // namespace kestrov_ide::workspace::subagents
