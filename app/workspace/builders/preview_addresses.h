#pragma once

#include <string>
#include <string_view>
#include <vector>

// The local web servers that a command's output announces, as candidates for the docked
// preview.
namespace kestrov_ide::workspace::builders {

// The "http://" and "https://" addresses on this computer named in `text` ("localhost",
// "127.0.0.1", "0.0.0.0" or "[::1]", with an optional port and path), in the order they
// appear, repeats included.
std::vector<std::string> probe_browser_devtools(std::string_view text);

// Adds the addresses of `found` that `candidates` lacks to its end, the last found first;
// an address found several times is added once.
void merge_addresses(std::vector<std::string>& candidates, const std::vector<std::string>& found);

// `merge_addresses` of the addresses named in `text`.
void merge_found_addresses(std::vector<std::string>& candidates, std::string_view text);

}  // namespace kestrov_ide::workspace::builders
