#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kestrov_ide {

// Runs the sandbox launcher with the arguments after "--harness-sandbox" and gives the
// process's exit status.
using SandboxLauncher = std::function<int(const std::vector<std::string>& args)>;

// The launcher until the sandbox exists: says so on standard error and fails.
int run_harness_sandbox(const std::vector<std::string>& args);

// The program entry (main() only calls it). With "--harness-sandbox" as the first argument
// the process is the sandbox launcher and nothing else runs; otherwise it sets up what lives
// for the whole run (crash reports, logging, the state, the UI language, the I/O runtime,
// the proxy, the core and Chat AI clients), reads the command line and runs the application
// until it quits. Returns the exit status.
int app_main(int argc, char** argv, const SandboxLauncher& sandbox = run_harness_sandbox);

}  // namespace kestrov_ide
