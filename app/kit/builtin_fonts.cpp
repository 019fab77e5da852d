#include "app/kit/builtin_fonts.h"

namespace kestrov_ide::kit {

std::atomic<bool> BUILTIN_FONTS_LOADED{false};

}  // namespace kestrov_ide::kit
