#pragma once

#include <cstdint>
#include <variant>

namespace kestrov_kernel {

// The other side is gone: every sender was dropped (and the queue is drained), or the
// receiver was dropped.
struct Closed {
  bool operator==(const Closed&) const = default;
};

// Nothing to take right now, the other side still lives.
struct Empty {
  bool operator==(const Empty&) const = default;
};

// A broadcast receiver fell so far behind that `missed` values were overwritten before it
// read them; its next receive gives the oldest value still kept.
struct Lagged {
  std::uint64_t missed = 0;
  bool operator==(const Lagged&) const = default;
};

using TryRecvError = std::variant<Empty, Closed>;
using BroadcastRecvError = std::variant<Lagged, Closed>;
using BroadcastTryRecvError = std::variant<Empty, Lagged, Closed>;

}  // namespace kestrov_kernel
