// Build-time tool: writes a WOFF2 font out as a plain TrueType/OpenType file, so the program
// embeds fonts FreeType opens without a Brotli decode at every start. FreeType itself does
// the decoding, as it did at run time before, so the tables come out as the program saw them.
//
//   woff2_to_sfnt <font.woff2> <font.ttf>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Table {
  FT_ULong tag = 0;
  std::vector<unsigned char> data;
};

void put16(std::vector<unsigned char>& out, std::uint32_t value) {
  out.push_back(static_cast<unsigned char>(value >> 8));
  out.push_back(static_cast<unsigned char>(value));
}

void put32(std::vector<unsigned char>& out, std::uint32_t value) {
  put16(out, value >> 16);
  put16(out, value & 0xFFFF);
}

void set32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// The sum of the big-endian 32-bit words of `bytes`, the last one padded with zeros.
std::uint32_t checksum(const unsigned char* bytes, std::size_t size) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < size; i += 4) {
    std::uint32_t word = 0;
    for (std::size_t j = 0; j < 4; ++j) word = (word << 8) | (i + j < size ? bytes[i + j] : 0);
    sum += word;
  }
  return sum;
}

// An sfnt file with `tables`, sorted by tag, each starting on a 4-byte boundary.
std::vector<unsigned char> sfnt(std::vector<Table> tables) {
  std::ranges::sort(tables, {}, &Table::tag);
  const bool truetype =
      std::ranges::any_of(tables, [](const Table& t) { return t.tag == TTAG_glyf; });
  const auto count = static_cast<std::uint32_t>(tables.size());
  std::uint32_t power = 1;
  std::uint32_t log2 = 0;
  while (power * 2 <= count) {
    power *= 2;
    ++log2;
  }
  std::vector<unsigned char> out;
  put32(out, truetype ? 0x00010000 : TTAG_OTTO);
  put16(out, count);
  put16(out, power * 16);
  put16(out, log2);
  put16(out, count * 16 - power * 16);
  std::size_t offset = 12 + 16 * tables.size();
  std::size_t head_at = 0;
  for (Table& table : tables) {
    if (table.tag == TTAG_head && table.data.size() >= 12) {
      head_at = offset;
      set32(table.data, 8, 0);  // checkSumAdjustment, filled in below
    }
    put32(out, static_cast<std::uint32_t>(table.tag));
    put32(out, checksum(table.data.data(), table.data.size()));
    put32(out, static_cast<std::uint32_t>(offset));
    put32(out, static_cast<std::uint32_t>(table.data.size()));
    offset += (table.data.size() + 3) / 4 * 4;
  }
  for (const Table& table : tables) {
    out.insert(out.end(), table.data.begin(), table.data.end());
    out.resize((out.size() + 3) / 4 * 4, 0);
  }
  if (head_at != 0) set32(out, head_at + 8, 0xB1B0AFBA - checksum(out.data(), out.size()));
  return out;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "woff2_to_sfnt: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: woff2_to_sfnt <font.woff2> <font.ttf>");
  const std::filesystem::path input = argv[1];
  const std::filesystem::path output = argv[2];

  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return fail("FreeType could not be started");
  FT_Face face = nullptr;
  if (FT_Error error = FT_New_Face(library, input.c_str(), 0, &face); error != 0) {
    FT_Done_FreeType(library);
    return fail(input.string() + " could not be read as a font (FreeType error " +
                std::to_string(error) + ")");
  }
  std::vector<Table> tables;
  FT_ULong tag = 0;
  FT_ULong length = 0;
  for (FT_UInt i = 0; FT_Sfnt_Table_Info(face, i, &tag, &length) == 0; ++i) {
    Table table{tag, std::vector<unsigned char>(length)};
    if (length > 0 && FT_Load_Sfnt_Table(face, tag, 0, table.data.data(), &length) != 0) {
      FT_Done_Face(face);
      FT_Done_FreeType(library);
      return fail("a table of " + input.string() + " could not be read");
    }
    tables.push_back(std::move(table));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  if (tables.empty()) return fail(input.string() + " has no font tables");

  // Written next to its place and renamed, so an interrupted build leaves no half font.
  const std::vector<unsigned char> bytes = sfnt(std::move(tables));
  std::filesystem::path partial = output;
  partial += ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) return fail(partial.string() + " could not be written");
  }
  std::error_code error;
  std::filesystem::rename(partial, output, error);
  if (error) return fail(output.string() + " could not be written: " + error.message());
  return 0;
}
