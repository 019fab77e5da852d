#pragma once

#include <filesystem>

namespace kestrov_ide {

// Starts `program` without arguments, its standard streams on /dev/null, as a process of its
// own: an intermediate child starts it and ends at once and is reaped here, so the program
// is adopted by init (or the session's reaper) and never lingers as our zombie. False when it
// could not be started.
bool spawn_detached(const std::filesystem::path& program);

// A new instance of this program (the "New Window" action); failures are ignored.
void spawn_new_instance();

}  // namespace kestrov_ide
