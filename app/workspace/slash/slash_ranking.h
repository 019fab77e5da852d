#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/workspace/slash/slash_commands.h"

// How well a typed slash word fits each command, and the commands in that order.
namespace kestrov_ide::workspace::slash {

// Levenshtein distance counted in Unicode code points; insertion, deletion and substitution
// each cost 1.
std::size_t edit_distance(std::string_view a, std::string_view b);

// `edit_distance` (a, b) when it is at most `limit`, else none; words whose lengths differ by
// more are refused without measuring, so a long typed word stays cheap.
std::optional<std::size_t> edit_distance_within(std::string_view a, std::string_view b,
                                                std::size_t limit);

// Best first.
enum class SlashMatchClass : std::uint8_t {
  Exact = 0,
  Prefix = 1,
  Substring = 2,
  // The query's code points occur in the word in the same order, with gaps.
  Subsequence = 3,
  // At most 2 edits away; only for queries of 3 bytes or more.
  Near = 4,
};

struct SlashMatchRank {
  SlashMatchClass match_class;
  // The class was reached through an alias, not the name; at equal class a name wins.
  bool via_alias;

  auto operator<=>(const SlashMatchRank&) const = default;
};

// The best match of `query` (already lower-cased) on the command's name and aliases, or
// none when no word of the command matches. The empty query matches everything exactly.
std::optional<SlashMatchRank> slash_match_rank(std::string_view query, const SlashCommand& command);

// The matching commands, best rank first and catalogue order within a rank; the empty query
// gives the whole catalogue.
std::vector<const SlashCommand*> slash_matches(std::string_view query);

}  // namespace kestrov_ide::workspace::slash
