#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace toolkit::platform_linux {

struct VariantUnref {
  void operator()(GVariant* v) const { g_variant_unref(v); }
};
using VariantPtr = std::unique_ptr<GVariant, VariantUnref>;

struct ErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

// One D-Bus method call: where it goes and what it passes (a floating or owned
// variant, consumed by the call).
struct MethodCall {
  const char* destination;
  const char* path;
  const char* interface;
  const char* method;
  GVariant* parameters = nullptr;
};

// The reply of a call: the reply's parameters or the error.
using ReplyHandler = std::move_only_function<void(VariantPtr reply, const GError* error)>;
using SignalHandler = std::move_only_function<void(GVariant* parameters)>;

// A GLib main loop on a thread of its own with a private connection to a message bus.
// Every D-Bus call, signal and child process of the desktop services runs there, so the
// UI thread never waits on the bus. Methods other than `invoke` are for the bus thread.
class BusThread {
 public:
  // Connects to the bus at `address`, the session bus when it is empty. Without a
  // reachable bus `connection()` is null and callers take their fallbacks.
  explicit BusThread(std::string address = {});
  // Cancels what is still running, waits for it to end, then stops the thread.
  ~BusThread();
  // Ends the loop the way the destructor does, while the object stays reachable for work
  // and callbacks that still run on the way out. Further calls do nothing.
  void stop();
  BusThread(const BusThread&) = delete;
  BusThread& operator=(const BusThread&) = delete;

  // Runs `work` on the bus thread (in the order given); safe from any thread.
  void invoke(std::move_only_function<void()> work);

  GDBusConnection* connection() const { return connection_; }
  // Cancelled when the thread ends; pass it to every asynchronous GIO call.
  GCancellable* cancellable() const { return cancellable_; }
  // The connection's unique name (":1.42"); empty without a bus.
  std::string unique_name() const;
  // Why no bus could be reached, for error texts.
  const std::string& connect_error() const { return connect_error_; }

  void call(MethodCall call, ReplyHandler on_reply);
  // A call that passes a file descriptor (duplicated into the message; the caller keeps `fd`).
  void call_with_fd(MethodCall call, int fd, ReplyHandler on_reply);
  // Subscribes to a signal; `sender` and `path` may be null for any.
  std::uint32_t subscribe(const char* sender, const char* interface, const char* member,
                          const char* path, SignalHandler on_signal);
  void unsubscribe(std::uint32_t id);

  // Counts an asynchronous GIO operation whose callback is still to come; the thread
  // ends only once each has called `finished`.
  void started() { ++pending_; }
  void finished() { --pending_; }

 private:
  void connect(const std::string& address);
  void run_loop();

  GMainContext* context_;
  GMainLoop* loop_;
  GCancellable* cancellable_;
  GDBusConnection* connection_ = nullptr;
  std::string connect_error_;
  std::set<std::uint32_t> subscriptions_;
  int pending_ = 0;
  std::thread thread_;
};

// The text of an error for a user: GDBus's remote prefix removed.
std::string error_text(const GError* error);
// Whether the error says that no one answers on the name (no portal, no file manager).
bool is_missing_service(const GError* error);

}  // namespace toolkit::platform_linux
