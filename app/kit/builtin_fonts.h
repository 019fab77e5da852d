#pragma once

#include <atomic>

namespace kestrov_ide::kit {

// Set by start-up once the toolkit took the fonts built into the program; the app's
// theme then names "Inter" and "Geist Mono", else it keeps the widget library's fonts.
extern std::atomic<bool> BUILTIN_FONTS_LOADED;

}  // namespace kestrov_ide::kit
