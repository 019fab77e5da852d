#pragma once

#include <mutex>
#include <utility>

namespace kestrov_kernel {

// The one object of a kind that process-wide functions hand their work to (the state saver,
// the session index writer), set while a `Registration` of it lives. The functions reach it
// through `with`, under the slot's lock, so it cannot go away while they use it.
template <class T>
class ProcessSlot {
 public:
  // Makes `object` the slot's while this lives; one at a time.
  class Registration {
   public:
    Registration(ProcessSlot& slot, T& object) : slot_(slot) { slot_.set(&object); }
    ~Registration() { slot_.set(nullptr); }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

   private:
    ProcessSlot& slot_;
  };

  // `use(T*)` under the slot's lock; the pointer is null while nothing is registered.
  template <class F>
  decltype(auto) with(F&& use) {
    std::lock_guard lock(mutex_);
    return std::forward<F>(use)(object_);
  }

 private:
  void set(T* object) {
    std::lock_guard lock(mutex_);
    object_ = object;
  }

  std::mutex mutex_;
  T* object_ = nullptr;
};

}  // namespace kestrov_kernel
