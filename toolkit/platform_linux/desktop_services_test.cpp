#include "toolkit/platform_linux/desktop_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <gio/gunixfdlist.h>
#include <boost/asio/use_awaitable.hpp>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "kernel/testing_dir.h"
#include "toolkit/app/test_app.h"
#include "toolkit/platform_linux/fake_desktop_bus.h"
#include "toolkit/platform_linux/file_uri.h"

namespace toolkit::platform_linux {
namespace {

using namespace std::chrono_literals;
using fake_desktop::FakeService;
using fake_desktop::PrivateBus;
using fake_desktop::wait_for_result;

// Introspection of a method from its argument types.
std::string method_xml(const char* name, std::initializer_list<const char*> in,
                       const char* out = nullptr) {
  std::string xml = std::string("<method name='") + name + "'>";
  for (auto type : in) xml += std::string("<arg type='") + type + "' direction='in'/>";
  if (out) xml += std::string("<arg type='") + out + "' direction='out'/>";
  return xml + "</method>";
}

std::string interface_xml(const char* name, const std::string& methods) {
  return std::string("<interface name='") + name + "'>" + methods + "</interface>";
}

// The desktop portal; an old one (version 1) has no ReadOne and opens no files.
std::string portal_xml(bool old = false) {
  auto settings = method_xml("Read", {"s", "s"}, "v");
  auto open_uri = method_xml("OpenURI", {"s", "s", "a{sv}"}, "o");
  if (old) {
    return "<node>" + interface_xml("org.freedesktop.portal.Settings", settings) +
           interface_xml("org.freedesktop.portal.OpenURI", open_uri) + "</node>";
  }
  settings += method_xml("ReadOne", {"s", "s"}, "v");
  open_uri += method_xml("OpenFile", {"s", "h", "a{sv}"}, "o");
  auto chooser = method_xml("OpenFile", {"s", "s", "a{sv}"}, "o") +
                 method_xml("SaveFile", {"s", "s", "a{sv}"}, "o");
  return "<node>" + interface_xml("org.freedesktop.portal.Settings", settings) +
         interface_xml("org.freedesktop.portal.OpenURI", open_uri) +
         interface_xml("org.freedesktop.portal.FileChooser", chooser) + "</node>";
}

std::string notifications_xml() {
  return "<node>" +
         interface_xml("org.freedesktop.Notifications",
                       method_xml("Notify", {"s", "u", "s", "s", "s", "as", "a{sv}", "i"}, "u")) +
         "</node>";
}

std::string file_manager_xml() {
  return "<node>" +
         interface_xml("org.freedesktop.FileManager1", method_xml("ShowItems", {"as", "s"})) +
         "</node>";
}

struct RecordedCall {
  std::string method;
  std::string parameters;
  // Where a passed file descriptor points.
  std::string file;
};

// The desktop portal and file manager as the tests script them.
class FakeDesktop {
 public:
  explicit FakeDesktop(const std::string& address) : service_(address) {}

  void serve_portal(bool old = false) {
    service_.serve("/org/freedesktop/portal/desktop", portal_xml(old).c_str(),
                   [this](auto&&... args) { this->handle(args...); });
    service_.own_name("org.freedesktop.portal.Desktop");
  }
  // A notification server that numbers what it shows from 7 on.
  void serve_notifications() {
    service_.serve("/org/freedesktop/Notifications", notifications_xml().c_str(),
                   [this](auto&&... args) { handle(args...); });
    service_.own_name("org.freedesktop.Notifications");
  }
  void serve_file_manager() {
    service_.serve("/org/freedesktop/FileManager1", file_manager_xml().c_str(),
                   [this](auto&&... args) { this->handle(args...); });
    service_.own_name("org.freedesktop.FileManager1");
  }

  void set_color_scheme(std::uint32_t value) { color_scheme_ = value; }
  void change_color_scheme(const char* name_space, std::uint32_t value) {
    service_.emit(nullptr, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
                  "SettingChanged",
                  g_variant_new("(ssv)", name_space, "color-scheme", g_variant_new_uint32(value)));
  }
  // How the next file dialog ends: the portal's response code and the chosen addresses,
  // or an error of the portal.
  void answer_dialogs(std::uint32_t response, std::vector<std::string> uris) {
    std::lock_guard lock(mutex_);
    response_ = response;
    uris_ = std::move(uris);
  }
  void fail_dialogs() { fail_dialogs_ = true; }
  // Dialogs stay open: no response comes.
  void hold_dialogs() { hold_dialogs_ = true; }

  std::vector<RecordedCall> calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  void handle(const std::string& interface, const std::string& method, GVariant* parameters,
              GDBusMethodInvocation* invocation) {
    gchar* printed = g_variant_print(parameters, FALSE);
    RecordedCall call{interface + "." + method, printed, {}};
    g_free(printed);
    if (interface == "org.freedesktop.portal.OpenURI" && method == "OpenFile") {
      call.file = passed_file(invocation);
    }
    {
      // Recorded before the answer, so a caller holding its answer finds the call.
      std::lock_guard lock(mutex_);
      calls_.push_back(std::move(call));
    }
    if (interface == "org.freedesktop.portal.Settings") {
      GVariant* value = g_variant_new_variant(g_variant_new_uint32(color_scheme_));
      // Read wraps the value once more.
      if (method == "Read") value = g_variant_new_variant(value);
      g_dbus_method_invocation_return_value(invocation, g_variant_new_tuple(&value, 1));
    } else if (interface == "org.freedesktop.portal.OpenURI") {
      g_dbus_method_invocation_return_value(
          invocation, g_variant_new("(o)", "/org/freedesktop/portal/desktop/request/1_1/t"));
    } else if (interface == "org.freedesktop.Notifications") {
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", next_notification_++));
    } else if (interface == "org.freedesktop.portal.FileChooser") {
      answer_dialog(parameters, invocation);
    } else {
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }

  static std::string passed_file(GDBusMethodInvocation* invocation) {
    GUnixFDList* fds =
        g_dbus_message_get_unix_fd_list(g_dbus_method_invocation_get_message(invocation));
    if (!fds || g_unix_fd_list_get_length(fds) != 1) return {};
    int fd = g_unix_fd_list_get(fds, 0, nullptr);
    std::error_code error;
    auto target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    close(fd);
    return target.string();
  }

  void answer_dialog(GVariant* parameters, GDBusMethodInvocation* invocation) {
    if (fail_dialogs_) {
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.portal.Error.Failed",
                                                 "no display for the dialog");
      return;
    }
    GVariant* options = g_variant_get_child_value(parameters, 2);
    const char* token = "none";
    g_variant_lookup(options, "handle_token", "&s", &token);
    std::string sender = g_dbus_method_invocation_get_sender(invocation) + 1;
    std::replace(sender.begin(), sender.end(), '.', '_');
    std::string handle = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
    g_variant_unref(options);
    if (hold_dialogs_) {
      // The dialog stays open; its request object can be closed.
      service_.serve_here(
          handle.c_str(),
          ("<node>" + interface_xml("org.freedesktop.portal.Request", method_xml("Close", {})) +
           "</node>")
              .c_str(),
          [this](auto&&... args) { this->handle(args...); });
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", handle.c_str()));
    if (hold_dialogs_) return;
    std::lock_guard lock(mutex_);
    std::vector<const char*> uris;
    for (const auto& uri : uris_) uris.push_back(uri.c_str());
    uris.push_back(nullptr);
    GVariantBuilder results;
    g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&results, "{sv}", "uris", g_variant_new_strv(uris.data(), -1));
    g_dbus_connection_emit_signal(g_dbus_method_invocation_get_connection(invocation),
                                  g_dbus_method_invocation_get_sender(invocation), handle.c_str(),
                                  "org.freedesktop.portal.Request", "Response",
                                  g_variant_new("(ua{sv})", response_, &results), nullptr);
  }

  std::atomic<std::uint32_t> color_scheme_ = 0;
  std::atomic<bool> fail_dialogs_ = false;
  std::atomic<bool> hold_dialogs_ = false;
  std::atomic<std::uint32_t> next_notification_ = 7;
  std::mutex mutex_;
  std::uint32_t response_ = 0;
  std::vector<std::string> uris_;
  std::vector<RecordedCall> calls_;
  // Last, so its thread has ended before the state its handlers use goes.
  FakeService service_;
};

class DesktopServicesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bus_ = new std::optional<PrivateBus>(PrivateBus::start()); }
  static void TearDownTestSuite() {
    delete bus_;
    bus_ = nullptr;
  }

  void SetUp() override {
    if (!*bus_) GTEST_SKIP() << "dbus-daemon is not installed: the desktop services are not tested";
    // Stands in for xdg-open: writes its arguments, one a line.
    opener_ = folder_ / "opener";
    std::ofstream(opener_)
        << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n";
    std::filesystem::permissions(opener_, std::filesystem::perms::owner_all);
  }

  const std::string& address() const { return (*bus_)->address(); }
  DesktopServicesOptions options() const {
    return {.bus_address = address(), .opener = opener_.string(), .dialog_programs = {}};
  }

  // What the stand-in opener was started with; empty when it did not run in time.
  std::string opened() const {
    auto out = opener_.string() + ".out";
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
      std::this_thread::sleep_for(10ms);
    }
    std::ifstream file(out);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  static std::optional<PrivateBus>* bus_;
  kestrov_kernel::TempDir temp_;
  std::filesystem::path folder_ = temp_.path();
  std::filesystem::path opener_;
};

std::optional<PrivateBus>* DesktopServicesTest::bus_ = nullptr;

OpenResult open_url(DesktopServices& services, const std::string& url) {
  return wait_for_result<OpenResult>([&](auto done) { services.open_url(url, done); })
      .value_or(std::unexpected(DesktopError{"no answer"}));
}
OpenResult open_with_system(DesktopServices& services, const std::filesystem::path& path) {
  return wait_for_result<OpenResult>([&](auto done) { services.open_with_system(path, done); })
      .value_or(std::unexpected(DesktopError{"no answer"}));
}
OpenResult reveal_path(DesktopServices& services, const std::filesystem::path& path) {
  return wait_for_result<OpenResult>([&](auto done) { services.reveal_path(path, done); })
      .value_or(std::unexpected(DesktopError{"no answer"}));
}
PathsResult open_dialog(DesktopServices& services, OpenDialogOptions options) {
  return wait_for_result<PathsResult>([&](auto done) { services.open_dialog(options, done); })
      .value_or(std::unexpected(DesktopError{"no answer"}));
}

using Paths = std::vector<std::filesystem::path>;

TEST_F(DesktopServicesTest, FollowsTheDesktopsColorScheme) {
  for (bool old : {false, true}) {
    SCOPED_TRACE(old ? "portal with Read only" : "portal with ReadOne");
    FakeDesktop desktop(address());
    desktop.set_color_scheme(1);
    desktop.serve_portal(old);
    DesktopServices services(options());
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<WindowAppearance> seen;
    services.watch_appearance([&](WindowAppearance appearance) {
      std::lock_guard lock(mutex);
      seen.push_back(appearance);
      changed.notify_all();
    });
    auto wait_for_changes = [&](std::size_t count) {
      std::unique_lock lock(mutex);
      return changed.wait_for(lock, 10s, [&] { return seen.size() >= count; });
    };
    ASSERT_TRUE(wait_for_changes(1));
    EXPECT_EQ(services.appearance(), WindowAppearance::Dark);

    // Another namespace's key of the same name changes nothing (the signal has been
    // handled once a later answer of the same service has come back).
    desktop.change_color_scheme("org.gnome.desktop.interface", 2);
    ASSERT_TRUE(open_url(services, "https://example.com"));
    EXPECT_EQ(services.appearance(), WindowAppearance::Dark);
    // "No preference" is light.
    desktop.change_color_scheme("org.freedesktop.appearance", 0);
    ASSERT_TRUE(wait_for_changes(2));
    EXPECT_EQ(seen, (std::vector{WindowAppearance::Dark, WindowAppearance::Light}));
    EXPECT_EQ(services.appearance(), WindowAppearance::Light);
  }
}

TEST_F(DesktopServicesTest, ServicesEndedRightAfterAskingForTheColorSchemeEndCleanly) {
  // The queued read and the fallback read of an old portal run while the bus thread
  // ends; they must still find the services' connection.
  for (bool old : {false, true}) {
    FakeDesktop desktop(address());
    desktop.serve_portal(old);
    for (int i = 0; i < 20; ++i) {
      DesktopServices services(options());
      services.watch_appearance([](WindowAppearance) {});
    }
  }
}

TEST_F(DesktopServicesTest, AppearanceIsLightWithoutAPortal) {
  DesktopServices services(options());
  services.watch_appearance([](WindowAppearance) { ADD_FAILURE() << "no change expected"; });
  // The read has failed once a later request has come back.
  ASSERT_TRUE(open_url(services, "https://example.com"));
  EXPECT_EQ(opened(), "https://example.com\n");
  EXPECT_EQ(services.appearance(), WindowAppearance::Light);
}

TEST_F(DesktopServicesTest, OpensAddressesAndFilesThroughThePortal) {
  FakeDesktop desktop(address());
  desktop.serve_portal();
  DesktopServices services(options());
  auto file = folder_ / "a dir" / "notes #1.txt";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "notes";

  EXPECT_TRUE(open_url(services, "https://example.com/?q=a%20b"));
  EXPECT_TRUE(open_with_system(services, file));
  // A file address is opened as the file it names.
  EXPECT_TRUE(open_url(services, file_uri(file.native())));
  // A file address of another host is not taken for a local file of the same path.
  auto other_host = open_url(services, "file://server" + file.string());
  ASSERT_FALSE(other_host);
  EXPECT_NE(other_host.error().text.find("not a local file"), std::string::npos)
      << other_host.error().text;
  auto refused = open_url(services, "javascript:alert(1)");
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().text.find("only http, https, mailto and file"), std::string::npos);
  auto missing = open_with_system(services, folder_ / "gone.txt");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().text.find("gone.txt"), std::string::npos);

  auto calls = desktop.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].method, "org.freedesktop.portal.OpenURI.OpenURI");
  EXPECT_EQ(calls[0].parameters, "('', 'https://example.com/?q=a%20b', {})");
  for (int i : {1, 2}) {
    EXPECT_EQ(calls[i].method, "org.freedesktop.portal.OpenURI.OpenFile");
    EXPECT_EQ(calls[i].file, file.string());
  }
  EXPECT_FALSE(std::filesystem::exists(opener_.string() + ".out"));
}

TEST_F(DesktopServicesTest, WithoutAPortalTheOpenerProgramIsStarted) {
  auto file = folder_ / "notes.txt";
  std::ofstream(file) << "notes";
  // Nothing answers on the private bus; no bus answers at the second address.
  for (std::string bus : {address(), std::string("unix:path=/nonexistent/bus")}) {
    SCOPED_TRACE(bus);
    auto with_bus = options();
    with_bus.bus_address = bus;
    DesktopServices services(with_bus);
    ASSERT_TRUE(open_url(services, "mailto:someone@example.com"));
    EXPECT_EQ(opened(), "mailto:someone@example.com\n");
    std::filesystem::remove(opener_.string() + ".out");
    // Relative paths are made absolute, so that no name is taken for an option.
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    auto relative = open_with_system(services, "notes.txt");
    std::filesystem::current_path(previous);
    ASSERT_TRUE(relative);
    EXPECT_EQ(opened(), file.string() + "\n");
    std::filesystem::remove(opener_.string() + ".out");
  }

  auto no_opener = options();
  no_opener.opener = (folder_ / "missing-opener").string();
  DesktopServices services(no_opener);
  auto result = open_url(services, "https://example.com");
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().text.find("install xdg-utils"), std::string::npos)
      << result.error().text;
}

TEST_F(DesktopServicesTest, RevealsAPathInTheFileManagerOrOpensItsFolder) {
  auto file = folder_ / "a dir" / "report #1.txt";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "report";
  {
    FakeDesktop desktop(address());
    desktop.serve_file_manager();
    DesktopServices services(options());
    ASSERT_TRUE(reveal_path(services, file));
    auto calls = desktop.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "org.freedesktop.FileManager1.ShowItems");
    EXPECT_EQ(calls[0].parameters,
              "(['file://" + folder_.string() + "/a%20dir/report%20%231.txt'], '')");
  }
  DesktopServices services(options());
  ASSERT_TRUE(reveal_path(services, file));
  EXPECT_EQ(opened(), file.parent_path().string() + "\n");
}

TEST_F(DesktopServicesTest, NotificationsWithTheSameIdentifierReplaceEachOther) {
  auto notify = [](DesktopServices& services, std::string id, std::string body) {
    return wait_for_result<OpenResult>(
               [&](auto done) { services.notify(id, "KESTROV Ruderuz", body, done); })
        .value_or(std::unexpected(DesktopError{"no answer"}));
  };
  {
    FakeDesktop desktop(address());
    desktop.serve_notifications();
    DesktopServices services(options());
    ASSERT_TRUE(notify(services, "session:a", "Fix tests is done"));
    ASSERT_TRUE(notify(services, "pr-12", "Checks passed"));
    ASSERT_TRUE(notify(services, "session:a", "Fix tests failed"));
    auto calls = desktop.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].parameters,
              "('KESTROV Ruderuz', 0, '', 'KESTROV Ruderuz', 'Fix tests is done', [], {}, -1)");
    EXPECT_NE(calls[1].parameters.find("', 0, ''"), std::string::npos) << calls[1].parameters;
    // The first notification of "session:a" was number 7.
    EXPECT_NE(calls[2].parameters.find("', 7, ''"), std::string::npos) << calls[2].parameters;
  }
  DesktopServices services(options());
  EXPECT_FALSE(notify(services, "session:a", "nobody shows this"));
}

TEST_F(DesktopServicesTest, FileChooserPortalDeliversTheChosenPaths) {
  FakeDesktop desktop(address());
  desktop.serve_portal();
  DesktopServices services(options());

  desktop.answer_dialogs(0, {"file:///home/u/a%20b.txt", "file:///home/u/c.txt"});
  auto files = open_dialog(services, {.parent_window = "x11:1a00004",
                                      .title = "Attach files",
                                      .multiple = true,
                                      .filters = {{"Images", {"*.png", "*.jpg"}}},
                                      .start_folder = "/home/u"});
  ASSERT_TRUE(files) << files.error().text;
  EXPECT_EQ(*files, (Paths{"/home/u/a b.txt", "/home/u/c.txt"}));

  desktop.answer_dialogs(0, {"file:///home/u/project"});
  auto folder = open_dialog(services, {.title = "Open folder…", .directory = true});
  ASSERT_TRUE(folder) << folder.error().text;
  EXPECT_EQ(*folder, (Paths{"/home/u/project"}));

  desktop.answer_dialogs(0, {"file:///home/u/report.md"});
  auto saved = wait_for_result<PathResult>([&](auto done) {
    services.save_dialog(
        {.title = "Save", .start_folder = "/home/u", .suggested_name = "report.md"}, done);
  });
  ASSERT_TRUE(saved && *saved);
  EXPECT_EQ(**saved, "/home/u/report.md");

  auto calls = desktop.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].method, "org.freedesktop.portal.FileChooser.OpenFile");
  for (auto part : {"('x11:1a00004', 'Attach files'", "'multiple': <true>", "'directory': <false>",
                    "'filters': <[('Images', [(uint32 0, '*.png'), (0, '*.jpg')])]>",
                    "'current_folder': <b'/home/u'>"}) {
    EXPECT_NE(calls[0].parameters.find(part), std::string::npos)
        << part << " in " << calls[0].parameters;
  }
  EXPECT_NE(calls[1].parameters.find("'directory': <true>"), std::string::npos);
  EXPECT_EQ(calls[2].method, "org.freedesktop.portal.FileChooser.SaveFile");
  EXPECT_NE(calls[2].parameters.find("'current_name': <'report.md'>"), std::string::npos)
      << calls[2].parameters;
}

TEST_F(DesktopServicesTest, ClosedDialogsGiveNoPathAndPortalErrorsAreReported) {
  FakeDesktop desktop(address());
  desktop.serve_portal();
  DesktopServices services(options());
  // 1: the user cancelled; 2: the dialog was closed another way.
  for (std::uint32_t response : {1u, 2u}) {
    desktop.answer_dialogs(response, {"file:///ignored"});
    auto result = open_dialog(services, {.title = "Attach files"});
    ASSERT_TRUE(result) << result.error().text;
    EXPECT_EQ(*result, std::nullopt) << "response " << response;
  }
  // Files of other hosts are no local paths either.
  for (const char* remote_uri :
       {"https://example.com/remote.txt", "file://server/share/remote.txt"}) {
    desktop.answer_dialogs(0, {remote_uri});
    auto remote = open_dialog(services, {.title = "Attach files"});
    ASSERT_FALSE(remote) << remote_uri;
    EXPECT_NE(remote.error().text.find("not a local file"), std::string::npos)
        << remote.error().text;
  }

  desktop.fail_dialogs();
  auto failed = open_dialog(services, {.title = "Attach files"});
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().text.find("no display for the dialog"), std::string::npos)
      << failed.error().text;
}

TEST_F(DesktopServicesTest, ADialogStillOpenWhenTheServicesEndGetsAnError) {
  FakeDesktop desktop(address());
  desktop.serve_portal();
  desktop.hold_dialogs();
  auto promise = std::make_shared<std::promise<PathsResult>>();
  auto result = promise->get_future();
  {
    DesktopServices services(options());
    services.open_dialog({.title = "Attach files"},
                         [promise](PathsResult paths) { promise->set_value(std::move(paths)); });
    for (int i = 0; i < 500 && desktop.calls().empty(); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(desktop.calls().size(), 1u);
  }
  ASSERT_EQ(result.wait_for(10s), std::future_status::ready);
  auto paths = result.get();
  ASSERT_FALSE(paths);
  EXPECT_EQ(paths.error().text, "the program is closing");
}

TEST_F(DesktopServicesTest, DroppingTheAwaitingTaskClosesTheDialog) {
  FakeDesktop desktop(address());
  desktop.serve_portal();
  desktop.hold_dialogs();
  DesktopServices services(options());
  TestApp app;
  bool resumed = false;
  auto task = app->spawn([&](AsyncApp) -> boost::asio::awaitable<void> {
    OpenDialogOptions files{.title = "Attach files"};
    auto result = co_await services.open_dialog(files, boost::asio::use_awaitable);
    resumed = result.has_value();
  });
  ASSERT_TRUE(app.run_until([&] { return desktop.calls().size() == 1; }));
  task = {};
  ASSERT_TRUE(app.run_until([&] { return desktop.calls().size() == 2; }));
  auto close = desktop.calls()[1];
  EXPECT_EQ(close.method, "org.freedesktop.portal.Request.Close");
  app.run_until_parked();
  EXPECT_FALSE(resumed);
}

TEST_F(DesktopServicesTest, DroppingTheAwaitingTaskEndsTheDialogProgram) {
  // A stand-in zenity that tells its process id and waits for the user.
  auto zenity = folder_ / "zenity";
  std::ofstream(zenity) << "#!/bin/sh\necho $$ > \"$0.pid.tmp\" && mv \"$0.pid.tmp\" \"$0.pid\"\n"
                           "exec sleep 60\n";
  std::filesystem::permissions(zenity, std::filesystem::perms::owner_all);
  auto with_zenity = options();
  with_zenity.dialog_programs = {zenity.string()};
  DesktopServices services(with_zenity);
  TestApp app;
  auto task = app->spawn([&](AsyncApp) -> boost::asio::awaitable<void> {
    OpenDialogOptions files{.title = "Attach files"};
    auto result = co_await services.open_dialog(files, boost::asio::use_awaitable);
    ADD_FAILURE() << "a dropped task does not resume";
  });
  auto pid_file = zenity.string() + ".pid";
  ASSERT_TRUE(app.run_until([&] { return std::filesystem::exists(pid_file); }));
  pid_t pid = 0;
  std::ifstream(pid_file) >> pid;
  ASSERT_GT(pid, 0);
  task = {};
  // Gone once it was ended and reaped.
  ASSERT_TRUE(app.run_until([&] { return ::kill(pid, 0) != 0; }));
}

TEST_F(DesktopServicesTest, WithoutAPortalADialogProgramIsShownOrTheErrorSaysWhatToInstall) {
  {
    DesktopServices services(options());
    auto result = open_dialog(services, {.title = "Attach files"});
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().text.find("install xdg-desktop-portal-gtk or zenity"),
              std::string::npos)
        << result.error().text;
  }
  // A stand-in zenity: answers the path of its file name argument, or cancels (status 1)
  // when the folder is /cancel.
  auto zenity = folder_ / "zenity";
  std::ofstream(zenity) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n"
                           "for a; do case \"$a\" in --filename=/cancel/*) exit 1;; "
                           "--filename=*) printf '%s\\n' \"${a#--filename=}chosen\";; esac; done\n";
  std::filesystem::permissions(zenity, std::filesystem::perms::owner_all);
  auto with_zenity = options();
  with_zenity.dialog_programs = {"kdialog-missing", (folder_ / "kdialog").string(),
                                 zenity.string()};
  DesktopServices services(with_zenity);
  auto chosen = open_dialog(services, {.title = "Attach files", .start_folder = "/home/u"});
  ASSERT_TRUE(chosen) << chosen.error().text;
  EXPECT_EQ(*chosen, (Paths{"/home/u/chosen"}));
  auto cancelled = open_dialog(services, {.title = "Attach files", .start_folder = "/cancel"});
  ASSERT_TRUE(cancelled) << cancelled.error().text;
  EXPECT_EQ(*cancelled, std::nullopt);
}

TEST_F(DesktopServicesTest, AUiTaskAwaitsTheResultAndResumesOnTheUiThread) {
  FakeDesktop desktop(address());
  desktop.serve_portal();
  desktop.answer_dialogs(0, {"file:///home/u/project"});
  DesktopServices services(options());
  TestApp app;
  std::optional<PathsResult> chosen;
  std::thread::id resumed_on;
  auto task = app->spawn([&](AsyncApp) -> boost::asio::awaitable<void> {
    OpenDialogOptions folder{.title = "Open folder…", .directory = true};
    auto result = co_await services.open_dialog(folder, boost::asio::use_awaitable);
    chosen = std::move(result);
    resumed_on = std::this_thread::get_id();
  });
  ASSERT_TRUE(app.run_until([&] { return chosen.has_value(); }));
  ASSERT_TRUE(*chosen);
  EXPECT_EQ(**chosen, (Paths{"/home/u/project"}));
  EXPECT_EQ(resumed_on, std::this_thread::get_id());
}

}  // namespace
}  // namespace toolkit::platform_linux
