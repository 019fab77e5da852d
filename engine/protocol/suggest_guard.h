#pragma once

// Cancelling a code suggestion that nobody waits for any more: the guard a caller holds
// removes the request from the suggestion client's pending table when it is dropped and
// tells the completion process to stop working on it.

#include <cstdint>
#include <expected>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>

#include "kernel/async/channel.h"
#include "kernel/async/oneshot.h"
#include "kernel/json_text.h"

namespace kestrov_ide_engine::protocol {

// Why a suggestion request gave no answer.
struct SuggestError {
  // The completion process ended.
  struct Stopped {
    std::string text;
    bool operator==(const Stopped&) const = default;
  };
  struct Failed {
    std::string text;
    bool operator==(const Failed&) const = default;
  };

  std::variant<Stopped, Failed> value;

  // "kestrov complete stopped: {}" for Stopped; a failure's own text.
  std::string text() const;

  bool operator==(const SuggestError&) const = default;
};

using SuggestAnswer = std::expected<kestrov_kernel::Json, SuggestError>;

// What the suggestion client shares with its request guards: the requests waiting for the
// completion process, and the queue of messages to that process.
struct SuggestPending {
  std::mutex mutex;
  std::unordered_map<std::uint64_t, kestrov_kernel::OneshotSender<SuggestAnswer>> requests;
  kestrov_kernel::ChannelSender<std::string> outgoing;  // compact JSON texts
};

// Held by the caller of one request. Dropping it while the request still waits sends
// {"cancel": id} once and closes the waiting side without an answer.
class SuggestRequestGuard {
 public:
  SuggestRequestGuard(std::shared_ptr<SuggestPending> client, std::uint64_t id)
      : client_(std::move(client)), id_(id) {}
  SuggestRequestGuard(SuggestRequestGuard&& other) noexcept
      : client_(std::move(other.client_)), id_(other.id_), done_(other.done_) {
    other.done_ = true;
  }
  SuggestRequestGuard& operator=(SuggestRequestGuard&&) = delete;
  SuggestRequestGuard(const SuggestRequestGuard&) = delete;
  SuggestRequestGuard& operator=(const SuggestRequestGuard&) = delete;
  ~SuggestRequestGuard();

  std::uint64_t id() const { return id_; }
  // The answer arrived (or the request ended otherwise): nothing is left to cancel.
  void set_done() { done_ = true; }

 private:
  std::shared_ptr<SuggestPending> client_;
  std::uint64_t id_ = 0;
  bool done_ = false;
};

}  // namespace kestrov_ide_engine::protocol
