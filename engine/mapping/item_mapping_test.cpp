#include "engine/mapping/item_mapping.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "engine/mapping/mcp_images.h"
#include "engine/timeline/output.h"
#include "kernel/base64.h"
#include "kernel/json_text.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide_engine::mapping {
namespace {

using kestrov_kernel::Json;
using timeline::ItemStatus;
using timeline::MarkerKind;
using Item = timeline::TimelineItem;

MappedItem map(std::string_view text, const std::filesystem::path& folder = "/nonexistent") {
  return map_thread_item(Json::parse(text), folder);
}

TEST(ItemMapping, ItemsThatDoNotReadBecomeUnknown) {
  EXPECT_EQ(map(R"({"type":"futureThing","id":"x"})"),
            (MappedItem{Item::Unknown{"futureThing"}, "x", true}));
  EXPECT_EQ(map(R"({"text":"hi"})"), (MappedItem{Item::Unknown{"unknown"}, "", true}));
  // A known kind with a malformed field is no better than an unknown one.
  EXPECT_EQ(map(R"({"type":"agentMessage","id":"a","text":5})"),
            (MappedItem{Item::Unknown{"agentMessage"}, "a", true}));
}

TEST(ItemMapping, Messages) {
  struct Case {
    const char* json;
    Item item;
  } cases[] = {
      {R"({"type":"userMessage","id":"u","content":[{"type":"text","text":"a"},{"type":"input_text","text":"b"}]})",
       Item::User{"a\n\nb", {}}},
      // The attached-files block goes when a mention stands for it.
      {R"({"type":"userMessage","id":"u","content":[{"type":"text","text":"[Attached files]\n- a [x]"},
          {"type":"mention","name":"notes.md","path":"/p/notes.md"},{"type":"text","text":""}]})",
       Item::User{"", {"notes.md"}}},
      {R"({"type":"userMessage","id":"u","content":[{"type":"text","text":"[Attached files]\n- a [x]"}]})",
       Item::User{"[Attached files]\n- a [x]", {}}},
      {R"({"type":"userMessage","id":"u","content":[{"type":"localImage","path":" /i/a.png "},
          {"type":"localImage","path":"  "},{"type":"localAudio","path":"C:\\rec\\memo.wav"},
          {"type":"skill","name":"deploy"},{"type":"video","path":"/v"}]})",
       Item::User{"", {"/i/a.png", "memo.wav", "deploy"}}},
      {R"({"type":"agentMessage","id":"u","text":" Done. "})", Item::Agent{" Done. "}},
      {R"({"type":"plan","id":"u","text":"1. a"})", Item::Plan{"1. a"}},
      {R"({"type":"reasoning","id":"u","summary":[],"content":["raw"]})", Item::Reasoning{{"raw"}}},
      {R"({"type":"reasoning","id":"u","summary":["s"],"content":["raw"]})",
       Item::Reasoning{{"s"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(map(c.json), (MappedItem{c.item, "u", true}));
  }
}

TEST(ItemMapping, Markers) {
  struct Case {
    const char* json;
    MarkerKind kind;
    std::optional<std::string> text;
  } cases[] = {
      {R"({"type":"sleep","id":"m","durationMs":999})", MarkerKind::Slept, "999ms"},
      {R"({"type":"sleep","id":"m","durationMs":1000})", MarkerKind::Slept, "1.0s"},
      {R"({"type":"sleep","id":"m","durationMs":61234})", MarkerKind::Slept, "61.2s"},
      {R"({"type":"enteredReviewMode","id":"m","review":" main "})", MarkerKind::ReviewEntered,
       " main "},
      {R"({"type":"enteredReviewMode","id":"m","review":"  "})", MarkerKind::ReviewEntered,
       std::nullopt},
      {R"({"type":"exitedReviewMode","id":"m","review":" ok "})", MarkerKind::ReviewExited, "ok"},
      {R"({"type":"contextCompaction","id":"m","savedTokens":12345})", MarkerKind::Compacted,
       "12345"},
      {R"({"type":"contextCompaction","id":"m","savedTokens":0})", MarkerKind::Compacted,
       std::nullopt},
      {R"({"type":"contextCompaction","id":"m"})", MarkerKind::Compacted, std::nullopt},
      {R"({"type":"hookPrompt","id":"m","fragments":[{"text":" be "},{"text":" "},{"text":5},{"text":"brief"}]})",
       MarkerKind::HookPrompt, "be brief"},
      {R"({"type":"hookPrompt","id":"m","fragments":[]})", MarkerKind::HookPrompt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(map(c.json), (MappedItem{Item::Marker{c.text, c.kind}, "m", true}));
  }
}

TEST(ItemMapping, CommandsKeepTheirTailAndKnownActions) {
  std::string output = "\xE2\x82\xAC" + std::string(timeline::COMMAND_OUTPUT_LIMIT - 2, 'o');
  Json value = Json::parse(R"({"type":"commandExecution","id":"c","command":"ls","cwd":"/w",
      "status":"inProgress","commandActions":[{"type":"listFiles","command":"ls"},{"type":"grep"}],
      "exitCode":null,"durationMs":1500})");
  value["aggregatedOutput"] = output;
  MappedItem mapped = map_thread_item(value, "/nonexistent");
  const auto* command = mapped.item.get_if<Item::Command>();
  ASSERT_NE(command, nullptr);
  EXPECT_FALSE(mapped.finished);
  EXPECT_EQ(command->status, ItemStatus::Running);
  EXPECT_EQ(command->output, std::string(timeline::COMMAND_OUTPUT_LIMIT - 2, 'o'));
  ASSERT_EQ(command->actions.size(), 1u);
  EXPECT_EQ(command->duration_ms, 1500);
  EXPECT_EQ(command->exit_code, std::nullopt);
}

TEST(ItemMapping, StatusesAndFinishedFlags) {
  struct Case {
    const char* status;
    ItemStatus mapped;
    bool finished;
  } cases[] = {
      {"inProgress", ItemStatus::Running, false},    {"completed", ItemStatus::Completed, true},
      {"failed", ItemStatus::Failed, true},          {"declined", ItemStatus::Declined, true},
      {"somethingNew", ItemStatus::Completed, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    MappedItem files = map(fmt::format(R"({{"type":"fileChange","id":"f","status":"{}",
        "changes":[{{"path":"a.txt","kind":{{"type":"update"}},"diff":"@@ -1 +1,2 @@\n-a\n+b\n+c\n"}}]}})",
                                       c.status));
    const auto* item = files.item.get_if<Item::Files>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->status, c.mapped);
    EXPECT_EQ(files.finished, c.finished);
    ASSERT_EQ(item->changes.size(), 1u);
    EXPECT_EQ(item->changes[0].added, 2u);
    EXPECT_EQ(item->changes[0].removed, 1u);
  }
}

Item::Tool tool_of(const MappedItem& mapped) {
  const auto* tool = mapped.item.get_if<Item::Tool>();
  EXPECT_NE(tool, nullptr);
  return tool ? *tool : Item::Tool{};
}

TEST(ItemMapping, McpToolCalls) {
  struct Case {
    const char* name;
    std::string json;
    std::optional<std::string> result;
    std::optional<std::string> error;
    ItemStatus status;
  } cases[] = {
      {"text content",
       R"("status":"completed","result":{"content":[{"type":"text","text":" one "},{"type":"text","text":"two"}]})",
       "one\ntwo", std::nullopt, ItemStatus::Completed},
      {"structured result", R"("status":"completed","result":{"rows":3})", R"({"rows":3})",
       std::nullopt, ItemStatus::Completed},
      {"rejected by the user",
       R"("status":"failed","error":{"message":"User Rejected MCP Tool Call"})", std::nullopt,
       "User Rejected MCP Tool Call", ItemStatus::Declined},
      {"failed", R"("status":"failed","error":{"code":7})", std::nullopt, R"({"code":7})",
       ItemStatus::Failed},
      {"rejection text on a completed call",
       R"("status":"completed","error":{"message":"user rejected MCP tool call"})", std::nullopt,
       "user rejected MCP tool call", ItemStatus::Completed},
      {"no output", R"("status":"inProgress")", std::nullopt, std::nullopt, ItemStatus::Running},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MappedItem mapped = map(R"({"type":"mcpToolCall","id":"t","server":"db","tool":"query",
        "arguments":{"sql":"select 1"},)" +
                            c.json + "}");
    Item::Tool tool = tool_of(mapped);
    EXPECT_EQ(tool.name, "query");
    EXPECT_EQ(tool.origin, "db");
    EXPECT_EQ(tool.arguments, R"({"sql":"select 1"})");
    EXPECT_EQ(tool.result, c.result);
    EXPECT_EQ(tool.error, c.error);
    EXPECT_EQ(tool.status, c.status);
    EXPECT_EQ(mapped.finished, c.status != ItemStatus::Running);
  }
}

TEST(ItemMapping, DynamicCallsAndFunctionOutputs) {
  Item::Tool next =
      tool_of(map(R"({"type":"dynamicToolCall","id":"d","namespace":" ","tool":"next_step",
      "status":"completed","arguments":{"recap":")" +
                  std::string(300, 'r') + R"("},
      "contentItems":[{"type":"inputText","text":" ok "},{"imageUrl":"data:image/png;base64,AA"},
      {"imageUrl":" https://x/y.png "},{"other":1}]})"));
  EXPECT_EQ(next.origin, std::nullopt);
  EXPECT_EQ(next.arguments->size(), 300u + 12u);  // whole, not cut
  EXPECT_EQ(next.result, "ok\n[image]\nhttps://x/y.png");

  Item::Tool plain =
      tool_of(map(R"({"type":"dynamicToolCall","id":"d","namespace":"app","tool":"open",
      "status":"completed","arguments":"  /a  "})"));
  EXPECT_EQ(plain.origin, "app");
  EXPECT_EQ(plain.arguments, "/a");
  EXPECT_EQ(plain.result, std::nullopt);

  MappedItem output =
      map(R"({"type":"functionCallOutput","id":"f","name":"shell","output":"  done  "})");
  EXPECT_EQ(
      output,
      (MappedItem{Item::Tool{.name = "shell", .result = "done", .status = ItemStatus::Completed},
                  "f", true}));
}

TEST(ItemMapping, SubAgents) {
  struct Case {
    const char* json;
    Item::SubAgent agent;
    bool finished;
  } cases[] = {
      {R"({"type":"collabAgentToolCall","id":"s","tool":"spawn","status":"inProgress","prompt":"  go  ","receiverThreadIds":[]})",
       {"spawn", {}, "go", std::nullopt, std::nullopt, 1, ItemStatus::Running},
       false},
      {R"({"type":"collabAgentToolCall","id":"s","tool":"send","status":"completed","model":"m","receiverThreadIds":["a","b"]})",
       {"send", {"a", "b"}, std::nullopt, "m", std::nullopt, 2, ItemStatus::Completed},
       true},
      {R"({"type":"subAgentActivity","id":"s","kind":{"type":"Running"},"agentPath":" /w/a ","model":"m","subAgentThreadId":" t9 "})",
       {"Running", {"t9"}, "/w/a", "m", "/w/a", 1, ItemStatus::Running},
       false},
      {R"({"type":"subAgentActivity","id":"s","kind":3,"agentPath":"","model":"m"})",
       {"activity", {}, std::nullopt, "m", std::nullopt, 1, ItemStatus::Completed},
       true},
      {R"({"type":"subAgentActivity","id":"s","kind":"interrupted","agentPath":"a","model":"m"})",
       {"interrupted", {}, "a", "m", "a", 1, ItemStatus::Failed},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(map(c.json), (MappedItem{c.agent, "s", c.finished}));
  }
}

TEST(ItemMapping, WebSearchesAndImages) {
  struct Case {
    const char* json;
    Item item;
    bool finished;
  } cases[] = {
      {R"({"type":"webSearch","id":"w","query":" rust ","action":{"query":"x"}})",
       Item::WebSearch{" rust "}, true},
      {R"({"type":"webSearch","id":"w","query":"","action":{"url":"https://a"}})",
       Item::WebSearch{"https://a"}, true},
      {R"({"type":"webSearch","id":"w","action":{"queries":["a",1,"b"]}})", Item::WebSearch{"a, b"},
       true},
      {R"({"type":"webSearch","id":"w"})", Item::WebSearch{std::nullopt}, true},
      {R"({"type":"imageView","id":"w","path":"/i.png"})",
       Item::Image{"/i.png", std::nullopt, ItemStatus::Completed}, true},
      {R"({"type":"imageGeneration","id":"w","status":"generating","revisedPrompt":"a cat"})",
       Item::Image{"", "a cat", ItemStatus::Running}, false},
      {R"({"type":"imageGeneration","id":"w","status":"completed","savedPath":"/g.png","failure":{"message":""}})",
       Item::Image{"/g.png", "", ItemStatus::Failed}, true},
      {R"({"type":"imageGeneration","id":"w","status":"cancelled"})",
       Item::Image{"", std::nullopt, ItemStatus::Declined}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(map(c.json), (MappedItem{c.item, "w", c.finished}));
  }
}

std::string mcp_image_item(std::string id, Json content) {
  Json item = {{"type", "mcpToolCall"},
               {"id", std::move(id)},
               {"server", "s"},
               {"tool", "shot"},
               {"status", "completed"},
               {"arguments", nullptr},
               {"result", {{"content", std::move(content)}}}};
  return item.dump();
}

TEST(McpImages, SavedIntoAPrivateFolderUnderTheItemsName) {
  kestrov_kernel::TempDir dir;
  const std::filesystem::path folder = dir.path() / "images";
  const std::string png = kestrov_kernel::base64_encode("\x89PNG-bytes");
  Json content =
      Json::array({{{"type", "text"}, {"text", "shot taken"}},
                   {{"type", "image"}, {"data", "%%%"}},
                   {{"type", "image"}, {"data", " " + png + " "}, {"mimeType", "image/jpeg"}}});
  Item::Tool tool = tool_of(map(mcp_image_item("call/1 x", content), folder));
  EXPECT_EQ(tool.result, "shot taken");
  ASSERT_TRUE(tool.image_path);
  EXPECT_EQ(*tool.image_path, (folder / "call_1_x-2.jpg").string());
  std::ifstream saved(*tool.image_path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "\x89PNG-bytes");
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // Only an image: no output text, a png name for the missing type and an empty id.
  Item::Tool only =
      tool_of(map(mcp_image_item("", Json::array({{{"type", "image"}, {"data", png}}})), folder));
  EXPECT_EQ(only.result, std::nullopt);
  EXPECT_EQ(only.image_path, (folder / "mcp_img-0.png").string());
}

TEST(McpImages, AReportedPathWinsOverInlineData) {
  const std::string png = kestrov_kernel::base64_encode("x");
  Json content = Json::array({{{"type", "text"}, {"text", "done\r\n  saved_path:  /s/a.png \r\n"}},
                              {{"type", "image"}, {"data", png}}});
  EXPECT_EQ(tool_of(map(mcp_image_item("i", content))).image_path, "/s/a.png");
  Json item = Json::parse(mcp_image_item("i", content));
  item["result"]["_meta"] = {{"savedPath", " /m/b.png "}};
  EXPECT_EQ(tool_of(map_thread_item(item, "/nonexistent")).image_path, "/m/b.png");
}

TEST(McpImages, ANameTakenByAnotherFileOrLinkIsNeverWrittenThrough) {
  kestrov_kernel::TempDir dir;
  const std::filesystem::path folder = dir.path() / "images";
  ASSERT_TRUE(ensure_private_folder(folder));
  const std::filesystem::path victim = dir.path() / "victim";
  { std::ofstream(victim) << "keep"; }
  std::filesystem::create_symlink(victim, folder / "i-0.png");
  const std::string png = kestrov_kernel::base64_encode("new");
  Item::Tool tool =
      tool_of(map(mcp_image_item("i", Json::array({{{"type", "image"}, {"data", png}}})), folder));
  EXPECT_EQ(tool.image_path, std::nullopt);
  std::ifstream kept(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");

  // A complete file saved earlier under the name is taken as it is.
  { std::ofstream(folder / "j-0.png") << "earlier"; }
  EXPECT_EQ(
      tool_of(map(mcp_image_item("j", Json::array({{{"type", "image"}, {"data", png}}})), folder))
          .image_path,
      (folder / "j-0.png").string());
  std::ifstream earlier(folder / "j-0.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "earlier");
}

TEST(McpImages, AFolderOthersCanEnterOrALinkedFolderIsRefused) {
  kestrov_kernel::TempDir dir;
  const std::filesystem::path open = dir.path() / "open";
  std::filesystem::create_directory(open);
  std::filesystem::permissions(open, std::filesystem::perms::all);
  EXPECT_FALSE(ensure_private_folder(open));
  const std::filesystem::path linked = dir.path() / "linked";
  std::filesystem::create_directory(dir.path() / "real");
  std::filesystem::permissions(dir.path() / "real", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  std::filesystem::create_directory_symlink(dir.path() / "real", linked);
  EXPECT_FALSE(ensure_private_folder(linked));
  const std::string png = kestrov_kernel::base64_encode("x");
  EXPECT_EQ(
      tool_of(map(mcp_image_item("i", Json::array({{{"type", "image"}, {"data", png}}})), open))
          .image_path,
      std::nullopt);
  EXPECT_TRUE(std::filesystem::is_empty(open));
}

TEST(McpImages, TheDefaultFolderIsPerUser) {
  kestrov_kernel::TempDir dir;
  {
    kestrov_kernel::ScopedEnv env{{"TMPDIR", dir.path().c_str()}};
    EXPECT_EQ(mcp_image_folder(),
              dir.path() / fmt::format("kestrov-ide-mcp-images-{}", ::geteuid()));
  }
  kestrov_kernel::ScopedEnv env{{"TMPDIR", nullptr}};
  EXPECT_EQ(mcp_image_folder().parent_path(), "/tmp");
}

}  // namespace
}  // namespace kestrov_ide_engine::mapping
