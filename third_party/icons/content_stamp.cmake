# Writes OUT: one line per file listed in LIST with the SHA-256 of its content. A unit
# that .incbin's those files includes it, so a compiler cache, which hashes the unit's
# text and headers but never what the assembler pulls in, sees a changed file.
file(STRINGS ${LIST} files)
set(text "// The content of the files assembled into this unit.\n")
foreach(file ${files})
  file(SHA256 ${file} hash)
  string(APPEND text "// ${hash}\n")
endforeach()
file(WRITE ${OUT}.new "${text}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
