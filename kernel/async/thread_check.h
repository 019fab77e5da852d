#pragma once

// Checks, in debug builds, that state confined to one thread or one strand is touched
// only there. A check that fails aborts at once with the function that broke the rule
// and where it was called from, instead of letting a data race corrupt the state
// quietly. Under NDEBUG the checks are empty inline functions on empty members: zero
// cost in release builds.
//
// State on a strand (the engine's clients): check against the strand the state
// already holds, at the top of each member that touches it.
//
//   void Client::on_reply(Reply reply) {
//     kestrov_kernel::check_on_strand(strand_);
//     pending_.erase(reply.id);
//   }
//
// State owned by one thread (UI entities): keep a BoundThread member, which binds to
// the thread that constructs the owner, and check it where the state is touched.
//
//   class Window {
//     void set_title(std::string title) {
//       ui_thread_.check();
//       title_ = std::move(title);
//     }
//     [[no_unique_address]] kestrov_kernel::BoundThread ui_thread_;
//   };
//
// A value built on one thread and then handed to another calls `rebind()` on the
// receiving thread before its first use there.

#include <source_location>
#include <string_view>
#include <thread>
#include <type_traits>

namespace kestrov_kernel {

// Prints "<what> in <function> (<file>:<line>)" with the calling thread's name, then
// aborts.
[[noreturn]] void thread_check_failed(std::string_view what, const std::source_location& where);

// Aborts unless the caller runs inside `strand` (any executor with
// running_in_this_thread(), e.g. a boost::asio::strand).
template <class Strand>
void check_on_strand(
    [[maybe_unused]] const Strand& strand,
    [[maybe_unused]] std::source_location where = std::source_location::current()) {
#ifndef NDEBUG
  if (!strand.running_in_this_thread())
    thread_check_failed("strand-confined state touched off its strand", where);
#endif
}

// The thread that owns some state: the one that constructed it, until `rebind`.
class BoundThread {
 public:
  BoundThread() = default;
  // A copy belongs to the thread that makes it.
  BoundThread(const BoundThread&) {}
  BoundThread& operator=(const BoundThread&) { return *this; }

  // Aborts unless the caller is the owning thread.
  void check([[maybe_unused]] std::source_location where = std::source_location::current()) const {
#ifndef NDEBUG
    if (owner_ != std::this_thread::get_id())
      thread_check_failed("thread-bound state touched off its thread", where);
#endif
  }

  // Makes the calling thread the owner.
  void rebind() {
#ifndef NDEBUG
    owner_ = std::this_thread::get_id();
#endif
  }

#ifndef NDEBUG
 private:
  std::thread::id owner_ = std::this_thread::get_id();
#endif
};

#ifdef NDEBUG
static_assert(std::is_empty_v<BoundThread>, "a release build keeps no thread in it");
#endif

}  // namespace kestrov_kernel
