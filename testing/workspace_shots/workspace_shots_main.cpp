// Draws the Workspace's small builders, the parts over the session page, the cards above the
// composer and the two questions its window asks (switching the model during a turn, undoing
// the agent's edit), in the light and the dark appearance and in English and Vietnamese,
// through the real renderer, and writes each as a PNG file:
//
//   SDL_VIDEODRIVER=offscreen kestrov_workspace_shots --out DIR
//
// writes DIR/<builders|session-parts|cards|model-switch-prompt|undo-prompt>-<light|dark>-
// <en|vi>.png.

#include <boost/asio/awaitable.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/kit/app_theme.h"
#include "app/kit/palette.h"
#include "app/workspace/models/model_catalogue.h"
#include "app/workspace/undo/undo_texts.h"
#include "kernel/bilingual.h"
#include "testing/shots/offscreen_shots.h"
#include "testing/workspace_shots/builders_page.h"
#include "testing/workspace_shots/cards_page.h"
#include "testing/workspace_shots/session_parts_page.h"
#include "widgets/prompt/prompt.h"
#include "widgets/theme/theme.h"

namespace {

using toolkit::App;
using toolkit::AsyncApp;
namespace fs = std::filesystem;

enum class Scene { Builders, SessionParts, Cards, ModelSwitchPrompt, UndoPrompt };

struct Shot {
  Scene scene;
  bool dark;
  bool english;
  std::string file_name() const {
    const char* scene_name = scene == Scene::Builders            ? "builders"
                             : scene == Scene::SessionParts      ? "session-parts"
                             : scene == Scene::Cards             ? "cards"
                             : scene == Scene::ModelSwitchPrompt ? "model-switch-prompt"
                                                                 : "undo-prompt";
    return std::string(scene_name) + (dark ? "-dark" : "-light") + (english ? "-en" : "-vi");
  }
};

// The question the window asks when the model changes while a turn runs.
widgets::PromptRequest model_switch_request() {
  using namespace kestrov_ide::workspace;
  return {widgets::PromptLevel::Warning, model_switch_title(),
          model_switch_message("GPT-5", "Claude Sonnet 4.5"), model_switch_answers()};
}

// The question before the agent's edit of one file is undone.
widgets::PromptRequest undo_request() {
  using namespace kestrov_ide::workspace;
  return {widgets::PromptLevel::Warning,
          undo_changes_question({"src/app/main.rs"}),
          std::nullopt,
          {std::string(undo_answer()), std::string(cancel_answer())}};
}

// An empty window in the app's colours that draws its open prompt over everything.
toolkit::AnyElement prompt_backdrop(toolkit::Window& window, App& app) {
  return toolkit::div()
      .size_full()
      .bg(kestrov_ide::kit::palette_color(app, 0))
      .child(widgets::prompt_layer(window, app));
}

kestrov_shots::OpenWindow open_scene(const Shot& shot) {
  return [shot](App& app) {
    kestrov_kernel::UI_ENGLISH = shot.english;
    widgets::set_theme_mode(app, shot.dark ? widgets::ThemeMode::Dark : widgets::ThemeMode::Light);
    kestrov_ide::kit::apply_app_theme(app);
    if (shot.scene == Scene::Builders)
      return kestrov_shots::open_build_window(app, {1084, 690}, "Workspace builders",
                                              kestrov_workspace_shots::builders_page);
    if (shot.scene == Scene::SessionParts)
      return kestrov_shots::open_build_window(app, {1180, 760}, "Session page parts",
                                              kestrov_workspace_shots::session_parts_page);
    if (shot.scene == Scene::Cards)
      return kestrov_shots::open_build_window(app, {800, 1000}, "Chat area cards",
                                              kestrov_workspace_shots::cards_page);
    return kestrov_shots::open_build_window(app, {640, 400}, "Workspace prompt", prompt_backdrop);
  };
}

// Opens the scene's question; the answer is kept so the prompt stays open for the shot.
kestrov_shots::PrepareWindow ask(const Shot& shot,
                                 std::shared_ptr<std::optional<widgets::PromptAnswer>> answer) {
  if (shot.scene == Scene::Builders || shot.scene == Scene::SessionParts ||
      shot.scene == Scene::Cards)
    return {};
  const bool model_switch = shot.scene == Scene::ModelSwitchPrompt;
  return [model_switch, answer](toolkit::Window& window, App&) {
    auto opened = widgets::prompt(window, model_switch ? model_switch_request() : undo_request());
    if (!opened) {
      std::fprintf(stderr, "the prompt did not open: %s\n", opened.error().text.c_str());
      return;
    }
    *answer = std::move(*opened);
  };
}

}  // namespace

int main(int argc, char** argv) {
  const auto out_folder = kestrov_shots::out_folder_argument(argc, argv);
  if (!out_folder) return out_folder.error();
  const fs::path& out = *out_folder;

  std::vector<Shot> shots;
  for (Scene scene : {Scene::Builders, Scene::SessionParts, Scene::Cards, Scene::ModelSwitchPrompt,
                      Scene::UndoPrompt})
    for (bool english : {true, false})
      for (bool dark : {false, true}) shots.push_back({scene, dark, english});

  const bool all_written = kestrov_shots::run_offscreen_shots(
      "kestrov-workspace-shots", [&](AsyncApp acx) -> boost::asio::awaitable<bool> {
        bool written = true;
        for (const Shot& shot : shots) {
          auto answer = std::make_shared<std::optional<widgets::PromptAnswer>>();
          auto image = co_await kestrov_shots::take_shot(acx, open_scene(shot), ask(shot, answer));
          const bool asked = shot.scene == Scene::Builders || shot.scene == Scene::SessionParts ||
                             shot.scene == Scene::Cards || answer->has_value();
          written = (asked && image &&
                     kestrov_shots::write_shot(out / (shot.file_name() + ".png"), *image)) &&
                    written;
        }
        co_return written;
      });
  return all_written ? 0 : 1;
}
