#pragma once

#include <boost/asio/awaitable.hpp>

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/app/application.h"
#include "toolkit/elements.h"
#include "toolkit/platform_sdl/png_image.h"

// What the programs that write PNG shots of windows share: the application run on SDL
// (its offscreen driver in tests), a window opened per shot, waited for until its frames
// settle, read back and closed.
namespace kestrov_shots {

// A root view drawn by a function, for shots of builders outside any window of the app.
struct BuildView {
  std::function<toolkit::AnyElement(toolkit::Window&, toolkit::App&)> build;
  toolkit::AnyElement render(toolkit::Window& window, toolkit::Context<BuildView>&);
};

// Opens a window of `size` whose view draws `build`; none (and the reason on stderr) when
// it did not open.
std::optional<toolkit::AnyWindowHandle> open_build_window(
    toolkit::App& app, toolkit::Size size, std::string title,
    std::function<toolkit::AnyElement(toolkit::Window&, toolkit::App&)> build);

using OpenWindow = std::function<std::optional<toolkit::AnyWindowHandle>(toolkit::App&)>;
using PrepareWindow = std::function<void(toolkit::Window&, toolkit::App&)>;

// Opens a window with `open`, runs `prepare` on it once its first frame is drawn (to open
// menus or prompts), waits until its pictures came in and its frames settled, reads back
// what it shows and closes it. None when it did not open or could not be read.
boost::asio::awaitable<std::optional<toolkit::RgbaImage>> take_shot(toolkit::AsyncApp cx,
                                                                    OpenWindow open,
                                                                    PrepareWindow prepare = {});

// Writes the image as a PNG file and prints its path; false (with the reason on stderr)
// when it could not be written.
bool write_shot(const std::filesystem::path& path, const toolkit::RgbaImage& image);

// Runs the application on SDL with the app's assets, theme and built-in fonts and a still
// motion clock, so shots come out the same each run; runs `shots` on the UI thread, then
// quits. False when the platform did not start or `shots` gave false.
using ShotLoop = std::function<boost::asio::awaitable<bool>(toolkit::AsyncApp)>;
bool run_offscreen_shots(std::string_view program, ShotLoop shots);

// Makes `folder` with its parents; false (with the reason on stderr) when it cannot.
bool make_out_folder(const std::filesystem::path& folder);

// The folder of "PROGRAM --out DIR", made; else the program's exit status: 2 for other
// arguments (the usage is printed), 1 when the folder cannot be made.
std::expected<std::filesystem::path, int> out_folder_argument(int argc, char** argv);

}  // namespace kestrov_shots
