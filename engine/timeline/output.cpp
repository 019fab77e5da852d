#include "engine/timeline/output.h"

namespace kestrov_ide_engine::timeline {

void keep_output_tail(std::string& output) {
  if (output.size() <= COMMAND_OUTPUT_LIMIT) return;
  std::size_t cut = output.size() - COMMAND_OUTPUT_LIMIT;
  while (cut < output.size() && (static_cast<unsigned char>(output[cut]) & 0xC0) == 0x80) ++cut;
  output.erase(0, cut);
}

void replace_changes(std::vector<FileChange>& changes, const std::vector<FileChange>& received) {
  // Copy assignment overwrites the existing elements in place, drops the surplus and
  // appends the missing ones.
  changes = received;
}

}  // namespace kestrov_ide_engine::timeline
