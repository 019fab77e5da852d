#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <expected>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "toolkit/platform_sdl/sdl_error.h"

struct xcb_connection_t;

namespace toolkit::sdl {

using Bytes = std::vector<std::uint8_t>;
// What a selection is offered as: target name → bytes (names may share them).
using SelectionTargets = std::map<std::string, std::shared_ptr<const Bytes>>;

inline std::string_view as_text(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// 32-bit values (atoms, windows) as the X server sends them.
inline std::vector<std::uint32_t> as_atoms(const Bytes& bytes) {
  std::vector<std::uint32_t> atoms(bytes.size() / 4);
  if (!atoms.empty()) std::memcpy(atoms.data(), bytes.data(), atoms.size() * 4);
  return atoms;
}

// Takes an XCB reply (freed with free()).
template <class T>
std::unique_ptr<T, decltype(&std::free)> owned_reply(T* reply) {
  return {reply, &std::free};
}

// A connection of our own to the X server with a hidden window that owns and reads
// selections (the clipboard, the files of a drag). A thread of its own answers other
// programs' requests, so the UI thread only ever waits a bounded time for a reply.
// Large transfers go in pieces (the INCR protocol) both ways.
class X11Selections {
 public:
  // Connects to `display` (DISPLAY when empty).
  static std::expected<std::unique_ptr<X11Selections>, SdlError> connect(
      const std::string& display = {});
  ~X11Selections();
  X11Selections(const X11Selections&) = delete;
  X11Selections& operator=(const X11Selections&) = delete;

  std::uint32_t atom(std::string_view name);
  std::string atom_name(std::uint32_t atom);
  std::uint32_t window() const { return window_; }
  // The root window of the display's screen.
  std::uint32_t root() const { return root_; }
  xcb_connection_t* connection() const { return connection_; }

  // Takes `selection` over, offering each target (an X target or MIME type name)
  // with its bytes. Returns whether the server made us the owner.
  bool own(std::string_view selection, SelectionTargets targets);
  // Whether our window owns the selection now (no other program took it).
  bool owns(std::string_view selection);
  // The names of the targets the selection's owner offers; nothing when nobody owns it
  // or the owner does not answer in time.
  std::optional<std::vector<std::string>> targets(std::string_view selection);
  // The selection converted to `target`; nothing when the owner refuses or does not
  // answer in time.
  std::optional<Bytes> convert(std::string_view selection, std::string_view target);

  // How long a read waits for the owner's next reply (each piece of a large
  // transfer restarts the wait).
  void set_reply_timeout(std::chrono::milliseconds timeout) { reply_timeout_ = timeout; }
  // The largest piece sent at once; larger data goes in pieces of this size.
  void set_piece_size(std::size_t bytes) { piece_size_ = bytes; }

  // A text property of the root window (the resource database in RESOURCE_MANAGER).
  std::optional<std::string> root_text_property(std::string_view name);

  struct Property {
    std::uint32_t type = 0;  // None when the window has no such property
    std::uint8_t format = 0;
    Bytes bytes;
  };
  // All of a window's property; nothing when the server does not answer. `remove`
  // deletes it once read.
  std::optional<Property> read_property(std::uint32_t window, std::uint32_t property,
                                        bool remove = false);

 private:
  struct Key {};

 public:
  X11Selections(Key, xcb_connection_t* connection, std::uint32_t root, std::uint32_t window);

 private:
  struct Read {
    std::uint32_t selection = 0;
    std::uint32_t target = 0;
    bool pieces = false;  // an INCR transfer is under way
    bool done = false;
    bool failed = false;
    std::uint64_t progress = 0;
    Bytes data;
  };
  struct Send {
    std::uint32_t requestor = 0;
    std::uint32_t property = 0;
    std::uint32_t type = 0;
    std::shared_ptr<const Bytes> data;
    std::size_t offset = 0;
  };
  struct Owned {
    std::map<std::uint32_t, std::shared_ptr<const Bytes>> targets;
    // The server time the selection was taken at (TIMESTAMP answers it).
    std::uint32_t time = 0;
  };

  // The X server's current time, from a property change of our own; CurrentTime (0)
  // when the event does not come in time.
  std::uint32_t server_time();
  // The window that owns `selection` now; None when nobody does.
  std::uint32_t owner(std::string_view selection);
  void run();
  void handle_event(const void* event);
  void answer_request(const void* event);
  void continue_send(std::uint32_t window, std::uint32_t property);
  void receive_notify(const void* event);
  void receive_piece();

  xcb_connection_t* connection_;
  std::uint32_t root_;
  std::uint32_t window_;
  std::uint32_t transfer_property_ = 0;
  std::uint32_t incr_ = 0;
  std::uint32_t stop_ = 0;
  std::uint32_t timestamp_property_ = 0;
  std::chrono::milliseconds reply_timeout_{1000};
  std::size_t piece_size_ = 256 * 1024;

  std::mutex atoms_mutex_;
  std::map<std::string, std::uint32_t, std::less<>> atoms_;

  // Guards what the event thread shares with callers.
  std::mutex mutex_;
  std::condition_variable replied_;
  std::optional<Read> read_;
  bool awaiting_time_ = false;
  std::optional<std::uint32_t> time_;
  std::map<std::uint32_t, Owned> owned_;
  std::vector<Send> sends_;
  // One read at a time.
  std::mutex read_mutex_;
  std::thread thread_;
};

}  // namespace toolkit::sdl
