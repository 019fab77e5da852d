#include "app/main_entry.h"

int main(int argc, char** argv) {
  return kestrov_ide::run_main(argc, argv);
}
