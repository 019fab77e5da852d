#pragma once

#include "engine/rpc/wire_error.h"
#include "kernel/text.h"

#include <cstddef>
#include <cstring>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace kestrov_ide_engine::rpc {

// Cuts a byte stream into lines at line feeds, without the line feed and one carriage return
// before it. A line longer than the bound, or one that is not valid UTF-8, is an error after
// which the stream must not be fed again: a peer that writes without line feeds cannot make
// the reader hold more than the bound.
class LineSplitter {
 public:
  // Whether to go on after a line (false: the reader stops) or why the stream is unreadable.
  using Result = std::expected<bool, WireError>;

  explicit LineSplitter(std::size_t max_line_bytes) : max_line_bytes_(max_line_bytes) {}

  // Hands every line completed by `chunk` to `on_line(std::string_view) -> bool`, in order.
  template <class OnLine>
  Result feed(std::string_view chunk, OnLine&& on_line) {
    while (!chunk.empty()) {
      const void* found = std::memchr(chunk.data(), '\n', chunk.size());
      if (found == nullptr) {
        if (partial_.size() + chunk.size() > max_line_bytes_) return too_long();
        partial_.append(chunk);
        return true;
      }
      std::size_t end = static_cast<const char*>(found) - chunk.data();
      std::string_view line = chunk.substr(0, end);
      chunk.remove_prefix(end + 1);
      if (!partial_.empty()) {
        partial_.append(line);
        line = partial_;
      }
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      Result result = deliver(line, on_line);
      partial_.clear();
      if (!result || !*result) return result;
    }
    return true;
  }

  // At the end of the stream: a last line without a line feed still counts.
  template <class OnLine>
  Result finish(OnLine&& on_line) {
    if (partial_.empty()) return true;
    std::string line = std::move(partial_);
    partial_.clear();
    return deliver(line, on_line);
  }

  std::size_t max_line_bytes() const { return max_line_bytes_; }

 private:
  template <class OnLine>
  Result deliver(std::string_view line, OnLine& on_line) {
    if (line.size() > max_line_bytes_) return too_long();
    if (auto bad = kestrov_kernel::first_invalid_utf8(line)) return invalid_utf8(*bad);
    return on_line(line);
  }

  Result too_long() const;
  static Result invalid_utf8(std::size_t index);

  std::size_t max_line_bytes_;
  std::string partial_;
};

}  // namespace kestrov_ide_engine::rpc
