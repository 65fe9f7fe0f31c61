// Every family's module as the front reaches it: the camera opened by its model name loads its
// family's module, whose table answers the codes that tell the families apart, and a code without
// a row fails the routed call with SDK error 73.
#include <string>

#include "family_camera_fixture.h"

namespace {

struct ModuleRow : FamilyLink {
  long rows;               // the codes the module resolves
  long fineTuneCode;       // the code of SDK_SetSensitivityFineTune, 0: none
  const char* fineTune;    // its signature
  const char* customSetting;  // SDK_SetCustomSetting (0x2147), "": no row
  bool tNumber;            // SDK_GetTNumber (0x2233)
};
void PrintTo(const ModuleRow& row, std::ostream* os) { PrintFamilyLink(row, os); }

struct Info {
  std::string name, signature;
  long argCount = -1;
};

class ModuleRows : public FamilyCameraTest<ModuleRow> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartLinks());
    // As the camera access bundle starts the front: the older models are offered too.
    ASSERT_NO_FATAL_FAILURE(OpenCamera(app_->Reference()));
  }
  Info InfoOf(long code) {
    char name[256] = "untouched", signature[256] = "untouched";
    Info info;
    EXPECT_EQ(api_.GetModelDependentAPIInfo(handle_, code, name, &info.argCount, signature), 0);
    info.name = name;
    info.signature = signature;
    return info;
  }
  void ExpectRow(long code, const std::string& name, const std::string& signature) {
    const Info info = InfoOf(code);
    EXPECT_EQ(info.name, name) << std::hex << code;
    EXPECT_EQ(info.signature, signature) << std::hex << code;
    EXPECT_EQ(info.argCount, name.empty() ? 0 : static_cast<long>(signature.size()) - 1) << std::hex << code;
  }
  void ExpectNoRow(long code) { ExpectRow(code, "", ""); }
  ErrorPair Error() const { return LastError(api_, handle_); }
};

TEST_P(ModuleRows, OpensItsFamilysModuleWithItsTable) {
  const ModuleRow& row = GetParam();
  // The name of code -1 is the loaded module's location.
  EXPECT_NE(InfoOf(-1).name.find(std::string(row.family) + "API.bundle"), std::string::npos) << InfoOf(-1).name;

  long resolved = 0;
  for (long code = 0; code <= 0xFFFF; ++code) {
    char name[256] = {}, signature[256] = {};
    long argCount = 0;
    api_.GetModelDependentAPIInfo(handle_, code, name, &argCount, signature);
    if (name[0]) ++resolved;
  }
  EXPECT_EQ(resolved, row.rows);

  // The sensitivity fine tune: 0x205A with one value in KV0001, 0x2060 elsewhere.
  for (long code : {0x205AL, 0x2060L}) {
    if (code == row.fineTuneCode)
      ExpectRow(code, "SDK_SetSensitivityFineTune", row.fineTune);
    else
      ExpectNoRow(code);
  }
  if (row.fineTuneCode != 0x2060) {
    EXPECT_EQ(api_.SetProp(handle_, 0x2060, 2, 1L, 1L), -1);
    EXPECT_EQ(Error(), (ErrorPair{0x1402, kNoModuleFunction}));
  }

  if (*row.customSetting) {
    ExpectRow(0x2147, "SDK_SetCustomSetting", row.customSetting);
  } else {
    ExpectNoRow(0x2147);
    EXPECT_EQ(api_.SetProp(handle_, 0x2147, 3, 1L, 1L, 1L), -1);
    EXPECT_EQ(Error(), (ErrorPair{0x1402, kNoModuleFunction}));
  }

  if (row.tNumber)
    ExpectRow(0x2233, "SDK_GetTNumber", "Gp");
  else
    ExpectNoRow(0x2233);

  // 0x4299 is the one code two families give to different functions.
  const std::string family = row.family;
  if (family == "KV0022")
    ExpectRow(0x4299, "SDK_GetPlayBackFileFormat", "Gp");
  else if (family == "KV0023")
    ExpectRow(0x4299, "SDK_CapRemoteCtrlDialSetting", "Cpp");
  else
    ExpectNoRow(0x4299);

  // No family has 0x2329, not even KV0021 with its flash-compensation rows on both sides.
  ExpectNoRow(0x2329);
  long count = 0;
  EXPECT_EQ(api_.CapProp(handle_, 0x2329, 2, &count, nullptr), -1);
  EXPECT_EQ(Error(), (ErrorPair{0x1401, kNoModuleFunction}));
  if (family == "KV0021") {
    ExpectRow(0x2328, "SDK_CapFlashCompensation", "Cpp");
    ExpectRow(0x232A, "SDK_SetFlashCompensation", "Sl");
  }
}

// Each family once on PTP/IP; two families whose cameras show other product ids than the
// reference's also on USB.
const ModuleRow kRows[] = {
    {{"KV0000"}, 51, 0, "", "", false},
    {{"KV0001"}, 151, 0x205A, "Sl", "Sl", false},
    {{"KV0001", Link::Usb}, 151, 0x205A, "Sl", "Sl", false},
    {{"KV0002"}, 181, 0x2060, "Sll", "Sl", true},
    {{"KV0003"}, 191, 0x2060, "Sl", "Sl", false},
    {{"KV0004"}, 184, 0x2060, "Sll", "Sl", true},
    {{"KV0005"}, 180, 0x2060, "Sll", "Sl", false},
    {{"KV0006"}, 206, 0x2060, "Sll", "Sl", true},
    {{"KV0007"}, 195, 0x2060, "Sl", "Sl", false},
    {{"KV0008"}, 291, 0x2060, "Sll", "Sl", true},
    {{"KV0009"}, 207, 0x2060, "Sll", "Sl", true},
    {{"KV0010"}, 223, 0x2060, "Sll", "Sl", true},
    {{"KV0011"}, 292, 0x2060, "Sll", "Sl", true},
    {{"KV0012"}, 226, 0x2060, "Sll", "Sl", true},
    {{"KV0013"}, 289, 0x2060, "Sl", "Sl", true},
    {{"KV0014"}, 610, 0x2060, "Sll", "Slll", true},
    {{"KV0015"}, 610, 0x2060, "Sll", "Slll", true},
    {{"KV0016"}, 615, 0x2060, "Sll", "Slll", true},
    {{"KV0017"}, 615, 0x2060, "Sll", "Slll", true},
    {{"KV0018"}, 623, 0x2060, "Sll", "Slll", true},
    {{"KV0019"}, 623, 0x2060, "Sll", "Slll", true},
    {{"KV0020"}, 639, 0x2060, "Sll", "Slll", true},
    {{"KV0021"}, 681, 0x2060, "Sll", "Slll", true},
    {{"KV0021", Link::Usb}, 681, 0x2060, "Sll", "Slll", true},
    {{"KV0022"}, 809, 0x2060, "Sll", "Slll", true},
    {{"KV0023"}, 723, 0x2060, "Sll", "Slll", true},
};
INSTANTIATE_TEST_SUITE_P(Families, ModuleRows, ::testing::ValuesIn(kRows), FamilyRowName<ModuleRow>);

}  // namespace
