#include "engine/records/turn_input.h"

#include "kernel/json_text.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::records {
namespace {

using Item = TurnInputItem;

Item text(std::string t) {
  return {Item::Text{std::move(t)}};
}
Item mention(std::string name, std::string path) {
  return {Item::Mention{std::move(name), std::move(path)}};
}

std::string input_of(const std::vector<Item>& items) {
  return build_turn_input(items).dump();
}

TEST(TurnInput, EachPartHasItsObject) {
  EXPECT_EQ(turn_input_item_json(text("hi")).dump(),
            R"j({"type":"text","text":"hi","text_elements":[]})j");
  EXPECT_EQ(turn_input_item_json(mention("a.rs", "/p/a.rs")).dump(),
            R"j({"type":"mention","name":"a.rs","path":"/p/a.rs"})j");
  EXPECT_EQ(turn_input_item_json({Item::LocalImage{"/p/s.png"}}).dump(),
            R"j({"type":"localImage","path":"/p/s.png"})j");
  EXPECT_EQ(turn_input_item_json({Item::Skill{"review", "/s/review"}}).dump(),
            R"j({"type":"skill","name":"review","path":"/s/review"})j");
}

TEST(TurnInput, ListsTheAttachedFilesTheTextDoesNotName) {
  const std::string text_fix = R"j({"type":"text","text":"fix the build","text_elements":[]})j";
  const std::string main_rs = R"j({"type":"mention","name":"main.rs","path":"/p/src/main.rs"})j";
  struct Case {
    const char* why;
    std::vector<Item> items;
    std::string json;
  } cases[] = {
      {"unnamed mention",
       {text("fix the build"), mention("main.rs", "/p/src/main.rs")},
       "[" + text_fix + "," + main_rs +
           R"j(,{"type":"text","text":"[Attached files]\n- main.rs (/p/src/main.rs)","text_elements":[]}])j"},
      {"name in the text",
       {text("fix main.rs"), mention("main.rs", "/p/src/main.rs")},
       R"j([{"type":"text","text":"fix main.rs","text_elements":[]},)j" + main_rs + "]"},
      {"path in the text, across the join of two texts",
       {text("see /p/src/"), text("main.rs"), mention("x", "/p/src/\nmain.rs")},
       R"j([{"type":"text","text":"see /p/src/","text_elements":[]},)j"
       R"j({"type":"text","text":"main.rs","text_elements":[]},)j"
       R"j({"type":"mention","name":"x","path":"/p/src/\nmain.rs"}])j"},
      {"name equal to path, two lines, no text",
       {mention("/p/a.txt", "/p/a.txt"), mention("b", "/p/b")},
       R"j([{"type":"mention","name":"/p/a.txt","path":"/p/a.txt"},)j"
       R"j({"type":"mention","name":"b","path":"/p/b"},)j"
       R"j({"type":"text","text":"[Attached files]\n- /p/a.txt\n- b (/p/b)","text_elements":[]}])j"},
      {"empty name is never listed",
       {mention("", "/p/a")},
       R"j([{"type":"mention","name":"","path":"/p/a"}])j"},
      {"images and skills are not listed",
       {{Item::LocalImage{"/p/s.png"}}, {Item::Skill{"s", "/s"}}},
       R"j([{"type":"localImage","path":"/p/s.png"},{"type":"skill","name":"s","path":"/s"}])j"},
      {"nothing", {}, "[]"},
  };
  for (const Case& c : cases) EXPECT_EQ(input_of(c.items), c.json) << c.why;
}

}  // namespace
}  // namespace kestrov_ide_engine::records
