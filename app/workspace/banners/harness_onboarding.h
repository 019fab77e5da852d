#pragma once

#include "toolkit/element/div.h"
#include "toolkit/element/element.h"
#include "toolkit/forward.h"

// The page that stands in for the session page while the Roverar is the active engine
// but cannot be used yet ("harness-onboarding"): what the Roverar is, over its own
// section that installs, starts or switches it.
namespace kestrov_ide::workspace::banners {

toolkit::Div& harness_onboarding(toolkit::AnyElement harness_section, const toolkit::App& app);

}  // namespace kestrov_ide::workspace::banners
