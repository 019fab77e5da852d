#include "app/workspace/slash/slash_ranking.h"

#include <algorithm>
#include <numeric>

#include "kernel/text.h"

namespace kestrov_ide::workspace::slash {
namespace {

std::u32string code_points(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    out.push_back(kestrov_kernel::decode_utf8(text, pos));
  }
  return out;
}

std::size_t distance(std::u32string_view left, std::u32string_view right) {
  std::vector<std::size_t> previous(right.size() + 1);
  std::iota(previous.begin(), previous.end(), std::size_t{0});
  std::vector<std::size_t> current(right.size() + 1);
  for (std::size_t i = 0; i < left.size(); ++i) {
    current[0] = i + 1;
    for (std::size_t j = 0; j < right.size(); ++j) {
      const std::size_t substitution = previous[j] + (left[i] == right[j] ? 0 : 1);
      current[j + 1] = std::min({previous[j + 1] + 1, current[j] + 1, substitution});
    }
    std::swap(previous, current);
  }
  return previous.back();
}

std::optional<std::size_t> distance_within(std::u32string_view left, std::u32string_view right,
                                           std::size_t limit) {
  const std::size_t apart =
      left.size() > right.size() ? left.size() - right.size() : right.size() - left.size();
  if (apart > limit) return std::nullopt;
  const std::size_t found = distance(left, right);
  if (found > limit) return std::nullopt;
  return found;
}

bool is_subsequence(std::u32string_view query, std::u32string_view word) {
  std::size_t w = 0;
  for (char32_t wanted : query) {
    while (w < word.size() && word[w] != wanted) ++w;
    if (w == word.size()) return false;
    ++w;
  }
  return true;
}

// The typed word, decoded once for all the comparisons of one ranking.
struct Query {
  std::string_view bytes;
  std::u32string points;
};

std::optional<SlashMatchClass> match_class(const Query& query, std::string_view word) {
  if (word == query.bytes) return SlashMatchClass::Exact;
  if (word.starts_with(query.bytes)) return SlashMatchClass::Prefix;
  if (word.find(query.bytes) != std::string_view::npos) return SlashMatchClass::Substring;
  const std::u32string points = code_points(word);
  if (is_subsequence(query.points, points)) return SlashMatchClass::Subsequence;
  // Two edits turn any two-letter word into any other, so short queries never match here.
  if (query.bytes.size() >= 3 && distance_within(query.points, points, 2)) {
    return SlashMatchClass::Near;
  }
  return std::nullopt;
}

std::optional<SlashMatchRank> rank_of(const Query& query, const SlashCommand& command) {
  if (query.bytes.empty()) return SlashMatchRank{SlashMatchClass::Exact, false};
  std::optional<SlashMatchRank> best;
  auto consider = [&](std::string_view word, bool via_alias) {
    if (auto found = match_class(query, word)) {
      const SlashMatchRank rank{*found, via_alias};
      if (!best || rank < *best) best = rank;
    }
  };
  consider(command.name, false);
  for (std::string_view alias : command.aliases) consider(alias, true);
  return best;
}

}  // namespace

std::size_t edit_distance(std::string_view a, std::string_view b) {
  return distance(code_points(a), code_points(b));
}

std::optional<std::size_t> edit_distance_within(std::string_view a, std::string_view b,
                                                std::size_t limit) {
  return distance_within(code_points(a), code_points(b), limit);
}

std::optional<SlashMatchRank> slash_match_rank(std::string_view query,
                                               const SlashCommand& command) {
  return rank_of(Query{query, code_points(query)}, command);
}

std::vector<const SlashCommand*> slash_matches(std::string_view query) {
  const Query decoded{query, code_points(query)};
  struct Ranked {
    SlashMatchRank rank;
    const SlashCommand* command;
  };
  std::vector<Ranked> ranked;
  for (const SlashCommand& command : SLASH_COMMANDS) {
    if (auto rank = rank_of(decoded, command)) ranked.push_back({*rank, &command});
  }
  // Stable: catalogue order breaks ties of equal rank.
  std::ranges::stable_sort(ranked, {}, &Ranked::rank);
  std::vector<const SlashCommand*> out;
  out.reserve(ranked.size());
  for (const Ranked& entry : ranked) out.push_back(entry.command);
  return out;
}

}  // namespace kestrov_ide::workspace::slash
