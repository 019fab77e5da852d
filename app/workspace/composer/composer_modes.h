#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

// The modes the composer can be in besides writing a new prompt: resending an earlier
// message after editing it, and taking a prompt by voice.
namespace kestrov_ide::workspace::composer {

// An earlier message taken into the composer to be edited and sent again.
struct MessageEdit {
  std::string message_id;
  // The message's start, white space collapsed, at most 60 characters.
  std::string excerpt;

  bool operator==(const MessageEdit&) const = default;
};

// A recording of the composer's voice input under way.
struct VoiceRecording {
  // Whole seconds since the recording started: the recording's ticker advances them from
  // its own thread and the render reads them without a lock.
  std::shared_ptr<std::atomic<std::uint64_t>> elapsed_seconds =
      std::make_shared<std::atomic<std::uint64_t>>(0);
};

}  // namespace kestrov_ide::workspace::composer
