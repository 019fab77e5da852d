// Draws the main window's palettes, editor and file diff on a small git project, through
// the real renderer, and writes each as a PNG file:
//
//   SDL_VIDEODRIVER=offscreen kestrov_window_shots --out DIR
//
// writes DIR/<scene>-<light|dark>-<en|vi>.png: the command palette, quick open, the branch
// palette, an editor tab, a read-only editor tab (a file over 2 MiB) and a file's diff.

#include <boost/asio/awaitable.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/kit/app_theme.h"
#include "app/workspace/git/run_git.h"
#include "app/workspace/workspace.h"
#include "app/workspace/workspace_window.h"
#include "kernel/bilingual.h"
#include "testing/shots/offscreen_shots.h"
#include "toolkit/window/window.h"
#include "widgets/theme/theme.h"

namespace {

using kestrov_ide::workspace::StartRequest;
using kestrov_ide::workspace::Workspace;
using kestrov_ide::workspace::WorkspaceStartData;
using toolkit::App;
using toolkit::AsyncApp;
namespace fs = std::filesystem;

enum class Scene { CommandPalette, QuickOpen, BranchPalette, Editor, ReadOnlyEditor, FileDiff };

constexpr const char* scene_name(Scene scene) {
  switch (scene) {
    case Scene::CommandPalette:
      return "command-palette";
    case Scene::QuickOpen:
      return "quick-open";
    case Scene::BranchPalette:
      return "branch-palette";
    case Scene::Editor:
      return "editor";
    case Scene::ReadOnlyEditor:
      return "editor-read-only";
    case Scene::FileDiff:
      return "file-diff";
  }
  return "";
}

struct Shot {
  Scene scene;
  bool dark = false;
  bool english = true;
  std::string file_name() const {
    return std::string(scene_name(scene)) + (dark ? "-dark" : "-light") + (english ? "-en" : "-vi");
  }
};

void prepare_scene(const Shot& shot, const fs::path& project, Workspace& ws,
                   toolkit::Window& window, Workspace::Cx& cx) {
  // As the window's git reads would find them, without waiting for those.
  ws.git_root_ = project;
  ws.repo_root_ = project;
  ws.repo_branch_ = "main";
  switch (shot.scene) {
    case Scene::CommandPalette:
      ws.palette_commands(window, cx);
      break;
    case Scene::QuickOpen:
      ws.open_file_palette(window, cx);
      break;
    case Scene::BranchPalette:
      ws.open_branch_palette(window, cx);
      break;
    case Scene::Editor:
      ws.open_file(project / "src" / "main.cpp", window, cx);
      break;
    case Scene::ReadOnlyEditor:
      ws.open_file(project / "data" / "large.log", window, cx);
      break;
    case Scene::FileDiff:
      ws.show_file_diff({.path = "src/main.cpp", .worktree_status = 'M'}, false, cx);
      break;
  }
  cx.notify();
}

kestrov_shots::OpenWindow open_scene(const Shot& shot, const fs::path& home) {
  return [shot, home](App& app) -> std::optional<toolkit::AnyWindowHandle> {
    kestrov_kernel::UI_ENGLISH = shot.english;
    widgets::set_theme_mode(app, shot.dark ? widgets::ThemeMode::Dark : widgets::ThemeMode::Light);
    kestrov_ide::kit::apply_app_theme(app);
    StartRequest start;
    start.folder = home / "project";
    start.stores_folder = home / "ide" / shot.file_name();
    auto opened = kestrov_ide::workspace::open_workspace_window_build(
        toolkit::WindowOptions().bounds({{0, 0}, {1400, 900}}), app,
        WorkspaceStartData{.appearance = shot.dark ? "dark" : "light", .start = std::move(start)});
    if (!opened) {
      std::fprintf(stderr, "the main window did not open: %s\n", opened.error().text.c_str());
      return std::nullopt;
    }
    (void)opened->update(app, [&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      prepare_scene(shot, home / "project", ws, window, cx);
      return 0;
    });
    return toolkit::AnyWindowHandle(*opened);
  };
}

bool git(const fs::path& folder, std::vector<std::string> args) {
  return kestrov_ide::workspace::git::run_git(folder, args).has_value();
}

// A data folder of its own with a small git project: two branches, a changed file and a
// log too large to edit.
std::optional<fs::path> make_home() {
  std::error_code error;
  fs::path home = fs::temp_directory_path(error) / "kestrov-window-shots";
  fs::remove_all(home, error);
  const fs::path project = home / "project";
  if (!fs::create_directories(home / "ide", error) ||
      !fs::create_directories(project / "src", error) ||
      !fs::create_directories(project / "data", error))
    return std::nullopt;
  std::ofstream(project / "README.md") << "# Shop\n\nA small shop.\n";
  std::ofstream(project / "src" / "main.cpp")
      << "#include <cstdio>\n\nint main() {\n  std::puts(\"shop\");\n  return 0;\n}\n";
  std::ofstream(project / "src" / "cart.cpp") << "int cart_total() { return 0; }\n";
  if (!git(project, {"init", "-q", "-b", "main"}) ||
      !git(project, {"-c", "user.name=Shots", "-c", "user.email=shots@localhost", "add", "."}) ||
      !git(project, {"-c", "user.name=Shots", "-c", "user.email=shots@localhost", "commit", "-q",
                     "-m", "Start"}) ||
      !git(project, {"branch", "feature/cart"}) || !git(project, {"branch", "fix/totals"}))
    return std::nullopt;
  std::ofstream(project / "src" / "main.cpp")
      << "#include <cstdio>\n\nint main() {\n  std::puts(\"shop is open\");\n"
         "  std::puts(\"welcome\");\n  return 0;\n}\n";
  {
    std::ofstream log(project / "data" / "large.log");
    for (int line = 0; line < 60'000; ++line)
      log << "2026-12-18 05:00:" << line % 60 << " request served in " << line % 97 << " ms\n";
  }
  ::setenv("KESTROV_HOME", home.c_str(), 1);
  return home;
}

}  // namespace

int main(int argc, char** argv) {
  const auto out_folder = kestrov_shots::out_folder_argument(argc, argv);
  if (!out_folder) return out_folder.error();
  const fs::path& out = *out_folder;
  const auto home = make_home();
  if (!home) {
    std::fprintf(stderr, "the shots' project could not be made\n");
    return 1;
  }

  std::vector<Shot> shots;
  for (bool english : {true, false})
    for (bool dark : {false, true})
      for (Scene scene : {Scene::CommandPalette, Scene::QuickOpen, Scene::BranchPalette,
                          Scene::Editor, Scene::ReadOnlyEditor, Scene::FileDiff})
        shots.push_back({scene, dark, english});

  const bool all_written = kestrov_shots::run_offscreen_shots(
      "kestrov-window-shots", [&](AsyncApp acx) -> boost::asio::awaitable<bool> {
        bool written = true;
        for (const Shot& shot : shots) {
          auto image = co_await kestrov_shots::take_shot(acx, open_scene(shot, *home));
          written =
              (image && kestrov_shots::write_shot(out / (shot.file_name() + ".png"), *image)) &&
              written;
        }
        co_return written;
      });
  return all_written ? 0 : 1;
}
