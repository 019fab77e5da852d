#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Finding the KESTROV CLI: a configured path is checked and used as it is; without one a
// fixed list of places is searched.
namespace kestrov_ide_engine::binary {

inline constexpr std::string_view CORE_EXECUTABLE_NAME = "kestrov";

// Why no executable was found. The text is what the user sees.
struct CoreLocateError {
  enum class Kind { NotAbsolute, WrongName, NotExecutable, NotInstalled };
  Kind kind = Kind::NotInstalled;
  // The configured path (all but NotInstalled).
  std::string path;
  // The number of distinct places looked in (NotInstalled).
  std::uint64_t places = 0;

  std::string text() const;
  bool operator==(const CoreLocateError&) const = default;
};

// Where the executable was found: 0 the configured path, 1 beside the application, 2 a PATH
// folder, 3 one of the usual install folders.
struct CoreLocation {
  std::filesystem::path path;
  std::uint8_t source = 0;
};

// The inputs of the search without a configured path.
struct CoreSearchPlaces {
  // The folder of the running application's executable.
  std::optional<std::filesystem::path> app_dir;
  // A ":"-separated list of folders; only absolute entries are searched.
  std::string path_list;
  std::optional<std::string> home;
};

// The places of this process: its executable's folder, augmented_path() (the application's
// own PATH when that is empty) and the home folder. Blocks while the login-shell capture
// runs.
CoreSearchPlaces current_core_search_places();

// Blocking (file-system checks); asynchronous callers run it on a blocking worker. A
// configured value that is not blank is trimmed, a leading "~" is expanded with `home`, and
// it must be absolute, named "kestrov…" (ASCII case ignored) and an executable regular file.
std::expected<CoreLocation, CoreLocateError> locate_core_executable(std::string_view configured,
                                                                    const CoreSearchPlaces& places);
std::expected<CoreLocation, CoreLocateError> locate_core_executable(std::string_view configured);

}  // namespace kestrov_ide_engine::binary
