// The host's requests against a service without a camera: which requests are answered and how,
// the capture-id requests over the registry and the download queue, and the host version rule.
#include <gtest/gtest.h>

#include "host_frames.h"
#include "tether/host_replies.h"
#include "tether/host_version.h"
#include "tether/tether_service.h"

namespace {

AgLuaTETable* CaptureArgs(AgLuaTE* id) {
  auto* t = new AgLuaTETable();
  t->Set("capture_id", id);
  return t;
}


struct TetherRequests : ::testing::Test {
  HostFrameRecorder host;
  CImageCaptureTetherService service{nullptr};
  int shutdowns = 0;

  static void OnShutdown(void* data) { ++*static_cast<int*>(data); }
  void Send(std::unique_ptr<CRCMessage> m) {
    host.OnRequestQueue([&] { DispatchHostMessage(&service, *m, &OnShutdown, &shutdowns); });
  }
  int Register(const std::string& path, const std::string& display, std::int64_t size, bool raw) {
    auto* item = new CImageItemInfo(path, display, size, raw);
    const int id = service.RegisterSavedImage(item);
    item->Release();
    return id;
  }
};

TEST_F(TetherRequests, EachRequestIsAnsweredAsTheVocabularySays) {
  struct Row {
    const char* name;
    const char* reply;  // "" for none
  } rows[] = {
      {"listDevices", "ok"},        {"getDeviceInfo", ""},       {"notifyVersion", ""},
      {"connectDevice", ""},        {"disconnectDevice", ""},    {"doCapture", "error"},
      {"downloadThumbnail", "error"}, {"getCaptureInfo", "error"}, {"startDownload", "error"},
      {"getCameraSettings", "error"}, {"shutdown", ""},          {"ListDevices", ""},
      {"listdevices", ""},          {"", ""},                    {"unknownRequest", ""},
  };
  std::int32_t id = 40;
  for (const Row& row : rows) {
    Send(Request(++id, row.name));
    auto replies = host.Take();
    if (*row.reply == '\0') {
      EXPECT_TRUE(replies.empty()) << row.name;
      continue;
    }
    ASSERT_EQ(replies.size(), 1u) << row.name;
    EXPECT_EQ(NameOf(*replies[0]), row.reply) << row.name;
    EXPECT_EQ(replies[0]->messageId, id) << row.name;
  }
  EXPECT_EQ(shutdowns, 1);
}

TEST_F(TetherRequests, RepliesCarryTheirFixedTables) {
  Send(Request(1, "listDevices"));
  Send(Request(2, "doCapture"));
  Send(Request(3, "downloadThumbnail"));
  Send(Request(4, "getCameraSettings"));
  auto r = host.Take();
  ASSERT_EQ(r.size(), 4u);
  const AgLuaTE* devices = TableOf(*r[0])->elementForKey("devices");
  ASSERT_NE(devices, nullptr);
  ASSERT_EQ(devices->type(), AgLuaTE::kTable);
  EXPECT_TRUE(static_cast<const AgLuaTETable*>(devices)->entries().empty());
  EXPECT_FALSE(service.deviceAnnounced());
  // No camera to take it: the capture is refused with the failure code and no description.
  EXPECT_EQ(NameOf(*r[1]), "error");
  EXPECT_EQ(NumberAt(TableOf(*r[1]), "error_code"), 4294967295.0);
  EXPECT_EQ(TableOf(*r[1])->entries().size(), 1u);
  EXPECT_EQ(NumberAt(TableOf(*r[2]), "error_code"), 65535);
  EXPECT_EQ(TextAt(TableOf(*r[2]), "error_description"), "invalid capture id");
  EXPECT_EQ(TableOf(*r[2])->entries().size(), 2u);
  // Without a camera: the failure code -1 as an unsigned number, and no description.
  EXPECT_EQ(NumberAt(TableOf(*r[3]), "error_code"), 4294967295.0);
  EXPECT_EQ(TableOf(*r[3])->entries().size(), 1u);
}

TEST_F(TetherRequests, CaptureIdsThatAreNotRegisteredNumbersAreInvalid) {
  const int known = Register("/pics/a.JPG", "A.JPG", 10, false);
  AgLuaTE* ids[] = {new AgLuaTEString(std::to_string(known)), new AgLuaTENumber(known + 1000), new AgLuaTENumber(-1),
                    new AgLuaTENumber(0), new AgLuaTENumber(4294967297.0 + known), new AgLuaTENumber(1e300)};
  for (AgLuaTE* id : ids) {
    Send(Request(9, "getCaptureInfo", CaptureArgs(id)));
    auto r = host.Take();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(NameOf(*r[0]), "error");
    EXPECT_EQ(NumberAt(TableOf(*r[0]), "error_code"), 65535);
  }
  Send(Request(9, "getCaptureInfo", new AgLuaTEString("capture_id")));
  EXPECT_EQ(NameOf(*host.Take().at(0)), "error");
}

TEST_F(TetherRequests, ADownloadIsAnsweredOnceThenHandedOverByTheDownloadThread) {
  const int raw = Register("/pics/101-00000001.RWQ", "IMGK0001.RWQ", 4096, true);
  const int jpeg = Register("/pics/101-00000001.JPG", "IMGK0001.JPG", 2048, false);
  EXPECT_EQ(jpeg, raw + 1);

  Send(Request(5, "getCaptureInfo", CaptureArgs(new AgLuaTENumber(raw + 0.75))));
  auto info = host.Take();
  ASSERT_EQ(info.size(), 1u);
  ASSERT_EQ(NameOf(*info[0]), "ok");
  const AgLuaTETable* t = TableOf(*info[0]);
  EXPECT_EQ(NumberAt(t, "capture_id"), raw);
  EXPECT_EQ(NumberAt(t, "size"), 4096);
  EXPECT_EQ(NumberAt(t, "isFolder"), 0);
  EXPECT_EQ(NumberAt(t, "option"), 0);
  EXPECT_EQ(TextAt(t, "szFileName"), "IMGK0001.RWQ");

  Send(Request(6, "startDownload", CaptureArgs(new AgLuaTENumber(raw))));
  auto ok = host.Next();
  ASSERT_TRUE(ok);
  EXPECT_EQ(NameOf(*ok), "ok");
  EXPECT_EQ(ok->messageId, 6);
  // "ok" without arguments is the 23-byte frame with a nil argument.
  EXPECT_EQ(ok->arguments->type(), AgLuaTE::kNil);
  EXPECT_EQ(ok->frameLength, 19);
  auto done = host.Next();
  ASSERT_TRUE(done);
  EXPECT_EQ(NameOf(*done), "fileDownloadComplete");
  EXPECT_EQ(done->messageId, 0);
  EXPECT_EQ(NumberAt(TableOf(*done), "capture_id"), raw);
  EXPECT_EQ(TextAt(TableOf(*done), "file_path"), "/pics/101-00000001.RWQ");

  // Once handed over, the id is gone for both requests; the pair's other image is still there.
  Send(Request(7, "startDownload", CaptureArgs(new AgLuaTENumber(raw))));
  Send(Request(8, "getCaptureInfo", CaptureArgs(new AgLuaTENumber(raw))));
  Send(Request(9, "getCaptureInfo", CaptureArgs(new AgLuaTENumber(jpeg))));
  auto after = host.Take();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(NameOf(*after[0]), "error");
  EXPECT_EQ(NameOf(*after[1]), "error");
  EXPECT_EQ(NameOf(*after[2]), "ok");
  EXPECT_EQ(service.registry().GetEntryNum(), 1);
}

TEST_F(TetherRequests, ConnectDeviceTakesTheTextIdOnly) {
  auto* args = new AgLuaTETable();
  args->Set("device_id", new AgLuaTEString("SN0042"));
  Send(Request(1, "connectDevice", args));
  EXPECT_EQ(service.deviceId(), "SN0042");
  auto* numeric = new AgLuaTETable();
  numeric->Set("device_id", new AgLuaTENumber(42));
  Send(Request(2, "connectDevice", numeric));
  EXPECT_EQ(service.deviceId(), "");
  EXPECT_TRUE(host.Take().empty());
}

TEST(HostVersion, AReadableVersionTurnsHeifTransferOff) {
  struct Row {
    std::optional<std::string> version;
    bool heif;
  } rows[] = {
      {"13.1", false}, {"13", false},  {"13.1.2", false}, {"0.0.0", false}, {std::nullopt, true},
      {"13.x", true},  {"", true},     {"13..1", true},   {"1.2.3.4", true}, {" 13", true},
      {"-1", true},    {"13.", true},  {"99999999999999999999", true},
  };
  for (const Row& row : rows) EXPECT_EQ(HeifTransferForHostVersion(row.version), row.heif) << row.version.value_or("<none>");
  // A minimum above 0.0.0 lets versions from it on take HEIF.
  EXPECT_TRUE(HeifTransferForHostVersion(std::string("13.2"), "13.1"));
  EXPECT_TRUE(HeifTransferForHostVersion(std::string("13.1"), "13.1"));
  EXPECT_FALSE(HeifTransferForHostVersion(std::string("12.9.9"), "13.1"));
}

TEST_F(TetherRequests, NotifyVersionSetsTheServicesHeifFlag) {
  auto* args = new AgLuaTETable();
  args->Set("lr_version", new AgLuaTEString("13.1"));
  Send(Request(1, "notifyVersion", args));
  EXPECT_EQ(service.m_bTransferHEIF.load(), 0);
  Send(Request(2, "notifyVersion"));
  EXPECT_EQ(service.m_bTransferHEIF.load(), 1);
}

}  // namespace
