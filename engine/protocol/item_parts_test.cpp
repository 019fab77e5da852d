#include "engine/protocol/item_parts.h"
#include "kernel/json_record.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::protocol {
namespace {

using kestrov_kernel::Json;
using kestrov_kernel::read_json_value;
using Action = WireCommandAction;
using Kind = PatchChangeKind;

template <class T>
std::string error_of(const char* text) {
  auto read = read_json_value<T>(Json::parse(text));
  return read ? "ok" : read.error().text;
}

TEST(CommandAction, KindsAndFallbacks) {
  struct Case {
    const char* json;
    Action expected;
  };
  const Case cases[] = {
      {R"({"type": "read"})", {Action::Read{"", "", ""}}},
      {R"({"path": "/a", "type": "read", "name": "a", "command": "cat /a", "x": 1})",
       {Action::Read{"cat /a", "a", "/a"}}},
      {R"({"type": "listFiles", "path": null})", {Action::ListFiles{"", std::nullopt}}},
      {R"({"type": "listFiles", "command": "ls", "path": "src"})",
       {Action::ListFiles{"ls", "src"}}},
      {R"({"type": "search", "query": "foo"})", {Action::Search{"", "foo", std::nullopt}}},
      {R"({"type": "unknown", "command": "make"})", {Action::Unknown{"make"}}},
      {R"({"type": "other", "command": 5})", {Action::Other{}}},
      {R"({"type": "grep"})", {Action::Other{}}},
      {R"({"type": "Read", "name": null})", {Action::Other{}}},  // case-sensitive
      {R"(["read", "cat a", "a"])", {Action::Read{"cat a", "a", ""}}},
  };
  for (const auto& c : cases) {
    auto read = read_json_value<Action>(Json::parse(c.json));
    ASSERT_TRUE(read) << c.json << ": " << read.error().text;
    EXPECT_EQ(*read, c.expected) << c.json;
  }
}

TEST(CommandAction, Errors) {
  EXPECT_EQ(error_of<Action>(R"({"type": "read", "path": null})"),
            "invalid type: null, expected a string");
  EXPECT_EQ(error_of<Action>(R"({"type": "search", "command": null})"),
            "invalid type: null, expected a string");
  EXPECT_EQ(error_of<Action>(R"({"command": "ls"})"), "missing field `type`");
  EXPECT_EQ(error_of<Action>(R"("read")"),
            "invalid type: string \"read\", expected internally tagged enum WireCommandAction");
}

TEST(FileUpdateChangeRecord, KindsAndDefaults) {
  struct Case {
    const char* json;
    FileUpdateChange expected;
  };
  const Case cases[] = {
      {R"({"path": "a", "kind": {"type": "add"}})", {"a", {Kind::Add{}}, ""}},
      {R"({"path": "a", "kind": {"type": "delete", "extra": 1}, "diff": "-x"})",
       {"a", {Kind::Delete{}}, "-x"}},
      {R"({"path": "a", "kind": {"type": "update"}})", {"a", {Kind::Update{std::nullopt}}, ""}},
      {R"({"path": "a", "kind": {"type": "update", "move_path": "b"}})",
       {"a", {Kind::Update{"b"}}, ""}},
      // The move path's key is written with an underscore; the camel-case form is skipped.
      {R"({"path": "a", "kind": {"type": "update", "movePath": "b"}})",
       {"a", {Kind::Update{std::nullopt}}, ""}},
      {R"({"path": "a", "kind": {"type": "rename"}})", {"a", {Kind::Unknown{}}, ""}},
      {R"({"path": "a", "kind": {"type": "unknown"}})", {"a", {Kind::Unknown{}}, ""}},
      {R"(["a", ["update", "b"], "d"])", {"a", {Kind::Update{"b"}}, "d"}},
  };
  for (const auto& c : cases) {
    auto read = FileUpdateChange::deserialize(Json::parse(c.json));
    ASSERT_TRUE(read) << c.json << ": " << read.error().text;
    EXPECT_EQ(*read, c.expected) << c.json;
  }
}

TEST(FileUpdateChangeRecord, Errors) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"path": "a"})", "missing field `kind`"},
      {R"({"kind": {"type": "add"}})", "missing field `path`"},
      {R"({"path": "a", "kind": "add"})",
       "invalid type: string \"add\", expected internally tagged enum PatchChangeKind"},
      {R"({"path": "a", "kind": {}})", "missing field `type`"},
      {R"({"path": "a", "kind": {"type": "add"}, "diff": null})",
       "invalid type: null, expected a string"},
      {R"(["a"])", "invalid length 1, expected struct FileUpdateChange with 3 elements"},
      {R"(["a", {"type": "add"}, "", 1])", "invalid length 4, expected fewer elements in array"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<FileUpdateChange>(c.json), c.error) << c.json;
}

}  // namespace
}  // namespace kestrov_ide_engine::protocol
