#include "app/workspace/approvals/rule_sources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/testing_dir.h"

namespace kestrov_ide::workspace::approvals {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RuleSources, RecordsRoundTripThroughAPrettyFile) {
  kestrov_kernel::TempDir dir;
  const fs::path data = dir.path() / "ide";  // not there yet: the first record makes it
  auto first = record_rule_source(data, "prefix:git\x1fpush", {"Fix the build", 1700000000});
  ASSERT_FALSE(first.error) << first.error->text;
  auto second = record_rule_source(data, "net:api.example.com", {"Tải dữ liệu", 1700000100});
  ASSERT_FALSE(second.error) << second.error->text;

  EXPECT_EQ(read(data / "rule_sources.json"),
            "{\n"
            "  \"net:api.example.com\": {\n"
            "    \"session\": \"Tải dữ liệu\",\n"
            "    \"at\": 1700000100\n"
            "  },\n"
            "  \"prefix:git\\u001fpush\": {\n"
            "    \"session\": \"Fix the build\",\n"
            "    \"at\": 1700000000\n"
            "  }\n"
            "}");
  const RuleSources expected = {{"prefix:git\x1fpush", {"Fix the build", 1700000000}},
                                {"net:api.example.com", {"Tải dữ liệu", 1700000100}}};
  EXPECT_EQ(second.sources, expected);
  EXPECT_EQ(load_rule_sources(data), expected);
  EXPECT_EQ(names_in(data), std::vector<std::string>{"rule_sources.json"});
}

TEST(RuleSources, TheSameRuleFromAnotherSessionReplacesItsRecord) {
  kestrov_kernel::TempDir dir;
  ASSERT_FALSE(record_rule_source(dir.path(), "net:h", {"first", 1}).error);
  ASSERT_FALSE(record_rule_source(dir.path(), "net:other", {"kept", 2}).error);
  auto again = record_rule_source(dir.path(), "net:h", {"second", 3});
  ASSERT_FALSE(again.error);
  const RuleSources expected = {{"net:h", {"second", 3}}, {"net:other", {"kept", 2}}};
  EXPECT_EQ(load_rule_sources(dir.path()), expected);
}

TEST(RuleSources, AnUnreadableFileIsKeptAsideNeverOverwritten) {
  const std::vector<std::string> unreadable = {
      "{\"net:h\": {\"session\": \"a\", \"at\": 1",  // cut off mid-write
      "[]",
      "{\"net:h\": {\"session\": 5, \"at\": 1}}",
      "{\"net:h\": {\"session\": \"a\", \"at\": 1.5}}",
      "{\"net:h\": {\"session\": \"\xff\", \"at\": 1}}",  // invalid UTF-8
      "",
  };
  for (const std::string& old : unreadable) {
    kestrov_kernel::TempDir dir;
    const fs::path file = dir.path() / "rule_sources.json";
    write(file, old);
    EXPECT_TRUE(load_rule_sources(dir.path()).empty());

    auto update = record_rule_source(dir.path(), "net:new", {"s", 9});
    ASSERT_FALSE(update.error) << update.error->text;
    EXPECT_EQ(update.sources, (RuleSources{{"net:new", {"s", 9}}}));
    EXPECT_EQ(load_rule_sources(dir.path()), update.sources);

    std::vector<std::string> names = names_in(dir.path());
    ASSERT_EQ(names.size(), 2u) << old;
    EXPECT_TRUE(names[1].starts_with("rule_sources.json.unreadable-")) << names[1];
    EXPECT_EQ(read(dir.path() / names[1]), old);
  }
}

TEST(RuleSources, WhatCannotBeKeptAsideIsLeftInPlace) {
  kestrov_kernel::TempDir dir;
  // A folder in the file's place can be neither read nor copied, nor replaced by a rename.
  const fs::path file = dir.path() / "rule_sources.json";
  fs::create_directory(file);
  write(file / "inside", "x");
  auto update = record_rule_source(dir.path(), "net:new", {"s", 9});
  ASSERT_TRUE(update.error);
  EXPECT_NE(update.error->text.find("left in place"), std::string::npos) << update.error->text;
  EXPECT_EQ(update.sources, (RuleSources{{"net:new", {"s", 9}}}));
  EXPECT_EQ(read(file / "inside"), "x");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"rule_sources.json"});
}

TEST(RuleSources, ExtraMembersAreIgnoredAndNegativeClocksReadAsZero) {
  auto read_back = rule_sources_from_json(
      R"({"net:h": {"session": "t", "at": 4, "note": true}, "x": {"at": -1, "session": ""}})");
  ASSERT_TRUE(read_back) << read_back.error().text;
  EXPECT_EQ(*read_back, (RuleSources{{"net:h", {"t", 4}}, {"x", {"", -1}}}));

  using std::chrono::system_clock;
  EXPECT_EQ(rule_source_time(system_clock::time_point{} - std::chrono::seconds(5)), 0);
  EXPECT_EQ(rule_source_time(system_clock::time_point{} + std::chrono::milliseconds(4999)), 4);
}

}  // namespace
}  // namespace kestrov_ide::workspace::approvals
