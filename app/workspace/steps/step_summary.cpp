#include "app/workspace/steps/step_summary.h"

namespace kestrov_ide::workspace::steps {

StepSummary::StepSummary(const StepSummary& other) = default;
StepSummary::StepSummary(StepSummary&& other) noexcept = default;
StepSummary& StepSummary::operator=(const StepSummary& other) = default;
StepSummary& StepSummary::operator=(StepSummary&& other) noexcept = default;
StepSummary::~StepSummary() = default;
bool StepSummary::operator==(const StepSummary& other) const = default;

}  // namespace kestrov_ide::workspace::steps
