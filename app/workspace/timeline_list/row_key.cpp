#include "app/workspace/timeline_list/row_key.h"

#include <bit>

namespace kestrov_ide::workspace::timeline_list {

namespace {

struct SipState {
  std::uint64_t v0 = 0x736f6d6570736575ULL;
  std::uint64_t v1 = 0x646f72616e646f6dULL;
  std::uint64_t v2 = 0x6c7967656e657261ULL;
  std::uint64_t v3 = 0x7465646279746573ULL;

  void round() {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  }
  // One compression round per word (the "1" of SipHash-1-3).
  void absorb(std::uint64_t word) {
    v3 ^= word;
    round();
    v0 ^= word;
  }
};

std::uint64_t load_le(const unsigned char* bytes, std::size_t count) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < count; ++i) word |= std::uint64_t{bytes[i]} << (8 * i);
  return word;
}

void append_le(std::string& out, std::uint64_t value, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::uint64_t row_key_hash(std::string_view bytes) {
  // Both keys are zero, so the key words leave the initial state as it is.
  SipState state;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t whole = bytes.size() / 8 * 8;
  for (std::size_t i = 0; i < whole; i += 8) state.absorb(load_le(data + i, 8));
  const std::uint64_t last =
      load_le(data + whole, bytes.size() - whole) | (std::uint64_t{bytes.size() & 0xFF} << 56);
  state.absorb(last);
  state.v2 ^= 0xFF;
  for (int i = 0; i < 3; ++i) state.round();
  return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

RowKey& RowKey::text(std::string_view value) {
  bytes_.append(value);
  bytes_.push_back(static_cast<char>(0xFF));
  return *this;
}

RowKey& RowKey::integer(std::uint64_t value) {
  append_le(bytes_, value, 8);
  return *this;
}

RowKey& RowKey::integer32(std::uint32_t value) {
  append_le(bytes_, value, 4);
  return *this;
}

RowKey& RowKey::optional_text(const std::optional<std::string>& value) {
  integer(value ? 1 : 0);
  if (value) text(*value);
  return *this;
}

}  // namespace kestrov_ide::workspace::timeline_list
