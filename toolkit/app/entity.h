#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "toolkit/error.h"

namespace toolkit {

class App;
class AsyncApp;
template <class T>
class Context;
template <class T>
class WeakEntity;

using EntityId = std::uint64_t;

namespace detail {

// Entity ids whose last strong handle went away; the app releases them when it
// next applies its effects. Safe to push from any thread.
class ReleaseQueue {
 public:
  explicit ReleaseQueue(std::function<void()> on_first) : on_first_(std::move(on_first)) {}
  void push(EntityId id);
  std::vector<EntityId> take();

 private:
  std::mutex mutex_;
  std::vector<EntityId> ids_;
  std::function<void()> on_first_;
};

// Shared by the strong handles of one entity.
class EntityRef {
 public:
  EntityRef(EntityId id, std::weak_ptr<ReleaseQueue> queue) : id_(id), queue_(std::move(queue)) {}
  ~EntityRef();
  EntityRef(const EntityRef&) = delete;
  EntityRef& operator=(const EntityRef&) = delete;
  EntityId id() const { return id_; }

 private:
  EntityId id_;
  std::weak_ptr<ReleaseQueue> queue_;
};

// The return type of `f(T&, Context<T>&)`.
template <class T, class F>
using UpdateResult = std::invoke_result_t<F&, T&, Context<T>&>;

// `R` as the value of an expected (void stays void).
template <class R>
using Expected = std::expected<R, AppError>;

}  // namespace detail

// A strong handle on an entity owned by the app. The entity lives while a strong
// handle does; copies share it.
template <class T>
class Entity {
 public:
  EntityId id() const { return ref_->id(); }
  WeakEntity<T> downgrade() const;

  // Runs `f(T&, Context<T>&)` with the entity; effects (notifications, events) are
  // applied when the outermost update returns.
  template <class F>
  decltype(auto) update(App& cx, F&& f) const;
  const T& read(const App& cx) const;

  friend bool operator==(const Entity& a, const Entity& b) { return a.id() == b.id(); }

 private:
  friend class App;
  template <class U>
  friend class WeakEntity;
  friend class AnyEntity;
  explicit Entity(std::shared_ptr<detail::EntityRef> ref) : ref_(std::move(ref)) {}

  std::shared_ptr<detail::EntityRef> ref_;
};

// A weak handle: does not keep the entity alive. Updating it after the entity is gone
// fails with "entity released" (and with "app was released before async operation
// completed" through an AsyncApp whose app is gone).
template <class T>
class WeakEntity {
 public:
  WeakEntity() = default;

  EntityId id() const { return id_; }
  std::optional<Entity<T>> upgrade() const {
    if (auto ref = ref_.lock()) return Entity<T>(std::move(ref));
    return std::nullopt;
  }
  bool is_released() const { return ref_.expired(); }

  template <class F>
  auto update(App& cx, F&& f) const -> detail::Expected<detail::UpdateResult<T, F>>;
  template <class F>
  auto update(const AsyncApp& cx, F&& f) const -> detail::Expected<detail::UpdateResult<T, F>>;
  // Runs `f(const T&, const App&)`.
  template <class F>
  auto read_with(const App& cx, F&& f) const
      -> detail::Expected<std::invoke_result_t<F&, const T&, const App&>>;

  friend bool operator==(const WeakEntity& a, const WeakEntity& b) { return a.id_ == b.id_; }

 private:
  friend class Entity<T>;
  explicit WeakEntity(const std::shared_ptr<detail::EntityRef>& ref) : ref_(ref), id_(ref->id()) {}

  std::weak_ptr<detail::EntityRef> ref_;
  EntityId id_ = 0;
};

// An entity of any type.
class AnyEntity {
 public:
  template <class T>
  AnyEntity(const Entity<T>& entity)  // NOLINT: implicit
      : ref_(entity.ref_), type_(typeid(T)) {}

  EntityId id() const { return ref_->id(); }
  std::type_index type() const { return type_; }
  template <class T>
  std::optional<Entity<T>> downcast() const {
    if (type_ != typeid(T)) return std::nullopt;
    return Entity<T>(ref_);
  }

 private:
  std::shared_ptr<detail::EntityRef> ref_;
  std::type_index type_;
};

template <class T>
WeakEntity<T> Entity<T>::downgrade() const {
  return WeakEntity<T>(ref_);
}

// Marks an entity type that emits events of type E to its subscribers:
// `struct TextInput : EventEmitter<InputEvent> {...}`.
template <class E>
struct EventEmitter {
  using event_type = E;
};

}  // namespace toolkit
