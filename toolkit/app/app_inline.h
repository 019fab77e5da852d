#pragma once

// Template definitions of app.h; include "toolkit/app/app.h" instead.

#include <utility>

namespace toolkit {

// App ---------------------------------------------------------------------------

template <class F>
decltype(auto) App::update(F&& f) {
  UpdateScope scope(*this);
  return f(*this);
}

template <class T, class F>
requires std::invocable < F&, Context<T>
& > Entity<T> App::new_entity(F&& build) {
  UpdateScope scope(*this);
  auto ref = reserve_entity();
  Entity<T> entity(ref);
  Context<T> cx(*this, entity.downgrade());
  auto cell = std::make_unique<detail::EntityCell<T>>(build(cx));
  entities_.emplace(ref->id(), std::move(cell));
  return entity;
}

template <class T>
Entity<T> App::new_entity(T value) {
  return new_entity<T>([&](Context<T>&) { return std::move(value); });
}

template <class T>
detail::EntityCell<T>& App::lease_entity(EntityId id) {
  auto it = entities_.find(id);
  if (it == entities_.end()) detail::fatal("an entity was used while it was being built");
  if (it->second->leased) detail::fatal("an entity was updated inside its own update");
  if (it->second->type != typeid(T)) detail::fatal("an entity was used as another type");
  it->second->leased = true;
  return static_cast<detail::EntityCell<T>&>(*it->second);
}

template <class T>
const detail::EntityCell<T>& App::entity_cell(EntityId id) const {
  auto it = entities_.find(id);
  if (it == entities_.end()) detail::fatal("an entity was read while it was being built");
  if (it->second->type != typeid(T)) detail::fatal("an entity was read as another type");
  return static_cast<const detail::EntityCell<T>&>(*it->second);
}

template <class T, class F>
decltype(auto) App::update_entity(const std::shared_ptr<detail::EntityRef>& ref, F&& f) {
  UpdateScope scope(*this);
  auto& cell = lease_entity<T>(ref->id());
  struct Lease {
    detail::EntityCellBase& cell;
    ~Lease() { cell.leased = false; }
  } lease{cell};
  Context<T> cx(*this, Entity<T>(ref).downgrade());
  return f(cell.value, cx);
}

template <class U, class F>
Subscription App::observe(const Entity<U>& entity, F f) {
  return observe_entity(entity.id(),
                        [weak = entity.downgrade(), f = std::move(f)](App* app) mutable {
                          auto entity = weak.upgrade();
                          if (!entity) return false;
                          f(*entity, *app);
                          return true;
                        });
}

template <class E, class U, class F>
Subscription App::subscribe(const Entity<U>& entity, F f) {
  using Event = typename detail::EventOf<E, U>::type;
  return subscribe_entity(
      entity.id(), {typeid(Event), [weak = entity.downgrade(), f = std::move(f)](const void* event,
                                                                                 App* app) mutable {
                      auto entity = weak.upgrade();
                      if (!entity) return false;
                      f(*entity, *static_cast<const Event*>(event), *app);
                      return true;
                    }});
}

template <class G>
void App::set_global(G value) {
  UpdateScope scope(*this);
  auto& slot = globals_[typeid(G)];
  if (slot && slot->leased) detail::fatal("a global was replaced inside its own update");
  slot = std::make_unique<detail::GlobalCell<G>>(std::move(value));
  effects_.push_back(GlobalEffect{typeid(G)});
}

template <class G>
const G* App::try_global() const {
  auto it = globals_.find(typeid(G));
  if (it == globals_.end()) return nullptr;
  return &static_cast<const detail::GlobalCell<G>&>(*it->second).value;
}

template <class G>
const G& App::global() const {
  const G* value = try_global<G>();
  if (!value) detail::fatal("a global was read before it was set");
  return *value;
}

template <class G, class F>
decltype(auto) App::update_global(F&& f) {
  UpdateScope scope(*this);
  auto it = globals_.find(typeid(G));
  if (it == globals_.end()) detail::fatal("a global was updated before it was set");
  if (it->second->leased) detail::fatal("a global was updated inside its own update");
  auto& cell = static_cast<detail::GlobalCell<G>&>(*it->second);
  struct Lease {
    detail::GlobalCellBase& cell;
    ~Lease() { cell.leased = false; }
  } lease{cell};
  cell.leased = true;
  effects_.push_back(GlobalEffect{typeid(G)});
  return f(cell.value, *this);
}

template <class G, class F>
Subscription App::observe_global(F f) {
  return observe_global_type(typeid(G), [f = std::move(f)](App* app) mutable {
    f(*app);
    return true;
  });
}

template <class F>
auto App::spawn(F f) {
  return foreground_.spawn([cx = to_async(), f = std::move(f)]() mutable { return f(cx); });
}

template <class V, class F>
std::expected<WindowHandle<V>, AppError> App::open_window(const WindowOptions& options, F build) {
  UpdateScope scope(*this);
  // The new window comes leased: the builder gets it but updates by handle wait.
  auto added = add_window(options);
  if (!added) return std::unexpected(added.error());
  Window& window = **added;
  Entity<V> root = build(window, *this);
  window.root_.emplace(root);
  window.rendered_entities_.insert(root.id());
  window.leased_ = false;
  install_window_callbacks(window.id());
  platform_->window_opened(*this, window.id());
  return WindowHandle<V>(window.id());
}

template <class F>
auto App::update_window(AnyWindowHandle handle, F&& f)
    -> detail::Expected<std::invoke_result_t<F&, Window&, App&>> {
  if (quitting_) return std::unexpected(AppError::app_quitting());
  UpdateScope scope(*this);
  Window* window = lease_window(handle.id());
  if (!window) return std::unexpected(AppError::window_not_found());
  struct Lease {
    Window& window;
    ~Lease() { window.leased_ = false; }
  } lease{*window};
  if constexpr (std::is_void_v<std::invoke_result_t<F&, Window&, App&>>) {
    f(*window, *this);
    return {};
  } else {
    return f(*window, *this);
  }
}

template <Action A, class F>
void App::on_action(F f) {
  app_actions_.emplace_back(typeid(A),
                            std::make_shared<std::function<void(const BoxedAction&, App&)>>(
                                [f = std::move(f)](const BoxedAction& action, App& app) mutable {
                                  f(*action.as<A>(), app);
                                }));
}

// Handles -----------------------------------------------------------------------

template <class T>
template <class F>
decltype(auto) Entity<T>::update(App& cx, F&& f) const {
  return cx.update_entity<T>(ref_, std::forward<F>(f));
}

template <class T>
const T& Entity<T>::read(const App& cx) const {
  return cx.entity_cell<T>(id()).value;
}

template <class T>
template <class F>
auto WeakEntity<T>::update(App& cx, F&& f) const -> detail::Expected<detail::UpdateResult<T, F>> {
  auto entity = upgrade();
  if (!entity) return std::unexpected(AppError::entity_released());
  if constexpr (std::is_void_v<detail::UpdateResult<T, F>>) {
    entity->update(cx, std::forward<F>(f));
    return {};
  } else {
    return entity->update(cx, std::forward<F>(f));
  }
}

template <class T>
template <class F>
auto WeakEntity<T>::update(const AsyncApp& cx, F&& f) const
    -> detail::Expected<detail::UpdateResult<T, F>> {
  auto app = cx.lock();
  if (!app) return std::unexpected(AppError::app_released());
  return update(*app, std::forward<F>(f));
}

template <class T>
template <class F>
auto WeakEntity<T>::read_with(const App& cx, F&& f) const
    -> detail::Expected<std::invoke_result_t<F&, const T&, const App&>> {
  auto entity = upgrade();
  if (!entity) return std::unexpected(AppError::entity_released());
  if constexpr (std::is_void_v<std::invoke_result_t<F&, const T&, const App&>>) {
    f(entity->read(cx), cx);
    return {};
  } else {
    return f(entity->read(cx), cx);
  }
}

template <class V>
AnyElement AnyView::render_as(const AnyEntity& entity, Window& window, App& app) {
  auto view = entity.downcast<V>();
  AnyElement root;
  view->update(app, [&](V& value, Context<V>& cx) {
    if constexpr (std::is_void_v<decltype(value.render(window, cx))>) {
      value.render(window, cx);
    } else {
      root = AnyElement(value.render(window, cx));
    }
  });
  return root;
}

template <class F>
auto AnyWindowHandle::update(App& cx, F&& f) const
    -> detail::Expected<std::invoke_result_t<F&, Window&, App&>> {
  return cx.update_window(*this, std::forward<F>(f));
}

template <class V>
template <class F>
auto WindowHandle<V>::update(App& cx, F&& f) const
    -> detail::Expected<std::invoke_result_t<F&, V&, Window&, Context<V>&>> {
  return cx.update_window(*this, [&](Window& window, App& app) {
    auto root = window.root_view().entity().template downcast<V>();
    return root->update(app, [&](V& view, Context<V>& vcx) { return f(view, window, vcx); });
  });
}

template <class V>
std::expected<Entity<V>, AppError> WindowHandle<V>::root(App& cx) const {
  return cx.update_window(*this, [](Window& window, App&) {
    return *window.root_view().entity().template downcast<V>();
  });
}

template <class F>
auto Window::spawn(App& app, F f) {
  return app.spawn([window = handle(), f = std::move(f)](AsyncApp cx) mutable {
    return f(AsyncWindowContext(std::move(cx), window));
  });
}

}  // namespace toolkit
