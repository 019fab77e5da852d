#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "toolkit/platform_sdl/sdl_window.h"
#include "toolkit/platform_sdl/uri_list.h"
#include "toolkit/platform_sdl/x11_desktop_fixture.h"
#include "toolkit/platform_sdl/x11_selections.h"

namespace toolkit::sdl {
namespace {

using namespace std::chrono_literals;
using Paths = std::vector<std::string>;

Bytes random_bytes(std::size_t size) {
  std::mt19937 random(7);
  Bytes bytes(size);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

Bytes bytes_of(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

std::shared_ptr<const Bytes> shared(Bytes bytes) {
  return std::make_shared<const Bytes>(std::move(bytes));
}

// What SDL2 lacks on X11, with other programs played by xclip and by a second
// connection of our own (a dragging program, a clipboard owner that never answers).
class X11Services : public X11Desktop {
 protected:
  void SetUp() override {
    X11Desktop::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NE(platform->x11(), nullptr) << "no connection of our own to the X server";
    auto other = X11Selections::connect();
    ASSERT_TRUE(other.has_value()) << other.error().text;
    other_program = std::move(*other);
    folder =
        std::filesystem::temp_directory_path() / ("x11-services-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    other_program.reset();
    std::filesystem::remove_all(folder);
    X11Desktop::TearDown();
  }

  std::string file_with(const std::string& name, const Bytes& bytes) {
    auto path = folder / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  SdlWindow& open(Bounds bounds) {
    auto opened = platform->open_window(WindowOptions().bounds(bounds).app_id("kestrov-smoke"));
    EXPECT_TRUE(opened.has_value()) << opened.error().text;
    windows.push_back(std::move(*opened));
    return static_cast<SdlWindow&>(*windows.back());
  }

  // Sends an XDND message from the other program's window to ours.
  void send_drag_message(SdlWindow& target, std::string_view type,
                         std::array<std::uint32_t, 5> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = target.x11_window();
    message.type = other_program->atom(type);
    data[0] = other_program->window();
    for (int i = 0; i < 5; ++i) message.data.data32[i] = data[i];
    xcb_send_event(other_program->connection(), 0, target.x11_window(), XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(other_program->connection());
  }

  std::unique_ptr<X11Selections> other_program;
  std::filesystem::path folder;
};

TEST_F(X11Services, PicturesAndCopiedFilesGoBothWaysThroughTheClipboard) {
  // Larger than one piece: other programs receive it in pieces.
  Bytes picture = random_bytes(600 * 1024);
  platform->write_clipboard({{ClipboardImage::from_bytes(ClipboardImageFormat::Png, picture),
                              ClipboardPaths{{"/tmp/a b.png", "/tmp/ü.txt"}}}});
  std::string targets = run("xclip -selection clipboard -t TARGETS -o");
  for (const char* target :
       {"image/png", "text/uri-list", "x-special/gnome-copied-files", "UTF8_STRING"}) {
    EXPECT_NE(targets.find(target), std::string::npos) << target << " in " << targets;
  }
  EXPECT_EQ(bytes_of(run("xclip -selection clipboard -t image/png -o")), picture);
  EXPECT_EQ(run("xclip -selection clipboard -t text/uri-list -o"),
            "file:///tmp/a%20b.png\r\nfile:///tmp/%C3%BC.txt\r\n");
  EXPECT_EQ(run("xclip -selection clipboard -o"), "/tmp/a b.png\n/tmp/ü.txt");
  auto ours = platform->read_clipboard();
  ASSERT_TRUE(ours.has_value());
  ASSERT_EQ(ours->images().size(), 1u);
  EXPECT_EQ(ours->images()[0].bytes, picture);
  EXPECT_EQ(ours->paths(), (Paths{"/tmp/a b.png", "/tmp/ü.txt"}));
  EXPECT_EQ(ours->text(), std::nullopt) << "the text of copied files is the files again";

  // xclip's picture, then its files, then its text.
  Bytes theirs = random_bytes(3 * 1024 * 1024 + 5);
  run("xclip -selection clipboard -t image/png -i '" + file_with("in.png", theirs) +
      "' >/dev/null 2>&1");
  ASSERT_TRUE(pump_until([&] { return !platform->x11()->owns("CLIPBOARD"); }));
  auto pasted = platform->read_clipboard();
  ASSERT_TRUE(pasted.has_value());
  ASSERT_EQ(pasted->images().size(), 1u);
  EXPECT_EQ(pasted->images()[0].format, ClipboardImageFormat::Png);
  EXPECT_EQ(pasted->images()[0].bytes, theirs);
  EXPECT_EQ(pasted->images()[0].id,
            ClipboardImage::from_bytes(ClipboardImageFormat::Png, theirs).id);

  auto uris = file_with("uris", bytes_of("# two files\r\nfile:///srv/x%20y\r\nfile:///srv/z\r\n"));
  run("xclip -selection clipboard -t text/uri-list -i '" + uris + "' >/dev/null 2>&1");
  ASSERT_TRUE(pump_until([&] {
    auto item = platform->read_clipboard();
    return item && item->paths() == Paths{"/srv/x y", "/srv/z"};
  }));
  run("printf 'plain words' | xclip -selection clipboard -i >/dev/null 2>&1");
  ASSERT_TRUE(pump_until([&] {
    auto item = platform->read_clipboard();
    return item && item->text() == "plain words" && item->paths().empty() && item->images().empty();
  }));
}

TEST_F(X11Services, LargeTransfersArriveWholeInSmallPieces) {
  other_program->set_piece_size(1000);
  Bytes picture = random_bytes(64 * 1024 + 17);
  ASSERT_TRUE(other_program->own(
      "CLIPBOARD", {{"image/webp", shared(picture)}, {"UTF8_STRING", shared(bytes_of("x"))}}));
  auto pasted = platform->read_clipboard();
  ASSERT_TRUE(pasted.has_value());
  ASSERT_EQ(pasted->images().size(), 1u);
  EXPECT_EQ(pasted->images()[0].format, ClipboardImageFormat::Webp);
  EXPECT_EQ(pasted->images()[0].bytes, picture);
  EXPECT_EQ(pasted->text(), "x");

  // And the other way.
  platform->x11()->set_piece_size(999);
  platform->write_clipboard({{ClipboardImage::from_bytes(ClipboardImageFormat::Png, picture)}});
  EXPECT_EQ(other_program->convert("CLIPBOARD", "image/png"), picture);
  EXPECT_EQ(other_program->convert("CLIPBOARD", "image/gif"), std::nullopt) << "not offered";
  // The time it was taken at, as the server counts it.
  auto time = other_program->convert("CLIPBOARD", "TIMESTAMP");
  ASSERT_TRUE(time.has_value());
  ASSERT_EQ(time->size(), 4u);
  EXPECT_NE((*time)[0] | (*time)[1] | (*time)[2] | (*time)[3], 0) << "not CurrentTime";
}

TEST_F(X11Services, AnOwnerThatNeverAnswersCostsABoundedWait) {
  // The other program's thread is stopped by a window of ours that owns the selection
  // on a connection nobody reads: requests to it go unanswered.
  xcb_connection_t* silent = xcb_connect(nullptr, nullptr);
  ASSERT_FALSE(xcb_connection_has_error(silent));
  std::uint32_t window = xcb_generate_id(silent);
  auto root = xcb_setup_roots_iterator(xcb_get_setup(silent)).data->root;
  xcb_create_window(silent, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_set_selection_owner(silent, window, platform->x11()->atom("CLIPBOARD"), XCB_CURRENT_TIME);
  free(xcb_get_input_focus_reply(silent, xcb_get_input_focus(silent), nullptr));  // a round trip

  platform->x11()->set_reply_timeout(150ms);
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(platform->read_clipboard(), std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);

  // Nobody owns it once that program is gone.
  xcb_disconnect(silent);
  EXPECT_TRUE(pump_until([&] { return !platform->read_clipboard(); }));
}

TEST_F(X11Services, FilesDraggedOverTheWindowAreReportedWhereTheyHoverAndWhereTheyDrop) {
  auto& window = open({{100, 100}, {320, 200}});
  struct Over {
    Paths paths;
    Point at;
    bool operator==(const Over&) const = default;
  };
  std::vector<Over> over, dropped;
  int left = 0;
  PlatformWindow::Callbacks callbacks;
  callbacks.files_dragged = [&](const Paths& paths, Point at) { over.push_back({paths, at}); };
  callbacks.files_drag_exited = [&] { ++left; };
  callbacks.files_dropped = [&](const Paths& paths, Point at) { dropped.push_back({paths, at}); };
  // A mouse position far from the drop: the drop lands where the files hovered.
  callbacks.mouse_moved = [](const MouseEvent&) {};
  window.set_callbacks(std::move(callbacks));
  run("xdotool mousemove 105 105");

  Paths files{"/tmp/a b.png", "/tmp/c.txt"};
  ASSERT_TRUE(other_program->own("XdndSelection",
                                 {{"text/uri-list", shared(bytes_of(format_uri_list(files)))},
                                  {"text/plain", shared(bytes_of(format_uri_list(files)))}}));
  std::uint32_t uri_list = other_program->atom("text/uri-list");
  std::uint32_t plain = other_program->atom("text/plain");
  std::uint32_t copy = other_program->atom("XdndActionCopy");
  auto root_point = [](std::uint32_t x, std::uint32_t y) { return ((100 + x) << 16) | (100 + y); };

  send_drag_message(window, "XdndEnter", {0, 5u << 24, plain, uri_list, 0});
  send_drag_message(window, "XdndPosition", {0, 0, root_point(40, 30), 0, copy});
  send_drag_message(window, "XdndPosition", {0, 0, root_point(60, 50), 0, copy});
  ASSERT_TRUE(pump_until([&] { return over.size() == 2; }));
  EXPECT_EQ(over, (std::vector<Over>{{files, {40, 30}}, {files, {60, 50}}}));
  send_drag_message(window, "XdndLeave", {});
  ASSERT_TRUE(pump_until([&] { return left == 1; }));

  // A drag of something other than files is not reported.
  send_drag_message(window, "XdndEnter", {0, 5u << 24, plain, 0, 0});
  send_drag_message(window, "XdndPosition", {0, 0, root_point(10, 10), 0, copy});
  send_drag_message(window, "XdndLeave", {});
  // Then files again, more than three types (listed on the source's window), and a drop.
  std::vector<std::uint32_t> types{other_program->atom("text/x-moz-url"), uri_list,
                                   other_program->atom("UTF8_STRING"), plain};
  xcb_change_property(other_program->connection(), XCB_PROP_MODE_REPLACE, other_program->window(),
                      other_program->atom("XdndTypeList"), XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(types.size()), types.data());
  send_drag_message(window, "XdndEnter", {0, (5u << 24) | 1, 0, 0, 0});
  send_drag_message(window, "XdndPosition", {0, 0, root_point(80, 40), 0, copy});
  ASSERT_TRUE(pump_until([&] { return over.size() == 3; }));
  EXPECT_EQ(over.back(), (Over{files, {80, 40}}));
  send_drag_message(window, "XdndDrop", {0, 0, 0, 0, 0});
  ASSERT_TRUE(pump_until([&] { return !dropped.empty(); }));
  EXPECT_EQ(dropped, (std::vector<Over>{{files, {80, 40}}}));
  EXPECT_EQ(left, 1);

  // A program that lists text/plain first: the drop still brings the files.
  send_drag_message(window, "XdndEnter", {0, 5u << 24, plain, uri_list, 0});
  send_drag_message(window, "XdndPosition", {0, 0, root_point(5, 6), 0, copy});
  send_drag_message(window, "XdndDrop", {0, 0, 0, 0, 0});
  ASSERT_TRUE(pump_until([&] { return dropped.size() == 2; }));
  EXPECT_EQ(dropped.back(), (Over{files, {5, 6}}));
  EXPECT_EQ(over.back(), (Over{files, {5, 6}}));
}

TEST_F(X11Services, ADesktopAt192DpiDrawsEveryLogicalPixelAsTwo) {
  restart_with_resources("Xft.antialias:\t1\nXft.dpi:\t192\n");
  ASSERT_TRUE(platform);
  EXPECT_EQ(platform->content_scale(), 2);
  EXPECT_EQ(platform->primary_display_bounds(), (Bounds{{0, 0}, {640, 400}}));

  auto& window = open({{50, 50}, {160, 100}});
  int width, height;
  SDL_GetWindowSize(window.sdl_window(), &width, &height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 200);
  EXPECT_EQ(window.scale_factor(), 2);
  EXPECT_EQ(window.bounds(), (Bounds{{50, 50}, {160, 100}}));
  std::optional<float> painted_at;
  window.set_painter([&](const DisplayList&, Size pixels, float scale) {
    EXPECT_EQ(pixels, (Size{320, 200}));
    painted_at = scale;
  });
  auto shot = window.screenshot();
  ASSERT_TRUE(shot.has_value()) << shot.error().text;
  EXPECT_EQ(shot->width, 320);
  EXPECT_EQ(painted_at, 2.0f);

  std::optional<Point> pressed;
  std::optional<ScrollDelta> wheel;
  PlatformWindow::Callbacks callbacks;
  callbacks.mouse_down = [&](const MouseEvent& event) { pressed = event.position; };
  callbacks.scroll = [&](const ScrollEvent& event) { wheel = event.delta; };
  window.set_callbacks(std::move(callbacks));
  run("xdotool mousemove 300 220 click 1");
  ASSERT_TRUE(pump_until([&] { return pressed.has_value(); }));
  EXPECT_EQ(*pressed, (Point{100, 60})) << "(300 - 100) / 2, (220 - 100) / 2";

  SDL_Event smooth{};
  smooth.type = SDL_MOUSEWHEEL;
  smooth.wheel.windowID = SDL_GetWindowID(window.sdl_window());
  smooth.wheel.preciseY = -0.5f;
  smooth.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&smooth);
  ASSERT_TRUE(pump_until([&] { return wheel.has_value(); }));
  EXPECT_EQ(*wheel, ScrollDelta::pixels({0, 2.5f})) << "5 of the window system's pixels";
}

}  // namespace
}  // namespace toolkit::sdl
