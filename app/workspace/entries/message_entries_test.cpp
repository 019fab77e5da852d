#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/kit/motion.h"
#include "app/workspace/entries/answer_flags.h"
#include "app/workspace/entries/engine_signature.h"
#include "app/workspace/entries/keyed_id.h"
#include "app/workspace/entries/reasoning_text.h"
#include "app/workspace/entries/shared_builders.h"
#include "app/workspace/entries/testing_entry_context.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::entries {
namespace {

namespace api = kestrov_ide_engine::api;

// One entry of a test timeline; `turn` empty for none.
TimelineEntry messages_entry(Item item, std::string key, std::string turn, bool settled = true) {
  return TimelineEntry{.body = std::move(item),
                       .key = std::move(key),
                       .turn_id = turn.empty() ? std::nullopt : std::optional(std::move(turn)),
                       .settled = settled};
}

Item messages_answer(std::string text) {
  return Item(Item::Agent{.text = std::move(text)});
}
Item messages_prompt(std::string text) {
  return Item(Item::User{.text = std::move(text)});
}

class MessageEntriesTest : public testing::EntryTest {
 protected:
  MessageEntriesTest() { kestrov_kernel::UI_ENGLISH = true; }
  ~MessageEntriesTest() override { kit::fix_motion_clock(std::nullopt); }

  void add(TimelineEntry entry) { timeline_.push(std::move(entry)); }
  void start_turn(std::string turn) {
    ASSERT_TRUE(timeline_.apply_event(api::EngineEvent::TurnStarted{"thread-1", std::move(turn)}));
    running_ = true;
  }
  AnswerFlags flags(std::string_view key) {
    return answer_flags(*timeline_.entry(key), context(app_.app()));
  }
  bool shown(const toolkit::ElementId& id) { return window().find_element(id) != nullptr; }
};

// Each case: a timeline, then the answers' expected flags (newest, final).
TEST_F(MessageEntriesTest, AnswerFlagsFollowTheTurn) {
  struct Expect {
    std::string_view key;
    bool newest;
    bool final;
  };
  struct Case {
    std::string_view name;
    std::vector<TimelineEntry> entries;
    std::vector<Expect> expect;
  };
  const Item reasoning = Item(Item::Reasoning{.parts = {"thinking"}});
  const Item steps = Item(Item::StepList{});
  const Item command = Item(Item::Command{.command = "ls"});
  const Item search = Item(Item::WebSearch{.query = "q"});
  const std::vector<Case> cases = {
      {"the only answer, then reasoning and steps",
       {messages_entry(messages_prompt("hi"), "u", "t"),
        messages_entry(messages_answer("A"), "a", "t"), messages_entry(reasoning, "r", "t"),
        messages_entry(steps, "s", "t")},
       {{"a", true, true}}},
      {"a command between two answers",
       {messages_entry(messages_answer("A"), "a", "t"), messages_entry(command, "c", "t"),
        messages_entry(messages_answer("B"), "b", "t")},
       {{"a", false, false}, {"b", true, true}}},
      {"a web search after the single answer",
       {messages_entry(messages_answer("A"), "a", "t"), messages_entry(search, "w", "t")},
       {{"a", true, true}}},
      {"a web search after two answers",
       {messages_entry(messages_answer("A"), "a", "t"),
        messages_entry(messages_answer("B"), "b", "t"), messages_entry(search, "w", "t")},
       {{"a", false, false}, {"b", true, false}}},
      {"a blank answer after it",
       {messages_entry(messages_answer("A"), "a", "t"),
        messages_entry(messages_answer(" \n"), "b", "t")},
       {{"a", false, true}, {"b", true, false}}},
      {"answers of two turns without a prompt between",
       {messages_entry(messages_answer("A"), "a", "t1"), messages_entry(command, "c", "t2"),
        messages_entry(messages_answer("B"), "b", "t2")},
       {{"a", false, true}, {"b", true, true}}},
      {"a later prompt ends the turn",
       {messages_entry(messages_answer("A"), "a", "t1"),
        messages_entry(messages_prompt("next"), "u", "t2"), messages_entry(command, "c", "t2")},
       {{"a", true, true}}},
      {"an answer not yet settled",
       {messages_entry(messages_answer("A"), "a", "t", false)},
       {{"a", true, false}}},
  };
  for (const Case& c : cases) {
    timeline_ = conversation::Timeline("thread-1");
    for (const TimelineEntry& entry : c.entries) add(entry);
    for (const Expect& e : c.expect) {
      const AnswerFlags f = flags(e.key);
      EXPECT_EQ(f.newest, e.newest) << c.name << ": " << e.key;
      EXPECT_EQ(f.final, e.final) << c.name << ": " << e.key;
      EXPECT_FALSE(f.streaming) << c.name << ": " << e.key;
    }
  }
}

TEST_F(MessageEntriesTest, AnswerFlagsWhileATurnRunsOrWithoutASession) {
  add(messages_entry(messages_answer("old"), "a", "t1"));
  add(messages_entry(messages_prompt("again"), "u", "t2"));
  add(messages_entry(messages_answer("no turn id"), "b", ""));
  start_turn("t2");
  EXPECT_TRUE(flags("a").final);   // an earlier turn is done
  EXPECT_FALSE(flags("b").final);  // no turn id in the running turn's range

  add(messages_entry(messages_answer("streaming"), "c", "t2", false));
  const AnswerFlags live = flags("c");
  EXPECT_TRUE(live.streaming);
  EXPECT_TRUE(live.newest);
  EXPECT_FALSE(live.final);

  EntryContext no_session = context(app_.app());
  no_session.session_key = std::nullopt;
  const AnswerFlags none = answer_flags(*timeline_.entry("c"), no_session);
  EXPECT_FALSE(none.streaming || none.newest || none.final);
}

TEST_F(MessageEntriesTest, AStreamingAnswerShowsTheCursorUntilItSettles) {
  kit::fix_motion_clock(0.1);  // the cursor's visible half
  add(messages_entry(messages_answer("Partial **answer**"), "a", "t", false));
  start_turn("t");
  draw_entry(widgets::ThemeMode::Light, "a");
  EXPECT_TRUE(element("md-a").text.ends_with(std::string(STREAMING_CURSOR)))
      << element("md-a").text;
  EXPECT_TRUE(shown("reply-a"));

  timeline_.entry_mut("a")->settled = true;
  redraw();
  EXPECT_EQ(element("md-a").text, "Partial answer");
}

TEST_F(MessageEntriesTest, UserMessageControlsFollowTheSession) {
  struct Case {
    std::string_view name;
    std::string text;
    bool running, chat_ai, core_engine, project;
    bool copy, remember, edit, branch;
  };
  const Case cases[] = {
      {"core, idle", "hello", false, false, true, true, true, true, true, true},
      {"core, running", "hello", true, false, true, true, true, true, false, false},
      {"no project", "hello", false, false, true, false, true, false, true, true},
      {"chat", "hello", false, true, false, true, true, false, true, false},
      {"blank text", " \n ", false, false, true, true, true, false, false, true},
      {"empty text", "", false, false, true, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    timeline_ = conversation::Timeline("thread-1");
    add(messages_entry(messages_prompt(c.text), "u", "t"));
    running_ = c.running;
    chat_ai_ = c.chat_ai;
    core_engine_ = c.core_engine;
    project_folder_ = c.project ? std::optional<std::string_view>("/work/project") : std::nullopt;
    draw_entry(widgets::ThemeMode::Light, "u");
    EXPECT_EQ(shown("copy-user-u"), c.copy) << c.name;
    EXPECT_EQ(shown("remember-u"), c.remember) << c.name;
    EXPECT_EQ(shown("edit-user-u"), c.edit) << c.name;
    EXPECT_EQ(shown("branch-u"), c.branch) << c.name;
    EXPECT_EQ(shown("rewind-u"), c.branch) << c.name;
  }
}

TEST_F(MessageEntriesTest, UserMessageButtonsPassTheirMessage) {
  add(messages_entry(messages_prompt("Refactor the parser"), "u", "t"));
  core_engine_ = true;
  project_folder_ = "/work/project";
  std::vector<std::string> asked;
  actions_.rewind = [&](std::string turn, std::string text, toolkit::Window&, toolkit::App&) {
    asked.push_back("rewind " + turn + ":" + text);
  };
  actions_.remember = [&](std::string text, toolkit::App&) { asked.push_back("remember " + text); };
  actions_.edit_and_resend = [&](const std::string& key, const std::optional<std::string>& turn,
                                 std::string text, toolkit::Window&, toolkit::App&) {
    asked.push_back("edit " + key + ":" + turn.value_or("") + ":" + text);
  };
  draw_entry(widgets::ThemeMode::Dark, "u");
  click_centre("copy-user-u");
  ASSERT_EQ(recorded_.copies.size(), 1u);
  EXPECT_EQ(recorded_.copy_keys[0], "user:u");
  EXPECT_EQ(recorded_.copies[0].first, "Refactor the parser");
  EXPECT_EQ(recorded_.copies[0].second, "Copied your message");
  click_centre("edit-user-u");
  click_centre("remember-u");
  click_centre("rewind-u");
  EXPECT_EQ(asked, (std::vector<std::string>{"edit u:t:Refactor the parser",
                                             "remember Refactor the parser",
                                             "rewind t:Refactor the parser"}));
  // Branching a session comes later.
  click_centre("branch-u");
  EXPECT_EQ(recorded_.not_available, 1);
}

TEST_F(MessageEntriesTest, TheCopyButtonShowsACheckWhileItsCopyIsMarked) {
  add(messages_entry(messages_prompt("hello"), "u", "t"));
  add(messages_entry(messages_prompt("other"), "v", "t2"));
  const auto copy_icon = [&](const std::string& key) {
    draw_entry(widgets::ThemeMode::Light, key);
    for (const toolkit::SvgItem* svg : all<toolkit::SvgItem>())
      if (svg->path == "icons/check.svg" || svg->path == "icons/copy.svg") return svg->path;
    return std::string("none");
  };
  EXPECT_EQ(copy_icon("u"), "icons/copy.svg");
  copied_key_ = "user:u";
  EXPECT_EQ(copy_icon("u"), "icons/check.svg");
  EXPECT_EQ(copy_icon("v"), "icons/copy.svg");
}

TEST_F(MessageEntriesTest, DeliveryLineSaysHowFarThePromptGot) {
  add(messages_entry(messages_prompt("hi"), "u", "t"));
  const std::pair<Delivery, std::optional<std::string>> cases[] = {
      {Delivery::Sending, "Sending"},
      {Delivery::Sent, "Sent"},
      {Delivery::Read, "Read"},
      {Delivery::None, std::nullopt},
  };
  for (const auto& [delivery, word] : cases) {
    draw_entry(widgets::ThemeMode::Light, "u", 760, delivery);
    if (word)
      EXPECT_EQ(element("delivery-u").text, *word);
    else
      EXPECT_FALSE(shown("delivery-u"));
  }
}

TEST_F(MessageEntriesTest, CommandChipAndMarkdownPrompt) {
  const std::string key = timeline_.push_local_command_message("/Review", "the last change", {});
  draw_entry(widgets::ThemeMode::Light, key);
  EXPECT_EQ(element(keyed_id("user-", key)).text.find("/review"), 0u)
      << element(keyed_id("user-", key)).text;
  EXPECT_FALSE(shown(keyed_id("user-md-", key)));

  const std::string md = timeline_.push_local_message("use `make test`", {});
  draw_entry(widgets::ThemeMode::Light, md);
  EXPECT_EQ(element(keyed_id("user-md-", md)).text, "use make test");
}

TEST_F(MessageEntriesTest, BubbleSitsRightAndFitsShortMarkdown) {
  add(messages_entry(messages_prompt("a **b**"), "short", "t"));
  add(messages_entry(messages_prompt("a\nb\n**three lines**"), "tall", "t"));
  add(messages_entry(messages_prompt(std::string(400, 'w') + " plain"), "plain", "t"));
  draw_entry(widgets::ThemeMode::Light, "short", 700);
  const toolkit::Bounds column = bounds("user-short");
  const toolkit::Bounds fitted = bounds("user-bubble-short");
  EXPECT_FLOAT_EQ(fitted.size.width, 160);  // the least a fitted bubble gets
  EXPECT_FLOAT_EQ(fitted.origin.x + fitted.size.width, column.origin.x + column.size.width);

  draw_entry(widgets::ThemeMode::Light, "tall", 700);
  EXPECT_FLOAT_EQ(bounds("user-bubble-tall").size.width, 0.8f * bounds("user-tall").size.width);
  draw_entry(widgets::ThemeMode::Light, "plain", 700);
  EXPECT_LE(bounds("user-bubble-plain").size.width, 0.8f * bounds("user-plain").size.width + 0.5f);
  EXPECT_GT(bounds("user-bubble-plain").size.width, 0.7f * bounds("user-plain").size.width);
}

TEST_F(MessageEntriesTest, AttachedImagesBecomeTilesAndTheRestBadges) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("messages-attach-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "folder.png");
  for (const char* name : {"a.png", "b.JPG", "c.webp", "notes.txt", "report.pdf"})
    std::ofstream(dir / name) << "x";
  std::vector<std::string> paths;
  for (const char* name :
       {"a.png", "notes.txt", "b.JPG", "folder.png", "c.webp", "gone.png", "report.pdf"})
    paths.push_back((dir / name).string());
  add(messages_entry(Item(Item::User{.text = "look", .attachments = paths}), "u", "t"));
  draw_entry(widgets::ThemeMode::Light, "u");
  EXPECT_EQ(element("user-img-u-0").text, "a.png");
  EXPECT_EQ(element("user-img-u-1").text, "b.JPG");
  EXPECT_EQ(element("user-img-u-2").text, "c.webp");
  EXPECT_FALSE(shown("user-img-u-3"));
  const std::string all = element("user-u").text;
  for (const char* badge : {"notes.txt", "folder.png", "gone.png", "report.pdf"})
    EXPECT_NE(all.find(badge), std::string::npos) << badge;

  // A file deleted since is a badge in the next frame.
  std::filesystem::remove(dir / "c.webp");
  redraw();
  EXPECT_FALSE(shown("user-img-u-2"));
  click_centre("user-img-u-0");
  EXPECT_EQ(recorded_.not_available, 1);
  std::filesystem::remove_all(dir);
}

TEST_F(MessageEntriesTest, ReasoningIsOpenWhileThinkingAndKeepsTheUsersChoice) {
  add(messages_entry(Item(Item::Reasoning{.parts = {"", "**Planning** the change\nstep two"}}), "r",
                     "t", false));
  start_turn("t");
  draw_entry(widgets::ThemeMode::Light, "r");
  EXPECT_EQ(element("think-row-r").text.find("Thinking"), 0u);
  EXPECT_EQ(element("think-r").text, "· Planning the change");
  EXPECT_TRUE(shown("reason-box-r"));

  click_centre("think-row-r");  // shown open: the user closes it
  EXPECT_EQ(recorded_.toggles, std::vector<std::string>{reasoning_closed_key("r")});
  redraw();
  EXPECT_FALSE(shown("reason-box-r"));

  // The choice holds after the turn ends; opening again replaces it.
  timeline_.entry_mut("r")->settled = true;
  running_ = false;
  redraw();
  EXPECT_EQ(element("think-row-r").text.find("Thought"), 0u);
  EXPECT_FALSE(shown("reason-box-r"));
  click_centre("think-row-r");
  redraw();
  EXPECT_TRUE(shown("reason-box-r"));
  EXPECT_TRUE(expanded_.contains(reasoning_open_key("r")));
  EXPECT_FALSE(expanded_.contains(reasoning_closed_key("r")));
}

TEST_F(MessageEntriesTest, FinishedReasoningIsClosedAndEmptyOneHasNoBox) {
  add(messages_entry(Item(Item::Reasoning{.parts = {"done"}}), "r", "t", false));
  add(messages_entry(Item(Item::Reasoning{.parts = {" "}}), "e", "t"));
  draw_entry(widgets::ThemeMode::Dark, "r");  // not settled, but no turn runs
  EXPECT_FALSE(shown("reason-box-r"));
  EXPECT_EQ(element("think-row-r").text, "Thought· done");

  draw_entry(widgets::ThemeMode::Dark, "e");
  EXPECT_EQ(element("think-row-e").text, "Thought");
  click_centre("think-row-e");
  EXPECT_TRUE(recorded_.toggles.empty());
}

TEST_F(MessageEntriesTest, OnlyTheNewestFinishedPlanOffersToBeCarriedOut) {
  int implemented = 0;
  actions_.implement_plan = [&](toolkit::Window&, toolkit::App&) { ++implemented; };
  add(messages_entry(Item(Item::Plan{.text = "Do the **first** step"}), "p1", "t1"));
  add(messages_entry(Item(Item::Plan{.text = "A better plan"}), "p2", "t2"));
  add(messages_entry(messages_answer("done"), "a", "t2"));
  plan_mode_ = true;
  draw_entry(widgets::ThemeMode::Light, "p1");
  EXPECT_EQ(element("plan-p1").text, "Do the first step");
  EXPECT_FALSE(shown("implement-p1"));
  draw_entry(widgets::ThemeMode::Light, "p2");
  click_centre("implement-p2");
  EXPECT_EQ(implemented, 1);

  plan_mode_ = false;
  redraw();
  EXPECT_FALSE(shown("implement-p2"));
  plan_mode_ = true;
  start_turn("t3");
  redraw();
  EXPECT_FALSE(shown("implement-p2"));
}

TEST_F(MessageEntriesTest, EngineSignatureNamesTheModelOrTheEffort) {
  draw(widgets::ThemeMode::Light, [](toolkit::App& app) -> toolkit::AnyElement {
    return render_engine_signature(SignatureModel{.logo_key = "gpt-5", .name = "GPT-5"},
                                   std::nullopt, app)
        .id("sig");
  });
  EXPECT_EQ(element("sig").text.find("KESTROV"), 0u);
  EXPECT_NE(element("sig").text.find("GPT-5"), std::string::npos);
  EXPECT_EQ(element("sig").text.find("·"), std::string::npos);
  draw(widgets::ThemeMode::Dark, [](toolkit::App& app) -> toolkit::AnyElement {
    return render_engine_signature(std::nullopt, std::string("high"), app).id("sig");
  });
  EXPECT_EQ(element("sig").text, "KESTROV·High");
  draw(widgets::ThemeMode::Dark, [](toolkit::App& app) -> toolkit::AnyElement {
    return render_engine_signature(std::nullopt, std::string(), app).id("sig");
  });
  EXPECT_EQ(element("sig").text, "KESTROV");
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries
