#include "toolkit/platform_linux/bus_thread.h"

#include <gio/gunixfdlist.h>
#include <pthread.h>

#include <set>
#include <utility>

namespace toolkit::platform_linux {

namespace {

struct Work {
  std::move_only_function<void()> run;
};

gboolean run_work(gpointer data) {
  static_cast<Work*>(data)->run();
  return G_SOURCE_REMOVE;
}

void free_work(gpointer data) {
  delete static_cast<Work*>(data);
}

struct PendingCall {
  BusThread* thread;
  ReplyHandler on_reply;
  bool with_fds;
};

void call_done(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PendingCall> call(static_cast<PendingCall*>(data));
  GError* raw_error = nullptr;
  GVariant* reply =
      call->with_fds ? g_dbus_connection_call_with_unix_fd_list_finish(G_DBUS_CONNECTION(source),
                                                                       nullptr, result, &raw_error)
                     : g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &raw_error);
  ErrorPtr error(raw_error);
  call->thread->finished();
  call->on_reply(VariantPtr(reply), error.get());
}

struct Subscription {
  SignalHandler on_signal;
};

void signal_arrived(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                    GVariant* parameters, gpointer data) {
  static_cast<Subscription*>(data)->on_signal(parameters);
}

void free_subscription(gpointer data) {
  delete static_cast<Subscription*>(data);
}

}  // namespace

BusThread::BusThread(std::string address)
    : context_(g_main_context_new()),
      loop_(g_main_loop_new(context_, FALSE)),
      cancellable_(g_cancellable_new()) {
  // Connecting may take a while (GLib may even start a session bus), so it happens on
  // the thread; work invoked meanwhile waits in the context and finds it settled.
  // GDBus delivers replies and signals through a GLib main loop; it runs here so that bus
  // calls never block the UI thread or make its loop GLib's.
  thread_ = std::thread([this, address = std::move(address)] {
    ::pthread_setname_np(::pthread_self(), "kestrov-dbus");
    g_main_context_push_thread_default(context_);
    connect(address);
    run_loop();
  });
}

BusThread::~BusThread() {
  stop();
  g_object_unref(cancellable_);
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

void BusThread::stop() {
  if (!thread_.joinable()) return;
  // Queued, so the loop is running when it is told to end.
  invoke([this] { g_main_loop_quit(loop_); });
  thread_.join();
}

void BusThread::connect(const std::string& address) {
  GError* raw_error = nullptr;
  std::string bus = address;
  if (bus.empty()) {
    gchar* session = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &raw_error);
    if (!session) {
      ErrorPtr error(raw_error);
      connect_error_ = "no session bus: " + error_text(error.get());
      return;
    }
    bus = session;
    g_free(session);
  }
  connection_ = g_dbus_connection_new_for_address_sync(
      bus.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &raw_error);
  if (!connection_) {
    ErrorPtr error(raw_error);
    connect_error_ = "cannot reach the session bus: " + error_text(error.get());
  }
}

void BusThread::run_loop() {
  g_main_loop_run(loop_);
  // Ends what is still under way: cancelled calls still report, which frees their state.
  g_cancellable_cancel(cancellable_);
  for (auto id : subscriptions_) g_dbus_connection_signal_unsubscribe(connection_, id);
  subscriptions_.clear();
  for (;;) {
    if (g_main_context_iteration(context_, FALSE)) continue;
    if (pending_ == 0) break;
    g_main_context_iteration(context_, TRUE);
  }
  if (connection_) {
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
    connection_ = nullptr;
  }
  while (g_main_context_iteration(context_, FALSE)) {
  }
  g_main_context_pop_thread_default(context_);
}

void BusThread::invoke(std::move_only_function<void()> work) {
  // Always queued, also from the bus thread itself, so work never runs inside its caller.
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, run_work, new Work{std::move(work)}, free_work);
  g_source_attach(source, context_);
  g_source_unref(source);
}

std::string BusThread::unique_name() const {
  const char* name = connection_ ? g_dbus_connection_get_unique_name(connection_) : nullptr;
  return name ? name : "";
}

void BusThread::call(MethodCall call, ReplyHandler on_reply) {
  if (!connection_) {
    if (call.parameters) g_variant_unref(g_variant_ref_sink(call.parameters));
    ErrorPtr error(
        g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_CONNECTED, connect_error_.c_str()));
    on_reply(nullptr, error.get());
    return;
  }
  started();
  g_dbus_connection_call(connection_, call.destination, call.path, call.interface, call.method,
                         call.parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, -1, cancellable_,
                         call_done, new PendingCall{this, std::move(on_reply), false});
}

void BusThread::call_with_fd(MethodCall call, int fd, ReplyHandler on_reply) {
  if (!connection_) {
    this->call(call, std::move(on_reply));
    return;
  }
  GUnixFDList* fds = g_unix_fd_list_new();
  GError* raw_error = nullptr;
  if (g_unix_fd_list_append(fds, fd, &raw_error) < 0) {
    ErrorPtr error(raw_error);
    g_object_unref(fds);
    if (call.parameters) g_variant_unref(g_variant_ref_sink(call.parameters));
    on_reply(nullptr, error.get());
    return;
  }
  started();
  g_dbus_connection_call_with_unix_fd_list(connection_, call.destination, call.path, call.interface,
                                           call.method, call.parameters, nullptr,
                                           G_DBUS_CALL_FLAGS_NONE, -1, fds, cancellable_, call_done,
                                           new PendingCall{this, std::move(on_reply), true});
  g_object_unref(fds);
}

std::uint32_t BusThread::subscribe(const char* sender, const char* interface, const char* member,
                                   const char* path, SignalHandler on_signal) {
  if (!connection_) return 0;
  auto id = g_dbus_connection_signal_subscribe(
      connection_, sender, interface, member, path, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
      signal_arrived, new Subscription{std::move(on_signal)}, free_subscription);
  subscriptions_.insert(id);
  return id;
}

void BusThread::unsubscribe(std::uint32_t id) {
  if (id == 0 || !connection_ || !subscriptions_.erase(id)) return;
  g_dbus_connection_signal_unsubscribe(connection_, id);
}

std::string error_text(const GError* error) {
  if (!error) return "unknown error";
  GError* copy = g_error_copy(error);
  g_dbus_error_strip_remote_error(copy);
  std::string text = copy->message;
  g_error_free(copy);
  return text;
}

bool is_missing_service(const GError* error) {
  if (!error) return false;
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_CONNECTED)) return true;
  if (error->domain != G_DBUS_ERROR) return false;
  switch (error->code) {
    case G_DBUS_ERROR_SERVICE_UNKNOWN:
    case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
    case G_DBUS_ERROR_UNKNOWN_METHOD:
    case G_DBUS_ERROR_UNKNOWN_OBJECT:
    case G_DBUS_ERROR_UNKNOWN_INTERFACE:
      return true;
    default:
      return false;
  }
}

}  // namespace toolkit::platform_linux
