#include "widgets/syntax/grammar.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <mutex>
#include <regex>
#include <utility>

#include "kernel/log.h"

extern "C" {
const TSLanguage* tree_sitter_rust(void);
const TSLanguage* tree_sitter_typescript(void);
const TSLanguage* tree_sitter_tsx(void);
const TSLanguage* tree_sitter_javascript(void);
const TSLanguage* tree_sitter_python(void);
const TSLanguage* tree_sitter_go(void);
const TSLanguage* tree_sitter_bash(void);
const TSLanguage* tree_sitter_toml(void);
const TSLanguage* tree_sitter_yaml(void);
const TSLanguage* tree_sitter_json(void);
const TSLanguage* tree_sitter_markdown(void);
const TSLanguage* tree_sitter_markdown_inline(void);
}

namespace widgets::syntax {

// #eq?, #match?, #any-of? and their #not- forms: the runtime leaves these to its user.
struct CapturePredicate {
  enum class Op : unsigned char { Eq, Match, AnyOf };
  Op op = Op::Eq;
  bool negated = false;
  std::uint32_t capture = 0;
  std::optional<std::uint32_t> other_capture;  // #eq? @a @b
  std::vector<std::string> values;
  std::optional<std::regex> regex;
  // For a #match? of the form "^[...]...": the bytes its match can start with, and
  // whether the class is the whole pattern. Most names fail such a test on their first
  // byte ("^[A-Z]" picks types out of every identifier), which then needs no regex run.
  std::optional<std::bitset<256>> first_bytes;
  bool first_byte_decides = false;
};

namespace {

constexpr std::string_view TARGET = "widgets::syntax";
constexpr std::size_t GRAMMAR_COUNT = static_cast<std::size_t>(GrammarId::MarkdownInline) + 1;

const TSLanguage* ts_language(GrammarId id) {
  switch (id) {
    case GrammarId::Rust:
      return tree_sitter_rust();
    case GrammarId::TypeScript:
      return tree_sitter_typescript();
    case GrammarId::Tsx:
      return tree_sitter_tsx();
    case GrammarId::JavaScript:
      return tree_sitter_javascript();
    case GrammarId::Python:
      return tree_sitter_python();
    case GrammarId::Go:
      return tree_sitter_go();
    case GrammarId::Bash:
      return tree_sitter_bash();
    case GrammarId::Toml:
      return tree_sitter_toml();
    case GrammarId::Yaml:
      return tree_sitter_yaml();
    case GrammarId::Json:
      return tree_sitter_json();
    case GrammarId::Markdown:
      return tree_sitter_markdown();
    case GrammarId::MarkdownInline:
      return tree_sitter_markdown_inline();
  }
  return nullptr;
}

std::string_view query_error_name(TSQueryError error) {
  switch (error) {
    case TSQueryErrorSyntax:
      return "a syntax error";
    case TSQueryErrorNodeType:
      return "an unknown node type";
    case TSQueryErrorField:
      return "an unknown field";
    case TSQueryErrorCapture:
      return "an unknown capture";
    case TSQueryErrorStructure:
      return "an impossible pattern";
    case TSQueryErrorLanguage:
      return "an unsupported grammar version";
    case TSQueryErrorNone:
      break;
  }
  return "an error";
}

std::string_view node_text(TSNode node, std::string_view text) {
  std::uint32_t start = std::min<std::uint32_t>(ts_node_start_byte(node), text.size());
  std::uint32_t end = std::min<std::uint32_t>(ts_node_end_byte(node), text.size());
  return text.substr(start, end - start);
}

// The text of the first node captured as `capture` in the match; none when absent.
std::optional<std::string_view> captured_text(const TSQueryMatch& match, std::uint32_t capture,
                                              std::string_view text) {
  for (std::uint16_t i = 0; i < match.capture_count; ++i) {
    if (match.captures[i].index == capture) return node_text(match.captures[i].node, text);
  }
  return std::nullopt;
}

// The bytes a leading "^[...]" class of `pattern` admits, and the rest of the pattern
// after it; none when the pattern does not start so or its class is not a plain list of
// characters, ranges and \d.
std::optional<std::pair<std::bitset<256>, std::string_view>> leading_class(
    std::string_view pattern) {
  if (!pattern.starts_with("^[") || pattern.starts_with("^[^")) return std::nullopt;
  std::bitset<256> bytes;
  std::size_t i = 2;
  while (i < pattern.size() && pattern[i] != ']') {
    auto c = static_cast<unsigned char>(pattern[i]);
    if (c == '\\') {
      if (i + 1 >= pattern.size() || pattern[i + 1] != 'd') return std::nullopt;
      for (unsigned char d = '0'; d <= '9'; ++d) bytes.set(d);
      i += 2;
    } else if (c == '[' || c >= 0x80) {
      return std::nullopt;
    } else if (i + 2 < pattern.size() && pattern[i + 1] == '-' && pattern[i + 2] != ']') {
      auto last = static_cast<unsigned char>(pattern[i + 2]);
      if (last < c || last == '\\' || last >= 0x80) return std::nullopt;
      for (unsigned d = c; d <= last; ++d) bytes.set(d);
      i += 3;
    } else {
      bytes.set(c);
      ++i;
    }
  }
  if (i >= pattern.size() || i == 2) return std::nullopt;
  std::string_view rest = pattern.substr(i + 1);
  // The class may match nothing ("^[A-Z]*") or be one side of an alternation.
  if (rest.starts_with('*') || rest.starts_with('?') || rest.starts_with('{') ||
      rest.find('|') != std::string_view::npos) {
    return std::nullopt;
  }
  return std::pair{bytes, rest};
}

bool passes(const CapturePredicate& p, const TSQueryMatch& match, std::string_view text) {
  std::optional<std::string_view> value = captured_text(match, p.capture, text);
  // A quantified capture that matched nothing has nothing to test.
  if (!value) return true;
  bool result = false;
  switch (p.op) {
    case CapturePredicate::Op::Eq:
      if (p.other_capture) {
        result = value == captured_text(match, *p.other_capture, text);
      } else {
        result = *value == p.values.front();
      }
      break;
    case CapturePredicate::Op::Match:
      // A text over several lines goes to the regex, which decides where "^" may match.
      if (p.first_bytes && value->find('\n') != std::string_view::npos) {
        result = std::regex_search(value->begin(), value->end(), *p.regex);
      } else if (p.first_bytes && (value->empty() ||
                                   !(*p.first_bytes)[static_cast<unsigned char>(value->front())])) {
        result = false;
      } else if (p.first_byte_decides) {
        result = true;
      } else {
        result = std::regex_search(value->begin(), value->end(), *p.regex);
      }
      break;
    case CapturePredicate::Op::AnyOf:
      result = std::ranges::find(p.values, *value) != p.values.end();
      break;
  }
  return result != p.negated;
}

}  // namespace

std::unique_ptr<CompiledQuery> CompiledQuery::compile(const TSLanguage* language,
                                                      std::string_view source) {
  std::uint32_t error_offset = 0;
  TSQueryError error = TSQueryErrorNone;
  TSQuery* query = ts_query_new(language, source.data(), static_cast<std::uint32_t>(source.size()),
                                &error_offset, &error);
  if (!query) {
    kestrov_kernel::log::warn(TARGET, "highlight query left out: {} at byte {}",
                              query_error_name(error), error_offset);
    return nullptr;
  }
  std::unique_ptr<CompiledQuery> compiled(new CompiledQuery(query));
  std::uint32_t captures = ts_query_capture_count(query);
  compiled->kinds_.resize(captures);
  for (std::uint32_t i = 0; i < captures; ++i) {
    std::string_view name = compiled->capture_name(i);
    HighlightKind kind = highlight_kind_for_capture(name);
    if (name == "none" || kind != HighlightKind::None) compiled->kinds_[i] = kind;
  }
  if (!compiled->read_predicates()) return nullptr;
  compiled->measure_patterns(source);
  return compiled;
}

CompiledQuery::CompiledQuery(TSQuery* query) : query_(query) {}

CompiledQuery::~CompiledQuery() {
  ts_query_delete(query_);
}

std::string_view CompiledQuery::capture_name(std::uint32_t capture) const {
  std::uint32_t length = 0;
  const char* name = ts_query_capture_name_for_id(query_, capture, &length);
  return {name, length};
}

std::string_view CompiledQuery::injection_language(std::uint32_t pattern) const {
  if (pattern >= injection_languages_.size()) return {};
  return injection_languages_[pattern];
}

bool CompiledQuery::read_predicates() {
  std::uint32_t patterns = ts_query_pattern_count(query_);
  predicates_.resize(patterns);
  injection_languages_.resize(patterns);
  for (std::uint32_t pattern = 0; pattern < patterns; ++pattern) {
    std::uint32_t count = 0;
    const TSQueryPredicateStep* steps = ts_query_predicates_for_pattern(query_, pattern, &count);
    std::uint32_t i = 0;
    while (i < count) {
      // One predicate: its name, its arguments, then a Done step.
      std::uint32_t end = i;
      while (end < count && steps[end].type != TSQueryPredicateStepTypeDone) ++end;
      auto string_at = [&](std::uint32_t k) {
        std::uint32_t length = 0;
        const char* s = ts_query_string_value_for_id(query_, steps[k].value_id, &length);
        return std::string_view(s, length);
      };
      std::string_view name =
          steps[i].type == TSQueryPredicateStepTypeString ? string_at(i) : std::string_view();
      bool negated = name.starts_with("not-");
      if (negated) name.remove_prefix(4);
      bool text_test = name == "eq?" || name == "match?" || name == "any-of?";
      if (text_test) {
        if (end - i < 3 || steps[i + 1].type != TSQueryPredicateStepTypeCapture) {
          kestrov_kernel::log::warn(TARGET, "highlight query left out: #{} needs a capture first",
                                    name);
          return false;
        }
        CapturePredicate p;
        p.negated = negated;
        p.capture = steps[i + 1].value_id;
        for (std::uint32_t k = i + 2; k < end; ++k) {
          if (steps[k].type == TSQueryPredicateStepTypeCapture) {
            p.other_capture = steps[k].value_id;
          } else {
            p.values.emplace_back(string_at(k));
          }
        }
        if (name == "eq?") {
          p.op = CapturePredicate::Op::Eq;
          if (!p.other_capture && p.values.empty()) return false;
        } else if (name == "match?") {
          p.op = CapturePredicate::Op::Match;
          if (p.values.empty()) return false;
          try {
            p.regex.emplace(p.values.front(), std::regex::ECMAScript | std::regex::optimize);
            if (auto lead = leading_class(p.values.front())) {
              p.first_bytes = lead->first;
              p.first_byte_decides = lead->second.empty();
            }
          } catch (const std::regex_error&) {
            kestrov_kernel::log::warn(TARGET, "highlight query left out: bad pattern \"{}\"",
                                      p.values.front());
            return false;
          }
        } else {
          p.op = CapturePredicate::Op::AnyOf;
        }
        predicates_[pattern].push_back(std::move(p));
      } else if (name == "set!" && end - i == 3 && string_at(i + 1) == "injection.language") {
        injection_languages_[pattern] = std::string(string_at(i + 2));
      }
      // Other predicates (#is?, #is-not? local, #set! of other keys) ask about scopes
      // and settings this highlighter does not keep: they pass.
      i = end + 1;
    }
  }
  return true;
}

void CompiledQuery::measure_patterns(std::string_view source) {
  std::uint32_t patterns = ts_query_pattern_count(query_);
  specificity_.assign(patterns, 0);
  for (std::uint32_t pattern = 0; pattern < patterns; ++pattern) {
    std::size_t start = ts_query_start_byte_for_pattern(query_, pattern);
    std::size_t end =
        std::min<std::size_t>(ts_query_end_byte_for_pattern(query_, pattern), source.size());
    // Each node and predicate opens a parenthesis; those in strings and comments do not
    // count.
    std::uint16_t opened = 0;
    for (std::size_t i = start; i < end; ++i) {
      char c = source[i];
      if (c == '"') {
        for (++i; i < end && source[i] != '"'; ++i) {
          if (source[i] == '\\') ++i;
        }
      } else if (c == ';') {
        while (i < end && source[i] != '\n') ++i;
      } else if (c == '(') {
        ++opened;
      }
    }
    specificity_[pattern] = opened;
  }
}

bool CompiledQuery::accepts(const TSQueryMatch& match, std::string_view text) const {
  for (const CapturePredicate& p : predicates_[match.pattern_index]) {
    if (!passes(p, match, text)) return false;
  }
  return true;
}

std::unique_ptr<Grammar> load_grammar(GrammarId id, const QuerySources& sources) {
  auto grammar = std::make_unique<Grammar>();
  grammar->id = id;
  grammar->language = ts_language(id);
  std::uint32_t abi = grammar->language ? ts_language_abi_version(grammar->language) : 0;
  if (abi < TREE_SITTER_MIN_COMPATIBLE_LANGUAGE_VERSION || abi > TREE_SITTER_LANGUAGE_VERSION) {
    kestrov_kernel::log::warn(TARGET, "grammar left out: version {} is not supported", abi);
    return nullptr;
  }
  // Later patterns win, so the files go in from the one that yields to the others.
  std::string highlights;
  for (auto part = std::rbegin(sources.highlights); part != std::rend(sources.highlights); ++part) {
    highlights.append(*part);
    highlights.push_back('\n');
  }
  grammar->highlights = CompiledQuery::compile(grammar->language, highlights);
  if (!grammar->highlights) return nullptr;
  if (!sources.injections.empty()) {
    grammar->injections = CompiledQuery::compile(grammar->language, sources.injections);
    if (!grammar->injections) return nullptr;
  }
  return grammar;
}

const Grammar* grammar_for(GrammarId id) {
  static std::array<std::once_flag, GRAMMAR_COUNT> loaded;
  static std::array<std::unique_ptr<Grammar>, GRAMMAR_COUNT> grammars;
  auto index = static_cast<std::size_t>(id);
  if (index >= GRAMMAR_COUNT) return nullptr;
  std::call_once(loaded[index], [&] { grammars[index] = load_grammar(id, query_sources(id)); });
  return grammars[index].get();
}

std::optional<GrammarId> grammar_id(Language language) {
  switch (language) {
    case Language::Text:
      return std::nullopt;
    case Language::Rust:
      return GrammarId::Rust;
    case Language::TypeScript:
      return GrammarId::TypeScript;
    case Language::Tsx:
      return GrammarId::Tsx;
    case Language::JavaScript:
      return GrammarId::JavaScript;
    case Language::Python:
      return GrammarId::Python;
    case Language::Go:
      return GrammarId::Go;
    case Language::Bash:
      return GrammarId::Bash;
    case Language::Toml:
      return GrammarId::Toml;
    case Language::Yaml:
      return GrammarId::Yaml;
    case Language::Json:
      return GrammarId::Json;
    case Language::Markdown:
      return GrammarId::Markdown;
  }
  return std::nullopt;
}

std::optional<GrammarId> grammar_for_injection(std::string_view name) {
  if (name == "markdown_inline") return GrammarId::MarkdownInline;
  return grammar_id(language_for_name(name));
}

}  // namespace widgets::syntax
