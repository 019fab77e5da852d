// Draws the session page of the real main window in the states a user meets, through the
// real renderer, and writes each as a PNG file:
//
//   SDL_VIDEODRIVER=offscreen kestrov_session_shots --out DIR
//
// writes DIR/<scene>-<light|dark>-<en|vi>.png: the start view, the slash and the mention
// popups, a running turn with queued prompts, the cards above the composer, the composer at
// window widths that fold its toolbar step by step, a conversation holding every kind of
// timeline entry (in a tall window), and a finished turn whose command was approved.

#include <boost/asio/awaitable.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/kit/app_theme.h"
#include "app/workspace/testing_sample_conversation.h"
#include "app/workspace/workspace.h"
#include "app/workspace/workspace_window.h"
#include "kernel/bilingual.h"
#include "kernel/json_text.h"
#include "testing/shots/offscreen_shots.h"
#include "toolkit/window/window.h"
#include "widgets/theme/theme.h"

namespace {

using kestrov_ide::workspace::SessionState;
using kestrov_ide::workspace::StartRequest;
using kestrov_ide::workspace::Workspace;
using kestrov_ide::workspace::WorkspaceStartData;
using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::api::EngineKind;
using toolkit::App;
using toolkit::AsyncApp;
namespace fs = std::filesystem;

enum class Scene {
  Start,
  SlashPopup,
  MentionPopup,
  Queue,
  Cards,
  Width,
  Conversation,
  FinishedTurn
};

struct Shot {
  Scene scene;
  float width = 1400;
  bool dark = false;
  bool english = true;
  float height() const { return scene == Scene::Conversation ? 2600 : 900; }
  std::string file_name() const {
    std::string name;
    switch (scene) {
      case Scene::Start:
        name = "start";
        break;
      case Scene::SlashPopup:
        name = "slash-popup";
        break;
      case Scene::MentionPopup:
        name = "mention-popup";
        break;
      case Scene::Queue:
        name = "running-queue";
        break;
      case Scene::Cards:
        name = "cards";
        break;
      case Scene::Width:
        name = "width-" + std::to_string(static_cast<int>(width));
        break;
      case Scene::Conversation:
        name = "conversation";
        break;
      case Scene::FinishedTurn:
        name = "finished-turn";
        break;
    }
    return name + (dark ? "-dark" : "-light") + (english ? "-en" : "-vi");
  }
};

void set_composer(Workspace& ws, const std::string& text, Workspace::Cx& cx) {
  ws.composer_input_.update(
      cx, [&](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
        input.set_text(text, icx);
      });
}

// A session "thr" of the core with a turn running.
void show_running_session(Workspace& ws, Workspace::Cx& cx) {
  ws.sessions_.emplace("thr", SessionState("thr"));
  ws.current_session_ = "thr";
  ws.handle_engine_event(EngineEvent::TurnStarted{.thread_id = "thr", .turn_id = "t1"}, cx);
}

// The image the conversation's image entry shows, written next to the project.
std::string sample_image_path() {
  return (fs::temp_directory_path() / "kestrov-session-shots" / "screenshot.png").string();
}

// A stored core session "thr" whose timeline was built by `fill`.
template <class F>
void show_session(Workspace& ws, F fill) {
  SessionState session("thr");
  fill(session.timeline);
  ws.sessions_.emplace("thr", std::move(session));
  ws.current_session_ = "thr";
  ++ws.timeline_generation_;
}

// The turn the end-to-end test plays, as its events leave it: a command approved in the
// timeline, its output and the answer.
void play_finished_turn(Workspace& ws, Workspace::Cx& cx) {
  namespace api = kestrov_ide_engine::api;
  namespace protocol = kestrov_ide_engine::protocol;
  using Item = kestrov_ide_engine::timeline::TimelineItem;
  using kestrov_ide_engine::timeline::ItemStatus;
  ws.sessions_.emplace("thr", SessionState("thr"));
  ws.current_session_ = "thr";
  const auto item = [&](std::string id, Item value, bool completed) {
    ws.handle_engine_event(api::EngineEvent::ItemUpdated{.item = std::move(value),
                                                         .thread_id = "thr",
                                                         .turn_id = "t1",
                                                         .item_id = std::move(id),
                                                         .completed = completed},
                           cx);
  };
  ws.handle_engine_event(EngineEvent::TurnStarted{.thread_id = "thr", .turn_id = "t1"}, cx);
  item("u1", Item::User{.text = "build it"}, true);
  item("r1", Item::Reasoning{.parts = {"Plan: run make"}}, true);
  item("c1", Item::Command{.command = "make", .cwd = "/w"}, false);
  api::ApprovalRequest request{
      .thread_id = "thr",
      .turn_id = "t1",
      .item_id = "c1",
      .options = {protocol::ApprovalDecision{protocol::ApprovalDecision::Accept{}},
                  protocol::ApprovalDecision{protocol::ApprovalDecision::AcceptForSession{}},
                  protocol::ApprovalDecision{protocol::ApprovalDecision::Decline{}},
                  protocol::ApprovalDecision{protocol::ApprovalDecision::Cancel{}}},
      .request_id = kestrov_ide_engine::rpc::RequestId::number(90),
      .generation = 1,
      .payload = api::ApprovalPayload::Command{.command = "make", .cwd = "/w"}};
  ws.handle_engine_event(api::EngineEvent::ApprovalRequested{.request = request}, cx);
  ws.sessions_.at("thr").timeline.resolve_approval(
      {request.request_id, request.generation},
      protocol::ApprovalDecision{protocol::ApprovalDecision::Accept{}});
  ws.handle_engine_event(
      api::EngineEvent::RequestResolved{
          .thread_id = "thr", .request_id = request.request_id, .generation = 1},
      cx);
  item("c1",
       Item::Command{.duration_ms = 1200,
                     .command = "make",
                     .cwd = "/w",
                     .output = "cc main.c\nok\n",
                     .exit_code = 0,
                     .status = ItemStatus::Completed},
       true);
  item("a1", Item::Agent{.text = "Built **fine** with `make`."}, true);
  ws.handle_engine_event(EngineEvent::TurnCompleted{.thread_id = "thr", .turn_id = "t1"}, cx);
}

void prepare_scene(const Shot& shot, Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
  using kestrov_kernel::tr;
  ws.engine_kind_ = EngineKind::Core;
  window.focus(ws.composer_input_.read(cx).focus_handle());
  switch (shot.scene) {
    case Scene::Start:
    case Scene::Width:
      set_composer(ws, std::string(tr("Sửa lỗi build", "Fix the failing build")), cx);
      break;
    case Scene::SlashPopup:
      set_composer(ws, "/re", cx);
      break;
    case Scene::MentionPopup:
      set_composer(ws, std::string(tr("Giải thích @", "Explain @")), cx);
      break;
    case Scene::Queue:
      show_running_session(ws, cx);
      for (const char* text : {"Then run the tests", "Update the changelog"})
        ws.enqueue_prompt({.session_key = "thr", .text = text, .display_text = text}, cx);
      break;
    case Scene::Cards: {
      show_running_session(ws, cx);
      ws.goals_["thr"] = kestrov_ide_engine::timeline::ThreadGoal{
          .objective = std::string(tr("Mọi test đều qua", "Every test passes")),
          .tokens_used = 18400,
          .time_used_seconds = 260};
      ws.note_guard_denial({.thread_id = "thr",
                            .turn_id = "t1",
                            .review_id = "r1",
                            .action_summary = "rm -rf build/cache",
                            .rationale = std::string(tr("Xoá thư mục ngoài dự án.",
                                                        "Deletes a folder outside the project.")),
                            .risk_level = "high",
                            .event = kestrov_kernel::Json::object()},
                           cx);
      break;
    }
    case Scene::Conversation:
      show_session(ws, [](kestrov_ide_engine::conversation::Timeline& timeline) {
        kestrov_ide::workspace::testing::add_sample_turn(timeline, 1, sample_image_path());
        kestrov_ide::workspace::testing::add_local_entries(timeline, 2);
        kestrov_ide::workspace::testing::add_waiting_turn(timeline, 3, 90);
      });
      break;
    case Scene::FinishedTurn:
      play_finished_turn(ws, cx);
      break;
  }
  cx.notify();
}

kestrov_shots::OpenWindow open_scene(const Shot& shot, const fs::path& stores) {
  return [shot, stores](App& app) -> std::optional<toolkit::AnyWindowHandle> {
    kestrov_kernel::UI_ENGLISH = shot.english;
    widgets::set_theme_mode(app, shot.dark ? widgets::ThemeMode::Dark : widgets::ThemeMode::Light);
    kestrov_ide::kit::apply_app_theme(app);
    // Stores of its own per shot: a prompt queued in one shot is kept, and would show in
    // the next.
    StartRequest start;
    start.folder = stores.parent_path() / "project";
    start.stores_folder = stores / shot.file_name();
    auto opened = kestrov_ide::workspace::open_workspace_window_build(
        toolkit::WindowOptions().bounds({{0, 0}, {shot.width, shot.height()}}), app,
        WorkspaceStartData{.appearance = shot.dark ? "dark" : "light", .start = std::move(start)});
    if (!opened) {
      std::fprintf(stderr, "the main window did not open: %s\n", opened.error().text.c_str());
      return std::nullopt;
    }
    (void)opened->update(app, [&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      prepare_scene(shot, ws, window, cx);
      return 0;
    });
    return toolkit::AnyWindowHandle(*opened);
  };
}

// A data folder of its own with a small project, so no shot reads the user's.
std::optional<fs::path> make_home() {
  std::error_code error;
  fs::path home = fs::temp_directory_path(error) / "kestrov-session-shots";
  fs::remove_all(home, error);
  if (!fs::create_directories(home / "ide", error) ||
      !fs::create_directories(home / "project" / "src", error))
    return std::nullopt;
  std::ofstream(home / "project" / "README.md") << "# Shop\n";
  std::ofstream(home / "project" / "src" / "main.cpp") << "int main() {}\n";
  // A small picture for the conversation's image entry: a blue and white gradient.
  toolkit::RgbaImage picture{.width = 320, .height = 180, .pixels = {}};
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const auto shade = static_cast<std::uint8_t>(255 * x / picture.width);
      picture.pixels.insert(picture.pixels.end(),
                            {shade, static_cast<std::uint8_t>(120 + y / 2), 255, 255});
    }
  if (!kestrov_shots::write_shot(home / "screenshot.png", picture)) return std::nullopt;
  ::setenv("KESTROV_HOME", home.c_str(), 1);
  return home / "ide";
}

}  // namespace

int main(int argc, char** argv) {
  const auto out_folder = kestrov_shots::out_folder_argument(argc, argv);
  if (!out_folder) return out_folder.error();
  const fs::path& out = *out_folder;
  const auto stores = make_home();
  if (!stores) {
    std::fprintf(stderr, "the shots' data folder could not be made\n");
    return 1;
  }

  std::vector<Shot> shots;
  for (bool english : {true, false})
    for (bool dark : {false, true}) {
      for (Scene scene :
           {Scene::Start, Scene::SlashPopup, Scene::MentionPopup, Scene::Queue, Scene::Cards})
        shots.push_back({scene, 1400, dark, english});
      for (float width : {1180.0f, 900.0f, 760.0f, 660.0f, 560.0f})
        shots.push_back({Scene::Width, width, dark, english});
      for (Scene scene : {Scene::Conversation, Scene::FinishedTurn})
        shots.push_back({scene, 1400, dark, english});
    }

  const bool all_written = kestrov_shots::run_offscreen_shots(
      "kestrov-session-shots", [&](AsyncApp acx) -> boost::asio::awaitable<bool> {
        bool written = true;
        for (const Shot& shot : shots) {
          auto image = co_await kestrov_shots::take_shot(acx, open_scene(shot, *stores));
          written =
              (image && kestrov_shots::write_shot(out / (shot.file_name() + ".png"), *image)) &&
              written;
        }
        co_return written;
      });
  return all_written ? 0 : 1;
}
