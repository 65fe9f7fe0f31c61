// The cloud-transfer block through the front's routing by API code: the settings round-trip on
// the camera's store, the pairing code, the file-type range ends, the upload status and the
// transfer queue, and the errors of refused arguments and malformed camera texts.
#include <cstring>
#include <string>
#include <vector>

#include "blocks_fixture.h"
#include "sdk_module/sdk_module.h"
#include "sim/settings/settings_model.h"

namespace {

using namespace blocks_test;
using sim::settings::PtpStringList;

constexpr long kBadArgument = 0x1002;  // the public number of SDK errors 3 and 4

class CloudTransfer : public ModuleBlocks {
 protected:
  void SetUp() override {
    ModuleBlocks::SetUp();
    if (HasFatalFailure()) return;
    AddModels(sim::settings::CloudTransferProperties());
  }

  void PutQueue(const std::vector<std::string>& entries) {
    ASSERT_TRUE(camera->set_property_value(0xD319, PtpStringList(entries)));
  }
  void PutStatus(const std::string& text) { ASSERT_TRUE(camera->set_property_value(0xD318, text)); }
  std::pair<long, long> Refused(long code) { return {code, kBadArgument}; }
};

TEST_F(CloudTransfer, SettingsRoundTripOnTheCamera) {
  struct Triple {
    long cap, set, get;
    uint16_t property;
  };
  const Triple triples[] = {{0x4282, 0x4283, 0x4284, 0xD312},
                            {0x4289, 0x428A, 0x428B, 0xD315},
                            {0x428C, 0x428D, 0x428E, 0xD316},
                            {0x428F, 0x4290, 0x4291, 0xD317},
                            {0x4294, 0x4295, 0, 0xD31A}};
  for (const Triple& t : triples) {
    long count = 8;
    std::vector<long> values(8, 99);
    EXPECT_EQ(Call(t.cap, {P(&count), P(values.data())}), 0) << std::hex << t.cap;
    EXPECT_EQ(count, 2);
    EXPECT_EQ((std::vector<long>{values[0], values[1]}), (std::vector<long>{0, 1}));
    EXPECT_EQ(Call(t.set, {1}), 0) << std::hex << t.set;
    EXPECT_EQ(SimInt(t.property), 1);
    EXPECT_EQ(Call(t.set, {7}), -1) << "a value the camera does not offer";
    EXPECT_EQ(SimInt(t.property), 1);
    if (t.get == 0) continue;
    ASSERT_TRUE(camera->set_property_value(t.property, int64_t{0}));
    long back = 99;
    EXPECT_EQ(Call(t.get, {P(&back)}), 0) << std::hex << t.get;
    EXPECT_EQ(back, 0);
  }
  EXPECT_EQ(Row(0x4296), (std::pair<std::string, std::string>{"SDK_GetCloudConnectionStatus", "Gp"}));
  long status = 0;
  EXPECT_EQ(Call(0x4296, {P(&status)}), 0);
  EXPECT_EQ(status, 2);
}

TEST_F(CloudTransfer, FileTypeRangeEndsAndPairingCode) {
  EXPECT_EQ(Call(0x4287, {3}), 0);
  EXPECT_EQ(SimInt(0xD314), 3);
  long type = 0;
  EXPECT_EQ(Call(0x4288, {P(&type)}), 0);
  EXPECT_EQ(type, 3);

  long lowest = -1, highest = -1;
  EXPECT_EQ(Call(0x4286, {P(&lowest), P(&highest)}), 0);
  EXPECT_EQ((std::pair{lowest, highest}), (std::pair{1L, 4L}));
  // Of an enumeration its first two values; a missing second one reads as 0.
  const std::pair<std::vector<sim::PropValue>, std::pair<long, long>> enumerations[] = {
      {{I(2), I(5), I(9)}, {2, 5}}, {{I(6)}, {6, 0}}};
  for (const auto& [allowed, ends] : enumerations) {
    AddModels({sim::PropertyModel::Integer(0xD314, T::UInt16, true, std::get<int64_t>(allowed[0])).Enumeration(allowed)});
    EXPECT_EQ(Call(0x4286, {P(&lowest), P(&highest)}), 0);
    EXPECT_EQ((std::pair{lowest, highest}), ends);
  }
  // Both outputs are required, and a refused call asks the camera nothing.
  const uint64_t reads = camera->operation_count(0x1014);
  for (auto args : {std::vector<long>{P(&lowest), 0}, std::vector<long>{0, P(&highest)}}) {
    EXPECT_EQ(Call(0x4286, args), -1);
    EXPECT_EQ(LastError(), Refused(0x4286));
  }
  EXPECT_EQ(camera->operation_count(0x1014), reads);

  char code[256];
  std::memset(code, 'z', sizeof code);
  EXPECT_EQ(Call(0x4285, {P(code)}), 0);
  EXPECT_STREQ(code, "KQ7D-29XW");
  ASSERT_TRUE(camera->set_property_value(0xD313, std::string(254, 'p')));
  EXPECT_EQ(Call(0x4285, {P(code)}), 0);
  EXPECT_EQ(std::strlen(code), 254u);
  EXPECT_EQ(Call(0x4285, {0}), -1);
  EXPECT_EQ(LastError(), Refused(0x4285));
}

TEST_F(CloudTransfer, UploadStatusFieldsAndMalformedTexts) {
  SDK_CloudUploadStatus status;
  std::memset(&status, 'q', sizeof status);
  EXPECT_EQ(Call(0x4292, {P(&status)}), 0);
  EXPECT_EQ(long{status.lField0}, 1);
  EXPECT_STREQ(status.strField1, "project");
  EXPECT_STREQ(status.strField2, "user");
  std::vector<long> numbers;
  for (long n : status.lField) numbers.push_back(n);  // copies of the packed fields
  EXPECT_EQ(numbers, (std::vector<long>{2, 0, 3, 1, 0, 4096, 8192}));

  PutStatus("5,,,1,2,3,4,5,6,7");  // the two texts are optional
  EXPECT_EQ(Call(0x4292, {P(&status)}), 0);
  EXPECT_EQ(long{status.lField0}, 5);
  EXPECT_STREQ(status.strField1, "");
  EXPECT_STREQ(status.strField2, "");
  EXPECT_EQ(long{status.lField[6]}, 7);

  // Texts longer than their fields are cut and terminated.
  PutStatus("1," + std::string(100, 'a') + "," + std::string(50, 'b') + ",1,2,3,4,5,6,7");
  EXPECT_EQ(Call(0x4292, {P(&status)}), 0);
  EXPECT_EQ(std::strlen(status.strField1), 63u);
  EXPECT_EQ(std::strlen(status.strField2), 31u);

  for (const char* malformed : {"1,a,b,2,3,4,5,6,7", ",a,b,1,2,3,4,5,6,7", ""}) {
    PutStatus(malformed);
    EXPECT_EQ(Call(0x4292, {P(&status)}), -1) << malformed;
    EXPECT_EQ(LastError(), Refused(0x4292)) << malformed;
  }
  EXPECT_EQ(Call(0x4292, {0}), -1);
  EXPECT_EQ(LastError(), Refused(0x4292));
}

TEST_F(CloudTransfer, TransferQueueCountFirstThenTheRecords) {
  long count = -1;
  EXPECT_EQ(Call(0x4293, {P(&count), 0}), 0);
  EXPECT_EQ(count, 2);
  std::vector<SDK_CloudTransferQueue> queue(2);
  EXPECT_EQ(Call(0x4293, {P(&count), P(queue.data())}), 0);
  EXPECT_STREQ(queue[0].strFileName, "KV220001.MOV");
  EXPECT_EQ((std::vector<long>{queue[0].lSlotNumber, queue[0].lTransferStatus, queue[0].lTransferredByte,
                               queue[0].lTotalByte}),
            (std::vector<long>{1, 1, 1024, 4096}));
  EXPECT_EQ(+queue[1].lSlotNumber, 2);  // a packed field: compared as a copy, never bound by reference

  PutQueue({"IMG_0001.JPG,1,2,1048576:4194304"});
  EXPECT_EQ(Call(0x4293, {P(&count), P(queue.data())}), 0);
  EXPECT_EQ(count, 1);
  EXPECT_STREQ(queue[0].strFileName, "IMG_0001.JPG");
  EXPECT_EQ((std::vector<long>{queue[0].lSlotNumber, queue[0].lTransferStatus, queue[0].lTransferredByte,
                               queue[0].lTotalByte}),
            (std::vector<long>{1, 2, 1048576, 4194304}));

  // An empty queue touches no record.
  PutQueue({});
  std::memset(queue.data(), 'q', sizeof(SDK_CloudTransferQueue) * queue.size());
  EXPECT_EQ(Call(0x4293, {P(&count), P(queue.data())}), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(queue[0].strFileName[0], 'q');

  // An entry without the colon fails after the entries before it were filled.
  PutQueue({"A.JPG,1,0,1:2", "B.JPG,2,0,100"});
  EXPECT_EQ(Call(0x4293, {P(&count), P(queue.data())}), -1);
  EXPECT_EQ(LastError(), Refused(0x4293));
  EXPECT_STREQ(queue[0].strFileName, "A.JPG");
  EXPECT_EQ(Call(0x4293, {0, P(queue.data())}), -1);
  EXPECT_EQ(LastError(), Refused(0x4293));
}

}  // namespace
