#include "app/workspace/prompt/send_queue.h"

#include <gtest/gtest.h>

#include "app/workspace/prompt/queued_prompt_record.h"

namespace kestrov_ide::workspace::prompt {
namespace {

using kestrov_runtime::OutboxEntry;

QueuedPrompt prompt_for(std::string key, std::string text) {
  return QueuedPrompt{.session_key = std::move(key), .text = std::move(text)};
}

// The texts of the queue, in order.
std::vector<std::string> queue_texts(const SendQueue& queue) {
  std::vector<std::string> out;
  for (const QueuedPrompt& p : queue.prompts()) out.push_back(p.text);
  return out;
}

// The shown texts of one session in the queue and in the outbox: they must agree.
std::vector<std::string> session_texts(const SendQueue& queue, const std::string& key) {
  std::vector<std::string> out;
  for (const QueuedPrompt& p : queue.prompts())
    if (p.session_key == key) out.push_back(p.display_text);
  return out;
}
std::vector<std::string> session_outbox_texts(const SendQueue& queue, const std::string& key) {
  std::vector<std::string> out;
  for (const OutboxEntry& e : queue.outbox().entries())
    if (e.session_id == key) out.push_back(e.prompt);
  return out;
}

TEST(SendQueue, EachSessionTakesItsOwnPromptsInOrderOfArrival) {
  SendQueue queue;
  EXPECT_EQ(queue.push(prompt_for("a", "first"), 1000), 1u);
  EXPECT_EQ(queue.push(prompt_for("b", "other"), 1001), 2u);
  EXPECT_EQ(queue.push(prompt_for("a", "second"), 1002), 3u);
  ASSERT_EQ(queue.outbox().entries().size(), 3u);
  EXPECT_EQ(
      queue.outbox().entries()[0],
      (OutboxEntry{.id = "q-1", .session_id = "a", .prompt = "first", .created_at_ms = 1000}));

  auto first = queue.take_next("a");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text, "first");
  EXPECT_EQ(first->display_text, "first");  // an empty display text shows the text
  EXPECT_EQ(queue.take_next("a")->text, "second");
  EXPECT_FALSE(queue.take_next("a"));
  // The taken prompts left the outbox; the other session's stays.
  ASSERT_EQ(queue.outbox().entries().size(), 1u);
  EXPECT_EQ(queue.outbox().entries()[0].id, "q-2");
}

TEST(SendQueue, PromptsFollowTheirSessionToItsNewKey) {
  SendQueue queue;
  queue.push(QueuedPrompt{.session_key = "__starting__:3", .text = "t", .display_text = "shown"},
             -5);
  EXPECT_EQ(queue.outbox().entries()[0].created_at_ms, 0);  // a clock before the epoch reads 0
  queue.rekey("__starting__:3", "thr");
  EXPECT_FALSE(queue.take_next("__starting__:3"));
  EXPECT_EQ(queue.outbox().entries()[0].session_id, "thr");
  auto moved = queue.take_next("thr");
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->display_text, "shown");
}

// Moves count only the prompt's own session, whatever lies between its prompts, and the
// outbox keeps the queue's order.
TEST(SendQueue, MovesSwapNeighboursOfOneSessionAndStopAtTheEnds) {
  SendQueue queue;
  queue.push(prompt_for("a", "a1"), 1);  // 1
  queue.push(prompt_for("b", "b1"), 2);  // 2
  queue.push(prompt_for("a", "a2"), 3);  // 3
  queue.push(prompt_for("a", "a3"), 4);  // 4

  EXPECT_FALSE(queue.move(1, -1));  // the first moves no further up
  EXPECT_FALSE(queue.move(4, 1));   // the last no further down
  EXPECT_FALSE(queue.move(9, 1));   // no such prompt
  EXPECT_FALSE(queue.move(2, 1));   // b has one prompt
  EXPECT_EQ(queue_texts(queue), (std::vector<std::string>{"a1", "b1", "a2", "a3"}));

  auto swapped = queue.move(3, -1);
  ASSERT_TRUE(swapped);
  EXPECT_EQ(*swapped, (std::pair<std::size_t, std::size_t>{2, 0}));
  EXPECT_EQ(queue_texts(queue), (std::vector<std::string>{"a2", "b1", "a1", "a3"}));
  EXPECT_EQ(session_outbox_texts(queue, "a"), session_texts(queue, "a"));

  EXPECT_TRUE(queue.move_to_front(4));
  EXPECT_EQ(queue_texts(queue), (std::vector<std::string>{"a3", "b1", "a2", "a1"}));
  EXPECT_EQ(session_outbox_texts(queue, "a"), session_texts(queue, "a"));
  EXPECT_EQ(queue.outbox_entry(4)->prompt, "a3");
  // The stored orders give the positions the smallest numbers first.
  EXPECT_EQ(queue.sort_order_at(0), 1);
  EXPECT_EQ(queue.sort_order_at(3), 4);

  auto removed = queue.take(2);
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->text, "b1");
  EXPECT_EQ(session_outbox_texts(queue, "a"), (std::vector<std::string>{"a3", "a2", "a1"}));
  EXPECT_TRUE(session_outbox_texts(queue, "b").empty());
  EXPECT_EQ(queue.outbox_entry(2), nullptr);
}

// A restored prompt keeps its number, and the next new one never takes a number in use.
TEST(SendQueue, RestoredPromptsKeepTheirNumbersAndPlaces) {
  SendQueue queue;
  queue.restore(QueuedPrompt{.session_key = "a", .text = "x", .display_text = "x", .number = 7},
                OutboxEntry{.prompt = "x"}, false);
  queue.restore(QueuedPrompt{.session_key = "a", .text = "y", .display_text = "y", .number = 3},
                OutboxEntry{.prompt = "y"}, true);
  EXPECT_EQ(queue_texts(queue), (std::vector<std::string>{"y", "x"}));
  EXPECT_EQ(queue.outbox().entries()[0].id, "q-3");
  EXPECT_EQ(queue.outbox().entries()[0].session_id, "a");
  EXPECT_EQ(queue.push(prompt_for("a", "z"), 1), 8u);
}

TEST(QueuedPromptRecord, APayloadBringsBackWhatWasQueued) {
  const QueuedPrompt queued{.session_key = "thr",
                            .text = "fix it",
                            .display_text = "/fix it",
                            .attachments = {{.label = "a.txt", .path = "/p/a.txt"}},
                            .command = "review",
                            .number = 12,
                            .engine = kestrov_ide_engine::api::EngineKind::Harness};
  OutboxEntry entry{.id = "q-12", .session_id = "thr", .prompt = "/fix it"};
  entry.payload = queued_prompt_payload(queued);
  EXPECT_EQ(queued_prompt_from_outbox(entry), queued);

  // An older row without a payload sends its shown text to the core.
  entry.payload.reset();
  auto plain = queued_prompt_from_outbox(entry);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->text, "/fix it");
  EXPECT_EQ(plain->engine, kestrov_ide_engine::api::EngineKind::Core);
  EXPECT_TRUE(plain->attachments.empty());

  // So does one whose payload does not read.
  entry.payload = "{not json";
  EXPECT_EQ(queued_prompt_from_outbox(entry)->text, "/fix it");

  for (std::string id : {"q-0", "q-", "x-3", "q-3a"}) {
    entry.id = id;
    EXPECT_FALSE(queued_prompt_from_outbox(entry)) << id;
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::prompt
