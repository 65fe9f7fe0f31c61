// KV0021's flash-unit and content-credential settings end to end against its own camera: each
// capability, set and get on its own property as the camera offers it; a family without the rows
// refuses the same codes as functions its module does not have.
#include <algorithm>
#include <memory>
#include <vector>

#include "family_camera_fixture.h"

namespace {

struct Triple {
  long cap, set, get;
  uint16_t property;
};

// The flash unit's thirteen settings on 0xD043 to 0xD04F (no code 0x2329), then the content
// credentials.
std::vector<Triple> Triples() {
  std::vector<Triple> triples{{0x2328, 0x232A, 0x232B, 0xD043}};
  for (long cap = 0x232C, property = 0xD044; property <= 0xD04F; cap += 3, ++property)
    triples.push_back({cap, cap + 1, cap + 2, static_cast<uint16_t>(property)});
  triples.push_back({0x423E, 0x423F, 0x4240, 0xD308});
  return triples;
}

struct FlashRow : FamilyLink {
  bool hasRows;
};
void PrintTo(const FlashRow& row, std::ostream* os) { PrintFamilyLink(row, os); }

class FlashUnit : public FamilyCameraTest<FlashRow> {
 protected:
  void Prepare(sim::Camera& camera) override { writes_ = PropertyWrites::Install(camera); }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartLinks());
    ASSERT_NO_FATAL_FAILURE(OpenCamera(app_->Reference()));
  }
  // The values the camera's description offers for a property, as numbers.
  std::vector<long> Offered(uint16_t code) {
    return camera_->with_state([code](sim::CameraState& state) {
      std::vector<long> values;
      if (const sim::PropertyModel* p = state.properties.find(code))
        for (const sim::PropValue& v : p->values) values.push_back(static_cast<long>(std::get<int64_t>(v)));
      return values;
    });
  }
  // Whether a write went to the property (the front's clearing of the error status aside).
  static bool Wrote(const std::vector<PropertyWrites::Write>& writes, uint16_t code) {
    return std::any_of(writes.begin(), writes.end(), [code](const PropertyWrites::Write& w) { return w.code == code; });
  }
  std::shared_ptr<PropertyWrites> writes_;
};

TEST_P(FlashUnit, EachSettingOnItsOwnProperty) {
  const std::vector<Triple> triples = Triples();
  ASSERT_EQ(triples.size(), 14u);
  for (const Triple& t : triples) {
    SCOPED_TRACE(t.cap);
    std::vector<long> values(16, -7);
    long count = static_cast<long>(values.size());
    const std::vector<long> offered = Offered(t.property);
    const long value = offered.empty() ? 1 : offered.back();
    long read = -7;
    writes_->Take();
    if (!GetParam().hasRows) {  // the front keeps the refusal under its routing call's own code
      EXPECT_EQ(api_.CapProp(handle_, t.cap, 2, &count, values.data()), -1);
      EXPECT_EQ(LastError(api_, handle_), (ErrorPair{0x1401, kNoModuleFunction}));
      EXPECT_EQ(api_.SetProp(handle_, t.set, 1, value), -1);
      EXPECT_EQ(LastError(api_, handle_), (ErrorPair{0x1402, kNoModuleFunction}));
      EXPECT_EQ(api_.GetProp(handle_, t.get, 1, &read), -1);
      EXPECT_EQ(LastError(api_, handle_), (ErrorPair{0x1403, kNoModuleFunction}));
      EXPECT_FALSE(Wrote(writes_->Take(), t.property));
      continue;
    }
    EXPECT_EQ(api_.CapProp(handle_, t.cap, 2, &count, values.data()), 0) << LastError(api_, handle_);
    values.resize(std::max(0L, count));
    EXPECT_EQ(values, offered);
    EXPECT_EQ(api_.SetProp(handle_, t.set, 1, value), 0) << LastError(api_, handle_);
    EXPECT_EQ(writes_->Take(), (std::vector<PropertyWrites::Write>{{t.property, 2, value}}));
    EXPECT_EQ(api_.GetProp(handle_, t.get, 1, &read), 0) << LastError(api_, handle_);
    EXPECT_EQ(read, value);
  }
}

TEST_P(FlashUnit, CompensationIsSigned) {
  const long sent = GetParam().hasRows ? 0 : -1;
  writes_->Take();
  EXPECT_EQ(api_.SetProp(handle_, 0x232A, 1, -3L), sent) << LastError(api_, handle_);
  const std::vector<PropertyWrites::Write> written = writes_->Take();
  if (GetParam().hasRows) {
    EXPECT_EQ(written, (std::vector<PropertyWrites::Write>{{0xD043, 2, 0xFFFD}}));
    long read = 0;
    EXPECT_EQ(api_.GetProp(handle_, 0x232B, 1, &read), 0) << LastError(api_, handle_);
    EXPECT_EQ(read, -3);
  } else {
    EXPECT_FALSE(Wrote(written, 0xD043));
  }
}

const FlashRow kRows[] = {{{"KV0021"}, true}, {{"KV0021", Link::Usb}, true}, {{"KV0022"}, false}, {{"KV0023"}, false}};
INSTANTIATE_TEST_SUITE_P(Families, FlashUnit, ::testing::ValuesIn(kRows), FamilyRowName<FlashRow>);

}  // namespace
