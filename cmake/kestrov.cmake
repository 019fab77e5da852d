# Shared build rules: one library per top-level folder, its tests in one binary.

set(KESTROV_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
if(KESTROV_WERROR)
  list(APPEND KESTROV_WARNINGS -Werror)
endif()

# mold links a sanitized test binary in about a second where GNU ld takes ten.
find_program(KESTROV_MOLD mold)
if(KESTROV_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

if(KESTROV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Sources under <folder>, without those of subfolders that build their own target
# (a subfolder with its own CMakeLists.txt).
function(kestrov_sources out dir pattern)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/${pattern}")
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS "${dir}/*/CMakeLists.txt")
  foreach(list_file ${own_lists})
    get_filename_component(subdir ${list_file} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${subdir}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Precompiled headers: measured at -O0 with the sanitizers, loading a header of
# nlohmann/json, fmt, Asio or GoogleTest costs a unit about as much as parsing the header
# did, and units that do not use it pay it too; so a library names a PCH only where it was
# measured to pay.

# kestrov_library(<target> DIR <folder> [DEPS ...] [PCH ...])
# Builds every .cpp under the folder except *_test.cpp into a static library. Test helpers
# (testing_*.cpp) go into <target>_testing, which every test binary links: a helper compiled
# once there is not compiled again in each test that uses it.
function(kestrov_library target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PCH" ${ARGN})
  kestrov_sources(sources ${ARG_DIR} "*.cpp")
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  set(testing_sources ${sources})
  list(FILTER testing_sources INCLUDE REGEX "/testing_[^/]*\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/testing_[^/]*\\.cpp$")
  if(testing_sources)
    add_library(${target}_testing STATIC ${testing_sources})
    target_compile_options(${target}_testing PRIVATE ${KESTROV_WARNINGS})
    target_link_libraries(${target}_testing PUBLIC ${target} GTest::gtest)
    set_property(GLOBAL APPEND PROPERTY KESTROV_TESTING_LIBRARIES ${target}_testing)
  endif()
  if(NOT sources)
    # A library whose code has not come yet still gives its users the include path.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${KESTROV_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(ARG_PCH)
    target_precompile_headers(${target} PRIVATE ${ARG_PCH})
  endif()
endfunction()

# kestrov_tests(<name> DIR <folder> DEPS ... [PCH ...] [WRAPPER cmd...])
# Builds every *_test.cpp under the folder into one GoogleTest binary run by CTest.
function(kestrov_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PCH;WRAPPER" ${ARGN})
  kestrov_sources(sources ${ARG_DIR} "*_test.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${KESTROV_WARNINGS})
  get_property(testing_libraries GLOBAL PROPERTY KESTROV_TESTING_LIBRARIES)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${testing_libraries} GTest::gmock
    GTest::gtest_main)
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
  # Test files are compiled four to a unit: each pays for gtest, Asio and JSON once per
  # batch instead of once per file (about a fifth less compile CPU in all). g++ takes the
  # anonymous-namespace types of a batched file for a header's and warns of them.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 4)
  target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  add_test(NAME ${name} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
