#pragma once

// Whether one more file may join a prompt's attachments under the team's upload limits, and
// the refusals the user reads, in the UI language.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/upload_limits.h"
#include "kernel/result.h"

namespace kestrov_ide_engine::core {

// Who receives the attachment: the local core takes a folder by its path; the Chat AI
// service uploads a file's bytes, which a folder has none of.
enum class AttachmentReceiver : std::uint8_t { Core = 0, ChatAi = 1 };

// Why a file was not attached; the text names the file and, for a limit, the sizes.
struct AttachmentRefusal {
  std::string text;
  bool operator==(const AttachmentRefusal&) const = default;
};

// "{} B" below 1 KiB, "{} KB" below 1 MiB (rounded to the nearest KiB), "{} MB" for whole
// MiB, else MiB with one decimal (a decimal comma in Vietnamese).
std::string format_byte_size(std::uint64_t bytes);

// png, jpg, jpeg, gif, bmp, tif, tiff or webp as the last name's extension, in any case.
bool is_image_path(const std::filesystem::path& path);

std::string file_too_large_message(std::string_view name, std::uint64_t size, std::uint64_t limit);
std::string image_too_large_message(std::string_view name, std::uint64_t size, std::uint64_t limit);
std::string images_total_too_large_message(std::uint64_t total, std::uint64_t limit);

// Refuses `path` when its metadata cannot be read (with the reason), when it is a folder for
// a receiver that takes files only, and, for the core, when it is larger than its limit: one
// image, all images with those already `attached`, or one other file. A size equal to a
// limit passes. The Chat AI service's own limits are checked where the file is read.
kestrov_kernel::Result<void, AttachmentRefusal> check_attachment_limits(
    const std::filesystem::path& path, const std::vector<std::filesystem::path>& attached,
    const records::AgentUploadLimits& limits, AttachmentReceiver receiver);

}  // namespace kestrov_ide_engine::core
