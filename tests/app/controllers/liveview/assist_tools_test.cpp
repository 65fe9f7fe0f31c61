// The assist-tool container and its overlay and clipping-warning controllers over the live-view
// controller: validated setters and their notices, the reset order, the saved paths, HEIF overlays
// through the bundle's finder, and the container's routing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "assist_fixture.h"
#include "controllers/liveview/kvt_container_assist_tool.h"
#include "controllers/liveview/kvt_ctrl_guideline.h"
#include "controllers/liveview/kvt_ctrl_histogram.h"
#include "controllers/liveview/kvt_ctrl_overlay_setting.h"
#include "controllers/liveview/kvt_ctrl_white_black_warn.h"
#include "image/embedded_jpeg.h"
#include "port/plist.h"
#include "sim/capture_files.h"
#include "scoped_temp_dir.h"

namespace liveview_test {
namespace {

namespace fs = std::filesystem;

// Fixture with one overlay controller beside the base's live-view controller. Each notice is
// logged as a listener's letter plus the event number in hex, so "L202" followed by "O202" means
// the live view's listener heard 0x202 before the overlay's own did.
class OverlayTest : public AssistTest {
 protected:
  // The base is set up first, since the overlay is created and listened to through it. A failed
  // assertion on the temporary folder returns at once, and gtest then skips the test body, so no
  // test writes to a folder that was never made.
  void SetUp() override {
    AssistTest::SetUp();
    overlay_ = Own(new KVTCtrlOverlaySetting);
    Listen(overlay_, "O");
    ASSERT_TRUE(tmp_.made());
    fs::create_directories(dir_ / "settings");
  }
  // The folder source is set through a static call and so outlives the test. The restore test
  // installs a lambda that captures this fixture, which must be gone before the fixture is.
  void TearDown() override {
    PropertyRegister::SetFolderSource(nullptr);
    AssistTest::TearDown();
  }
  // The stream is a temporary that is closed at the end of its statement, so the bytes are on disk
  // before the path is returned. An empty vector still creates the file, with no bytes in it.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }
  KVTCtrlOverlaySetting* overlay_ = nullptr;
  ScopedTempDir tmp_{"capdeck-overlay"};
  // Must stay below tmp_: members are initialised in declaration order, and this one is built from
  // tmp_'s path.
  const fs::path dir_ = tmp_.path();
};

TEST_F(OverlayTest, SettersTakeValuesInRangeAndTellTheLiveViewFirst) {
  using Setter = void (*)(KVTCtrlOverlaySetting&, int);
  using Getter = int (*)(const KVTCtrlOverlaySetting&);
  // Lambdas without captures convert to plain function pointers, which lets one table drive all
  // five setters and getters.
  const Setter alpha = [](KVTCtrlOverlaySetting& o, int v) { o.SetOverlayAlphaValue(v); };
  const Setter scale = [](KVTCtrlOverlaySetting& o, int v) { o.SetOverlayScaleValue(v); };
  const Setter rotate = [](KVTCtrlOverlaySetting& o, int v) { o.SetOverlayRotateValue(v); };
  const Setter vertical = [](KVTCtrlOverlaySetting& o, int v) { o.SetOverlayMoveVerticalValue(v); };
  const Setter horizontal = [](KVTCtrlOverlaySetting& o, int v) { o.SetOverlayMoveHorizontalValue(v); };
  const Getter alphaOf = [](const KVTCtrlOverlaySetting& o) { return o.GetOverlayAlphaValue(); };
  const Getter scaleOf = [](const KVTCtrlOverlaySetting& o) { return o.GetOverlayScaleValue(); };
  const Getter rotateOf = [](const KVTCtrlOverlaySetting& o) { return o.GetOverlayRotateValue(); };
  const Getter verticalOf = [](const KVTCtrlOverlaySetting& o) { return o.GetOverlayMoveVerticalValue(); };
  const Getter horizontalOf = [](const KVTCtrlOverlaySetting& o) { return o.GetOverlayMoveHorizontalValue(); };
  struct Row {
    const char* what;
    Setter set;
    Getter get;
    int value;
    bool taken;
    // The hex event number without a listener's letter. In refused rows it is not compared,
    // because nothing may be heard there.
    const char* event;
  } rows[] = {
      {"opacity", alpha, alphaOf, 101, false, "202"},       {"opacity", alpha, alphaOf, -1, false, "202"},
      {"opacity", alpha, alphaOf, 0, true, "202"},          {"opacity", alpha, alphaOf, 100, true, "202"},
      {"scale", scale, scaleOf, 24, false, "206"},          {"scale", scale, scaleOf, 401, false, "206"},
      {"scale", scale, scaleOf, 25, true, "206"},           {"scale", scale, scaleOf, 400, true, "206"},
      {"rotation", rotate, rotateOf, -181, false, "209"},   {"rotation", rotate, rotateOf, 181, false, "209"},
      {"rotation", rotate, rotateOf, -180, true, "209"},    {"rotation", rotate, rotateOf, 180, true, "209"},
      {"vertical", vertical, verticalOf, -5000, true, "207"}, {"horizontal", horizontal, horizontalOf, 5000, true, "208"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.what << " " << row.value);
    // Read anew for each row, because accepted values carry over to the rows after it. A refused
    // value has to leave whatever was there, not a fixed default.
    const int before = row.get(*overlay_);
    row.set(*overlay_, row.value);
    // Take also empties the log, so each row is judged by its own notices only.
    const auto heard = heard_.Take();
    if (row.taken) {
      EXPECT_EQ(row.get(*overlay_), row.value);
      EXPECT_EQ(heard, (std::vector<std::string>{std::string("L") + row.event, std::string("O") + row.event}));
    } else {
      EXPECT_EQ(row.get(*overlay_), before);
      EXPECT_TRUE(heard.empty());
    }
  }
}

// The order is opacity, scale, rotation, vertical, horizontal, which is not numeric: 0x209 comes
// before 0x207 and 0x208. Every value is first moved off its default, so the checks at the end
// can't pass on untouched fields.
TEST_F(OverlayTest, ResetNotifiesInOrderEachThroughTheLiveViewFirst) {
  overlay_->SetOverlayAlphaValue(10);
  overlay_->SetOverlayScaleValue(300);
  overlay_->SetOverlayRotateValue(-90);
  overlay_->MoveOverlayImage(7, 9);
  // Drops the notices of the four calls above, leaving only those of Reset in the log.
  heard_.Take();
  overlay_->Reset();
  EXPECT_EQ(heard_.Take(), (std::vector<std::string>{"L202", "O202", "L206", "O206", "L209", "O209", "L207", "O207",
                                                     "L208", "O208"}));
  EXPECT_EQ(overlay_->GetOverlayAlphaValue(), 50);
  EXPECT_EQ(overlay_->GetOverlayScaleValue(), 100);
  EXPECT_EQ(overlay_->GetOverlayRotateValue(), 0);
  EXPECT_EQ(overlay_->GetOverlayMoveVerticalValue(), 0);
  EXPECT_EQ(overlay_->GetOverlayMoveHorizontalValue(), 0);
}

// The first four notices belong to ShowOn, SetHandTool, ResetHandTool and ShowOff in that order,
// and only the live view's listener gets them. MoveOverlayImage and Move together add the single
// 0x203, which only the overlay's own listener gets.
TEST_F(OverlayTest, ShowingTheHandToolAndMovingReachTheirListeners) {
  overlay_->ShowOn();
  overlay_->SetHandTool();
  EXPECT_TRUE(ctrl_->m_bOverlayHandTool.load());
  overlay_->ResetHandTool();
  overlay_->ShowOff();
  overlay_->MoveOverlayImage(-3, 4);
  overlay_->Move();
  EXPECT_EQ(heard_.Take(), (std::vector<std::string>{"L205", "L20a", "L20b", "L204", "O203"}));
  EXPECT_FALSE(overlay_->IsOverlayImageOn());
  EXPECT_FALSE(ctrl_->m_bOverlayHandTool.load());
  // MoveOverlayImage takes the vertical distance first and the horizontal one second.
  EXPECT_EQ(overlay_->GetOverlayMoveVerticalValue(), -3);
  EXPECT_EQ(overlay_->GetOverlayMoveHorizontalValue(), 4);
  EXPECT_EQ(nav_.heard.Count(0x205), 1) << "the navigator hears the common road";
}

// kPathBytes includes the terminating zero: kPathBytes - 1 characters still fit, kPathBytes
// characters do not. A path that is too long, or null, is dropped whole, with no notice and no
// shortened copy.
TEST_F(OverlayTest, APathThatCannotFitIsRefusedAndTheOldOneKept) {
  overlay_->SetOverlayImagePath("/pictures/first.jpg");
  EXPECT_EQ(heard_.Take(), (std::vector<std::string>{"L201"}));
  const std::string longest(KVTCtrlOverlaySetting::kPathBytes - 1, 'a');
  const std::string tooLong(KVTCtrlOverlaySetting::kPathBytes, 'b');
  overlay_->SetOverlayImagePath(tooLong.c_str());
  overlay_->SetOverlayImagePath(nullptr);
  EXPECT_STREQ(overlay_->GetOverlayImagePath(), "/pictures/first.jpg");
  EXPECT_STREQ(overlay_->GetOverlayImagePathCopy(), "/pictures/first.jpg");
  EXPECT_TRUE(heard_.Take().empty());
  // The longest path that fits must come back complete from both getters, which a cut at the end
  // of either would break.
  overlay_->SetOverlayImagePath(longest.c_str());
  EXPECT_EQ(overlay_->GetOverlayImagePath(), longest);
  EXPECT_EQ(overlay_->GetOverlayImagePathCopy(), longest);
}

TEST_F(OverlayTest, ARestoreWithTheFirstPathOnlyFillsBoth) {
  PropertyRegister::SetFolderSource([this](std::string& settings, std::string& older) {
    settings = older = (dir_ / "settings").string();
    return true;
  });
  // Holds only the first path and no entry for the copy, so the copy read back below has to be
  // filled from the first one.
  port::plist::Dictionary saved{{"m_OverlayImagePath", std::string("/pictures/kept.jpg")},
                                {"m_OverlayAlphaVal", std::int64_t{30}},
                                {"m_OverlayImageOn", true}};
  ASSERT_TRUE(port::plist::WriteDictionary(dir_ / "settings" / PropertyRegister::kFileName,
                                           {{"260", port::plist::DictionaryValue(saved)}}));
  overlay_->PropertyRegisterRestore();
  EXPECT_STREQ(overlay_->GetOverlayImagePath(), "/pictures/kept.jpg");
  EXPECT_STREQ(overlay_->GetOverlayImagePathCopy(), "/pictures/kept.jpg");
  EXPECT_EQ(overlay_->GetOverlayAlphaValue(), 30);
  EXPECT_TRUE(overlay_->IsOverlayImageOn());

  // Saved and restored whole, the second path stays its own.
  overlay_->SetOverlayImagePath("/pictures/new.jpg");
  overlay_->PropertyRegisterSave();
  // A second controller starts without the new path, so what it returns must come from the saved
  // file and not from memory left in the first.
  auto* again = Own(new KVTCtrlOverlaySetting);
  again->PropertyRegisterRestore();
  EXPECT_STREQ(again->GetOverlayImagePathCopy(), "/pictures/new.jpg");
}

// Only what follows the last dot of the file name counts, in any letter case. "/p/img.jpg.hif" is
// therefore HEIF, while "/p.heic/img" is not, as its dot belongs to a folder.
TEST_F(OverlayTest, HeifFilesByTheirLastExtension) {
  struct Row {
    const char* path;
    bool heif;
  } rows[] = {{"/p/IMG_0001.HEIC", true}, {"/p/img.HeIc", true}, {"/p/img.jpg.hif", true}, {"/p/img.heif", true},
              {"/p/img.jpg", false},      {"/p/noextension", false}, {"/p.heic/img", false}, {"", false}};
  for (const Row& r : rows) EXPECT_EQ(KVTCtrlOverlaySetting::IsHeifFile(r.path), r.heif) << r.path;
}

TEST_F(OverlayTest, TheJpegInsideAHeifFile) {
  cam_.heifInJpeg = access_image::GetHeifInJpeg;  // the bundle's own finder
  const sim::media::Bytes jpeg = sim::media::MakeCaptureJpeg({}, 7);
  const sim::media::Bytes exif = sim::media::MakeExifTiff({});
  const std::string heif = Write("IMG_0001.HEIC", sim::media::MakeHeif(jpeg, exif));
  unsigned long length = 0;
  auto read = overlay_->GetHeifInJpegData(heif, &length);
  ASSERT_NE(read, nullptr);
  // Has to be fatal: std::equal reads jpeg.size() bytes from the returned buffer and would run
  // past the end of a shorter one.
  ASSERT_EQ(length, jpeg.size());
  EXPECT_TRUE(std::equal(jpeg.begin(), jpeg.end(), read.get()));

  sim::media::HeifOptions noLocation;
  noLocation.jpeg_in_iloc = false;
  const std::string withoutJpeg = Write("NOJPEG.HEIC", sim::media::MakeHeif(jpeg, exif, noLocation));
  // A marker value. The three calls below fail in different ways (no JPEG location, no file, an
  // empty file), and none may write to the length.
  length = 99;
  EXPECT_EQ(overlay_->GetHeifInJpegData(withoutJpeg, &length), nullptr);
  EXPECT_EQ(overlay_->GetHeifInJpegData((dir_ / "missing.heic").string(), &length), nullptr);
  EXPECT_EQ(overlay_->GetHeifInJpegData(Write("EMPTY.HEIC", {}), &length), nullptr);
  EXPECT_EQ(length, 99u) << "no length for a file without a picture";
}

// The finder is asked twice, first with a null destination for the length, then with a buffer to
// fill. The file has 64 bytes, so a reported 65 is refused and 64, the whole file, is the largest
// length accepted.
TEST_F(OverlayTest, AFinderReportingMoreThanTheFileIsRefused) {
  const std::string file = Write("ODD.HEIC", sim::media::Bytes(64, 0x11));
  long reported = 65;
  // Captures by reference, so changing reported further down changes the answer of the next read.
  // It copies nothing into the buffer, which is why only the pointer and the length are checked.
  cam_.heifInJpeg = [&](unsigned char*, long size, unsigned char* dst, long* length) {
    EXPECT_EQ(size, 64) << "the bytes read";
    if (dst == nullptr) *length = reported;
    return 0;
  };
  unsigned long length = 0;
  EXPECT_EQ(overlay_->GetHeifInJpegData(file, &length), nullptr);
  reported = 64;
  EXPECT_NE(overlay_->GetHeifInJpegData(file, &length), nullptr);
  EXPECT_EQ(length, 64u);
}

TEST_F(AssistTest, ClippingWarningFlagAndItsNotices) {
  auto* warn = Own(new KVTCtrlWhiteBlackWarn);
  auto* histogram = Own(new KVTCtrlHistogram);
  histogram->setShowCtrl(1);
  Listen(warn, "W");
  Listen(histogram, "H");
  // Creating the warning controller is enough to register it with the live view; the test makes no
  // call for it.
  EXPECT_EQ(ctrl_->m_pWhiteBlackWarn.load(), warn);
  warn->ShowOnWhiteBlackWarn();
  EXPECT_TRUE(warn->isWhiteBlackWarn());
  warn->ShowOffWhiteBlackWarn();
  EXPECT_FALSE(warn->isWhiteBlackWarn());
  warn->DisableCtrl();
  warn->EnableCtrl();
  // Switching the warning on and off is heard by the live view's and the histogram's listeners but
  // not by the warning's own. Disabling and enabling it is the reverse: only its own listener
  // hears 0x80000069 and 0x8000006a.
  EXPECT_EQ(heard_.Take(), (std::vector<std::string>{"L1001", "H1001", "L1002", "H1002", "W80000069", "W8000006a"}));
}

TEST_F(AssistTest, ContainerRoutesTheHigherEventsToTheOverlayAlone) {
  auto* container = Own(new KVTContainerAssistTool);
  auto* overlay = container->findWithAll(KVTKind_OverlaySetting);
  auto* guideline = container->findWithAll(KVTKind_Guideline);
  auto* warn = container->findWithAll(KVTKind_WhiteBlackWarn);
  ASSERT_TRUE(overlay && guideline && warn);
  // The container's children are not held alike: the overlay has one reference, the guideline and
  // the warning two each. A change in who keeps a reference shows up here.
  EXPECT_EQ(overlay->GetRefCount(), 1);
  EXPECT_EQ(guideline->GetRefCount(), 2);
  EXPECT_EQ(warn->GetRefCount(), 2);
  EXPECT_EQ(ctrl_->m_pOverlaySetting.load(), overlay);
  EXPECT_EQ(ctrl_->m_pGuideline.load(), guideline);
  Listen(overlay, "O");
  Listen(guideline, "G");
  Listen(warn, "W");
  // The overlay is picked by shared bits, not by a range: 0x801 & 0x207 is 1 and 0x1002 & 0x207 is
  // 2, both nonzero. The last event is decimal 101, logged as hex 65, and being below 256 it goes
  // to all three.
  for (long event : {0x203L, 0x208L, 0x801L, 0x1002L, 101L}) container->Update(event, nullptr);
  EXPECT_EQ(heard_.Take(), (std::vector<std::string>{"O203", "O208", "O801", "O1002", "O65", "G65", "W65"}))
      << "0x801 and 0x1002 share a bit with 0x207; events below 256 reach every child";
  // Disabling reaches all three children, although its number is far above 256 and shares bit 0
  // with 0x207.
  container->Update(KVT_EVENTTYPE_CONTROL_DISABLE, nullptr);
  EXPECT_EQ(heard_.Take(), (std::vector<std::string>{"O80000069", "G80000069", "W80000069"}));

  EXPECT_EQ(container->isActive(1, nullptr), 1);
  // The mode is changed on a container that already exists, so isActive has to look at the camera
  // on each call and not remember its first answer.
  cam_.openExCameraMode = 6;
  EXPECT_EQ(container->isActive(1, nullptr), 0);
}

TEST_F(AssistTest, AGoneContainerLeavesNoControllerRegistered) {
  // Created without Own, because the test gives up the reference itself and checks what is left in
  // the live-view controller afterwards.
  auto* container = new KVTContainerAssistTool;
  container->Release();
  EXPECT_EQ(ctrl_->m_pOverlaySetting.load(), nullptr);
  EXPECT_EQ(ctrl_->m_pGuideline.load(), nullptr);
  EXPECT_EQ(ctrl_->m_pWhiteBlackWarn.load(), nullptr);
  // A pointer left registered would be followed here after its controller is gone.
  ctrl_->UpdateOverlayImage();  // reaches nobody
}

}  // namespace
}  // namespace liveview_test
