#pragma once

#include <cstdint>

#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::records {

// Byte limits on what a prompt may carry, from the team configuration of the cloud service.
struct AgentUploadLimits {
  std::uint64_t image = 7 * 1024 * 1024;           // one image
  std::uint64_t attached_file = 10 * 1024 * 1024;  // one attached file
  std::uint64_t total_images = 32 * 1024 * 1024;   // all images of one message

  // Reads `upload_limits` of the answer's `data` (or of the answer itself). A limit counts
  // only as a positive JSON integer and is kept within its range; the image limit never
  // exceeds the total. Anything unusable keeps the default.
  static AgentUploadLimits from_value(const kestrov_kernel::Json& answer);

  bool operator==(const AgentUploadLimits&) const = default;
};

}  // namespace kestrov_ide_engine::records
