#pragma once

namespace kestrov_ide {

// The program entry: everything main() does, kept in the library.
int run_main(int argc, char** argv);

}  // namespace kestrov_ide
