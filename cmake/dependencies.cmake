# Every dependency comes from a Debian package installed by scripts/setup.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(mimalloc REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
# Full Unicode case mapping ("ß" upper-cases to "SS") for the kit's section labels.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)
# Markdown parsing (tables, strikethrough, task lists, autolinks) for the Markdown view.
pkg_check_modules(MD4C REQUIRED IMPORTED_TARGET md4c)
# Regular expressions in linear time, for patterns a user types (the project search).
pkg_check_modules(RE2 REQUIRED IMPORTED_TARGET re2)

# The text system: fonts, shaping and line breaking.
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(UNIBREAK REQUIRED IMPORTED_TARGET libunibreak)

# The fonts built into the program come from the npm registry (scripts/setup); the Inter
# faces are decoded from WOFF2 at build time (third_party/fonts).
set(KESTROV_FONT_DIR ${PROJECT_SOURCE_DIR}/third_party/fonts/node_modules)
set(KESTROV_FONT_FILES)
foreach(weight Regular Medium SemiBold Bold)
  list(APPEND KESTROV_FONT_FILES
    ${KESTROV_FONT_DIR}/inter-ui/web/Inter-${weight}.woff2
    ${KESTROV_FONT_DIR}/geist/dist/fonts/geist-mono/GeistMono-${weight}.ttf)
endforeach()
foreach(font ${KESTROV_FONT_FILES})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: run scripts/setup, which fetches the fonts")
  endif()
endforeach()

# Real windows: SDL2 with an OpenGL ES 3 context through EGL; zlib packs screenshots
# as PNG.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
# What SDL2 lacks on X11 (clipboard pictures and files, dragged files, the desktop's
# scale) goes through a connection of our own. (SDL's raw X events need the X11
# headers, libx11-dev, but nothing of Xlib is linked.)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
find_package(ZLIB REQUIRED)

# The renderer: SVG icons through librsvg, pictures through libpng and libjpeg.
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)

# Desktop services over D-Bus (portals, the file manager): GDBus from GIO.
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0 gio-unix-2.0)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
