#include "toolkit/platform_sdl/gl_driver.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>

namespace toolkit::sdl {

bool keep_gl_driver_loaded() {
  static const bool kept = [] {
    void* egl = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    link_map* map = nullptr;
    if (!egl || dlinfo(egl, RTLD_DI_LINKMAP, &map) != 0 || !map) return false;
    // The drivers sit in "dri" beside Mesa's EGL.
    auto driver = std::filesystem::path(map->l_name).parent_path() / "dri" / "swrast_dri.so";
    return dlopen(driver.c_str(), RTLD_NOW | RTLD_NODELETE) != nullptr;
  }();
  return kept;
}

}  // namespace toolkit::sdl
