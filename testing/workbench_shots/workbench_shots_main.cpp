// Draws the main window as it opens on a fresh data folder, with nothing in it yet, in
// the light and the dark appearance and in English and Vietnamese, through the real
// renderer, and writes each as a PNG file:
//
//   SDL_VIDEODRIVER=offscreen kestrov_workbench_shots --out DIR
//
// writes DIR/workbench-<light|dark>-<en|vi>.png. The motion clock is held still and no
// core runs, so the shots come out the same each run.

#include <stdlib.h>
#include <boost/asio/awaitable.hpp>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/workspace_window.h"
#include "kernel/bilingual.h"
#include "testing/shots/offscreen_shots.h"

namespace {

using kestrov_ide::workspace::Workspace;
using toolkit::App;
using toolkit::AsyncApp;
namespace fs = std::filesystem;

struct Shot {
  bool dark;
  bool english;
  std::string file_name() const {
    return std::string("workbench-") + (dark ? "dark" : "light") + (english ? "-en" : "-vi");
  }
};

// Opens the main window on `data_dir`, as a first start with nothing in it.
kestrov_shots::OpenWindow open_workbench(Shot shot, fs::path data_dir) {
  return [shot, data_dir](App& app) -> std::optional<toolkit::AnyWindowHandle> {
    kestrov_kernel::UI_ENGLISH = shot.english;
    kestrov_ide::workspace::WorkspaceStartData data;
    data.appearance = shot.dark ? "dark" : "light";
    data.ui_state.appearance = data.appearance;
    data.start.stores_folder = data_dir;
    auto opened = kestrov_ide::workspace::open_workspace_window_build(
        toolkit::WindowOptions().bounds({{0, 0}, {1280, 800}}).title("KESTROV Ruderuz"), app,
        std::move(data));
    if (!opened) {
      std::fprintf(stderr, "%s\n", opened.error().text.c_str());
      return std::nullopt;
    }
    return *opened;
  };
}

// A private data folder, removed at the end: the window reads and writes its state there.
struct ScratchHome {
  ScratchHome() {
    std::string pattern = (fs::temp_directory_path() / "kestrov-shots-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~ScratchHome() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  fs::path path;
};

}  // namespace

int main(int argc, char** argv) {
  const auto out_folder = kestrov_shots::out_folder_argument(argc, argv);
  if (!out_folder) return out_folder.error();
  const fs::path& out = *out_folder;
  ScratchHome home;
  if (home.path.empty()) {
    std::fprintf(stderr, "cannot make a scratch data folder\n");
    return 1;
  }
  ::setenv("KESTROV_HOME", home.path.c_str(), 1);

  const std::vector<Shot> shots = {{false, true}, {true, true}, {false, false}, {true, false}};
  const bool all_written = kestrov_shots::run_offscreen_shots(
      "kestrov-workbench-shots", [&](AsyncApp acx) -> boost::asio::awaitable<bool> {
        bool written = true;
        for (const Shot& shot : shots) {
          // Each shot starts from a fresh data folder, as a first start would.
          const fs::path data_dir = home.path / shot.file_name();
          std::error_code made;
          fs::create_directories(data_dir, made);
          auto image = co_await kestrov_shots::take_shot(acx, open_workbench(shot, data_dir));
          written =
              (image && kestrov_shots::write_shot(out / (shot.file_name() + ".png"), *image)) &&
              written;
        }
        co_return written;
      });
  return all_written ? 0 : 1;
}
