// KV0022API as the front meets it: loaded with RTLD_LOCAL, its table read through the lookup hook,
// its hooks and functions called by name without a camera behind them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/camera_property_list.h"
#include "core/sdk_types.h"
#include "loaded_module.h"

namespace {

using PropData = CCameraPropertyList::PropData;
using LookupFn = long (*)(long, char*, long*, char*);
using NotifyFn = long (*)(ZSDK_CameraHandle, const PropData*, PropData**);
using HandleHookFn = long (*)(ZSDK_CameraHandle, void*);
using GetFn = long (*)(ZSDK_CameraHandle, long*);
using IndexGetFn = long (*)(ZSDK_CameraHandle, long, long*);
using ErrorFn = long (*)(ZSDK_CameraHandle, long*, long*);
using FineTuneCapFn = long (*)(ZSDK_CameraHandle, long*, long*, long*, long*);

struct TableRow {
  bool listed;
  long code;
  const char* name;
};
#define ROW true
#define NOROW false
const std::vector<TableRow> kRows = {
#define CAP(row, code, name, ...) {row, code, #name},
#define RANGE_CAP(row, code, name, ...) {row, code, #name},
#define SET(row, code, name, ...) {row, code, #name},
#define PLAIN_SET(row, code, name, ...) {row, code, #name},
#define GET(row, code, name, ...) {row, code, #name},
#define CONV_SET(row, code, name, ...) {row, code, #name},
#define CONV_GET(row, code, name, ...) {row, code, #name},
#define FUNC(row, code, name, ...) {row, code, #name},
#include MODULE_ROWS_FILE
};

// A handle no front registered: the module must not touch what it points to.
ZSDK_CameraHandle UnknownHandle() {
  static char* cell = nullptr;
  return &cell;
}

class Kv0022Module : public ::testing::Test {
 protected:
  LoadedModule module{"KV0022API"};
  void SetUp() override { ASSERT_TRUE(module.loaded()) << dlerror(); }

  long Lookup(long code, std::string* name, long* count, std::string* signature) {
    char nameBuffer[256];
    char signatureBuffer[256];
    std::memset(nameBuffer, 'x', sizeof nameBuffer);
    std::memset(signatureBuffer, 'x', sizeof signatureBuffer);
    const long result = module.function<LookupFn>("ZSDK_APICode2APIInfo")(
        code, name ? nameBuffer : nullptr, count, signature ? signatureBuffer : nullptr);
    if (name) *name = std::string(nameBuffer, sizeof nameBuffer);
    if (signature) *signature = std::string(signatureBuffer, sizeof signatureBuffer);
    return result;
  }

  std::pair<long, long> LastError(ZSDK_CameraHandle h) {
    long api = 0, error = 0;
    EXPECT_EQ(module.function<ErrorFn>("SDK_GetErrorNumber")(h, &api, &error), 0);
    return {api, error};
  }
};

std::string Padded(const char* text) {
  std::string padded(256, '\0');
  padded.replace(0, std::strlen(text), text);
  return padded;
}

TEST_F(Kv0022Module, LookupGivesNameArgumentCountAndSignature) {
  struct Case {
    long code;
    const char* name;
    long arguments;
    const char* signature;
  };
  for (const Case& c : {Case{0x2181, "SDK_CapSharpness", 2, "Cpp"}, Case{0x2102, "SDK_GetImageSize", 1, "Gp"},
                        Case{0x2268, "SDK_GetCropMode", 2, "Gpp"}, Case{0x2235, "SDK_CapFocusArea", 3, "Cl**"},
                        Case{0x216E, "SDK_GetCommandDialStatus", 4, "Gpppp"}, Case{0x3301, "SDK_StartLiveView", 0, "A"},
                        Case{0x3335, "SDK_GetLiveViewData", 2, "Gp*"}}) {
    std::string name, signature;
    long count = -1;
    EXPECT_EQ(Lookup(c.code, &name, &count, &signature), 0) << std::hex << c.code;
    EXPECT_EQ(name, Padded(c.name));
    EXPECT_EQ(count, c.arguments);
    EXPECT_EQ(signature, Padded(c.signature));
  }
}

TEST_F(Kv0022Module, UnknownCodeClearsOnlyTheBuffersGiven) {
  std::string name, signature;
  long count = 7;
  // A session function is exported but has no row.
  EXPECT_EQ(Lookup(0x1021, &name, &count, &signature), -1);
  EXPECT_EQ(name, std::string(256, '\0'));
  EXPECT_EQ(signature, std::string(256, '\0'));
  EXPECT_EQ(count, 0);

  EXPECT_EQ(Lookup(0x1032, nullptr, nullptr, &signature), -1);
  EXPECT_EQ(signature, std::string(256, '\0'));
  EXPECT_EQ(Lookup(0x4801, nullptr, nullptr, nullptr), -1);
}

TEST_F(Kv0022Module, EveryRowResolvesToItsExportAndEveryExportIsBound) {
  for (const TableRow& row : kRows) {
    EXPECT_NE(module.symbol(row.name), nullptr) << row.name;
    std::string name;
    const long result = Lookup(row.code, &name, nullptr, nullptr);
    if (row.listed) {
      EXPECT_EQ(result, 0) << row.name;
      EXPECT_EQ(name, Padded(row.name));
    } else if (result == 0) {
      // A code shared with a listed function names that function, never the unlisted one.
      EXPECT_NE(name, Padded(row.name));
    }
  }
}

TEST_F(Kv0022Module, HooksAcceptCallsWithoutACamera) {
  EXPECT_EQ(module.function<HandleHookFn>("ZSDK_ExitByZSDK")(UnknownHandle(), nullptr), 0);
  using PrintFn = int (*)(const char*, ...);
  EXPECT_EQ(module.function<PrintFn>("DEBUG_LOG_PRINTF")("%s %d", "text", 5), 1);
  EXPECT_EQ(module.function<int (*)()>("DEBUG_SaveBinary")(), 1);
}

TEST_F(Kv0022Module, ChangeNoticesOtherThanResetsGiveNoArray) {
  auto notify = module.function<NotifyFn>("ZSDK_PropChangedNotify");
  for (const PropData& notice : {PropData{0xD17F, 3, 0}, PropData{0x5005, 4, 0}, PropData{0xD17F, 0, 0}}) {
    PropData* out = reinterpret_cast<PropData*>(0x1);
    EXPECT_EQ(notify(UnknownHandle(), &notice, &out), 0);
    EXPECT_EQ(out, nullptr);
  }
  PropData* none = nullptr;
  EXPECT_EQ(notify(nullptr, nullptr, &none), 0);  // release mode with nothing to release
}

TEST_F(Kv0022Module, ResetNoticeForAnUnreadableHandleStillHandsOutAnEndedArray) {
  auto notify = module.function<NotifyFn>("ZSDK_PropChangedNotify");
  for (int32_t value : {5, 4}) {
    const PropData notice{0xD17F, value, 0};
    PropData* out = nullptr;
    // No instance serves the handle: the first read fails with SDK error 1.
    EXPECT_EQ(notify(UnknownHandle(), &notice, &out), 1);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out[0].code, 0);
    EXPECT_EQ(notify(nullptr, nullptr, &out), 0);
  }
}

TEST_F(Kv0022Module, FunctionsWithoutAnInstanceRecordErrorOne) {
  long value = 42;
  EXPECT_EQ(module.function<GetFn>("SDK_GetSharpness")(UnknownHandle(), &value), -1);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(LastError(UnknownHandle()), std::make_pair(0x2104L, 1L));
}

TEST_F(Kv0022Module, ArgumentsRefusedBeforeAnyCameraAccess) {
  auto getAfMode = module.function<IndexGetFn>("SDK_GetAFMode");
  long value = 0;
  for (long angle : {5L, -1L}) {
    EXPECT_EQ(getAfMode(UnknownHandle(), angle, &value), -1);
    EXPECT_EQ(LastError(UnknownHandle()), std::make_pair(0x2204L, 4L));
  }
  long a = 0, b = 0, c = 0;
  EXPECT_EQ(module.function<FineTuneCapFn>("SDK_CapSensitivityFineTune")(UnknownHandle(), &a, &b, &c, nullptr), -1);
  EXPECT_EQ(LastError(UnknownHandle()), std::make_pair(0x2062L, 3L));
  EXPECT_EQ(module.function<IndexGetFn>("SDK_GetShutterPriorityMode")(UnknownHandle(), 3, &value), -1);
  EXPECT_EQ(LastError(UnknownHandle()), std::make_pair(0x2218L, 4L));
}

TEST_F(Kv0022Module, ErrorNumberNeedsAnOutput) {
  EXPECT_EQ(module.function<ErrorFn>("SDK_GetErrorNumber")(UnknownHandle(), nullptr, nullptr), -1);
}

}  // namespace
