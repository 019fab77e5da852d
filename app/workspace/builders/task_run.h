#pragma once

#include <optional>
#include <string>

// One run of a scheduled task, as the cloud service lists it.
namespace kestrov_ide::workspace::builders {

struct TaskRun {
  std::string id;
  std::string task_id;
  // RFC 3339 instants.
  std::string due_at;
  // "manual" when a user started the run.
  std::string source;
  // "queued", "running", "succeeded", "failed"; anything else is a skipped run.
  std::string status;
  // A decimal amount in VND.
  std::string cost;
  std::optional<std::string> skip_reason;
  std::optional<std::string> started_at;
  std::optional<std::string> finished_at;
  std::optional<std::string> conversation_id;
  std::optional<std::string> output;
  std::optional<std::string> error_message;
  // Missed at its time; it may be run once later.
  bool catch_up = false;
};

}  // namespace kestrov_ide::workspace::builders
