#include "engine/records/upload_limits.h"

#include "kernel/json_lookup.h"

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
  auto value = kestrov_kernel::json_u64(kestrov_kernel::member_of(limits, key));
  if (value && *value > 0) return value;
  return std::nullopt;
}

}  // namespace

AgentUploadLimits AgentUploadLimits::from_value(const Json& answer) {
  AgentUploadLimits out;
  const Json* data = kestrov_kernel::member_of(answer, "data");
  const Json* found = kestrov_kernel::member_of(data ? *data : answer, "upload_limits");
  if (found == nullptr || !found->is_object()) return out;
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
