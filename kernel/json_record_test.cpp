#include "kernel/json_record.h"

#include <gtest/gtest.h>

namespace kestrov_kernel {
namespace {

// A small record with one field of each presence, to exercise the rules.
struct Sample {
  std::string id;
  std::int64_t count = 7;
  std::optional<std::string> note;
  std::vector<std::int32_t> codes;
};

JsonStatus read_json(JsonIn in, Sample& out) {
  return read_record(in, {"struct Sample"},
                     {required_field("id", out.id), default_field("count", out.count),
                      optional_field("note", out.note), default_field("codes", out.codes)});
}

struct Outer {
  Sample inner;
  std::vector<Sample> list;
};

JsonStatus read_json(JsonIn in, Outer& out) {
  return read_record(in, {"struct Outer"},
                     {required_field("inner", out.inner), default_field("list", out.list)});
}

std::string error_of_value(const char* text) {
  auto read = read_json_value<Sample>(Json::parse(text));
  return read ? "ok" : read.error().text;
}

std::string error_of_text(const char* text) {
  auto read = read_json_text<Outer>(text);
  return read ? "ok" : read.error().text;
}

TEST(JsonRecord, ObjectAndArrayFormsReadTheSameRecord) {
  for (const char* text :
       {R"({"note": "n", "count": -3, "id": "a", "codes": [1, 2]})", R"(["a", -3, "n", [1, 2]])"}) {
    SCOPED_TRACE(text);
    auto read = read_json_value<Sample>(Json::parse(text));
    ASSERT_TRUE(read) << read.error().text;
    EXPECT_EQ(read->id, "a");
    EXPECT_EQ(read->count, -3);
    EXPECT_EQ(read->note, "n");
    EXPECT_EQ(read->codes, (std::vector<std::int32_t>{1, 2}));
  }
}

TEST(JsonRecord, AbsentFieldsTakeTheirDefaultsAndUnknownKeysAreSkipped) {
  auto read = read_json_value<Sample>(Json::parse(R"({"id": "a", "extra": {"x": [null]}})"));
  ASSERT_TRUE(read) << read.error().text;
  EXPECT_EQ(read->count, 7);
  EXPECT_EQ(read->note, std::nullopt);
  EXPECT_TRUE(read->codes.empty());

  auto from_array = read_json_value<Sample>(Json::parse(R"(["a"])"));
  ASSERT_TRUE(from_array) << from_array.error().text;
  EXPECT_EQ(from_array->count, 7);
}

TEST(JsonRecord, ErrorTexts) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"count": 1})", "missing field `id`"},
      {R"({"id": null})", "invalid type: null, expected a string"},
      {R"({"id": 5})", "invalid type: integer `5`, expected a string"},
      {R"({"id": true})", "invalid type: boolean `true`, expected a string"},
      {R"({"id": [1]})", "invalid type: sequence, expected a string"},
      {R"({"id": "a", "count": "12"})", "invalid type: string \"12\", expected i64"},
      {R"({"id": "a", "count": 1.5})", "invalid type: floating point `1.5`, expected i64"},
      {R"({"id": "a", "count": 2.0})", "invalid type: floating point `2.0`, expected i64"},
      {R"({"id": "a", "count": 1e3})", "invalid type: floating point `1000.0`, expected i64"},
      {R"({"id": "a", "count": 9223372036854775808})",
       "invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"id": "a", "count": null})", "invalid type: null, expected i64"},
      {R"({"id": "a", "note": 3})", "invalid type: integer `3`, expected a string"},
      {R"({"id": "a", "codes": null})", "invalid type: null, expected a sequence"},
      {R"({"id": "a", "codes": [1, 4294967296]})",
       "invalid value: integer `4294967296`, expected i32"},
      {R"({"id": "a", "codes": [-2147483649]})",
       "invalid value: integer `-2147483649`, expected i32"},
      {R"({"id": "a", "codes": {}})", "invalid type: map, expected a sequence"},
      {R"("a")", "invalid type: string \"a\", expected struct Sample"},
      {R"(null)", "invalid type: null, expected struct Sample"},
      {R"([])", "invalid length 0, expected struct Sample with 4 elements"},
      {R"(["a", 1, null, [], "x"])", "invalid length 5, expected fewer elements in array"},
      {R"([5])", "invalid type: integer `5`, expected a string"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of_value(c.json), c.error) << c.json;
}

TEST(JsonRecord, IntegerRanges) {
  auto read = read_json_value<Sample>(Json::parse(
      R"({"id": "a", "count": -9223372036854775808, "codes": [-2147483648, 2147483647]})"));
  ASSERT_TRUE(read) << read.error().text;
  EXPECT_EQ(read->count, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(read->codes, (std::vector<std::int32_t>{-2147483648, 2147483647}));

  EXPECT_TRUE(read_json_value<std::uint64_t>(Json::parse("18446744073709551615")));
  EXPECT_EQ(read_json_value<std::uint64_t>(Json::parse("-5")).error().text,
            "invalid value: integer `-5`, expected u64");
  // Below the signed range the parser holds a float, which is no integer.
  EXPECT_EQ(read_json_value<std::int64_t>(Json::parse("-9223372036854775809")).error().text,
            "invalid type: floating point `-9.223372036854776e+18`, expected i64");
}

TEST(JsonRecord, NestedErrorsFailTheWholeRecord) {
  EXPECT_EQ(error_of_text(R"({"inner": {"id": "a"}, "list": [{"id": "b"}, {"count": 1}]})"),
            "missing field `id`");
  EXPECT_EQ(error_of_text(R"({"list": []})"), "missing field `inner`");
  EXPECT_EQ(error_of_text(R"({"inner": ["a", 1, "n", [1], 5]})"),
            "invalid length 5, expected fewer elements in array");
}

TEST(JsonRecord, FirstErrorInMemberOrderWins) {
  EXPECT_EQ(error_of_value(R"({"note": 1, "count": "x", "id": "a"})"),
            "invalid type: integer `1`, expected a string");
  EXPECT_EQ(error_of_value(R"({"count": "x", "note": 1})"),
            "invalid type: string \"x\", expected i64");
}

TEST(JsonRecord, RepeatedKeys) {
  // A parsed value keeps the last value of a repeated key.
  auto parsed = read_json_value<Outer>(Json::parse(R"({"inner": {"id": "a", "id": "b"}})"));
  ASSERT_TRUE(parsed) << parsed.error().text;
  EXPECT_EQ(parsed->inner.id, "b");

  // Read straight from text, a repeated known key is refused at any depth; a repeated
  // unknown key is not.
  EXPECT_EQ(error_of_text(R"({"inner": {"id": "a", "id": "b"}})"), "duplicate field `id`");
  EXPECT_EQ(error_of_text(R"({"inner": {"id": "a"}, "inner": {"id": "b"}})"),
            "duplicate field `inner`");
  EXPECT_EQ(
      error_of_text(R"({"inner": {"id": "a"}, "list": [{"id": "b"}, {"id": "c", "id": "d"}]})"),
      "duplicate field `id`");
  EXPECT_EQ(error_of_text(R"({"inner": {"id": "a", "x": 1, "x": 2}})"), "ok");
  EXPECT_NE(error_of_text(R"({"inner": {"id": "a"} "x"})"), "ok");
}

TEST(JsonRecord, LongStringsAreCutInErrors) {
  std::string text = R"({"id": "a", "count": ")" + std::string(5000, 'x') + R"("})";
  std::string error = error_of_value(text.c_str());
  EXPECT_LT(error.size(), 200u);
  EXPECT_NE(error.find("xxx…\", expected i64"), std::string::npos) << error;
}

TEST(JsonRecord, RawJsonIsMovedOutInMemberOrder) {
  struct Raw {
    Json value;
  };
  Json input = Json::parse(R"({"b": 1, "a": {"z": 1, "y": 2}})");
  Raw raw;
  JsonIn in(input);
  ASSERT_TRUE(read_record(in, {"struct Raw"}, {required_field("a", raw.value)}));
  EXPECT_EQ(raw.value.dump(), R"({"z":1,"y":2})");
}

TEST(JsonRecord, UnitVariantNames) {
  struct Case {
    const char* json;
    UnitValue allowed;
    const char* result;
  };
  const Case cases[] = {
      {R"("done")", UnitValue::NullOnly, "done"},
      {R"({"done": null})", UnitValue::NullOnly, "done"},
      {R"({"done": {}})", UnitValue::NullOnly, "invalid type: map, expected unit"},
      {R"({"done": {}})", UnitValue::NullOrEmptyObject, "done"},
      {R"({"done": {"x": 1}})", UnitValue::NullOrEmptyObject, "invalid type: map, expected unit"},
      {R"({"done": 1})", UnitValue::NullOrEmptyObject, "invalid type: integer `1`, expected unit"},
      {R"({})", UnitValue::NullOnly, "invalid value: map, expected map with a single key"},
      {R"({"a": null, "b": null})", UnitValue::NullOnly,
       "invalid value: map, expected map with a single key"},
      {R"(null)", UnitValue::NullOnly, "invalid type: null, expected string or map"},
      {R"(3)", UnitValue::NullOnly, "invalid type: integer `3`, expected string or map"},
  };
  for (const auto& c : cases) {
    Json value = Json::parse(c.json);
    auto name = read_unit_variant_name(JsonIn(value), c.allowed);
    EXPECT_EQ(name ? *name : name.error().text, c.result) << c.json;
  }
}

TEST(JsonRecord, TagsOfTaggedValues) {
  struct Case {
    const char* json;
    const char* result;
  };
  const Case cases[] = {
      {R"({"a": 1, "type": "x"})", "x"},
      {R"(["x", 1])", "x"},
      {R"({"a": 1})", "missing field `type`"},
      {R"([])", "missing field `type`"},
      {R"({"type": 1})", "invalid type: integer `1`, expected variant identifier"},
      {R"("x")", "invalid type: string \"x\", expected internally tagged enum E"},
  };
  for (const auto& c : cases) {
    Json value = Json::parse(c.json);
    auto tag = read_tag(JsonIn(value), "internally tagged enum E");
    EXPECT_EQ(tag ? *tag : tag.error().text, c.result) << c.json;
  }
  auto document = parse_json_document(R"({"type": "x", "type": "y"})");
  ASSERT_TRUE(document);
  auto tag = read_tag(JsonIn(document->value, *document), "internally tagged enum E");
  EXPECT_EQ(tag.error().text, "duplicate field `type`");
}

TEST(JsonRecord, VariantFieldsSkipTheTag) {
  struct Variant {
    std::string id;
    std::optional<std::string> note;
  };
  auto read = [](const char* text, ArrayEnd end) {
    Json value = Json::parse(text);
    Variant v;
    auto status = read_variant_fields(JsonIn(value), "type", {"struct variant E::V", end},
                                      {required_field("id", v.id), optional_field("note", v.note)});
    return status ? v.id + "|" + v.note.value_or("-") : status.error().text;
  };
  EXPECT_EQ(read(R"({"id": "a", "type": "v"})", ArrayEnd::BeforeNonRequired), "a|-");
  EXPECT_EQ(read(R"(["v", "a", "n"])", ArrayEnd::BeforeNonRequired), "a|n");
  EXPECT_EQ(read(R"(["v", "a"])", ArrayEnd::BeforeNonRequired), "a|-");
  EXPECT_EQ(read(R"(["v", "a"])", ArrayEnd::BeforeDefaulted),
            "invalid length 1, expected struct variant E::V with 2 elements");
  EXPECT_EQ(read(R"(["v", "a", null, 1])", ArrayEnd::BeforeDefaulted),
            "invalid length 3, expected fewer elements in array");
}

// A record of a file the app owns, with a field of each kind its errors put in words.
enum class Shade { Light, Dark };
constexpr std::array<std::pair<Shade, std::string_view>, 2> SHADES = {{
    {Shade::Light, "light"},
    {Shade::Dark, "dark"},
}};
JsonStatus read_json(JsonIn in, Shade& out) {
  return read_name(in, SHADES, out);
}

struct Pane {
  std::string id;
  Shade shade = Shade::Light;
  std::optional<std::string> title;
  std::int64_t width = 80;
  bool pinned = false;
  std::vector<Json> tabs;
};

JsonStatus read_pane(JsonIn in, std::string_view name, Pane& out) {
  return read_named_record(in, name,
                           {required_field("id", out.id), required_field("shade", out.shade),
                            default_field("title", out.title), default_field("width", out.width),
                            default_field("pinned", out.pinned), default_field("tabs", out.tabs)});
}

std::string error_of_pane(const char* text, std::string_view name = "pane 2") {
  Json value = Json::parse(text);
  Pane pane;
  auto read = read_pane(JsonIn(value), name, pane);
  return read ? "ok" : read.error().text;
}

TEST(JsonRecord, NamedRecordsReadObjectsInFieldOrder) {
  Json value = Json::parse(
      R"({"tabs": [1, "a"], "extra": [null], "pinned": true, "shade": "dark", "id": "p"})");
  Pane pane;
  auto read = read_pane(JsonIn(value), "pane 1", pane);
  ASSERT_TRUE(read) << read.error().text;
  EXPECT_EQ(pane.id, "p");
  EXPECT_EQ(pane.shade, Shade::Dark);
  EXPECT_EQ(pane.title, std::nullopt);
  EXPECT_EQ(pane.width, 80) << "a missing field keeps its value";
  EXPECT_TRUE(pane.pinned);
  EXPECT_EQ(pane.tabs, (std::vector<Json>{1, "a"}));
}

TEST(JsonRecord, NamedRecordErrorsNameTheRecordAndTheField) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"(["p", "dark"])", "pane 2 is not an object"},
      {R"("p")", "pane 2 is not an object"},
      {R"({"shade": "dark"})", "pane 2 has no \"id\""},
      {R"({"id": 1, "shade": "dark"})", "pane 2 has a \"id\" that is not a string"},
      {R"({"id": "p", "shade": "dim"})", "pane 2 has the unknown \"shade\" value \"dim\""},
      {R"({"id": "p", "shade": 1})", "pane 2 has a \"shade\" that is not a string"},
      {R"({"id": "p", "shade": "dark", "title": 3})",
       "pane 2 has a \"title\" that is not a string or null"},
      {R"({"id": "p", "shade": "dark", "width": 1.5})",
       "pane 2 has a \"width\" that is not a whole number"},
      {R"({"id": "p", "shade": "dark", "width": "5"})",
       "pane 2 has a \"width\" that is not a whole number"},
      {R"({"id": "p", "shade": "dark", "width": 9223372036854775808})",
       "pane 2 has a \"width\" that is not a whole number"},
      {R"({"id": "p", "shade": "dark", "pinned": "no"})",
       "pane 2 has a \"pinned\" that is not true or false"},
      {R"({"id": "p", "shade": "dark", "tabs": {}})", "pane 2 has a \"tabs\" that is not a list"},
      // The first problem in the order the fields are given, not the order of the members.
      {R"({"width": "x", "shade": "dim"})", "pane 2 has no \"id\""},
      {R"({"width": "x", "shade": "dim", "id": "p"})",
       "pane 2 has the unknown \"shade\" value \"dim\""},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of_pane(c.json), c.error) << c.json;
  EXPECT_EQ(error_of_pane(R"({"shade": "dark"})", ""), "has no \"id\"");
}

TEST(JsonRecord, NamedRecordsReadFromTextRefuseRepeatedFields) {
  auto document = parse_json_document(R"({"id": "p", "shade": "dark", "id": "q", "x": 1, "x": 2})");
  ASSERT_TRUE(document);
  Pane pane;
  auto read = read_pane(JsonIn(document->value, *document), "pane 1", pane);
  EXPECT_EQ(read.error().text, "pane 1 has \"id\" more than once");
  auto unknown_repeated = parse_json_document(R"({"id": "p", "shade": "dark", "x": 1, "x": 2})");
  ASSERT_TRUE(unknown_repeated);
  EXPECT_TRUE(read_pane(JsonIn(unknown_repeated->value, *unknown_repeated), "pane 1", pane));
}

TEST(JsonRecord, NamesOfEnumerations) {
  EXPECT_EQ(read_json_value<Shade>(Json("dark")).value(), Shade::Dark);
  EXPECT_EQ(read_json_value<Shade>(Json("dim")).error().text,
            "unknown variant `dim`, expected `light` or `dark`");
  EXPECT_EQ(read_json_value<Shade>(Json(1)).error().text,
            "invalid type: integer `1`, expected a string");
}

TEST(JsonRecord, ErrorHelpers) {
  const std::string_view one[] = {"a"};
  const std::string_view two[] = {"a", "b"};
  const std::string_view three[] = {"a", "b", "c"};
  EXPECT_EQ(unknown_variant("x", one).text, "unknown variant `x`, expected `a`");
  EXPECT_EQ(unknown_variant("x", two).text, "unknown variant `x`, expected `a` or `b`");
  EXPECT_EQ(unknown_variant("x", three).text, "unknown variant `x`, expected one of `a`, `b`, `c`");
  EXPECT_EQ(describe_json(Json("a\"b\n")), "string \"a\\\"b\\n\"");
}

}  // namespace
}  // namespace kestrov_kernel
