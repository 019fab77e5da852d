#pragma once

// Included by app.h (needs App complete); include "toolkit/app/app.h" instead.

#include <boost/asio/awaitable.hpp>

#include <concepts>
#include <expected>
#include <memory>
#include <utility>

namespace toolkit {

// The app as a task sees it across its suspensions: a weak handle that may be
// copied anywhere. Updates fail with "app was released before async operation
// completed" once the app is gone. `post` may be called from any thread; everything
// else from the UI thread.
class AsyncApp {
 public:
  AsyncApp(std::weak_ptr<App> app, ForegroundExecutor foreground, BackgroundExecutor background)
      : app_(std::move(app)),
        foreground_(std::move(foreground)),
        background_(std::move(background)) {}

  // Runs `f(App&)` in an update.
  template <class F>
  auto update(F&& f) const -> detail::Expected<std::invoke_result_t<F&, App&>> {
    auto app = app_.lock();
    if (!app) return std::unexpected(AppError::app_released());
    if constexpr (std::is_void_v<std::invoke_result_t<F&, App&>>) {
      app->update(f);
      return {};
    } else {
      return app->update(f);
    }
  }

  // Runs `f(Window&, App&)` in the window.
  template <class F>
  auto update_window(AnyWindowHandle window, F&& f) const
      -> detail::Expected<std::invoke_result_t<F&, Window&, App&>> {
    auto app = app_.lock();
    if (!app) return std::unexpected(AppError::app_released());
    return app->update_window(window, f);
  }

  // Runs `f(App&)` on the UI thread; safe from any thread. Dropped (false) once the
  // app is gone.
  template <class F>
  bool post(F f) const {
    return foreground_.post([app = app_, f = std::move(f)]() mutable {
      if (auto strong = app.lock()) strong->update(f);
    });
  }

  boost::asio::awaitable<void> timer(Duration after) const { return foreground_.timer(after); }
  template <class F>
  auto spawn(F f) const {
    return foreground_.spawn([cx = *this, f = std::move(f)]() mutable { return f(cx); });
  }
  template <class F>
  auto background_spawn(F job) const {
    return background_.spawn(std::move(job));
  }

  bool is_released() const { return app_.expired(); }
  const ForegroundExecutor& foreground_executor() const { return foreground_; }
  const BackgroundExecutor& background_executor() const { return background_; }
  std::shared_ptr<App> lock() const { return app_.lock(); }

 private:
  std::weak_ptr<App> app_;
  ForegroundExecutor foreground_;
  BackgroundExecutor background_;
};

// AsyncApp bound to a window: for tasks that belong to a window.
class AsyncWindowContext : public AsyncApp {
 public:
  AsyncWindowContext(AsyncApp app, AnyWindowHandle window)
      : AsyncApp(std::move(app)), window_(window) {}

  AnyWindowHandle window() const { return window_; }
  // Runs `f(Window&, App&)`; "window not found" when the window closed.
  template <class F>
  auto update(F&& f) const {
    return update_window(window_, std::forward<F>(f));
  }

 private:
  AnyWindowHandle window_;
};

// The context of an entity update: the app plus which entity is being updated.
// Converts to App&, so anything that takes the app takes a context too.
template <class T>
class Context {
 public:
  Context(App& app, WeakEntity<T> self) : app_(app), self_(std::move(self)) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  App& app() const { return app_; }
  operator App&() const { return app_; }  // NOLINT: implicit

  EntityId entity_id() const { return self_.id(); }
  WeakEntity<T> weak_entity() const { return self_; }
  // The strong handle (the entity is alive while it is being updated).
  Entity<T> entity() const { return *self_.upgrade(); }

  // Asks the entity's views for a new frame and runs its observers after the update.
  void notify() { app_.notify(self_.id()); }

  // Sends `event` to the entity's subscribers after the update.
  template <class E>
  void emit(E event) {
    static_assert(std::is_base_of_v<EventEmitter<E>, T>,
                  "the entity type must derive from EventEmitter<E>");
    app_.emit_event(self_.id(), typeid(E), std::make_shared<const E>(std::move(event)));
  }

  // `f(T&, Entity<U>, Context<T>&)` after each notify of `other`; ends when the
  // subscription, this entity or the other one goes.
  template <class U, class F>
  Subscription observe(const Entity<U>& other, F f) {
    return app_.observe_entity(other.id(), [self = self_, weak_other = other.downgrade(),
                                            f = std::move(f)](App* app) mutable {
      auto other = weak_other.upgrade();
      auto me = self.upgrade();
      if (!other || !me) return false;
      me->update(*app, [&](T& value, Context<T>& cx) { f(value, *other, cx); });
      return true;
    });
  }

  // `f(T&, Entity<U>, const E&, Context<T>&)` for each event E of `emitter` (E may be
  // left out when U emits one event type).
  template <class E = detail::DefaultEvent, class U, class F>
  Subscription subscribe(const Entity<U>& emitter, F f) {
    using Event = typename detail::EventOf<E, U>::type;
    return app_.subscribe_entity(
        emitter.id(), {typeid(Event), [self = self_, weak_emitter = emitter.downgrade(),
                                       f = std::move(f)](const void* event, App* app) mutable {
                         auto emitter = weak_emitter.upgrade();
                         auto me = self.upgrade();
                         if (!emitter || !me) return false;
                         me->update(*app, [&](T& value, Context<T>& cx) {
                           f(value, *emitter, *static_cast<const Event*>(event), cx);
                         });
                         return true;
                       }});
  }

  // `f(T&, Context<T>&)` after each change of the global G.
  template <class G, class F>
  Subscription observe_global(F f) {
    return app_.observe_global_type(typeid(G), [self = self_, f = std::move(f)](App* app) mutable {
      auto me = self.upgrade();
      if (!me) return false;
      me->update(*app, [&](T& value, Context<T>& cx) { f(value, cx); });
      return true;
    });
  }

  // `f(T&, Window&, Context<T>&)` when the window's bounds, activation or
  // appearance change.
  template <class F>
  Subscription observe_window_bounds(const Window& window, F f) {
    return app_.observe_window_bounds(window.handle(), window_observer(std::move(f)));
  }
  template <class F>
  Subscription observe_window_activation(const Window& window, F f) {
    return app_.observe_window_activation(window.handle(), window_observer(std::move(f)));
  }
  template <class F>
  Subscription observe_window_appearance(const Window& window, F f) {
    return app_.observe_window_appearance(window.handle(), window_observer(std::move(f)));
  }

  // `f(T&, Window&, Context<T>&)` when the element of `handle` gets or loses the focus,
  // or the focus comes into or leaves it (see Window::on_focus and the others).
  template <class F>
  Subscription on_focus_event(Window& window, const FocusHandle& handle, FocusEvent event, F f) {
    return window.on_focus_event(handle, event, focus_listener(std::move(f)));
  }

  // An element's handler that changes this entity: for an event E (a click, a key, an
  // action), `f(T&, const E&, Window&, Context<T>&)` runs in an update of the entity,
  // which then asks its views for a new frame. Holds the entity weakly: once it is
  // gone the handler does nothing.
  //
  //   div().id("more").on_click(cx.listener([](Counter& c, const ClickEvent&, Window&,
  //                                            Context<Counter>&) { ++c.count; }))
  template <class F>
  auto listener(F f) const {
    return [self = self_, f = std::move(f)](const auto& event, Window& window, App& app) mutable {
      (void)self.update(app, [&](T& value, Context<T>& cx) {
        f(value, event, window, cx);
        cx.notify();
      });
    };
  }

  // `f(T&, Context<T>&) -> Task<void>` when the app quits (see App::on_app_quit); the
  // task comes from `cx.spawn`, so it holds the entity only weakly.
  template <class F>
  Subscription on_app_quit(F f) {
    return app_.on_app_quit([self = self_, f = std::move(f)](App& app) mutable -> Task<void> {
      auto me = self.upgrade();
      if (!me) return {};
      return me->update(app, [&](T& value, Context<T>& cx) { return f(value, cx); });
    });
  }

  // `f(WeakEntity<T>, AsyncApp) -> awaitable<R>` as a task on the UI thread. The task
  // holds only the weak handle: updates after the entity is gone fail.
  template <class F>
  auto spawn(F f) {
    return app_.spawn(
        [self = self_, f = std::move(f)](AsyncApp cx) mutable { return f(self, std::move(cx)); });
  }
  template <class F>
  auto background_spawn(F job) const {
    return app_.background_spawn(std::move(job));
  }
  boost::asio::awaitable<void> timer(Duration after) const { return app_.timer(after); }

  template <class U, class F>
  requires std::invocable < F&, Context<U>
  & > Entity<U> new_entity(F&& build) {
    return app_.template new_entity<U>(std::forward<F>(build));
  }

 private:
  template <class F>
  auto window_observer(F f) {
    return [self = self_, f = std::move(f)](Window& window, App& app) mutable {
      auto me = self.upgrade();
      if (!me) return false;
      me->update(app, [&](T& value, Context<T>& cx) { f(value, window, cx); });
      return true;
    };
  }

  template <class F>
  FocusListener focus_listener(F f) {
    return [observer = window_observer(std::move(f))](Window& window, App& app) mutable {
      (void)observer(window, app);
    };
  }

  App& app_;
  WeakEntity<T> self_;
};

}  // namespace toolkit
