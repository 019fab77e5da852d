#include "toolkit/app/app.h"

#include <algorithm>
#include <cstdlib>

#include "kernel/log.h"

namespace toolkit {

namespace {
constexpr std::string_view TARGET = "toolkit::app";
}

namespace detail {
void fatal(std::string_view what) {
  kestrov_kernel::log::error(TARGET, "{}", what);
  std::abort();
}
}  // namespace detail

std::shared_ptr<App> App::create(AppOptions options) {
  auto app = std::make_shared<App>(Key{}, std::move(options));
  std::weak_ptr<App> weak = app;
  std::weak_ptr<Dispatcher> dispatcher = app->dispatcher_;
  // Releases are applied by the next update; one is scheduled when none is pending.
  app->releases_ = std::make_shared<detail::ReleaseQueue>([weak, dispatcher] {
    if (auto d = dispatcher.lock()) {
      d->post([weak] {
        if (auto strong = weak.lock()) strong->update([](App&) {});
      });
    }
  });
  std::weak_ptr<Platform> platform = app->platform_;
  app->dispatcher_->set_waker([platform] {
    if (auto p = platform.lock()) p->wake();
  });
  for (auto make : registered_actions()) {
    if (auto added = app->actions_.add(make()); !added) {
      kestrov_kernel::log::error(TARGET, "{}", added.error().text);
    }
  }
  (void)app->actions_.add(action_registration<NoAction>());
  return app;
}

App::App(Key, AppOptions options)
    : platform_(std::move(options.platform)),
      assets_(options.assets ? std::move(options.assets) : std::make_shared<MemoryAssetSource>()),
      dispatcher_(std::make_shared<Dispatcher>(platform_->clock())),
      foreground_(dispatcher_),
      background_(dispatcher_, options.background_threads),
      quit_timeout_(options.quit_timeout) {}

TextSystem& App::text_system() {
  if (!text_system_) text_system_ = std::make_unique<TextSystem>();
  return *text_system_;
}

App::~App() {
  // Tasks first: their frames may hold entity handles and subscriptions.
  dispatcher_->set_waker(nullptr);
  quit_wait_ = {};
  dispatcher_->close();
  background_.shutdown();
  windows_.clear();
  // Values may hold handles of other entities; keep going until nothing is left.
  while (!entities_.empty()) {
    auto entities = std::move(entities_);
    entities_.clear();
    entities.clear();
  }
  globals_.clear();
}

void App::defer_effect(detail::AppFn<void> f) {
  UpdateScope scope(*this);
  effects_.push_back(DeferEffect{std::move(f)});
}

AsyncApp App::to_async() {
  return AsyncApp(weak_from_this(), foreground_, background_);
}

void App::notify(EntityId id) {
  UpdateScope scope(*this);
  for (auto& [window_id, window] : windows_) {
    if (window->depends_on(id)) window->refresh();
  }
  if (pending_notifies_.emplace(id, true).second) effects_.push_back(NotifyEffect{id});
}

void App::emit_event(EntityId emitter, std::type_index type, std::shared_ptr<const void> event) {
  UpdateScope scope(*this);
  effects_.push_back(EmitEffect{emitter, type, std::move(event)});
}

std::shared_ptr<detail::EntityRef> App::reserve_entity() {
  return std::make_shared<detail::EntityRef>(next_entity_id_++, releases_);
}

Subscription App::observe_entity(EntityId id, detail::AppFn<bool> callback) {
  return observers_.insert(id, std::move(callback));
}

Subscription App::subscribe_entity(EntityId id, EventSubscriber subscriber) {
  return event_subscribers_.insert(id, std::move(subscriber));
}

Subscription App::observe_global_type(std::type_index type, detail::AppFn<bool> f) {
  return global_observers_.insert(type, std::move(f));
}

void App::flush_effects() {
  // Callbacks below update entities; their scopes must not flush again.
  ++pending_updates_;
  for (;;) {
    if (!effects_.empty()) {
      Effect effect = std::move(effects_.front());
      effects_.pop_front();
      apply(effect);
      continue;
    }
    if (auto released = releases_->take(); !released.empty()) {
      release_entities(released);
      continue;
    }
    if (std::any_of(windows_.begin(), windows_.end(),
                    [](const auto& entry) { return entry.second->removed_; })) {
      remove_closed_windows();
      continue;
    }
    break;
  }
  --pending_updates_;
}

void App::apply(Effect& effect) {
  if (auto* notify = std::get_if<NotifyEffect>(&effect)) {
    pending_notifies_.erase(notify->id);
    observers_.retain(notify->id, [&](auto& callback) { return callback(this); });
  } else if (auto* emit = std::get_if<EmitEffect>(&effect)) {
    event_subscribers_.retain(emit->emitter, [&](EventSubscriber& subscriber) {
      return subscriber.type != emit->type || subscriber.callback(emit->event.get(), this);
    });
  } else if (auto* global = std::get_if<GlobalEffect>(&effect)) {
    global_observers_.retain(global->type, [&](auto& callback) { return callback(this); });
  } else if (auto* deferred = std::get_if<DeferEffect>(&effect)) {
    deferred->f(this);
  }
}

void App::release_entities(const std::vector<EntityId>& ids) {
  for (auto id : ids) {
    auto node = entities_.extract(id);
    observers_.remove_key(id);
    event_subscribers_.remove_key(id);
    pending_notifies_.erase(id);
    // `node` goes here: the value's destructor may drop more handles, which the
    // flush loop releases next.
  }
}

// Windows -------------------------------------------------------------------------

std::expected<Window*, AppError> App::add_window(const WindowOptions& options) {
  if (quitting_) return std::unexpected(AppError::app_quitting());
  auto platform_window = platform_->open_window(options);
  if (!platform_window) return std::unexpected(std::move(platform_window.error()));
  WindowId id = next_window_id_++;
  auto window = std::make_unique<Window>(id, std::move(*platform_window));
  // The root view's build step already sees where the window is and how it looks.
  window->bounds_ = window->platform_->bounds();
  window->active_ = window->platform_->is_active();
  window->appearance_ = window->platform_->appearance();
  window->leased_ = true;
  Window* added = window.get();
  windows_.emplace(id, std::move(window));
  return added;
}

Window* App::lease_window(WindowId id) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return nullptr;
  Window& window = *it->second;
  if (window.leased_ || window.removed_) return nullptr;
  window.leased_ = true;
  return &window;
}

void App::discard_window(WindowId id) {
  UpdateScope scope(*this);
  if (auto it = windows_.find(id); it != windows_.end()) it->second->removed_ = true;
}

void App::remove_closed_windows() {
  std::vector<WindowId> ids;
  for (const auto& [id, window] : windows_) {
    if (window->removed_ && !window->leased_) ids.push_back(id);
  }
  for (auto id : ids) {
    auto node = windows_.extract(id);
    if (node.empty()) continue;
    window_bounds_observers_.remove_key(id);
    window_activation_observers_.remove_key(id);
    window_appearance_observers_.remove_key(id);
    window_closed_observers_.retain(0, [&](auto& callback) {
      callback(this, AnyWindowHandle(id));
      return true;
    });
    // The window (its root view handle, its platform window) goes with `node`.
  }
}

std::vector<AnyWindowHandle> App::windows() const {
  std::vector<AnyWindowHandle> handles;
  for (const auto& [id, window] : windows_) {
    if (!window->removed_) handles.emplace_back(id);
  }
  return handles;
}

std::optional<AnyWindowHandle> App::active_window() const {
  for (const auto& [id, window] : windows_) {
    if (!window->removed_ && window->active_) return AnyWindowHandle(id);
  }
  return std::nullopt;
}

PlatformWindow* App::platform_window(AnyWindowHandle handle) {
  auto it = windows_.find(handle.id());
  if (it == windows_.end() || it->second->removed_) return nullptr;
  return it->second->platform_.get();
}

std::expected<AnyWindowHandle, AppError> App::window_for(EntityId entity) const {
  for (const auto& [id, window] : windows_) {
    if (!window->removed_ && window->root_ && window->root_->entity_id() == entity) {
      return AnyWindowHandle(id);
    }
  }
  return std::unexpected(AppError::no_current_window());
}

void App::install_window_callbacks(WindowId id) {
  // Again: the platform may have moved the window while its view was being built.
  auto* window = windows_.at(id).get();
  window->bounds_ = window->platform_->bounds();
  window->active_ = window->platform_->is_active();
  window->appearance_ = window->platform_->appearance();
  std::weak_ptr<App> weak = weak_from_this();
  // Platform callbacks arrive on the UI thread; the app may be gone by then.
  auto with_app = [weak](auto f) {
    return [weak, f](auto... args) {
      if (auto app = weak.lock()) return f(*app, args...);
      return decltype(f(std::declval<App&>(), args...))();
    };
  };
  PlatformWindow::Callbacks callbacks;
  callbacks.bounds_changed =
      with_app([id](App& app, Bounds bounds) { app.window_bounds_changed(id, bounds); });
  callbacks.active_changed =
      with_app([id](App& app, bool active) { app.window_active_changed(id, active); });
  callbacks.appearance_changed = with_app([id](App& app, WindowAppearance appearance) {
    app.window_appearance_changed(id, appearance);
  });
  callbacks.close_requested = with_app([id](App& app) { app.discard_window(id); });
  callbacks.frame = with_app([id](App& app) { app.window_frame(id); });
  callbacks.key_down = with_app(
      [id](App& app, const Keystroke& keystroke) { return app.window_key_down(id, keystroke); });
  callbacks.text_input = with_app([id](App& app, std::string_view text) {
    (void)app.update_window(AnyWindowHandle(id),
                            [&](Window& window, App& cx) { window.dispatch_text_input(text, cx); });
  });
  callbacks.composition = with_app([id](App& app, std::string_view marked, std::size_t cursor) {
    (void)app.update_window(AnyWindowHandle(id), [&](Window& window, App& cx) {
      window.dispatch_composition(marked, cursor, cx);
    });
  });
  for (auto [slot, kind] : {std::pair{&callbacks.mouse_down, MouseEventKind::Down},
                            std::pair{&callbacks.mouse_up, MouseEventKind::Up},
                            std::pair{&callbacks.mouse_moved, MouseEventKind::Move}}) {
    *slot = with_app(
        [id, kind](App& app, const MouseEvent& event) { app.window_mouse(id, kind, event); });
  }
  callbacks.scroll =
      with_app([id](App& app, const ScrollEvent& event) { app.window_scroll(id, event); });
  callbacks.mouse_exited = with_app([id](App& app) {
    (void)app.update_window(AnyWindowHandle(id),
                            [](Window& window, App& cx) { window.dispatch_mouse_exit(cx); });
  });
  callbacks.files_dropped =
      with_app([id](App& app, const std::vector<std::string>& paths, Point position) {
        app.window_files_dropped(id, paths, position);
      });
  callbacks.files_dragged =
      with_app([id](App& app, const std::vector<std::string>& paths, Point position) {
        app.window_files_dragged(id, paths, position);
      });
  callbacks.files_drag_exited = with_app([id](App& app) { app.window_files_drag_exited(id); });
  window->platform_->set_callbacks(std::move(callbacks));
  window->platform_->request_frame();
}

namespace {
template <class Set>
void run_window_observers(Set& observers, Window& window, App& app) {
  observers.retain(window.id(), [&](auto& callback) { return callback(window, &app); });
}
}  // namespace

void App::window_bounds_changed(WindowId id, Bounds bounds) {
  UpdateScope scope(*this);
  Window* window = lease_window(id);
  if (!window) return;
  window->bounds_ = bounds;
  window->refresh();
  run_window_observers(window_bounds_observers_, *window, *this);
  window->leased_ = false;
}

void App::window_active_changed(WindowId id, bool active) {
  UpdateScope scope(*this);
  Window* window = lease_window(id);
  if (!window) return;
  window->active_ = active;
  run_window_observers(window_activation_observers_, *window, *this);
  window->leased_ = false;
}

void App::window_appearance_changed(WindowId id, WindowAppearance appearance) {
  UpdateScope scope(*this);
  Window* window = lease_window(id);
  if (!window) return;
  window->appearance_ = appearance;
  window->refresh();
  run_window_observers(window_appearance_observers_, *window, *this);
  window->leased_ = false;
}

void App::window_frame(WindowId id) {
  (void)update_window(AnyWindowHandle(id), [](Window& window, App& app) {
    if (window.is_dirty()) window.draw(app);
  });
}

void App::window_mouse(WindowId id, MouseEventKind kind, const MouseEvent& event) {
  (void)update_window(AnyWindowHandle(id),
                      [&](Window& window, App& app) { window.dispatch_mouse(kind, event, app); });
}

void App::window_scroll(WindowId id, const ScrollEvent& event) {
  (void)update_window(AnyWindowHandle(id),
                      [&](Window& window, App& cx) { window.dispatch_scroll(event, cx); });
}

void App::window_files_dropped(WindowId id, const std::vector<std::string>& paths, Point position) {
  (void)update_window(AnyWindowHandle(id), [&](Window& window, App& app) {
    window.dispatch_file_drop(paths, position, app);
  });
}

void App::window_files_dragged(WindowId id, const std::vector<std::string>& paths, Point position) {
  (void)update_window(AnyWindowHandle(id),
                      [&](Window& window, App&) { window.dispatch_file_drag(paths, position); });
}

void App::window_files_drag_exited(WindowId id) {
  (void)update_window(AnyWindowHandle(id),
                      [](Window& window, App&) { window.end_file_drag(true); });
}

bool App::window_key_down(WindowId id, const Keystroke& keystroke) {
  auto handled = update_window(AnyWindowHandle(id), [&](Window& window, App& app) {
    return window.dispatch_keystroke(keystroke, app);
  });
  return handled.value_or(false);
}

// Actions -------------------------------------------------------------------------

bool App::dispatch_action(const BoxedAction& action) {
  if (auto window = active_window()) {
    auto handled =
        update_window(*window, [&](Window& w, App& app) { return w.dispatch_action(action, app); });
    if (handled) return *handled;
  }
  return dispatch_app_action(action);
}

bool App::dispatch_app_action(const BoxedAction& action) {
  UpdateScope scope(*this);
  std::vector<std::shared_ptr<std::function<void(const BoxedAction&, App&)>>> handlers;
  for (const auto& [type, handler] : app_actions_) {
    if (type == action.type()) handlers.push_back(handler);
  }
  for (const auto& handler : handlers) {
    propagate_ = false;
    (*handler)(action, *this);
    if (!propagate_) return true;
  }
  return false;
}

// Quitting ------------------------------------------------------------------------

void App::quit() {
  if (quitting_) return;
  UpdateScope scope(*this);
  quitting_ = true;
  std::vector<Task<void>> tasks;
  quit_handlers_.retain(0, [&](auto& handler) {
    if (auto task = handler(this); task.valid()) tasks.push_back(std::move(task));
    return true;
  });
  // The handlers' tasks run on; a second task waits for all of them, the timer
  // ends the wait when they take too long.
  std::vector<Task<void>> waiting;
  for (auto& task : tasks) {
    waiting.push_back(std::move(task));
  }
  std::weak_ptr<App> weak = weak_from_this();
  auto all = std::make_shared<std::vector<Task<void>>>(std::move(waiting));
  quit_wait_ = foreground_.spawn([all, weak]() -> boost::asio::awaitable<void> {
    // A handler's task that failed or was cancelled is as done as one that finished.
    for (auto& task : *all) (void)co_await task.join();
    if (auto app = weak.lock()) app->finish_quit();
  });
  quit_timer_ = dispatcher_->add_timer(dispatcher_->now() + quit_timeout_, [weak] {
    if (auto app = weak.lock()) {
      kestrov_kernel::log::warn(TARGET, "quit handlers did not finish in time");
      app->finish_quit();
    }
  });
}

void App::finish_quit() {
  if (quit_done_) return;
  UpdateScope scope(*this);
  quit_done_ = true;
  dispatcher_->cancel_timer(quit_timer_);
  // Handlers still running are cancelled: their continuations never run.
  auto waiting = std::move(quit_wait_);
  for (auto& [id, window] : windows_) discard_window(id);
  platform_->quit();
  // `waiting` may be the running task itself; dropping it only stops what follows.
}

}  // namespace toolkit
