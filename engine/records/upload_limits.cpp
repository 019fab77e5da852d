#include "engine/records/upload_limits.h"

#include <algorithm>
#include <optional>

namespace kestrov_ide_engine::records {
namespace {

using kestrov_kernel::Json;

constexpr std::uint64_t MI_B = 1024 * 1024;
constexpr std::uint64_t LEAST = MI_B;
constexpr std::uint64_t MOST_IMAGE = 256 * MI_B;
constexpr std::uint64_t MOST_FILE = 512 * MI_B;
constexpr std::uint64_t MOST_TOTAL = 1024 * MI_B;

// A positive JSON integer; a fraction, a string, zero or a negative number does not count.
std::optional<std::uint64_t> positive(const Json& limits, const char* key) {
  auto it = limits.find(key);
  if (it == limits.end()) return std::nullopt;
  if (it->is_number_unsigned()) {
    std::uint64_t value = it->get<std::uint64_t>();
    if (value > 0) return value;
  } else if (it->is_number_integer()) {
    std::int64_t value = it->get<std::int64_t>();
    if (value > 0) return static_cast<std::uint64_t>(value);
  }
  return std::nullopt;
}

}  // namespace

AgentUploadLimits AgentUploadLimits::from_value(const Json& answer) {
  AgentUploadLimits out;
  const Json* source = &answer;
  if (answer.is_object()) {
    auto data = answer.find("data");
    if (data != answer.end()) source = &*data;
  }
  if (!source->is_object()) return out;
  auto found = source->find("upload_limits");
  if (found == source->end() || !found->is_object()) return out;
  const Json& limits = *found;

  if (auto total = positive(limits, "max_total_images_bytes"))
    out.total_images = std::clamp(*total, LEAST, MOST_TOTAL);
  if (auto image = positive(limits, "max_image_bytes"))
    out.image = std::min(std::min(std::max(*image, LEAST), out.total_images), MOST_IMAGE);
  else
    out.image = std::min(out.total_images, out.image);
  if (auto file = positive(limits, "max_attached_file_bytes"))
    out.attached_file = std::clamp(*file, LEAST, MOST_FILE);
  return out;
}

}  // namespace kestrov_ide_engine::records
