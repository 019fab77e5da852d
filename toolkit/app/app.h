#pragma once

#include <boost/asio/awaitable.hpp>

#include <chrono>
#include <deque>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <source_location>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "kernel/async/thread_check.h"
#include "toolkit/app/asset_source.h"
#include "toolkit/app/entity.h"
#include "toolkit/app/menu.h"
#include "toolkit/app/subscription.h"
#include "toolkit/async/dispatcher.h"
#include "toolkit/async/executor.h"
#include "toolkit/error.h"
#include "toolkit/input/action.h"
#include "toolkit/input/keymap.h"
#include "toolkit/text/text_system.h"
#include "toolkit/window/platform.h"
#include "toolkit/window/window.h"

namespace toolkit {

namespace detail {

struct EntityCellBase {
  explicit EntityCellBase(std::type_index t) : type(t) {}
  virtual ~EntityCellBase() = default;
  std::type_index type;
  bool leased = false;
};
template <class T>
struct EntityCell final : EntityCellBase {
  explicit EntityCell(T v) : EntityCellBase(typeid(T)), value(std::move(v)) {}
  T value;
};

struct GlobalCellBase {
  virtual ~GlobalCellBase() = default;
  bool leased = false;
};
template <class G>
struct GlobalCell final : GlobalCellBase {
  explicit GlobalCell(G v) : value(std::move(v)) {}
  G value;
};

struct DefaultEvent {};
template <class E, class U>
struct EventOf {
  using type = E;
};
template <class U>
struct EventOf<DefaultEvent, U> {
  using type = typename U::event_type;
};

// Stored callbacks take the app by pointer: the standard library's move-only
// function cannot name a reference to a type still being defined.
template <class R>
using AppFn = std::move_only_function<R(App*)>;

// A program defect (like updating an entity inside its own update): logged, then the
// program ends.
[[noreturn]] void fatal(std::string_view what);

}  // namespace detail

struct AppOptions {
  std::shared_ptr<Platform> platform;
  std::shared_ptr<AssetSource> assets;
  std::size_t background_threads = 4;
  // How long quitting waits for the tasks of the quit handlers.
  Duration quit_timeout = std::chrono::seconds(5);
};

// The application: owns every entity, global and window, runs effects, and holds
// the executors, the action registry and the keymap. Lives on the UI thread; only
// AsyncApp::post and the executors' post may be used from other threads.
class App : public std::enable_shared_from_this<App> {
 public:
  static std::shared_ptr<App> create(AppOptions options);
  // Only `create` can make the key.
  class Key {
    friend class App;
    Key() = default;
  };
  App(Key, AppOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Runs `f(App&)` as one update: notifications, events and releases it causes are
  // applied when the outermost update returns.
  template <class F>
  decltype(auto) update(F&& f);

  // Entities -------------------------------------------------------------------
  // `build(Context<T>&) -> T`; the context already knows the new entity.
  template <class T, class F>
  requires std::invocable < F&, Context<T>
  & > Entity<T> new_entity(F&& build);
  template <class T>
  Entity<T> new_entity(T value);
  // Observers of the entity run after the current update.
  void notify(EntityId id);
  // `f(Entity<U>, App&)` after each notify of `entity`.
  template <class U, class F>
  Subscription observe(const Entity<U>& entity, F f);
  // `f(Entity<U>, const E&, App&)` for each event E that `entity` emits.
  template <class E = detail::DefaultEvent, class U, class F>
  Subscription subscribe(const Entity<U>& entity, F f);
  std::size_t entity_count() const { return entities_.size(); }

  // Globals --------------------------------------------------------------------
  template <class G>
  void set_global(G value);
  template <class G>
  bool has_global() const {
    return globals_.contains(typeid(G));
  }
  template <class G>
  const G* try_global() const;
  // A missing global is a program defect.
  template <class G>
  const G& global() const;
  // `f(G&, App&)`; observers of G run after the update.
  template <class G, class F>
  decltype(auto) update_global(F&& f);
  // `f(App&)` after each change of G.
  template <class G, class F>
  Subscription observe_global(F f);

  // Executors ------------------------------------------------------------------
  ForegroundExecutor foreground_executor() const { return foreground_; }
  const BackgroundExecutor& background_executor() const { return background_; }
  AsyncApp to_async();
  // `f(AsyncApp) -> awaitable<R>` as a task on the UI thread.
  template <class F>
  auto spawn(F f);
  // `job() -> R` on a worker thread.
  template <class F>
  auto background_spawn(F job) const {
    return background_.spawn(std::move(job));
  }
  boost::asio::awaitable<void> timer(Duration after) const { return foreground_.timer(after); }
  Instant now() const { return dispatcher_->now(); }
  // Runs `f(App&)` after the current effects.
  template <class F>
  void defer(F f) {
    defer_effect([f = std::move(f)](App* app) mutable { f(*app); });
  }

  // Windows --------------------------------------------------------------------
  // Opens a window whose root view `build(Window&, App&) -> Entity<V>` makes.
  template <class V, class F>
  std::expected<WindowHandle<V>, AppError> open_window(const WindowOptions& options, F build);
  std::vector<AnyWindowHandle> windows() const;
  std::optional<AnyWindowHandle> active_window() const;
  // The platform's side of an open window (tests drive headless windows through it).
  PlatformWindow* platform_window(AnyWindowHandle handle);
  // Runs `f(Window&, App&)`; "window not found" when it closed, "app is quitting"
  // once quitting began.
  template <class F>
  auto update_window(AnyWindowHandle handle, F&& f)
      -> detail::Expected<std::invoke_result_t<F&, Window&, App&>>;
  // The window whose root view is the entity.
  std::expected<AnyWindowHandle, AppError> window_for(EntityId entity) const;
  // A new handle for an element that can hold a window's focus.
  FocusHandle focus_handle() const { return Window::focus_handle(); }
  // `f(App&, AnyWindowHandle)` after a window closed.
  template <class F>
  Subscription on_window_closed(F f) {
    return window_closed_observers_.insert(
        0, [f = std::move(f)](App* app, AnyWindowHandle window) mutable { f(*app, window); });
  }
  // `f(Window&, App&)` when the window's bounds, activation or appearance change.
  template <class F>
  Subscription observe_window_bounds(AnyWindowHandle window, F f) {
    return window_bounds_observers_.insert(window.id(), window_observer(std::move(f)));
  }
  template <class F>
  Subscription observe_window_activation(AnyWindowHandle window, F f) {
    return window_activation_observers_.insert(window.id(), window_observer(std::move(f)));
  }
  template <class F>
  Subscription observe_window_appearance(AnyWindowHandle window, F f) {
    return window_appearance_observers_.insert(window.id(), window_observer(std::move(f)));
  }
  std::optional<Bounds> primary_display_bounds() const {
    return platform_->primary_display_bounds();
  }
  WindowAppearance appearance() const { return platform_->appearance(); }

  // Actions and keys -----------------------------------------------------------
  const ActionRegistry& actions() const { return actions_; }
  std::expected<void, ActionError> register_action(ActionRegistration registration) {
    return actions_.add(std::move(registration));
  }
  std::expected<BoxedAction, ActionError> build_action(std::string_view name) const {
    return actions_.build(name);
  }
  std::expected<BoxedAction, ActionError> build_action(std::string_view name,
                                                       const Json& value) const {
    return actions_.build(name, value);
  }
  // `f(const A&, App&)` handles A whatever window has the focus (or none).
  template <Action A, class F>
  void on_action(F f);
  // Dispatches to the active window's focus path, then to the app-wide handlers.
  bool dispatch_action(const BoxedAction& action);
  // Runs the app-wide handlers of the action; whether one handled it.
  bool dispatch_app_action(const BoxedAction& action);
  // Inside an app-wide handler: let the action go on.
  void propagate() { propagate_ = true; }
  Keymap& keymap() { return keymap_; }
  const Keymap& keymap() const { return keymap_; }
  // Installs one batch of bindings.
  void bind_keys(std::vector<KeyBinding> batch) { keymap_.add_bindings(std::move(batch)); }

  // Menus ----------------------------------------------------------------------
  // The application's menus and the dock menu. They are kept for a platform that shows a
  // menu bar; the SDL platform shows none on Linux.
  void set_menus(std::vector<Menu> menus) { menus_ = std::move(menus); }
  const std::vector<Menu>& menus() const { return menus_; }
  void set_dock_menu(std::vector<MenuItem> items) { dock_menu_ = std::move(items); }
  const std::vector<MenuItem>& dock_menu() const { return dock_menu_; }

  // Assets ---------------------------------------------------------------------
  const AssetSource& asset_source() const { return *assets_; }
  // Fonts, shaping and text layout for every window; made on first use.
  TextSystem& text_system();

  // Quitting -------------------------------------------------------------------
  // `f(App&) -> Task<void>`, or a coroutine `f(App&) -> awaitable<void>` (started on the
  // UI thread; it may await work on the I/O runtime): what it returns is awaited when
  // the app quits, for at most the quit timeout together with the other handlers' work.
  template <class F>
  Subscription on_app_quit(F f) {
    // Shared: a coroutine's captures must stay where they are while it runs.
    auto handler = std::make_shared<F>(std::move(f));
    return quit_handlers_.insert(0, [handler](App* app) -> Task<void> {
      if constexpr (std::is_same_v<std::invoke_result_t<F&, App&>, Task<void>>) {
        return (*handler)(*app);
      } else {
        return app->foreground_.spawn([handler, app] { return (*handler)(*app); });
      }
    });
  }
  // Runs the quit handlers, waits for their tasks (bounded), closes the windows and
  // ends the platform's event loop.
  void quit();
  bool is_quitting() const { return quitting_; }
  bool has_quit() const { return quit_done_; }
  void set_quit_timeout(Duration timeout) { quit_timeout_ = timeout; }

  Platform& platform() { return *platform_; }
  Dispatcher& dispatcher() { return *dispatcher_; }

 private:
  template <class T>
  friend class Entity;
  template <class T>
  friend class WeakEntity;
  template <class T>
  friend class Context;
  friend class AnyWindowHandle;
  friend class Window;

  struct NotifyEffect {
    EntityId id;
  };
  struct EmitEffect {
    EntityId emitter;
    std::type_index type;
    std::shared_ptr<const void> event;
  };
  struct GlobalEffect {
    std::type_index type;
  };
  struct DeferEffect {
    detail::AppFn<void> f;
  };
  using Effect = std::variant<NotifyEffect, EmitEffect, GlobalEffect, DeferEffect>;

  struct EventSubscriber {
    std::type_index type;
    std::move_only_function<bool(const void*, App*)> callback;
  };
  // Window observers return false once what they serve is gone.
  using WindowObserver = std::move_only_function<bool(Window&, App*)>;
  template <class F>
  static WindowObserver window_observer(F f) {
    return [f = std::move(f)](Window& window, App* app) mutable -> bool {
      if constexpr (std::is_void_v<std::invoke_result_t<F&, Window&, App&>>) {
        f(window, *app);
        return true;
      } else {
        return f(window, *app);
      }
    };
  }

  // Counts nested updates; the outermost applies the effects. Every entry point of the
  // application model opens one, so each checks (in debug builds) that it runs on the UI
  // thread; the check names the entry point that was called.
  class UpdateScope {
   public:
    explicit UpdateScope(App& app, std::source_location where = std::source_location::current())
        : app_(app) {
      app_.ui_thread_.check(where);
      ++app_.pending_updates_;
    }
    ~UpdateScope() {
      if (--app_.pending_updates_ == 0) app_.flush_effects();
    }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

   private:
    App& app_;
  };

  void flush_effects();
  void apply(Effect& effect);
  void release_entities(const std::vector<EntityId>& ids);
  void remove_closed_windows();

  template <class T>
  detail::EntityCell<T>& lease_entity(EntityId id);
  template <class T>
  const detail::EntityCell<T>& entity_cell(EntityId id) const;
  template <class T, class F>
  decltype(auto) update_entity(const std::shared_ptr<detail::EntityRef>& ref, F&& f);
  void emit_event(EntityId emitter, std::type_index type, std::shared_ptr<const void> event);
  std::shared_ptr<detail::EntityRef> reserve_entity();
  Subscription observe_entity(EntityId id, detail::AppFn<bool> callback);
  Subscription subscribe_entity(EntityId id, EventSubscriber subscriber);
  Subscription observe_global_type(std::type_index type, detail::AppFn<bool> f);
  void defer_effect(detail::AppFn<void> f);

  // Windows
  Window* lease_window(WindowId id);
  std::expected<Window*, AppError> add_window(const WindowOptions& options);
  void discard_window(WindowId id);
  void install_window_callbacks(WindowId id);
  void window_bounds_changed(WindowId id, Bounds bounds);
  void window_active_changed(WindowId id, bool active);
  void window_appearance_changed(WindowId id, WindowAppearance appearance);
  void window_frame(WindowId id);
  bool window_key_down(WindowId id, const Keystroke& keystroke);
  void window_mouse(WindowId id, MouseEventKind kind, const MouseEvent& event);
  void window_scroll(WindowId id, const ScrollEvent& event);
  void window_files_dropped(WindowId id, const std::vector<std::string>& paths, Point position);
  void window_files_dragged(WindowId id, const std::vector<std::string>& paths, Point position);
  void window_files_drag_exited(WindowId id);
  void finish_quit();

  // The thread that made the app: the UI thread.
  [[no_unique_address]] kestrov_kernel::BoundThread ui_thread_;
  std::shared_ptr<Platform> platform_;
  std::shared_ptr<AssetSource> assets_;
  std::unique_ptr<TextSystem> text_system_;
  std::shared_ptr<Dispatcher> dispatcher_;
  ForegroundExecutor foreground_;
  BackgroundExecutor background_;

  std::unordered_map<EntityId, std::unique_ptr<detail::EntityCellBase>> entities_;
  EntityId next_entity_id_ = 1;
  std::shared_ptr<detail::ReleaseQueue> releases_;
  std::unordered_map<std::type_index, std::unique_ptr<detail::GlobalCellBase>> globals_;

  std::size_t pending_updates_ = 0;
  std::deque<Effect> effects_;
  std::unordered_map<EntityId, bool> pending_notifies_;
  SubscriberSet<EntityId, detail::AppFn<bool>> observers_;
  SubscriberSet<EntityId, EventSubscriber> event_subscribers_;
  SubscriberSet<std::type_index, detail::AppFn<bool>> global_observers_;

  std::map<WindowId, std::unique_ptr<Window>> windows_;
  WindowId next_window_id_ = 1;
  SubscriberSet<WindowId, WindowObserver> window_bounds_observers_;
  SubscriberSet<WindowId, WindowObserver> window_activation_observers_;
  SubscriberSet<WindowId, WindowObserver> window_appearance_observers_;
  SubscriberSet<int, std::move_only_function<void(App*, AnyWindowHandle)>> window_closed_observers_;

  ActionRegistry actions_;
  std::vector<
      std::pair<std::type_index, std::shared_ptr<std::function<void(const BoxedAction&, App&)>>>>
      app_actions_;
  bool propagate_ = false;
  Keymap keymap_;
  std::vector<Menu> menus_;
  std::vector<MenuItem> dock_menu_;

  SubscriberSet<int, std::move_only_function<Task<void>(App*)>> quit_handlers_;
  Duration quit_timeout_;
  bool quitting_ = false;
  bool quit_done_ = false;
  Task<void> quit_wait_;
  Dispatcher::TimerId quit_timer_ = 0;
};

}  // namespace toolkit

// Contexts first: the template definitions use them.
#include "toolkit/app/context.h"
// (a separate block, so include sorting keeps the order)
#include "toolkit/app/app_inline.h"
