#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/api/engine_event.h"
#include "engine/conversation/timeline.h"
#include "engine/timeline/goal_and_plan.h"

// A conversation holding every kind of entry, as the engine's events build it: for screen
// shots, benchmarks and tests of the timeline.
namespace kestrov_ide::workspace::testing {

namespace sample {

namespace api = kestrov_ide_engine::api;
namespace conversation = kestrov_ide_engine::conversation;
namespace protocol = kestrov_ide_engine::protocol;
namespace tl = kestrov_ide_engine::timeline;
using Item = tl::TimelineItem;

inline void item(conversation::Timeline& timeline, const std::string& turn, std::string id,
                 Item value, bool completed = true) {
  timeline.apply_event(api::EngineEvent::ItemUpdated{.item = std::move(value),
                                                     .thread_id = timeline.thread_id(),
                                                     .turn_id = turn,
                                                     .item_id = std::move(id),
                                                     .completed = completed});
}

inline const char* const ANSWER =
    "The build failed because `parse_config` read the **old** field name.\n\n"
    "## What changed\n\n"
    "1. `config.cpp` reads `timeout_ms` and falls back to `timeout`.\n"
    "2. A test covers both names.\n\n"
    "```cpp\nint timeout = read(\"timeout_ms\").value_or(read(\"timeout\"));\n```\n\n"
    "| file | lines |\n|---|---|\n| config.cpp | +4 −1 |\n| config_test.cpp | +12 |\n";

inline const char* const DIFF =
    "@@ -10,7 +10,10 @@ Config parse_config(const Json& json) {\n"
    "   Config config;\n"
    "-  config.timeout = json[\"timeout\"];\n"
    "+  if (json.contains(\"timeout_ms\"))\n"
    "+    config.timeout = json[\"timeout_ms\"];\n"
    "+  else\n"
    "+    config.timeout = json[\"timeout\"];\n"
    "   return config;\n"
    " }\n";

inline const char* const OUTPUT =
    "\x1b[1m[ 50%]\x1b[0m Building CXX object src/config.cpp.o\n"
    "\x1b[31merror:\x1b[0m 'timeout' is not a member\n"
    "make: *** [all] Error 2\n";

}  // namespace sample

// One finished turn `n` of a core session: the user's prompt, reasoning, a command with
// output, a changed file, a plan, task steps, tool calls, a web search, a sub-agent, an
// image, a marker, an unknown item and the Markdown answer. `image_path` names an image
// file for the image entry.
inline void add_sample_turn(kestrov_ide_engine::conversation::Timeline& timeline, int n,
                            const std::string& image_path = "/tmp/kestrov-sample.png") {
  using namespace sample;
  const std::string turn = "t" + std::to_string(n);
  const std::string id = std::to_string(n);
  timeline.apply_event(
      api::EngineEvent::TurnStarted{.thread_id = timeline.thread_id(), .turn_id = turn});
  item(timeline, turn, "u" + id, Item::User{.text = "Fix the failing build and explain why."});
  item(timeline, turn, "r" + id,
       Item::Reasoning{.parts = {"**Reading the build log**\n\nThe compiler rejects the old "
                                 "field name; the parser needs both."}});
  item(timeline, turn, "c" + id,
       Item::Command{.duration_ms = 1830,
                     .command = "bash -lc 'make -j4'",
                     .cwd = "/work/project",
                     .output = OUTPUT,
                     .exit_code = 2,
                     .status = tl::ItemStatus::Failed});
  item(timeline, turn, "f" + id,
       Item::Files{.changes = {tl::FileChange{.path = "src/config.cpp",
                                              .kind = {protocol::PatchChangeKind::Update{}},
                                              .diff = DIFF,
                                              .added = 4,
                                              .removed = 1}},
                   .status = tl::ItemStatus::Completed});
  item(timeline, turn, "g" + id,
       Item::Command{.duration_ms = 420,
                     .command = "ctest --output-on-failure",
                     .cwd = "/work/project",
                     .output = "100% tests passed, 0 tests failed out of 12\n",
                     .exit_code = 0,
                     .status = tl::ItemStatus::Completed});
  item(timeline, turn, "s" + id,
       Item::StepList{.steps = {{"Read the build log", tl::STEP_COMPLETED},
                                {"Fix the parser", tl::STEP_COMPLETED},
                                {"Run the tests", tl::STEP_IN_PROGRESS}}});
  item(timeline, turn, "m" + id,
       Item::Tool{.duration_ms = 95,
                  .name = "search_docs",
                  .origin = "docs",
                  .arguments = R"({"query": "timeout_ms"})",
                  .result = "2 pages",
                  .status = tl::ItemStatus::Completed});
  item(timeline, turn, "h" + id,
       Item::HarnessTool{.title = "Read config.cpp", .status = tl::ItemStatus::Completed});
  item(timeline, turn, "w" + id, Item::WebSearch{.query = "json timeout_ms field"});
  item(timeline, turn, "a" + id + "x",
       Item::SubAgent{.name = "spawn_agent",
                      .agents = {"thr-child"},
                      .prompt = "Check the other parsers",
                      .status = tl::ItemStatus::Completed});
  item(timeline, turn, "i" + id, Item::Image{.path = image_path, .caption = "The settings page"});
  item(timeline, turn, "k" + id, Item::Marker{.kind = tl::MarkerKind::Compacted});
  item(timeline, turn, "x" + id, Item::Unknown{.type_name = "futureThing"});
  item(timeline, turn, "p" + id,
       Item::Plan{.text = "1. Read both field names\n2. Add a test\n3. Run the suite"});
  item(timeline, turn, "a" + id, Item::Agent{.text = ANSWER});
  timeline.apply_event(
      api::EngineEvent::TurnCompleted{.thread_id = timeline.thread_id(), .turn_id = turn});
}

// A turn that waits for the user: a command asks for approval (request `request_id`).
inline void add_waiting_turn(kestrov_ide_engine::conversation::Timeline& timeline, int n,
                             std::int64_t request_id) {
  using namespace sample;
  const std::string turn = "t" + std::to_string(n);
  const std::string id = std::to_string(n);
  timeline.apply_event(
      api::EngineEvent::TurnStarted{.thread_id = timeline.thread_id(), .turn_id = turn});
  item(timeline, turn, "u" + id, Item::User{.text = "Now push the branch."});
  item(timeline, turn, "c" + id,
       Item::Command{.command = "git push origin fix-timeout", .cwd = "/work/project"}, false);
  api::ApprovalRequest request{
      .thread_id = timeline.thread_id(),
      .turn_id = turn,
      .item_id = "c" + id,
      .options = {protocol::ApprovalDecision{protocol::ApprovalDecision::Accept{}},
                  protocol::ApprovalDecision{protocol::ApprovalDecision::AcceptForSession{}},
                  protocol::ApprovalDecision{protocol::ApprovalDecision::Decline{}}},
      .request_id = kestrov_ide_engine::rpc::RequestId::number(request_id),
      .generation = 1,
      .reason = "Pushing needs the network.",
      .payload = api::ApprovalPayload::Command{.command = "git push origin fix-timeout",
                                               .cwd = "/work/project"}};
  timeline.apply_event(api::EngineEvent::ApprovalRequested{.request = std::move(request)});
}

// Local entries: a notice of each level, a note and a stopped turn.
inline void add_local_entries(kestrov_ide_engine::conversation::Timeline& timeline, int n) {
  using namespace sample;
  timeline.push_local_notice(0, "Conversation compacted to save context.");
  timeline.push_local_notice(2, "The core stopped unexpectedly (exit 1).");
  const std::string turn = "t" + std::to_string(n);
  timeline.apply_event(
      api::EngineEvent::TurnStarted{.thread_id = timeline.thread_id(), .turn_id = turn});
  item(timeline, turn, "u" + std::to_string(n), Item::User{.text = "Try the other approach."});
  timeline.apply_event(api::EngineEvent::TurnCompleted{.thread_id = timeline.thread_id(),
                                                       .turn_id = turn,
                                                       .error = "stream disconnected",
                                                       .outcome = api::TurnOutcome::Failed});
}

}  // namespace kestrov_ide::workspace::testing
