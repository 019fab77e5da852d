#include "engine/api/core_status.h"

namespace kestrov_ide_engine::api {

CoreStatus::CoreStatus(const CoreStatus& other) = default;
CoreStatus::CoreStatus(CoreStatus&& other) noexcept = default;
CoreStatus& CoreStatus::operator=(const CoreStatus& other) = default;
CoreStatus& CoreStatus::operator=(CoreStatus&& other) noexcept = default;
CoreStatus::~CoreStatus() = default;
bool CoreStatus::operator==(const CoreStatus& other) const = default;

}  // namespace kestrov_ide_engine::api
