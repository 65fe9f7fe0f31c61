// Every family's image size end to end. A text-sized family's camera offers the family's sizes,
// and its module sends a code as its own table's text, reads a text back as the code of its
// table's first row with that text, and in crop mode either takes the crop table alone, swaps in
// the reference's crop size for one code, or does not look at the crop mode at all. KV0021's
// camera gives the size as two numbers, which its module writes, reads and pairs up.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "family_camera_fixture.h"

namespace {

constexpr long kSetSize = 0x2101, kGetSize = 0x2102;
constexpr uint16_t kCropMode = 0xD16F;
constexpr int64_t kCropOn = 2, kCropOff = 1;
constexpr long kBadValue = 0x1002;  // public number of SDK error 4
constexpr long kNoSizeRow = 0x9100;  // public number of SDK error 21

struct Sent {
  long code;
  const char* text;  // nullptr: refused with SDK error 4, nothing sent
};

// How a family's tables send and read its sizes.
struct SizeTable {
  Sent plain;                 // crop mode off
  const char* read;           // another text and its code (a repeated code's later text, where one is)
  long readCode;
  const char* foreign;        // a text of another family: no row
  std::vector<Sent> cropped;  // crop mode on
  bool readsCropMode;         // the setter asks the camera for its crop mode
};

struct SizeRow : FamilyLink {
  const SizeTable* table;
};
void PrintTo(const SizeRow& row, std::ostream* os) { PrintFamilyLink(row, os); }

class ImageSizes : public FamilyCameraTest<SizeRow> {
 protected:
  void Prepare(sim::Camera& camera) override { reads_ = PropertyReads::Install(camera); }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartLinks());
    ASSERT_NO_FATAL_FAILURE(OpenCamera(app_->Reference()));
  }

  // The text the set sent, or nullopt when it sent none; and whether it read the crop mode.
  std::optional<std::string> Set(long code, bool* readCropMode) {
    camera_->clear_journal();
    reads_->Take();
    const long result = api_.SetProp(handle_, kSetSize, 1, code);
    *readCropMode = reads_->Take().count(kCropMode) == 1;
    std::optional<std::string> sent;
    for (const sim::JournalEntry& e : camera_->journal())
      if (e.kind == sim::JournalEntry::Kind::Write && e.code == sim::families::kImageSizeText)
        sent = std::get<std::string>(e.value);
    if (result != 0) {
      EXPECT_EQ(LastError(api_, handle_), (ErrorPair{kSetSize, kBadValue})) << code;
      EXPECT_FALSE(sent) << code;
      return std::nullopt;
    }
    EXPECT_TRUE(sent) << code;
    return sent;
  }
  void ExpectSends(const Sent& s, bool readsCropMode) {
    bool readCropMode = false;
    const std::optional<std::string> sent = Set(s.code, &readCropMode);
    if (s.text)
      EXPECT_EQ(sent, std::string(s.text)) << s.code;
    else
      EXPECT_EQ(sent, std::nullopt) << s.code;
    EXPECT_EQ(readCropMode, readsCropMode) << s.code;
  }
  std::optional<long> Read(const char* text) {
    EXPECT_TRUE(camera_->set_property_value(sim::families::kImageSizeText, std::string(text)));
    long code = -5;
    if (api_.GetProp(handle_, kGetSize, 1, &code) != 0) {
      EXPECT_EQ(LastError(api_, handle_), (ErrorPair{kGetSize, kNoSizeRow})) << text;
      EXPECT_EQ(code, -5) << text;
      return std::nullopt;
    }
    return code;
  }
  void CropMode(int64_t mode) {
    if (!camera_->set_property_value(kCropMode, mode)) {
      EXPECT_FALSE(Table().readsCropMode) << "no crop mode";
    }
  }
  const SizeTable& Table() const { return *GetParam().table; }

  std::shared_ptr<PropertyReads> reads_;
};

TEST_P(ImageSizes, SentAndReadByTheFamilysTables) {
  const SizeTable& table = Table();
  CropMode(kCropOff);
  ExpectSends(table.plain, table.readsCropMode);
  EXPECT_EQ(Read(table.plain.text), table.plain.code);
  EXPECT_EQ(Read(table.read), table.readCode);
  EXPECT_EQ(Read(table.foreign), std::nullopt);
}

TEST_P(ImageSizes, CropModeAsTheFamilyTakesIt) {
  CropMode(kCropOn);
  for (const Sent& s : Table().cropped) ExpectSends(s, Table().readsCropMode);
}

// The forms the families' tables take; KV0000 has no image-size rows, and KV0021 and KV0023 size
// their pictures by numbers.
const SizeTable kLookup4896{{7, "4896x3264"}, "2496x1664", 1, "3120x2080", {{7, "4896x3264"}, {10, nullptr}}, false};
const SizeTable kLookup6000{{7, "6000x4000"}, "4000x4000", 9, "2496x1664", {{7, "6000x4000"}, {10, nullptr}}, false};
const SizeTable kLookup8256{{7, "8256x5504"}, "6768x4512", 7, "9552x6368", {{7, "8256x5504"}, {4, nullptr}}, false};
const SizeTable kLookup11648{{7, "11648x7768"}, "9552x6368", 7, "6768x4512", {{1, "4000x2664"}, {7, "11648x7768"}}, false};
const SizeTable kCropOnly6240{
    {1, "3120x2080"}, "4992x3328", 4, "4000x2664", {{1, nullptr}, {5, "4992x2808"}, {4, "4992x3328"}}, true};
const SizeTable kCropOnly7728{
    {4, "5472x3648"}, "4992x4000", 20, "4992x3328", {{1, nullptr}, {5, "6000x3376"}, {20, "4992x4000"}}, true};
const SizeTable kReferenceCrop{{7, "11648x7768"}, "9552x6368", 7, "4992x3328", {{1, "4000x2664"}, {7, "9552x6368"}}, true};

const SizeRow kRows[] = {
    {{"KV0001"}, &kLookup4896},   {{"KV0001", Link::Usb}, &kLookup4896}, {{"KV0002"}, &kLookup6000},
    {{"KV0003"}, &kLookup8256},   {{"KV0004"}, &kLookup6000},            {{"KV0005"}, &kLookup6000},
    {{"KV0006"}, &kCropOnly6240}, {{"KV0007"}, &kLookup8256},            {{"KV0008"}, &kLookup11648},
    {{"KV0009"}, &kCropOnly6240}, {{"KV0010"}, &kCropOnly6240},          {{"KV0011"}, &kLookup11648},
    {{"KV0012"}, &kCropOnly6240}, {{"KV0013"}, &kLookup8256},            {{"KV0014"}, &kCropOnly6240},
    {{"KV0015"}, &kCropOnly7728}, {{"KV0016"}, &kCropOnly7728},          {{"KV0017"}, &kCropOnly6240},
    {{"KV0018"}, &kReferenceCrop}, {{"KV0019"}, &kReferenceCrop},        {{"KV0020"}, &kCropOnly6240},
    {{"KV0020", Link::Usb}, &kCropOnly6240}, {{"KV0022"}, &kReferenceCrop}, {{"KV0022", Link::Usb}, &kReferenceCrop},
};
INSTANTIATE_TEST_SUITE_P(Families, ImageSizes, ::testing::ValuesIn(kRows), FamilyRowName<SizeRow>);

// KV0021's camera gives its size as two numbers, aspect (0xD03A) and size (0xD03B), and offers
// aspects 6, 7 and 2 with sizes 1 to 3; its module pairs them into the family's two-digit texts.
class PairedImageSize : public FamilyCameraTest<FamilyLink> {
 protected:
  static constexpr uint16_t kAspect = 0xD03A, kSize = 0xD03B;
  void Prepare(sim::Camera& camera) override { writes_ = PropertyWrites::Install(camera); }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartLinks());
    ASSERT_NO_FATAL_FAILURE(OpenCamera(app_->Reference()));
  }
  std::shared_ptr<PropertyWrites> writes_;
};

TEST_P(PairedImageSize, SetWritesTheAspectThenTheSize) {
  writes_->Take();
  EXPECT_EQ(api_.SetProp(handle_, kSetSize, 1, 5L), 0) << LastError(api_, handle_);  // "72"
  EXPECT_EQ(writes_->Take(), (std::vector<PropertyWrites::Write>{{kAspect, 2, 7}, {kSize, 2, 2}}));
  EXPECT_EQ(api_.SetProp(handle_, kSetSize, 1, 28L), -1);
  EXPECT_EQ(LastError(api_, handle_), (ErrorPair{kSetSize, kBadValue}));
  for (const PropertyWrites::Write& w : writes_->Take()) EXPECT_TRUE(w.code != kAspect && w.code != kSize) << w;
}

TEST_P(PairedImageSize, GetReadsBothNumbersIntoOneCode) {
  const struct {
    int64_t aspect, size;
    std::optional<long> code;
  } cases[] = {{1, 3, 26}, {7, 2, 5}, {6, 4, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.aspect) + "," + std::to_string(c.size));
    ASSERT_TRUE(camera_->set_property_value(kAspect, c.aspect));
    ASSERT_TRUE(camera_->set_property_value(kSize, c.size));
    long code = -5;
    EXPECT_EQ(api_.GetProp(handle_, kGetSize, 1, &code), c.code ? 0 : -1);
    EXPECT_EQ(code, c.code.value_or(-5));
    if (!c.code) {
      EXPECT_EQ(LastError(api_, handle_), (ErrorPair{kGetSize, kNoSizeRow}));
    }
  }
}

TEST_P(PairedImageSize, CapabilityPairsEveryAspectWithEverySize) {
  long count = 0;
  EXPECT_EQ(api_.CapProp(handle_, 0x2180, 2, &count, nullptr), 0) << LastError(api_, handle_);
  EXPECT_EQ(count, 9);
  std::vector<long> codes(16, -7);
  count = static_cast<long>(codes.size());
  EXPECT_EQ(api_.CapProp(handle_, 0x2180, 2, &count, codes.data()), 0) << LastError(api_, handle_);
  codes.resize(std::max(0L, count));
  EXPECT_EQ(codes, (std::vector<long>{7, 4, 1, 8, 5, 2, 9, 6, 3}));  // "61", "62", "63", "71" ... "23"
}

INSTANTIATE_TEST_SUITE_P(Families, PairedImageSize,
                         ::testing::Values(FamilyLink{"KV0021"}, FamilyLink{"KV0021", Link::Usb}),
                         FamilyRowName<FamilyLink>);

}  // namespace
