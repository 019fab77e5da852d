#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The 64-bit identity of a timeline row: a row that gets the same key in the next build keeps
// its measured height, any other key makes it a new row. Keys never leave the process.
namespace kestrov_ide::workspace::timeline_list {

// SipHash-1-3 with both keys zero over `bytes`.
std::uint64_t row_key_hash(std::string_view bytes);

// Builds a key from the row's kind name and its identifying fields: a text goes in as its
// bytes and one 0xFF byte, an integer as 8 (or 4) little-endian bytes, an optional value
// as an 8-byte 0 or 1 followed by the value when present.
class RowKey {
 public:
  explicit RowKey(std::string_view kind_name) { text(kind_name); }

  RowKey& text(std::string_view value);
  RowKey& integer(std::uint64_t value);
  RowKey& integer32(std::uint32_t value);
  RowKey& optional_text(const std::optional<std::string>& value);

  std::uint64_t hash() const { return row_key_hash(bytes_); }

 private:
  std::string bytes_;
};

}  // namespace kestrov_ide::workspace::timeline_list
