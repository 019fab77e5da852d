// Draws the session page of the real main window in the states a user meets, through the
// real renderer, and writes each as a PNG file:
//
//   SDL_VIDEODRIVER=offscreen kestrov_session_shots --out DIR
//
// writes DIR/<scene>-<light|dark>-<en|vi>.png: the start view, the slash and the mention
// popups, a running turn with queued prompts, the cards above the composer, and the
// composer at window widths that fold its toolbar step by step.

#include <boost/asio/awaitable.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/kit/app_theme.h"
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

enum class Scene { Start, SlashPopup, MentionPopup, Queue, Cards, Width };

struct Shot {
  Scene scene;
  float width = 1400;
  bool dark = false;
  bool english = true;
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
        toolkit::WindowOptions().bounds({{0, 0}, {shot.width, 900}}), app,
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
