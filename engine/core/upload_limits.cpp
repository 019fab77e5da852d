#include "engine/core/upload_limits.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>
#include <system_error>

#include "kernel/bilingual.h"

namespace kestrov_ide_engine::core {

namespace {

using kestrov_kernel::tr;
namespace fs = std::filesystem;

constexpr std::uint64_t KIB = 1024;
constexpr std::uint64_t MIB = 1024 * 1024;

template <class... Args>
std::string tr_format(std::string_view vi, std::string_view en, const Args&... args) {
  return fmt::format(fmt::runtime(tr(vi, en)), args...);
}

std::string name_of(const fs::path& path) {
  std::string name = path.filename().string();
  return name.empty() ? path.string() : name;
}

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b
             ? std::numeric_limits<std::uint64_t>::max()
             : a + b;
}

// The bytes of the attached images that can still be read.
std::uint64_t attached_image_bytes(const std::vector<fs::path>& attached) {
  std::uint64_t total = 0;
  for (const fs::path& path : attached) {
    if (!is_image_path(path)) continue;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) continue;
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error) total = saturating_add(total, size);
  }
  return total;
}

kestrov_kernel::Result<void, AttachmentRefusal> refuse(std::string text) {
  return std::unexpected(AttachmentRefusal{std::move(text)});
}

kestrov_kernel::Result<void, AttachmentRefusal> unreadable(std::string_view name,
                                                           const std::error_code& error) {
  return refuse(tr_format("Không đọc được {}: {}", "Could not read {}: {}", name, error.message()));
}

}  // namespace

std::string format_byte_size(std::uint64_t bytes) {
  if (bytes < KIB) return fmt::format("{} B", bytes);
  if (bytes < MIB) return fmt::format("{} KB", (bytes + KIB / 2) / KIB);
  if (bytes % MIB == 0) return fmt::format("{} MB", bytes / MIB);
  std::string text = fmt::format("{:.1f} MB", static_cast<double>(bytes) / MIB);
  if (!kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed))
    std::ranges::replace(text, '.', ',');
  return text;
}

bool is_image_path(const fs::path& path) {
  static constexpr std::array<std::string_view, 8> IMAGE_EXTENSIONS = {
      ".png", ".jpg", ".jpeg", ".gif", ".bmp", ".tif", ".tiff", ".webp"};
  std::string extension = path.filename().extension().string();
  std::ranges::transform(extension, extension.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return std::ranges::find(IMAGE_EXTENSIONS, extension) != IMAGE_EXTENSIONS.end();
}

std::string file_too_large_message(std::string_view name, std::uint64_t size, std::uint64_t limit) {
  return tr_format("Tệp {} quá lớn ({}). Giới hạn hiện tại là {}.",
                   "File {} is too large ({}). Current limit is {}.", name, format_byte_size(size),
                   format_byte_size(limit));
}

std::string image_too_large_message(std::string_view name, std::uint64_t size,
                                    std::uint64_t limit) {
  return tr_format("Ảnh {} quá lớn ({}). Giới hạn hiện tại là {}.",
                   "Image {} is too large ({}). Current limit is {}.", name, format_byte_size(size),
                   format_byte_size(limit));
}

std::string images_total_too_large_message(std::uint64_t total, std::uint64_t limit) {
  return tr_format("Tổng dung lượng ảnh đã đính kèm ({}) vượt quá giới hạn {}.",
                   "Total attached images ({}) exceed the {} limit.", format_byte_size(total),
                   format_byte_size(limit));
}

kestrov_kernel::Result<void, AttachmentRefusal> check_attachment_limits(
    const fs::path& path, const std::vector<fs::path>& attached,
    const records::AgentUploadLimits& limits, AttachmentReceiver receiver) {
  const std::string name = name_of(path);
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // An unreadable path would otherwise slip past every limit and fail only when it is sent.
  if (error) return unreadable(name, error);
  if (fs::is_directory(status)) {
    if (receiver == AttachmentReceiver::Core) return {};
    return refuse(tr_format("{} là thư mục; Chat AI chỉ nhận tệp.",
                            "{} is a folder; Chat AI takes files only.", name));
  }
  if (receiver == AttachmentReceiver::ChatAi) return {};

  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return unreadable(name, error);
  if (is_image_path(path)) {
    if (size > limits.image) return refuse(image_too_large_message(name, size, limits.image));
    const std::uint64_t total = saturating_add(attached_image_bytes(attached), size);
    if (total > limits.total_images)
      return refuse(images_total_too_large_message(total, limits.total_images));
    return {};
  }
  if (size > limits.attached_file)
    return refuse(file_too_large_message(name, size, limits.attached_file));
  return {};
}

}  // namespace kestrov_ide_engine::core
