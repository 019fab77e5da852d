#include "storage/draft_store.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "kernel/log.h"

namespace kestrov_storage {
namespace {

using kestrov_kernel::FileError;
using Digest = std::array<unsigned char, 32>;

constexpr std::string_view MAGIC = "KSTDRFT1";
constexpr std::size_t SEQUENCE_AT = 8;
constexpr std::size_t LENGTH_AT = 16;
constexpr std::size_t DIGEST_AT = 20;

Digest sha256(const void* data, std::size_t size) {
  Digest digest{};
  unsigned int length = 0;
  // SHA-256 over memory cannot fail short of an OpenSSL without the algorithm.
  if (EVP_Digest(data, size, digest.data(), &length, EVP_sha256(), nullptr) != 1) std::abort();
  return digest;
}

std::uint64_t read_le(const unsigned char* at, std::size_t bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = bytes; i-- > 0;) value = (value << 8) | at[i];
  return value;
}

void write_le(unsigned char* at, std::uint64_t value, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

kestrov_kernel::Result<DraftStore, FileError> DraftStore::open(const std::filesystem::path& path) {
  auto file = MappedFile::open(path, FILE_SIZE);
  if (file) {
    DraftStore store(std::move(*file));
    store.load_record(store.file_->data(), store.file_->size());
    return store;
  }
  if (!file.error().unreserved) return std::unexpected(file.error().file);

  kestrov_kernel::log::warn("kestrov_storage::draft_store",
                            "drafts are kept in memory only for this run: {}",
                            file.error().file.text);
  DraftStore store(std::nullopt);
  // Reading a hole gives zeros without allocating, so the last record still loads.
  if (auto bytes = kestrov_kernel::read_file(path))
    store.load_record(reinterpret_cast<const unsigned char*>(bytes->data()),
                      std::min(bytes->size(), FILE_SIZE));
  return store;
}

void DraftStore::load_record(const unsigned char* data, std::size_t size) {
  if (size < HEADER_SIZE || std::memcmp(data, MAGIC.data(), MAGIC.size()) != 0) return;
  // A torn record still numbers the next one, so sequences keep rising.
  sequence_ = read_le(data + SEQUENCE_AT, 8);
  std::uint64_t length = read_le(data + LENGTH_AT, 4);
  if (length == 0 || HEADER_SIZE + length > size) return;
  const unsigned char* payload = data + HEADER_SIZE;
  Digest digest = sha256(payload, length);
  if (std::memcmp(digest.data(), data + DIGEST_AT, digest.size()) != 0) return;
  auto parsed = parse_draft_payload(
      std::string_view(reinterpret_cast<const char*>(payload), static_cast<std::size_t>(length)));
  if (parsed) drafts_ = std::move(*parsed);
}

kestrov_kernel::Result<void, FileError> DraftStore::set_draft(const std::string& key,
                                                              std::string_view text) {
  if (text.empty()) {
    if (drafts_.erase(key) == 0) return {};
    return write();
  }
  auto found = drafts_.find(key);
  if (found != drafts_.end()) {
    if (found->second == text) return {};
    found->second.assign(text);
  } else {
    drafts_.emplace(key, std::string(text));
  }
  return write();
}

std::string DraftStore::fitting_payload() {
  std::string payload = draft_payload(drafts_);
  if (payload.size() <= MAX_PAYLOAD) return payload;
  // Drop the smallest keys until the rest fits: "{}" plus the members and their commas.
  std::size_t total = payload.size();
  while (total > MAX_PAYLOAD && !drafts_.empty()) {
    auto smallest = drafts_.begin();
    total -= draft_member_size(smallest->first, smallest->second);
    if (drafts_.size() > 1) total -= 1;
    drafts_.erase(smallest);
  }
  return draft_payload(drafts_);
}

kestrov_kernel::Result<void, FileError> DraftStore::write() {
  std::string payload = fitting_payload();
  if (sequence_ != std::numeric_limits<std::uint64_t>::max()) ++sequence_;
  if (!file_) return {};
  Digest digest = sha256(payload.data(), payload.size());

  unsigned char* data = file_->data();
  std::memcpy(data, MAGIC.data(), MAGIC.size());
  write_le(data + SEQUENCE_AT, sequence_, 8);
  write_le(data + LENGTH_AT, payload.size(), 4);
  std::memcpy(data + DIGEST_AT, digest.data(), digest.size());
  std::memcpy(data + HEADER_SIZE, payload.data(), payload.size());
  return file_->sync(false);
}

kestrov_kernel::Result<void, FileError> DraftStore::flush() {
  if (!file_) return {};
  return file_->sync(true);
}

}  // namespace kestrov_storage
