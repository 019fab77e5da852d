#include "app/workspace/prompt/handover_prompt.h"

#include <gtest/gtest.h>

namespace kestrov_ide::workspace::prompt {
namespace {

using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::conversation::EntryBody;
using kestrov_ide_engine::conversation::TimelineEntry;
using kestrov_ide_engine::timeline::TimelineItem;

SessionState worked_session() {
  SessionState state("thr");
  state.timeline.push_local_message("add a test", {});
  TimelineItem command{TimelineItem::Command{.command = "make test"}};
  state.timeline.push(TimelineEntry{EntryBody(std::move(command)), "c1", "t1", true});
  TimelineItem files{TimelineItem::Files{
      .changes = {{.path = "/p/src/a_test.cpp"}, {.path = "/elsewhere/b.txt"}}}};
  state.timeline.push(TimelineEntry{EntryBody(std::move(files)), "f1", "t1", true});
  return state;
}

TEST(HandoverPrompt, TheActivityNamesRequestsCommandsAndFilesInsideTheFolder) {
  EXPECT_EQ(read_activity_log(worked_session(), std::filesystem::path("/p")),
            (std::vector<ActivityItem>{
                {"> add a test"}, {"$ make test"}, {"~ src/a_test.cpp"}, {"~ /elsewhere/b.txt"}}));
}

TEST(HandoverPrompt, BothLanguagesAndTheUnfinishedRequest) {
  SessionState state = worked_session();
  const std::vector<ActivityItem> activity = {{"$ make test"}};
  EXPECT_EQ(build_handover_prompt(false, "KESTROV", "Tests", state, activity, std::nullopt),
            "Handover from the KESTROV session \"Tests\". Carry on with the work below in the "
            "same folder.\n\nWhat the session did:\n$ make test");
  state.timeline.apply_event(
      EngineEvent(EngineEvent::TurnStarted{.thread_id = "thr", .turn_id = "t2"}));
  EXPECT_EQ(build_handover_prompt(true, "Chat AI", "", state, {}, std::filesystem::path("/p")),
            "Bàn giao từ phiên Chat AI \"\". Hãy làm tiếp công việc dưới đây trong cùng thư "
            "mục.\nThư mục: /p\n\nYêu cầu cuối chưa xong: add a test");
}

}  // namespace
}  // namespace kestrov_ide::workspace::prompt
