#include "app/workspace/prompt/send_queue.h"

#include <gtest/gtest.h>

namespace kestrov_ide::workspace::prompt {
namespace {

QueuedPrompt prompt_for(std::string key, std::string text) {
  return QueuedPrompt{.session_key = std::move(key), .text = std::move(text)};
}

TEST(SendQueue, EachSessionTakesItsOwnPromptsInOrderOfArrival) {
  SendQueue queue;
  EXPECT_EQ(queue.push(prompt_for("a", "first"), 1000), 1u);
  EXPECT_EQ(queue.push(prompt_for("b", "other"), 1001), 2u);
  EXPECT_EQ(queue.push(prompt_for("a", "second"), 1002), 3u);
  EXPECT_EQ(queue.outbox().size(), 3u);
  EXPECT_EQ(queue.outbox()[0], (OutboxEntry{.id = "q-1",
                                            .session_id = "a",
                                            .prompt = "first",
                                            .attempts = 0,
                                            .created_at_ms = 1000}));

  auto first = queue.take_next("a");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text, "first");
  EXPECT_EQ(first->display_text, "first");  // an empty display text shows the text
  EXPECT_EQ(queue.take_next("a")->text, "second");
  EXPECT_FALSE(queue.take_next("a"));
  // The taken prompts left the outbox; the other session's stays.
  ASSERT_EQ(queue.outbox().size(), 1u);
  EXPECT_EQ(queue.outbox()[0].id, "q-2");
}

TEST(SendQueue, PromptsFollowTheirSessionToItsNewKey) {
  SendQueue queue;
  queue.push(QueuedPrompt{.session_key = "__starting__:3", .text = "t", .display_text = "shown"},
             -5);
  EXPECT_EQ(queue.outbox()[0].created_at_ms, 0);  // a clock before the epoch reads 0
  queue.rekey("__starting__:3", "thr");
  EXPECT_FALSE(queue.take_next("__starting__:3"));
  EXPECT_EQ(queue.outbox()[0].session_id, "thr");
  auto moved = queue.take_next("thr");
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->display_text, "shown");
}

}  // namespace
}  // namespace kestrov_ide::workspace::prompt
