#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/fs.h"
#include "kernel/result.h"
#include "storage/draft_payload.h"
#include "storage/mapped_file.h"

namespace kestrov_storage {

// Unsent composer texts, mirrored after every change into one record at the start of
// a memory-mapped file (drafts.journal). The operating system writes the pages back,
// so a change costs no write call; a digest tells a complete record from a torn one.
// When the disk has no room for the journal's blocks, the drafts live in memory only
// for this run (with one warning), since a write into an unbacked page would fault.
//
// Record layout, integers little-endian: "KSTDRFT1", sequence (u64), payload length
// (u32), SHA-256 of the payload (32 bytes), payload (compact JSON object).
class DraftStore {
 public:
  static constexpr std::size_t FILE_SIZE = 1'048'576;
  static constexpr std::size_t HEADER_SIZE = 52;
  static constexpr std::size_t MAX_PAYLOAD = FILE_SIZE - HEADER_SIZE;

  // Opens or creates the journal and loads the drafts of its record; a missing, torn
  // or foreign record gives no drafts, never an error. A journal whose blocks cannot be
  // reserved is read but not mapped, and the store keeps its drafts in memory.
  static kestrov_kernel::Result<DraftStore, kestrov_kernel::FileError> open(
      const std::filesystem::path& path);

  const DraftMap& drafts() const { return drafts_; }
  // Number of the last record written or found.
  std::uint64_t sequence() const { return sequence_; }

  // Records `text` under `key`, or clears the key when `text` is empty, and writes a
  // record when that changed the drafts.
  kestrov_kernel::Result<void, kestrov_kernel::FileError> set_draft(const std::string& key,
                                                                    std::string_view text);

  // Writes the drafts as a new record. When they do not fit, the drafts with the
  // smallest keys are dropped (from memory too) until the rest fits.
  kestrov_kernel::Result<void, kestrov_kernel::FileError> write();

  // Writes the whole mapping to disk before returning (used when the app quits).
  kestrov_kernel::Result<void, kestrov_kernel::FileError> flush();

  // False when the drafts are kept in memory only.
  bool journaled() const { return file_.has_value(); }

 private:
  explicit DraftStore(std::optional<MappedFile> file) : file_(std::move(file)) {}
  void load_record(const unsigned char* data, std::size_t size);
  std::string fitting_payload();

  std::optional<MappedFile> file_;
  std::uint64_t sequence_ = 0;
  DraftMap drafts_;
};

}  // namespace kestrov_storage
