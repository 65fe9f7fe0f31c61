// Host values: byte-exact encodings, key ordering, table rules and hostile input to the decoder.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "host_bytes.h"
#include "tether/host_message.h"

namespace {

Bytes ViaAgNSData(const AgLuaTE& v) {
  AgNSDataWriteStreamBuf out(0);
  v.writeToAgNSData(out);
  return out.getNSData();
}

Bytes ViaStream(const AgLuaTE& v) {
  std::ostringstream out;
  v.writeToStream(out);
  const std::string s = out.str();
  return Bytes(s.begin(), s.end());
}

// The position is taken after the value is read, so consumed keeps its old content when the
// decoder throws.
std::unique_ptr<AgLuaTE> Decode(const Bytes& b, std::size_t* consumed = nullptr) {
  AgNSDataReadStreamBuf in(&b);
  std::unique_ptr<AgLuaTE> v(AgLuaTE::createFromStream(in));
  if (consumed) *consumed = static_cast<std::size_t>(in.pubseekoff(0, std::ios_base::cur));
  return v;
}

TEST(HostValues, EncodingsAreByteExactOnBothPaths) {
  AgLuaTETable pair;
  pair.Set("a", new AgLuaTENumber(1));
  // The table row reads as tag 5, one pair, then the key (tag 3, length 2, 'a', zero) and the
  // value (tag 2, the eight bytes of 1.0).
  const struct {
    const AgLuaTE* value;
    Bytes expected;
  } rows[] = {
      {new AgLuaTENil(), {1, 0, 0, 0}},
      {new AgLuaTENumber(1.0), {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {new AgLuaTEString(""), {3, 0, 0, 0, 1, 0, 0, 0, 0}},
      {&pair, {5, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 0x61, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {new AgLuaTEData("\x01\x02", 2), {4, 0, 0, 0, 2, 0, 0, 0, 1, 2}},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(ViaAgNSData(*r.value), r.expected) << r.value->type();
    EXPECT_EQ(ViaStream(*r.value), r.expected) << r.value->type();
    // The table lives on the stack and is only borrowed by its row; the other values were
    // allocated for the rows and are released here.
    if (r.value != &pair) delete r.value;
  }
}

// Keys go in as string, number, nil and must come out by type tag: 1, 2, 3. Insertion order has no
// say.
TEST(HostValues, TablesWriteTheirKeysInValueOrder) {
  AgLuaTETable t;
  t.Set(new AgLuaTEString("x"), new AgLuaTENil());
  t.Set(new AgLuaTENumber(1), new AgLuaTENil());
  t.Set(new AgLuaTENil(), new AgLuaTENil());
  std::vector<int> tags;
  for (const auto& [key, value] : t.entries()) tags.push_back(key->type());
  EXPECT_EQ(tags, (std::vector<int>{1, 2, 3}));

  AgLuaTETable mixed;
  mixed.Set(new AgLuaTEString("1"), new AgLuaTENumber(10));
  mixed.Set(new AgLuaTENumber(2), new AgLuaTENumber(20));
  const Bytes b = ViaAgNSData(mixed);
  // Bytes 0 to 3 are the table tag and 4 to 7 the pair count, so byte 8 is the low byte of the
  // first key's tag: 2 for the number, where the string would give 3.
  EXPECT_EQ(b[8], 2) << "the number pair comes first";
}

TEST(HostValues, TableKeysFollowTheValueRules) {
  AgLuaTETable t;
  t.Set("a", new AgLuaTENumber(1));
  t.Set("a", new AgLuaTENumber(2));
  ASSERT_EQ(t.entries().size(), 1u);
  EXPECT_EQ(static_cast<double>(*t.elementForKey("a")), 2);

  AgLuaTETable n;
  n.Set(new AgLuaTENumber(1), new AgLuaTEString("one"));
  // The text "1" and the number 1 are different keys; a lookup does not convert between them.
  EXPECT_EQ(n.elementForKey("1"), nullptr);
  ASSERT_NE(n.elementForKey(1), nullptr);
  EXPECT_EQ(static_cast<std::string>(*n.elementForKey(1)), "one");

  // Conversions of another type read as empty text or zero.
  EXPECT_EQ(static_cast<double>(AgLuaTEString("12")), 0);
  EXPECT_EQ(static_cast<std::string>(AgLuaTENumber(12)), "");

  // Data keys are equal only when they are the same block.
  Bytes data;
  // Both keys are the same ten bytes, but each is decoded into a block of its own, so the table
  // keeps two entries where equal strings would leave one.
  AddInt(data, 4);
  AddInt(data, 2);
  data.push_back('z');
  data.push_back('z');
  Bytes table;
  AddInt(table, 5);
  AddInt(table, 2);
  table = Cat({table, data, {1, 0, 0, 0}, data, {1, 0, 0, 0}});
  auto decoded = Decode(table);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(static_cast<AgLuaTETable&>(*decoded).entries().size(), 2u);

  // A deep copy is equal in bytes and independent.
  std::unique_ptr<AgLuaTE> copy(t.copy());
  EXPECT_EQ(ViaAgNSData(*copy), ViaAgNSData(t));
}

TEST(HostValues, DecoderReadsEdgeCasesAndRefusesHostileInput) {
  std::size_t consumed = 0;
  // A length of 0 has not even room for the closing zero; it still decodes to empty text and takes
  // just the two header integers, 8 bytes.
  Bytes emptyString;
  AddInt(emptyString, 3);
  AddInt(emptyString, 0);
  auto v = Decode(emptyString, &consumed);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(static_cast<std::string>(*v), "");
  EXPECT_EQ(consumed, 8u);

  // The length covers no closing zero here, so the last character must not be cut off as if it
  // were one.
  Bytes ab;
  AddInt(ab, 3);
  AddInt(ab, 2);
  ab.push_back('a');
  ab.push_back('b');
  EXPECT_EQ(static_cast<std::string>(*Decode(ab)), "ab");

  // A key repeated in the input follows the same rule as Set: one entry remains and the later
  // value, 2, wins.
  Bytes twice;
  AddInt(twice, 5);
  AddInt(twice, 2);
  AddString(twice, "k");
  AddInt(twice, 2);
  AddDouble(twice, 1);
  AddString(twice, "k");
  AddInt(twice, 2);
  AddDouble(twice, 2);
  auto t = Decode(twice);
  ASSERT_EQ(static_cast<AgLuaTETable&>(*t).entries().size(), 1u);
  EXPECT_EQ(static_cast<double>(*static_cast<AgLuaTETable&>(*t).elementForKey("k")), 2);

  // An unknown tag at the top level gives null rather than an exception, with only the tag's 4
  // bytes read. Inside a table the same thing throws, as the last hostile row shows.
  Bytes unknown;
  AddInt(unknown, 9);
  AddInt(unknown, 1);
  EXPECT_EQ(Decode(unknown, &consumed), nullptr);
  EXPECT_EQ(consumed, 4u);

  auto nanKey = [] {
    Bytes b;
    AddInt(b, 5);
    AddInt(b, 1);
    AddInt(b, 2);
    AddDouble(b, std::nan(""));
    AddInt(b, 1);
    return b;
  };
  // Wraps a nil in depth tables, each holding one pair under the key "n". Depths 32 and 33 sit on
  // either side of the decoder's limit.
  auto nested = [](int depth) {
    Bytes b;
    for (int i = 0; i < depth; ++i) {
      AddInt(b, 5);
      AddInt(b, 1);
      AddString(b, "n");
    }
    AddInt(b, 1);
    return b;
  };
  // The announced length and the bytes really present are set apart, so a row can promise far more
  // than the input holds without the test allocating it.
  auto withLength = [](int tag, std::int32_t length, std::size_t present) {
    Bytes b;
    AddInt(b, tag);
    AddInt(b, length);
    b.resize(b.size() + present, 'x');
    return b;
  };
  EXPECT_NE(Decode(nested(32)), nullptr);
  const Bytes hostile[] = {
      {1, 0, 0},                       // three bytes
      nanKey(),                        // a NaN key equals every number key
      nested(33),                      // deeper than any message needs
      withLength(4, -1, 0),            // negative data length
      withLength(4, 0x7FFFFFFF, 16),   // 2 GiB announced, 16 bytes there
      withLength(3, 0x40000000, 100),  // 1 GiB of text announced
      [] {
        Bytes b;  // a table whose value has an unknown tag
        AddInt(b, 5);
        AddInt(b, 1);
        AddString(b, "k");
        AddInt(b, 77);
        return b;
      }(),
  };
  for (const Bytes& b : hostile) EXPECT_THROW(Decode(b), AgStreamError) << b.size();
}

}  // namespace
