#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/protocol/item_parts.h"
#include "engine/timeline/goal_and_plan.h"

namespace kestrov_ide_engine::timeline {

// The state of a command, a file change, a tool or agent call and an image. Cancelled
// calls count as declined; Unknown is kept for engines that report a state this client
// does not know.
enum class ItemStatus : std::uint8_t {
  Running = 0,
  Completed = 1,
  Failed = 2,
  Declined = 3,
  Unknown = 4,
};

// One changed file as a file-change item keeps it.
struct FileChange {
  std::string path;
  protocol::PatchChangeKind kind;
  std::string diff;
  std::uint32_t added = 0;    // lines added
  std::uint32_t removed = 0;  // lines removed

  bool operator==(const FileChange&) const = default;
};

// What a session marker says happened.
enum class MarkerKind : std::uint8_t {
  ReviewEntered = 0,
  ReviewExited = 1,
  Compacted = 2,
  Slept = 3,
  HookPrompt = 4,
};

// One item of a conversation as the client shows it, whatever engine reported it.
// The order of the kinds is fixed: renderers and stored data go by the index.
struct TimelineItem {
  struct User {
    std::string text;
    std::vector<std::string> attachments;  // paths of attached images and audio, names of skills
    bool operator==(const User&) const = default;
  };
  struct Agent {
    std::string text;
    bool operator==(const Agent&) const = default;
  };
  struct Reasoning {
    std::vector<std::string> parts;  // one text per reasoning part
    bool operator==(const Reasoning&) const = default;
  };
  struct Plan {
    std::string text;
    bool operator==(const Plan&) const = default;
  };
  // A turn's to-do list.
  struct StepList {
    std::vector<timeline::PlanStep> steps;
    std::optional<std::string> explanation;
    bool operator==(const StepList&) const = default;
  };
  struct Command {
    std::optional<std::int64_t> duration_ms;
    std::string command;
    std::string cwd;
    std::string output;  // grows with output deltas; keeps its tail only
    std::vector<protocol::WireCommandAction> actions;  // never of the Other kind
    std::optional<std::int32_t> exit_code;
    ItemStatus status = ItemStatus::Running;
    bool operator==(const Command&) const = default;
  };
  struct Files {
    std::vector<FileChange> changes;
    ItemStatus status = ItemStatus::Running;
    bool operator==(const Files&) const = default;
  };
  // A tool call of the Roverar harness, other than a web search.
  struct HarnessTool {
    std::string title;
    ItemStatus status = ItemStatus::Running;
    bool operator==(const HarnessTool&) const = default;
  };
  // An MCP, dynamic or function tool call.
  struct Tool {
    std::optional<std::int64_t> duration_ms;
    std::string name;
    std::optional<std::string> origin;     // the MCP server or the namespace
    std::optional<std::string> arguments;  // a short preview
    std::optional<std::string> result;     // a short preview
    std::optional<std::string> error;
    std::optional<std::string> image_path;  // an image the tool returned, saved as a file
    ItemStatus status = ItemStatus::Running;
    bool operator==(const Tool&) const = default;
  };
  // A collaboration call to other agents, or a sub-agent's activity.
  struct SubAgent {
    std::string name;                 // the collaboration tool, or what the sub-agent did
    std::vector<std::string> agents;  // the thread ids of the agents addressed
    std::optional<std::string> prompt;
    std::optional<std::string> model;
    std::optional<std::string> agent_path;
    std::uint64_t count = 1;
    ItemStatus status = ItemStatus::Running;
    bool operator==(const SubAgent&) const = default;
  };
  struct Image {
    std::string path;
    std::optional<std::string> caption;
    ItemStatus status = ItemStatus::Completed;
    bool operator==(const Image&) const = default;
  };
  struct WebSearch {
    std::optional<std::string> query;
    bool operator==(const WebSearch&) const = default;
  };
  // A one-line session event: review mode, compaction, a pause, a hook's prompt.
  struct Marker {
    std::optional<std::string> text;
    MarkerKind kind = MarkerKind::ReviewEntered;
    bool operator==(const Marker&) const = default;
  };
  // An item of a type this client does not know, or one that did not read.
  struct Unknown {
    std::string type_name;
    bool operator==(const Unknown&) const = default;
  };

  using Kind = std::variant<User, Agent, Reasoning, Plan, StepList, Command, Files, HarnessTool,
                            Tool, SubAgent, Image, WebSearch, Marker, Unknown>;
  Kind kind;

  TimelineItem() = default;
  template <class T>
  requires std::is_constructible_v<Kind, T&&> TimelineItem(T&& value)
      : kind(std::forward<T>(value)) {}
  // Defined in the .cpp: copying, moving and comparing the variant instantiate code for
  // every kind, which would otherwise be compiled again in every unit that copies an item.
  TimelineItem(const TimelineItem& other);
  TimelineItem(TimelineItem&& other) noexcept;
  TimelineItem& operator=(const TimelineItem& other);
  TimelineItem& operator=(TimelineItem&& other) noexcept;
  ~TimelineItem();

  template <class T>
  T* get_if() {
    return std::get_if<T>(&kind);
  }
  template <class T>
  const T* get_if() const {
    return std::get_if<T>(&kind);
  }

  bool operator==(const TimelineItem& other) const;
};

// An independent copy of an item, as an entry of a timeline or a turn list keeps it.
TimelineItem timeline_entry_from_item(const TimelineItem& item);

}  // namespace kestrov_ide_engine::timeline
