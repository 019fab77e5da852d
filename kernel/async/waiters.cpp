#include "kernel/async/waiters.h"

#include <boost/asio/associated_cancellation_slot.hpp>
#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/execution/context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/query.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace kestrov_kernel::async_detail {

boost::asio::execution_context::id WaitRegistry::id;

WaitRegistry::WaitRegistry(boost::asio::execution_context& context) : service(context) {}

WaitRegistry::~WaitRegistry() = default;

std::uint64_t WaitRegistry::add(std::weak_ptr<Waitable> owner, std::uint64_t wait_id) {
  std::lock_guard lock(mutex_);
  if (shut_down_) return 0;
  std::uint64_t key = next_key_++;
  waits_.emplace(key, Entry{std::move(owner), wait_id});
  return key;
}

void WaitRegistry::remove(std::uint64_t key) {
  std::lock_guard lock(mutex_);
  waits_.erase(key);
}

void WaitRegistry::shutdown() {
  std::unordered_map<std::uint64_t, Entry> waits;
  {
    std::lock_guard lock(mutex_);
    shut_down_ = true;
    waits.swap(waits_);
  }
  for (auto& [key, entry] : waits) {
    if (auto owner = entry.owner.lock()) owner->abandon_wait(entry.wait_id);
  }
}

Wakeup::Wakeup(std::move_only_function<void(boost::system::error_code)> complete,
               WaitRegistry* registry, std::uint64_t key)
    : complete_(std::move(complete)), registry_(registry), key_(key) {}

Wakeup::Wakeup(Wakeup&& other) noexcept
    : complete_(std::move(other.complete_)),
      registry_(std::exchange(other.registry_, nullptr)),
      key_(std::exchange(other.key_, 0)) {}

Wakeup& Wakeup::operator=(Wakeup&& other) noexcept {
  if (this != &other) {
    unregister();
    complete_ = std::move(other.complete_);
    registry_ = std::exchange(other.registry_, nullptr);
    key_ = std::exchange(other.key_, 0);
  }
  return *this;
}

Wakeup::~Wakeup() {
  unregister();
}

void Wakeup::complete(boost::system::error_code ec) {
  unregister();
  auto complete = std::move(complete_);
  if (complete) complete(ec);
}

void Wakeup::unregister() {
  if (registry_ != nullptr && key_ != 0) registry_->remove(key_);
  registry_ = nullptr;
  key_ = 0;
}

WakeList& WakeList::operator=(WakeList&& other) noexcept {
  complete_all();
  wakeups_ = std::move(other.wakeups_);
  return *this;
}

WakeList::~WakeList() {
  complete_all();
}

void WakeList::add(Wakeup wakeup) {
  wakeups_.push_back(std::move(wakeup));
}

void WakeList::complete_all() {
  auto wakeups = std::exchange(wakeups_, {});
  for (Wakeup& w : wakeups) w.complete({});
}

Waitable::~Waitable() = default;

WakeList Waitable::take_waiters() {
  ++epoch_;
  WakeList woken;
  for (auto& [id, wakeup] : waiters_) woken.add(std::move(wakeup));
  waiters_.clear();
  return woken;
}

namespace {

// Cancels one wait when the awaiting coroutine's cancellation slot fires.
struct CancelWait {
  std::weak_ptr<Waitable> owner;
  std::uint64_t id = 0;
  void operator()(boost::asio::cancellation_type type) const {
    if (type == boost::asio::cancellation_type::none) return;
    if (auto o = owner.lock()) o->cancel_wait(id);
  }
};

template <class Executor>
WaitRegistry* registry_for(const Executor& executor) {
  if constexpr (boost::asio::can_query<const Executor&, boost::asio::execution::context_t>::value) {
    return &boost::asio::use_service<WaitRegistry>(
        boost::asio::query(executor, boost::asio::execution::context));
  } else {
    return nullptr;
  }
}

}  // namespace

void Waitable::start_wait(std::move_only_function<void(boost::system::error_code)> complete,
                          boost::asio::cancellation_slot slot, WaitRegistry* registry,
                          std::uint64_t epoch) {
  std::uint64_t id = next_wait_id_.fetch_add(1, std::memory_order_relaxed);
  // Installed before the wait is published, while nothing else can complete it.
  if (slot.is_connected()) slot.template emplace<CancelWait>(weak_from_this(), id);
  std::unique_lock lock(mutex_);
  if (epoch != epoch_) {
    lock.unlock();
    Wakeup(std::move(complete), nullptr, 0).complete({});
    return;
  }
  std::uint64_t key = registry != nullptr ? registry->add(weak_from_this(), id) : 0;
  waiters_.emplace_back(id, Wakeup(std::move(complete), registry, key));
}

void Waitable::cancel_wait(std::uint64_t id) {
  if (auto wakeup = take_wait(id)) wakeup->complete(boost::asio::error::operation_aborted);
}

void Waitable::abandon_wait(std::uint64_t id) {
  (void)take_wait(id);
}

std::optional<Wakeup> Waitable::take_wait(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  for (auto it = waiters_.begin(); it != waiters_.end(); ++it) {
    if (it->first == id) {
      Wakeup wakeup = std::move(it->second);
      waiters_.erase(it);
      return wakeup;
    }
  }
  return std::nullopt;
}

boost::asio::awaitable<void> wait_for_change(std::shared_ptr<Waitable> owner, std::uint64_t epoch) {
  return boost::asio::async_initiate<const boost::asio::use_awaitable_t<>&,
                                     void(boost::system::error_code)>(
      [](auto handler, std::shared_ptr<Waitable> owner, std::uint64_t epoch) {
        auto slot = boost::asio::get_associated_cancellation_slot(handler);
        WaitRegistry* registry = registry_for(boost::asio::get_associated_executor(handler));
        // Whoever wakes the wait never runs the coroutine inline: it is posted to its own
        // executor.
        auto complete = [handler = std::move(handler)](boost::system::error_code ec) mutable {
          auto executor = boost::asio::get_associated_executor(handler);
          boost::asio::post(
              executor, [handler = std::move(handler), ec]() mutable { std::move(handler)(ec); });
        };
        owner->start_wait(std::move(complete), slot, registry, epoch);
      },
      boost::asio::use_awaitable, std::move(owner), epoch);
}

}  // namespace kestrov_kernel::async_detail
