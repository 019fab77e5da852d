#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "kernel/result.h"

namespace kestrov_ide {

// Why a program could not be started.
struct SpawnError {
  std::string text;
};

// Starts `program` with `args`, its standard streams on /dev/null, as a process of its own:
// an intermediate child starts it and ends at once and is reaped here, so the program is
// adopted by init (or the session's reaper) and never lingers as our zombie. Fails when
// either child could not be made or the program could not be executed.
kestrov_kernel::Result<void, SpawnError> spawn_detached(const std::filesystem::path& program,
                                                        const std::vector<std::string>& args = {});

// This program's own executable file.
kestrov_kernel::Result<std::filesystem::path, SpawnError> own_executable();

// A new instance of this program (the "New Window" action); failures are ignored.
void spawn_new_instance();

// A new instance of this program that opens its window on `folder`.
kestrov_kernel::Result<void, SpawnError> spawn_instance_on(const std::filesystem::path& folder);

}  // namespace kestrov_ide
