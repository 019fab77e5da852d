#pragma once

#include <boost/asio/associated_cancellation_slot.hpp>
#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/system_executor.hpp>

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "kernel/async/task_executor.h"
#include "toolkit/platform_linux/desktop_error.h"
#include "toolkit/platform_linux/file_dialog.h"
#include "toolkit/window/window_options.h"

typedef struct _GSubprocess GSubprocess;

namespace toolkit::platform_linux {

class BusThread;

struct DesktopServicesOptions {
  // The message bus to use; the session bus when empty.
  std::string bus_address;
  // Opens URLs and files when no open-URI portal answers.
  std::string opener = "xdg-open";
  // Tried in order when no file-chooser portal answers.
  std::vector<std::string> dialog_programs = {"zenity", "kdialog"};
  // The program's name that notifications carry.
  std::string app_name = "KESTROV Ruderuz";
};

// Opening succeeded as far as the desktop took the request, or why not.
using OpenResult = std::expected<void, DesktopError>;

// What the desktop offers beside the window system: its light or dark setting, opening
// URLs and files, showing a file in the file manager, notifications and the file
// open/save dialogs.
// The desktop portals are used over D-Bus when they run, stand-alone programs otherwise.
//
// Every operation is asynchronous and takes an Asio completion token: `co_await
// desktop.open_url(url, boost::asio::use_awaitable)` resumes on the awaiting
// coroutine's executor (the UI thread's); a callback runs on its bound executor, or on
// a thread of the services when it has none. Arguments are taken by reference and
// copied at once: pass named values, not temporaries, in an awaiting expression (g++ 12
// mishandles temporaries of a coroutine that is destroyed while it waits).
class DesktopServices {
 public:
  explicit DesktopServices(DesktopServicesOptions options = {});
  // Operations still waiting complete with an error.
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  // The desktop's setting as last read: light until it is read and without a portal.
  WindowAppearance appearance() const { return appearance_.load(); }
  // Reads the setting and follows its changes: `on_change` runs on a thread of the
  // services with each value that differs from the one before.
  void watch_appearance(std::function<void(WindowAppearance)> on_change);

  // Opens a web page or mail address with the desktop's handler, or a file address with
  // the file's default program. Other kinds of address are refused.
  template <class Token>
  auto open_url(const std::string& url, Token&& token) {
    return initiate<OpenResult>(std::forward<Token>(token),
                                [this, url](Done<OpenResult> done) mutable {
                                  start_open_url(std::move(url), std::move(done));
                                });
  }
  // Opens a file or folder with its default program.
  template <class Token>
  auto open_with_system(const std::filesystem::path& path, Token&& token) {
    return initiate<OpenResult>(std::forward<Token>(token),
                                [this, path](Done<OpenResult> done) mutable {
                                  start_open_with_system(std::move(path), std::move(done));
                                });
  }
  // Shows the path selected in the file manager, or opens its folder when no file
  // manager takes the request.
  template <class Token>
  auto reveal_path(const std::filesystem::path& path, Token&& token) {
    return initiate<OpenResult>(std::forward<Token>(token),
                                [this, path](Done<OpenResult> done) mutable {
                                  start_reveal_path(std::move(path), std::move(done));
                                });
  }
  // Shows a desktop notification. A later one with the same identifier replaces it.
  template <class Token>
  auto notify(const std::string& identifier, const std::string& title, const std::string& body,
              Token&& token) {
    return initiate<OpenResult>(
        std::forward<Token>(token), [this, identifier, title, body](Done<OpenResult> done) mutable {
          start_notify(std::move(identifier), std::move(title), std::move(body), std::move(done));
        });
  }

  // The chosen files or folders; none when the user cancelled. Cancelling the operation
  // (dropping the awaiting task) closes the dialog.
  template <class Token>
  auto open_dialog(const OpenDialogOptions& options, Token&& token) {
    return boost::asio::async_initiate<Token, void(PathsResult)>(
        [this](auto handler, FileDialogRequest request) {
          auto id = watch_cancellation(handler);
          start_file_dialog(id, std::move(request), done_by<PathsResult>(std::move(handler)));
        },
        token, FileDialogRequest::from(options));
  }
  // The path to save to; none when the user cancelled.
  template <class Token>
  auto save_dialog(const SaveDialogOptions& options, Token&& token) {
    return boost::asio::async_initiate<Token, void(PathResult)>(
        [this](auto handler, FileDialogRequest request) {
          auto id = watch_cancellation(handler);
          start_file_dialog(
              id, std::move(request),
              [done = done_by<PathResult>(std::move(handler))](PathsResult result) mutable {
                if (!result) return done(std::unexpected(result.error()));
                if (!*result) return done(std::nullopt);
                done((*result)->front());
              });
        },
        token, FileDialogRequest::from(options));
  }

 private:
  template <class R>
  using Done = std::move_only_function<void(R)>;
  struct ChooserRequest;

  // The handler as a callback that runs it on its executor (a thread of the system's when
  // it has none). A task that was cancelled meanwhile is not resumed: its handler is
  // destroyed there instead, so the code after its await never runs.
  template <class R, class Handler>
  static Done<R> done_by(Handler handler) {
    auto executor = boost::asio::get_associated_executor(handler, boost::asio::system_executor());
    return [handler = std::move(handler), executor](R result) mutable {
      boost::asio::post(
          executor, [handler = std::move(handler), executor, result = std::move(result)]() mutable {
            if (!task_cancelled(executor)) std::move(handler)(std::move(result));
          });
    };
  }
  template <class Executor>
  static bool task_cancelled(const Executor& executor) {
    if constexpr (std::is_same_v<Executor, boost::asio::any_io_executor>) {
      const auto* task = executor.template target<kestrov_kernel::async_detail::TaskExecutor>();
      return task != nullptr && task->cancel_flag().load();
    } else {
      return false;
    }
  }

  template <class R, class Token, class Start>
  static auto initiate(Token&& token, Start start) {
    return boost::asio::async_initiate<Token, void(R)>(
        [](auto handler, Start start) { start(done_by<R>(std::move(handler))); }, token,
        std::move(start));
  }

  // A new dialog's number; cancelling the handler's operation closes that dialog.
  template <class Handler>
  std::uint64_t watch_cancellation(Handler& handler) {
    auto id = ++next_request_;
    auto slot = boost::asio::get_associated_cancellation_slot(handler);
    if (slot.is_connected()) {
      slot.assign([alive = std::weak_ptr<DesktopServices*>(alive_), id](auto) {
        if (auto services = alive.lock()) (*services)->cancel_dialog(id);
      });
    }
    return id;
  }

  void set_appearance(WindowAppearance appearance);
  void read_appearance(const char* method);

  void start_open_url(std::string url, Done<OpenResult> done);
  void start_open_with_system(std::filesystem::path path, Done<OpenResult> done);
  void start_reveal_path(std::filesystem::path path, Done<OpenResult> done);
  OpenResult run_opener(const std::string& target) const;

  void start_notify(std::string identifier, std::string title, std::string body,
                    Done<OpenResult> done);

  void start_file_dialog(std::uint64_t id, FileDialogRequest request, Done<PathsResult> done);
  void cancel_dialog(std::uint64_t id);
  void watch_response(std::uint64_t id, const std::string& handle);
  void finish_request(std::uint64_t id, PathsResult result);
  void run_dialog_program(std::uint64_t id, FileDialogRequest request, Done<PathsResult> done);

  DesktopServicesOptions options_;
  std::atomic<WindowAppearance> appearance_{WindowAppearance::Light};
  // The rest belongs to the bus thread.
  std::function<void(WindowAppearance)> appearance_changed_;
  std::uint32_t appearance_subscription_ = 0;
  // The notification server's number of the notification shown last per identifier.
  std::map<std::string, std::uint32_t> notifications_;
  std::map<std::uint64_t, std::unique_ptr<ChooserRequest>> requests_;
  // Dialog programs shown when no portal runs, until they end.
  std::map<std::uint64_t, GSubprocess*> dialog_programs_;
  std::atomic<std::uint64_t> next_request_ = 0;
  // Cancellation handlers of dialogs reach the services through it while they live.
  std::shared_ptr<DesktopServices*> alive_ = std::make_shared<DesktopServices*>(this);
  // Last, so that its thread ends before the state above goes.
  std::unique_ptr<BusThread> bus_;
};

}  // namespace toolkit::platform_linux
