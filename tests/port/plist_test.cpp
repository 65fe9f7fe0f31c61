// Property-list dictionaries: types, signed integers and atomic writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <limits>
#include <vector>

#include <plist/plist.h>

#include "port/plist.h"
#include "scoped_temp_dir.h"

namespace fs = std::filesystem;
using port::plist::Dictionary;

namespace {

class PlistTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs without its folder.
  void SetUp() override { ASSERT_TRUE(tmp_.made()); }
  ScopedTempDir tmp_{"capdeck-plist"};
  // Initialised from tmp_, so it must stay declared after it: members are built in declaration
  // order.
  const fs::path dir_ = tmp_.path();
};

TEST_F(PlistTest, ValuesRoundTripWithTheirTypes) {
  const Dictionary d = {{"yes", true},
                        {"no", false},
                        {"minus one", std::int64_t{-1}},
                        {"lowest", std::numeric_limits<std::int64_t>::min()},
                        {"highest", std::numeric_limits<std::int64_t>::max()},
                        {"text", std::string("\u2318K <&>")},
                        {"empty", std::string()}};
  const fs::path file = dir_ / "a.plist";
  ASSERT_TRUE(port::plist::WriteDictionary(file, d));
  EXPECT_EQ(port::plist::ReadDictionary(file), d);
  EXPECT_EQ(port::plist::GetInteger(d, "minus one"), -1);
  // A getter answers only for the type that was stored; -1 is an integer and is not converted to a
  // bool.
  EXPECT_EQ(port::plist::GetBool(d, "minus one"), std::nullopt);
  EXPECT_EQ(port::plist::GetString(d, "missing"), std::nullopt);
  // Only the file is left: the temporary was renamed over it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(PlistTest, DataAndNestedDictionariesRoundTrip) {
  const Dictionary inner = {{"m_bShowCtrl", true}, {"asspectX", port::plist::Data{0, 1, 2, 255}}};
  const Dictionary d = {{"276", port::plist::DictionaryValue(inner)},
                        {"99999", port::plist::DictionaryValue({})},
                        {"raw", port::plist::Data{}}};
  const fs::path file = dir_ / "nested.plist";
  ASSERT_TRUE(port::plist::WriteDictionary(file, d));
  const auto back = port::plist::ReadDictionary(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, d);
  EXPECT_EQ(port::plist::GetDictionary(*back, "276"), inner);
  EXPECT_EQ(port::plist::GetData(inner, "asspectX"), (port::plist::Data{0, 1, 2, 255}));
  // Empty data keeps its own type and is not taken for an empty dictionary.
  EXPECT_EQ(port::plist::GetDictionary(*back, "raw"), std::nullopt);
  EXPECT_EQ(port::plist::GetBool(inner, "asspectX"), std::nullopt);

  // Nesting past the limit is left out instead of followed.
  std::string deep = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
  for (int i = 0; i < 40; ++i) deep += "<dict><key>k</key>";
  deep += "<true/>";
  for (int i = 0; i < 40; ++i) deep += "</dict>";
  deep += "</plist>";
  const auto parsed = port::plist::ParseDictionary(deep.data(), deep.size());
  ASSERT_TRUE(parsed);
  int depth = 0;
  Dictionary level = *parsed;
  while (auto next = port::plist::GetDictionary(level, "k")) {
    level = std::move(*next);
    ++depth;
  }
  EXPECT_LT(depth, 40);
}

// The root must be a dictionary, so a well-formed array is refused like garbage. Inside a
// dictionary, an entry of an unsupported type is dropped without failing the read: of r, a and i
// only i = -2 is left.
TEST_F(PlistTest, RefusedFilesAndSkippedTypes) {
  struct Row {
    const char* name;
    std::string bytes;
    bool read;
  } rows[] = {
      {"garbage", "not a plist", false},
      {"array", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><true/></array></plist>", false},
      {"empty", "", false},
      {"other types skipped",
       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>r</key><real>1.5</real><key>a</key><array/>"
       "<key>i</key><integer>-2</integer></dict></plist>",
       true},
  };
  for (const Row& r : rows) {
    const fs::path file = dir_ / r.name;
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before ReadDictionary opens it.
    std::ofstream(file, std::ios::binary) << r.bytes;
    std::string error;
    const auto d = port::plist::ReadDictionary(file, &error);
    EXPECT_EQ(d.has_value(), r.read) << r.name;
    if (d) {
      EXPECT_EQ(*d, (Dictionary{{"i", std::int64_t{-2}}}));
    } else {
      EXPECT_FALSE(error.empty()) << r.name;
    }
  }
  EXPECT_FALSE(port::plist::ReadDictionary(dir_ / "missing"));
  // The folder "no" does not exist, and the write fails instead of creating it.
  EXPECT_FALSE(port::plist::WriteDictionary(dir_ / "no" / "folder.plist", {{"k", true}}));
}

}  // namespace

// A damaged file may hold a text with a NUL inside: it is read, bytes and all, instead of tripping
// the library's own check.
TEST(PlistDamage, ATextWithANulInsideIsRead) {
  // The NUL is added as a single character, because a std::string made from a plain literal would
  // end at it. Passing file.size() to the parser then keeps the text behind it in play.
  const std::string file = std::string(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>name</key><string>ab") +
      '\0' + "cd</string></dict></plist>";
  const auto parsed = port::plist::ParseDictionary(file.data(), file.size());
  ASSERT_TRUE(parsed.has_value());
  // get_if gives null for another type, so a mistyped value fails the assert below instead of
  // throwing.
  const auto* text = std::get_if<std::string>(&parsed->at("name"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->substr(0, 2), "ab");
}

namespace {

// Nests the given number of dictionaries under the key k, with inside as the innermost value. The
// header already opens the first, so the first loop opens levels - 1 and the last one closes all:
// for 3, one and two are opened and three closed.
std::string XmlNestedDictionaries(int levels, const std::string& inside = "<true/>") {
  std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k</key>";
  for (int i = 1; i < levels; ++i) xml += "<dict><key>k</key>";
  xml += inside;
  for (int i = 0; i < levels; ++i) xml += "</dict>";
  return xml + "</plist>";
}

// The same dictionaries nested in the binary form, written by the library itself.
std::string BinaryNestedDictionaries(int levels) {
  // root owns the whole tree: plist_dict_set_item hands each inner node to its parent, and level
  // only points at the deepest one. One plist_free(root) at the end therefore frees everything,
  // and freeing an inner node as well would free it twice.
  plist_t root = plist_new_dict();
  plist_t level = root;
  for (int i = 1; i < levels; ++i) {
    plist_t inner = plist_new_dict();
    plist_dict_set_item(level, "k", inner);
    level = inner;
  }
  plist_dict_set_item(level, "k", plist_new_bool(1));
  char* bytes = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(root, &bytes, &length);
  // Copied with its length, since the binary form holds NUL bytes. The library allocated the
  // buffer, so it is freed separately from the tree.
  std::string out(bytes, length);
  std::free(bytes);
  plist_free(root);
  return out;
}

// n arrays, each holding the next one twice: a few hundred bytes a parser would expand to 2^n.
std::string BinaryDoublingArrays(int n) {
  std::string out = "bplist00";
  std::vector<std::uint8_t> offsets;
  for (int i = 0; i < n; ++i) {
    // Taken before the object is appended, while the size is still the object's own start. Each
    // array takes three bytes after the 8-byte header, so object i starts at 8 + 3 * i. With 40
    // arrays the last object is at 128; one byte per offset is enough up to n = 82.
    offsets.push_back(static_cast<std::uint8_t>(out.size()));
    out += static_cast<char>(0xA2);
    // Both references name the next object, so 40 arrays take about 200 bytes in the file but
    // stand for 2^40 values when expanded.
    out += static_cast<char>(i + 1);
    out += static_cast<char>(i + 1);
  }
  offsets.push_back(static_cast<std::uint8_t>(out.size()));
  out += static_cast<char>(0x09);  // true
  const std::size_t table = out.size();
  for (std::uint8_t o : offsets) out += static_cast<char>(o);
  // These six bytes, the two sizes and the three 8-byte numbers below make up the 32-byte trailer
  // at the end of the data.
  out += std::string(6, '\0');
  out += '\1';  // offset size
  out += '\1';  // reference size
  // The object count, the root's index and the start of the offset table, each written highest
  // byte first. For n = 40 they are 41, 0 and 129.
  for (std::uint64_t v : {std::uint64_t(offsets.size()), std::uint64_t{0}, std::uint64_t(table)})
    for (int b = 7; b >= 0; --b) out += static_cast<char>(v >> (8 * b));
  return out;
}

}  // namespace

// Rows sit on both sides of the limit. The comment row really reaches limit - 1 + 3 levels; a scan
// that counted the three closing tags in the comment would see only limit - 1 and let it through.
// The empty containers are siblings that each reach the limit and close again, so they must not
// add up. Thirty bytes are too few to hold even the binary trailer.
TEST(PlistShape, NestingIsBoundedBeforeTheParserRuns) {
  const int limit = port::plist::kMaxParsedNesting;
  struct Row {
    const char* name;
    std::string bytes;
    const char* refused;  // nullptr: read
  } rows[] = {
      {"XML at the limit", XmlNestedDictionaries(limit), nullptr},
      {"XML one past it", XmlNestedDictionaries(limit + 1), "nested too deep"},
      {"XML whose closing tags hide in a comment",
       XmlNestedDictionaries(limit - 1, "<!-- </dict></dict></dict> --><array><array><array/></array></array>"),
       "nested too deep"},
      {"XML with empty containers", XmlNestedDictionaries(limit - 1, "<dict/><key>a</key><array/><key>b</key><array></array>"), nullptr},
      {"binary within the limit", BinaryNestedDictionaries(limit - 1), nullptr},
      {"binary past it", BinaryNestedDictionaries(limit + 1), "nested too deep"},
      {"binary sharing that doubles at every level", BinaryDoublingArrays(40), "too many objects"},
      {"binary with a cut trailer", BinaryNestedDictionaries(3).substr(0, 30), "not a property list"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string error;
    const auto d = port::plist::ParseDictionary(r.bytes.data(), r.bytes.size(), &error);
    if (!r.refused) {
      EXPECT_TRUE(d.has_value()) << error;
    } else {
      EXPECT_FALSE(d.has_value());
      // Compares the exact text, so a row refused for a different reason fails too.
      EXPECT_EQ(error, r.refused);
    }
  }
}
