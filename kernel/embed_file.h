#pragma once

// Pulls `file` of folder `dir` (string literals; the folder usually comes from a compile
// definition) into the program's read-only data at build time, between the symbols
// `symbol`_begin and `symbol`_end. The unit that embeds should also include a stamp of the
// files' hashes (the build's kestrov_embedded_files), since a compiler cache never sees
// the file itself.
#define KESTROV_EMBED(symbol, dir, file)    \
  asm(".pushsection .rodata\n"              \
      ".balign 16\n"                        \
      ".global " #symbol "_begin\n" #symbol \
      "_begin:\n"                           \
      ".incbin \"" dir "/" file             \
      "\"\n"                                \
      ".global " #symbol "_end\n" #symbol   \
      "_end:\n"                             \
      ".popsection\n");                     \
  extern "C" const char symbol##_begin[];   \
  extern "C" const char symbol##_end[];
