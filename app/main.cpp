#include "app/app_main.h"

int main(int argc, char** argv) {
  return kestrov_ide::app_main(argc, argv);
}
