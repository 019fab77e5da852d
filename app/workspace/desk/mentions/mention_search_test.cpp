#include "app/workspace/desk/mentions/mention_search.h"

#include <gtest/gtest.h>

#include "app/workspace/testing_workspace.h"
#include "engine/core/core_client.h"
#include "kernel/json_text.h"

namespace kestrov_ide::workspace::desk {
namespace {

using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::core::CoreClient;
using kestrov_kernel::Json;
using namespace std::chrono_literals;

// The scripted fake core behind a client whose events carry every notification whole, so
// that the test reads the lines the fake core echoes.
class MentionSearchTest : public testing::WorkspaceTest {
 protected:
  void make_core(const std::vector<std::string>& lines) {
    kestrov_ide_engine::core::CoreMessageMapping mapping;
    mapping.map_notification = [](std::uint64_t, const std::string& method, const Json& params) {
      return std::vector<EngineEvent>{EngineEvent::CoreRequest{method, std::nullopt, params}};
    };
    core_ = CoreClient::create(io_.executor(), fake_core_options(lines), std::move(mapping));
    events_.emplace(core_->subscribe());
  }

  // The lines the fake core echoed so far; its notifications come on their own road, so
  // they may follow the answers that the core sent after them.
  std::vector<std::string> echoed(std::size_t expected) {
    app_.run_until([&] {
      while (auto event = events_->try_recv()) {
        const auto* request = event->get_if<EngineEvent::CoreRequest>();
        if (request && request->method == "fake/received")
          echoed_.push_back(request->params.at("line").get<std::string>());
      }
      return echoed_.size() >= expected;
    });
    return echoed_;
  }

  // Follows the composer text as the Workspace does: each new query starts a search.
  void type(std::string text) {
    text_ = std::move(text);
    MentionLoads loads = state_.update({text_, "/p", true, false});
    ASSERT_TRUE(loads.search) << text_;
    app_->spawn(
            [this, search = *loads.search](toolkit::AsyncApp cx) -> boost::asio::awaitable<void> {
              const std::uint64_t generation = search.generation;
              auto hits = co_await search_mention_files(
                  cx, core_, search, [this, generation] { return state_.is_current(generation); });
              if (!hits) {
                ++stopped_;
                co_return;
              }
              if (state_.apply_file_hits(generation, search.query, std::move(*hits))) ++applied_;
            })
        .detach();
  }

  std::optional<kestrov_kernel::BroadcastReceiver<EngineEvent>> events_;
  MentionState state_;
  std::string text_;
  std::vector<std::string> echoed_;
  int stopped_ = 0;
  int applied_ = 0;
};

TEST_F(MentionSearchTest, TypingWithinTheQuietTimeSendsOneSearchForTheLastQuery) {
  make_core({
      R"({"handshake": true})",
      R"({"recv": {"method": "fuzzyFileSearch"}, "as": "first"})",
      R"({"echo": "first"})",
      R"({"answer": "first", "result": {"files": [{"root": "/p", "path": "src/abc.rs"}]}})",
      R"({"recv": {"method": "fuzzyFileSearch"}, "as": "second"})",
      R"({"answer": "second", "error": {"code": -32000, "message": "index not ready"}})",
  });
  type("fix @a");
  app_.advance_clock(100ms);
  type("fix @ab");
  app_.advance_clock(100ms);
  type("fix @abc");
  app_.advance_clock(119ms);
  EXPECT_EQ(stopped_, 2);
  app_.advance_clock(1ms);
  ASSERT_TRUE(app_.run_until([&] { return applied_ == 1; }));

  EXPECT_EQ(echoed(1), std::vector<std::string>{
                           R"({"id":2,"method":"fuzzyFileSearch","params":{"query":"abc",)"
                           R"("roots":["/p"],"cancellationToken":"composer-mention"}})"});
  EXPECT_EQ(state_.files_query(), "abc");
  ASSERT_EQ(state_.candidates(text_, true).size(), 1u);
  EXPECT_FALSE(state_.searching());

  // A failed search shows no files for its query, and no message.
  type("fix @abcd");
  app_.advance_clock(120ms);
  ASSERT_TRUE(app_.run_until([&] { return applied_ == 2; }));
  EXPECT_EQ(state_.files_query(), "abcd");
  EXPECT_TRUE(state_.files().empty());
}

}  // namespace
}  // namespace kestrov_ide::workspace::desk
