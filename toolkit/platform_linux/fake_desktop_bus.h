#pragma once

// For tests: a private message bus and services on it that stand in for the desktop's
// portals and file manager, so that the real D-Bus path is exercised.

#include <gio/gio.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "toolkit/platform_linux/bus_thread.h"

namespace toolkit::platform_linux::fake_desktop {

// A dbus-daemon of its own, without any activatable services; ends with the object.
class PrivateBus {
 public:
  // None when dbus-daemon is not installed.
  static std::optional<PrivateBus> start() {
    gchar* program = g_find_program_in_path("dbus-daemon");
    if (!program) return std::nullopt;
    g_free(program);
    PrivateBus bus;
    // In /tmp, not the temporary folder the environment names: the bus socket's path
    // must stay short.
    char folder_template[] = "/tmp/kestrov-bus-XXXXXX";
    if (!mkdtemp(folder_template)) {
      throw std::runtime_error(std::string("cannot make a folder for the test bus: ") +
                               std::strerror(errno));
    }
    bus.folder_ = folder_template;
    auto config = bus.folder_ / "bus.conf";
    std::ofstream(config)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
           "Configuration 1.0//EN\" "
           "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
           "<busconfig><type>session</type><listen>unix:dir="
        << bus.folder_.string()
        << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
           "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
           "<allow own=\"*\"/><allow receive_sender=\"*\"/>"
           "</policy></busconfig>";
    std::string config_arg = "--config-file=" + config.string();
    const gchar* argv[] = {"dbus-daemon", config_arg.c_str(),  "--nofork",
                           "--nopidfile", "--print-address=1", nullptr};
    GSubprocessLauncher* launcher = g_subprocess_launcher_new(static_cast<GSubprocessFlags>(
        G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_SILENCE));
    // The bus ends with the tests, also when they crash.
    g_subprocess_launcher_set_child_setup(
        launcher, [](gpointer) { prctl(PR_SET_PDEATHSIG, SIGKILL); }, nullptr, nullptr);
    bus.process_ = g_subprocess_launcher_spawnv(launcher, argv, nullptr);
    g_object_unref(launcher);
    if (!bus.process_) return std::nullopt;
    GDataInputStream* lines = g_data_input_stream_new(g_subprocess_get_stdout_pipe(bus.process_));
    gchar* address = g_data_input_stream_read_line(lines, nullptr, nullptr, nullptr);
    g_object_unref(lines);
    if (!address) return std::nullopt;
    bus.address_ = address;
    g_free(address);
    return bus;
  }

  PrivateBus(PrivateBus&& other) noexcept
      : process_(std::exchange(other.process_, nullptr)),
        address_(std::move(other.address_)),
        folder_(std::move(other.folder_)) {}
  ~PrivateBus() {
    if (!process_) return;
    g_subprocess_force_exit(process_);
    g_subprocess_wait(process_, nullptr, nullptr);
    g_object_unref(process_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  const std::string& address() const { return address_; }

 private:
  PrivateBus() = default;
  GSubprocess* process_ = nullptr;
  std::string address_;
  std::filesystem::path folder_;
};

using MethodHandler = std::function<void(const std::string& interface, const std::string& method,
                                         GVariant* parameters, GDBusMethodInvocation* invocation)>;

// A service on the bus: objects described by introspection XML whose calls go to one
// handler (on the service's own bus thread).
class FakeService {
 public:
  explicit FakeService(const std::string& address) : bus_(address) {}
  ~FakeService() {
    run([this] {
      for (auto id : registrations_) g_dbus_connection_unregister_object(bus_.connection(), id);
    });
  }

  // Serves the interfaces of `xml` at `path`.
  void serve(const char* path, const char* xml, MethodHandler handler) {
    run([&] { serve_here(path, xml, handler); });
  }
  // The same from the service's own thread (inside a method handler).
  void serve_here(const char* path, const char* xml, const MethodHandler& handler) {
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(xml, nullptr);
    for (GDBusInterfaceInfo** info = node->interfaces; *info; ++info) {
      registrations_.push_back(g_dbus_connection_register_object(
          bus_.connection(), path, *info, &V_TABLE, new MethodHandler(handler),
          [](gpointer data) { delete static_cast<MethodHandler*>(data); }, nullptr));
    }
    g_dbus_node_info_unref(node);
  }

  // Takes `name` on the bus (after serving, so that no caller finds it half ready).
  void own_name(const char* name) {
    run([&] {
      GVariant* reply = g_dbus_connection_call_sync(
          bus_.connection(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
          "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", name, 4u), nullptr,
          G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
      if (reply) g_variant_unref(reply);
    });
  }

  void emit(const char* destination, const char* path, const char* interface, const char* signal,
            GVariant* parameters) {
    run([&] {
      g_dbus_connection_emit_signal(bus_.connection(), destination, path, interface, signal,
                                    parameters, nullptr);
      g_dbus_connection_flush_sync(bus_.connection(), nullptr, nullptr);
    });
  }

  // Runs `work` on the service's thread and waits for it.
  void run(std::function<void()> work) {
    std::promise<void> done;
    auto finished = done.get_future();
    bus_.invoke([&] {
      work();
      done.set_value();
    });
    finished.wait();
  }

 private:
  static void method_call(GDBusConnection*, const gchar*, const gchar*, const gchar* interface,
                          const gchar* method, GVariant* parameters,
                          GDBusMethodInvocation* invocation, gpointer data) {
    (*static_cast<MethodHandler*>(data))(interface, method, parameters, invocation);
  }
  static constexpr GDBusInterfaceVTable V_TABLE = {method_call, nullptr, nullptr, {}};

  BusThread bus_;
  std::vector<guint> registrations_;
};

// The result a callback of an asynchronous operation receives, waited for.
template <class R, class Start>
std::optional<R> wait_for_result(Start start,
                                 std::chrono::seconds limit = std::chrono::seconds(10)) {
  auto promise = std::make_shared<std::promise<R>>();
  auto future = promise->get_future();
  start([promise](R result) { promise->set_value(std::move(result)); });
  if (future.wait_for(limit) != std::future_status::ready) return std::nullopt;
  return future.get();
}

}  // namespace toolkit::platform_linux::fake_desktop
