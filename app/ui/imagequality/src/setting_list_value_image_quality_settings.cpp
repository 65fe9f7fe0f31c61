/*
 * Runs the image-quality cell: it shows the camera's settings in pop-ups and sends the user's
 * choices back. A refresh reads everything from the controller away from the widgets into one
 * snapshot, then applies it on the main queue, where the layout, menus and enabled states follow
 * from the facts it carries. Choices go the other way through one serial queue, which keeps them
 * in the order they were made. The colour/monochrome pop-up is the exception, as it opens a modal
 * window that shares that queue. Work that comes back late checks that the cell still has the same
 * controller.
 */
#include "imagequality/setting_list_value_image_quality_settings.h"

#include <QFrame>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <algorithm>

#include "camera/kv_camera.h"
#include "controllers/camera_at_use.h"
#include "controllers/settings/kvt_ctrl_image_quality_settings.h"
#include "imagequality/color_monochrome_placement.h"
#include "imagequality/color_monochrome_tunes.h"
#include "imagequality/image_quality_row_layout.h"
#include "platform/debuglog.h"
#include "port/appkit/alert.h"
#include "port/appkit/geometry.h"
#include "shell/ui_utility.h"
#include "ui/texts.h"

// The position of a row is its meaning to setControlEnable: row 0 locks the colour space and rows
// 1 and 2 lock the film simulation. Keep the row constants below in step when changing this list.
const CategoryLockList IMAGEQ_LOCKOBJ_LIST = {
    {"FunctionCategoryLock2", 0x4}, {"FunctionCategoryLock2", 0x20}, {"FunctionCategoryLock3", 0x10000}};

namespace {

using Cell = SettingListValueImageQualitySettings;
using Ctrl = KVTCtrlImageQualitySettings;
// Result of a capability update that makes LoadMenu keep the list already on screen, if there is
// one.
constexpr long kCameraBusy = 4102;
// The dynamic-range value that is taken out of the classic menu while it is open and put back
// after closing if it is still the current one.
constexpr long kClassicRangeHidden = 800;
constexpr int kColorSpaceLockRow = 0;
constexpr int kFilmSimulationLockRows[] = {1, 2};

// The accessors for one setting, held as member pointers so that reading, writing and menu loading
// can share one code path instead of a branch per setting.
struct ReadingRow {
  const char* property;
  std::vector<std::string> (Ctrl::*names)();
  std::vector<long> (Ctrl::*values)();
  std::string (Ctrl::*text)();
  long (Ctrl::*value)();
  void (Ctrl::*set)(unsigned long);  // null: written by a handler of its own
};

// Relies on the controller's naming pattern for a setting's five accessors. The key is separate
// because it can differ from the stem, as with Clarity and "ClarityMode".
#define IQ_ROW(Stem, Key) \
  {Key, &Ctrl::Get##Stem##DeviceCapNames, &Ctrl::Get##Stem##DeviceCapValues, &Ctrl::Get##Stem##Str, &Ctrl::Get##Stem, &Ctrl::Set##Stem}

// Indexed by the cell's reading values, so the order has to follow them. The two grain rows share
// one property and have no setter, since strength and size are written together; didChange deals
// with both before it would use the setter.
const ReadingRow kReadingRows[Cell::kReadings] = {
    IQ_ROW(ImageSize, "ImageSize"),
    IQ_ROW(ImageQuality, "ImageQuality"),
    IQ_ROW(ImageFormat, "ImageFormat"),
    IQ_ROW(FilmSimulation, "FilmSimulation"),
    IQ_ROW(BlackImageTone, "BlackImageTone"),
    IQ_ROW(LocalToneMapping, "LocalToneMapping"),
    IQ_ROW(DRangePriorityEx, "DRangePriorityEx"),
    IQ_ROW(WideDynamicRange, "WideDynamicRange"),
    {"GrainEffect", &Ctrl::GetGrainEffectDeviceCapNames, &Ctrl::GetGrainEffectDeviceCapValues, &Ctrl::GetGrainEffectStr,
     &Ctrl::GetGrainEffect, nullptr},
    {"GrainEffect", &Ctrl::GetGrainEffectSizeCapName, &Ctrl::GetGrainEffectSizeCapValues, &Ctrl::GetGrainEffectSizeStr,
     &Ctrl::GetGrainEffectSize, nullptr},
    IQ_ROW(Shadowing, "Shadowing"),
    IQ_ROW(SmoothSkinEffect, "SmoothSkinEffect"),
    IQ_ROW(HighLightTone, "HighLightTone"),
    IQ_ROW(ShadowTone, "ShadowTone"),
    IQ_ROW(Color, "Color"),
    IQ_ROW(Sharpness, "Sharpness"),
    IQ_ROW(NoiseReducation, "NoiseReducation"),
    IQ_ROW(AIAssist, "AIAssist"),
    IQ_ROW(LongExposureNR, "LongExposureNR"),
    IQ_ROW(ColorSpace, "ColorSpace"),
    IQ_ROW(Clarity, "ClarityMode"),
    IQ_ROW(BlueEffect, "BlueEffect"),
    IQ_ROW(DynamicRange, "DynamicRange"),
    IQ_ROW(RAWCompression, "RAWCompression"),
    IQ_ROW(PortraitEnhancer, "PortraitEnhancer"),
};
#undef IQ_ROW

// Indexed by PopUp. Each name is also the key by which ApplyLayout finds the widget for a frame,
// so a name that differs from the layout's spelling leaves the pop-up unplaced.
const char* const kPopUpNames[Cell::kPopUps] = {
    "popBtnImageSize",        "popBtnImageQuality",     "popBtnImageFormat",     "popBtnFilmSimulation",
    "popBtnBlackImageTone",   "popBtnDynamicRangeForLTM", "popBtnLocalToneMapping", "popBtnDRangePriorityEx",
    "popBtnWideDynamicRange", "popBtnGrainEffect",      "popBtnGrainEffectSize", "popBtnColorChromeEffect",
    "popBtnShoothSkinEffect", "popBtnHighlightTone",    "popBtnShadowTone",      "popBtnColor",
    "popBtnSharpNess",        "popBtnNoiseReduction",   "popBtnAIAssist",        "popBtnAIAssistLevel",
    "popBtnLongExposureNR",   "popBtnColorSpace",       "popBtnClarity",         "popBtnBlueEffect",
    "popBtnDynamicRange",     "popBtnRAWCompression",   "popBtnPortraitEnhancer", "popBtnColorMonochrome"};

// Each pop-up's reading (-1: the colour/monochrome pop-up, read apart).
constexpr int kReadingOfPopUp[Cell::kPopUps] = {
    Cell::kImageSize,        Cell::kImageQuality,   Cell::kImageFormat,     Cell::kFilmSimulation,
    Cell::kBlackImageTone,   Cell::kDynamicRange,   Cell::kLocalToneMapping, Cell::kDRangePriorityEx,
    Cell::kWideDynamicRange, Cell::kGrainEffect,    Cell::kGrainEffectSize, Cell::kShadowing,
    Cell::kSmoothSkinEffect, Cell::kHighLightTone,  Cell::kShadowTone,      Cell::kColor,
    Cell::kSharpness,        Cell::kNoiseReducation, Cell::kAIAssist,       Cell::kNoiseReducation,
    Cell::kLongExposureNR,   Cell::kColorSpace,     Cell::kClarity,         Cell::kBlueEffect,
    Cell::kDynamicRange,     Cell::kRAWCompression, Cell::kPortraitEnhancer, -1};

// Indexed by Label, in the same order as kLabelKeys, which supplies the texts. The names double as
// layout keys, just as the pop-up names do.
const char* const kLabelNames[Cell::kLabels] = {
    "lblImageSize",        "lblImageQuality",       "lblImageFormat",      "lblFilmSimulation",   "lblBlackImageTone",
    "lblColorMonochrome",  "lblDynamicRangeSetting", "lblDynamicRangeForLTM", "lblLocalToneMapping", "lblDRangePriorityEx",
    "lblWideDynamicRange", "lblGrainEffect",        "lblGrainEffectStrenth", "lblGrainEffectSize", "lblColorChromeEffect",
    "lblSmoothSkinEffect", "lblHighlightTone",      "lblShadowTone",       "lblColor",            "lblSharpNess",
    "lblNoiseReduction",   "lblAINR",               "lblAIAssist",         "lblAIAssistLevel",    "lblLongExposureNR",
    "lblColorSpace",       "lblClarity",            "lblBlueEffect",       "lblDynamicRange",     "lblRAWCompression",
    "lblPortraitEnhancer"};

// Separators have no index of their own; they are reached only by object name.
const char* const kLineNames[] = {
    "lineDynamicRange", "lineWideDynamicRange", "lineDynamicRangeSetting", "lineGrainEffect", "lineColorChromeEffect",
    "lineBlueEffect",   "lineSmoothSkinEffect", "lineHighlightTone",       "lineShadowTone",  "lineColor",
    "lineSharpNess",    "lineNoiseReduction",   "lineAINR",                "linePortraitEnhancer", "lineClarity",
    "lineLongExposureNR", "lineColorSpace"};

// The views each layout shows and the other hides.
const char* const kToneMappingViews[] = {"lblDynamicRangeSetting", "lblDynamicRangeForLTM", "lblLocalToneMapping",
                                         "lblDRangePriorityEx",    "popBtnDynamicRangeForLTM", "popBtnLocalToneMapping",
                                         "popBtnDRangePriorityEx", "lineDynamicRangeSetting"};
const char* const kClassicRangeViews[] = {"lblDynamicRange",    "lblWideDynamicRange", "popBtnDynamicRange",
                                          "popBtnWideDynamicRange", "lineDynamicRange", "lineWideDynamicRange"};
// The level pop-up in this group shows the same reading as the classic noise-reduction pop-up, so
// just one of the two is visible at a time.
const char* const kAINoiseViews[] = {"lblAINR", "lblAIAssist", "lblAIAssistLevel", "popBtnAIAssist", "popBtnAIAssistLevel", "lineAINR"};
const char* const kClassicNoiseViews[] = {"lblNoiseReduction", "popBtnNoiseReduction", "lineNoiseReduction"};

const char* const kLabelKeys[Cell::kLabels] = {
    "Setting_Detail_ImageQuality_ImageSize",          "Setting_Detail_ImageQuality_ImageQuality",
    "Setting_Detail_ImageQuality_ImageFormat",        "Setting_Detail_ImageQuality_FilmSimulation",
    "Setting_Detail_ImageQuality_BlackImageTone",     "Setting_Detail_ImageQuality_ColorMonochrome",
    "Setting_Detail_ImageQuality_DynamicRangeSetting", "Setting_Detail_ImageQuality_DynamicRangeForLTM",
    "Setting_Detail_ImageQuality_LocalToneMapping",   "Setting_Detail_ImageQuality_DRangePriorityEx",
    "Setting_Detail_ImageQuality_WideDynamicRange",   "Setting_Detail_ImageQuality_GrainEffect",
    "Setting_Detail_ImageQuality_GrainEffectStrenth", "Setting_Detail_ImageQuality_GrainEffectSize",
    "Setting_Detail_ImageQuality_ColorChromeEffect",  "Setting_Detail_ImageQuality_SmoothSkinEffect",
    "Setting_Detail_ImageQuality_HighlightTone",      "Setting_Detail_ImageQuality_ShadowTone",
    "Setting_Detail_ImageQuality_Color",              "Setting_Detail_ImageQuality_Sharpness",
    "Setting_Detail_ImageQuality_NoiseReduction",     "Setting_Detail_ImageQuality_AINR",
    "Setting_Detail_ImageQuality_AIAssist",           "Setting_Detail_ImageQuality_AIAssistLevel",
    "Setting_Detail_ImageQuality_LongExposureNR",     "Setting_Detail_ImageQuality_ColorSpace",
    "Setting_Detail_ImageQuality_Clarity",            "Setting_Detail_ImageQuality_BlueEffect",
    "Setting_Detail_ImageQuality_DynamicRange",       "Setting_Detail_ImageQuality_RAWCompression",
    "Setting_Detail_ImageQuality_PortraitEnhancer"};
constexpr const char* kHighNoiseReductionKey = "Setting_Detail_ImageQuality_HighNoiseReduction";
constexpr const char* kColorMonochromeRefusedKey = "Setting_Detail_ImageQuality_ColorMonochromeRefused";

// The label that shows each pop-up's state (group labels follow the first pop-up of their group).
struct LabelOfPopUp {
  Cell::Label label;
  Cell::PopUp popUp;
};
// The group titles lblDynamicRangeSetting, lblGrainEffect and lblAINR share a pop-up with a member
// label, so pop-ups may appear twice here while a label appears once.
const LabelOfPopUp kLabelStates[] = {
    {Cell::lblImageSize, Cell::popBtnImageSize},
    {Cell::lblImageQuality, Cell::popBtnImageQuality},
    {Cell::lblFilmSimulation, Cell::popBtnFilmSimulation},
    {Cell::lblBlackImageTone, Cell::popBtnBlackImageTone},
    {Cell::lblColorMonochrome, Cell::popBtnColorMonochrome},
    {Cell::lblDynamicRangeSetting, Cell::popBtnDynamicRangeForLTM},
    {Cell::lblDynamicRangeForLTM, Cell::popBtnDynamicRangeForLTM},
    {Cell::lblLocalToneMapping, Cell::popBtnLocalToneMapping},
    {Cell::lblDRangePriorityEx, Cell::popBtnDRangePriorityEx},
    {Cell::lblWideDynamicRange, Cell::popBtnWideDynamicRange},
    {Cell::lblGrainEffect, Cell::popBtnGrainEffect},
    {Cell::lblGrainEffectStrenth, Cell::popBtnGrainEffect},
    {Cell::lblGrainEffectSize, Cell::popBtnGrainEffectSize},
    {Cell::lblColorChromeEffect, Cell::popBtnColorChromeEffect},
    {Cell::lblSmoothSkinEffect, Cell::popBtnShoothSkinEffect},
    {Cell::lblHighlightTone, Cell::popBtnHighlightTone},
    {Cell::lblShadowTone, Cell::popBtnShadowTone},
    {Cell::lblColor, Cell::popBtnColor},
    {Cell::lblSharpNess, Cell::popBtnSharpNess},
    {Cell::lblNoiseReduction, Cell::popBtnNoiseReduction},
    {Cell::lblAINR, Cell::popBtnAIAssist},
    {Cell::lblAIAssist, Cell::popBtnAIAssist},
    {Cell::lblAIAssistLevel, Cell::popBtnAIAssistLevel},
    {Cell::lblLongExposureNR, Cell::popBtnLongExposureNR},
    {Cell::lblColorSpace, Cell::popBtnColorSpace},
    {Cell::lblClarity, Cell::popBtnClarity},
    {Cell::lblBlueEffect, Cell::popBtnBlueEffect},
    {Cell::lblDynamicRange, Cell::popBtnDynamicRange},
    {Cell::lblRAWCompression, Cell::popBtnRAWCompression},
    {Cell::lblImageFormat, Cell::popBtnImageFormat},
    {Cell::lblPortraitEnhancer, Cell::popBtnPortraitEnhancer},
};

// Four separate controller calls make up one reading, so the list and the current value are not
// taken in a single step. Code that uses them has to cope with a value that is not in the list.
SettingReading ReadRow(Ctrl* controller, const ReadingRow& row) {
  SettingReading r;
  r.names = (controller->*row.names)();
  r.values = (controller->*row.values)();
  r.text = (controller->*row.text)();
  r.value = (controller->*row.value)();
  return r;
}

const UIUtility::Names kNoNames;
const UIUtility::Values kNoValues;

}  // namespace

// One refresh's results, filled by Read and consumed by Apply. It holds values and no widgets, so
// it can be built away from the main thread and handed over whole.
struct SettingListValueImageQualitySettings::Refresh {
  std::array<SettingReading, kReadings> readings;
  std::string colorMonochromeText;
  long warmCool = 0, magentaGreen = 0;
  bool colorMonochromeRead = false;
  ReleaseState release;
  bool processing = false;
  Facts facts;
};

// The widgets are built once for both layouts and are then only shown, hidden and moved. The
// closing ApplyLayout runs on default facts, which gives the cell a valid arrangement before any
// camera has been read.
SettingListValueImageQualitySettings::SettingListValueImageQualitySettings(Key key, QWidget* parent)
    : NSTableBaseCellView(key, parent), writes_(port::dispatch::CreateSerialQueue("image-quality writes")) {
  for (int p = 0; p < kPopUps; ++p) {
    popUps_[p] = new PopUpButton(this);
    popUps_[p]->setObjectName(kPopUpNames[p]);
    if (p != popBtnColorMonochrome)
      popUps_[p]->onItemPicked = [this, p](QAction*) { didChange(static_cast<PopUp>(p)); };
  }
  // The colour/monochrome menu never shows, so the cell hears its opening whatever fills it.
  popUps_[popBtnColorMonochrome]->SetMenuDelegate(this);
  for (int l = 0; l < kLabels; ++l) {
    labels_[l] = new QLabel(this);
    labels_[l]->setObjectName(kLabelNames[l]);
    labels_[l]->setTextFormat(Qt::PlainText);
  }
  for (const char* name : kLineNames) {
    auto* box = new QFrame(this);
    box->setObjectName(name);
    box->setFrameShape(QFrame::HLine);
    box->setFrameShadow(QFrame::Plain);
  }
  ApplyLayout();
}

SettingListValueImageQualitySettings::~SettingListValueImageQualitySettings() {
  // An open window's modal run ends; its opener finds the cell gone.
  if (auto window = std::move(cmWindowController_)) {
    // The delegate is cleared before the window closes, because closing asks the delegate to close
    // the window too, and that call would reach a cell already being destroyed.
    window->resetDelegate();
    window->window()->close();
  }
  // The last reference runs the queued writes and joins the queue's thread: let a worker do that,
  // so the main thread never waits for the camera.
  port::dispatch::GlobalQueue()->Async([queue = std::move(writes_)]() mutable { queue.reset(); });
}

// Gives null both when no controller is set and when the one set is of another type, so callers
// test for null only.
KVTCtrlImageQualitySettings* SettingListValueImageQualitySettings::Controller() const {
  return dynamic_cast<KVTCtrlImageQualitySettings*>(kvtController());
}

// The untyped pointer is read as a KVTBase*, so the caller must have passed one; a pointer to
// another class in the hierarchy could point at a different address. The controller is set before
// callbacks are registered and the first refresh starts, as the refresh takes it from the cell.
// The colour/monochrome pop-up keeps its content here.
void SettingListValueImageQualitySettings::initializeProperty(void* controller) {
  for (int l = 0; l < kLabels; ++l) labels_[l]->setText(ui::Text(kLabelKeys[l]));
  for (int p = 0; p < kPopUps; ++p)
    if (p != popBtnColorMonochrome) popUps_[p]->RemoveAllItems();
  setKvtController(dynamic_cast<KVTCtrlImageQualitySettings*>(static_cast<KVTBase*>(controller)));
  ApplyLayout();
  registerKVTCallBack();
  updateCameraSettings();
}

// Safe to repeat, as it derives everything from facts_. Visibility is set for both members of each
// pair of groups, so a switch of layout hides what the previous one showed. Hidden views without a
// frame in the chosen layout keep their old geometry, and names without a widget are passed over.
void SettingListValueImageQualitySettings::ApplyLayout() {
  const bool tone = facts_.layout.toneAndRange, ai = facts_.layout.aiAssist;
  auto view = [this](const std::string& name) { return findChild<QWidget*>(QString::fromStdString(name), Qt::FindDirectChildrenOnly); };
  auto show = [&](const auto& names, bool visible) {
    for (const char* name : names)
      if (QWidget* w = view(name)) w->setVisible(visible);
  };
  show(kToneMappingViews, tone);
  show(kClassicRangeViews, !tone);
  show(kAINoiseViews, ai);
  show(kClassicNoiseViews, !ai);
  for (const auto& [name, frame] : ImageQualityFrames(tone, ai))
    if (QWidget* w = view(name)) w->setGeometry(frame.toRect());
}

// Nothing is changed inside the notification itself; each case posts its work to the main queue. A
// connection and a property change take the same full refresh, so no single setting is updated on
// its own.
void SettingListValueImageQualitySettings::update(long event) {
  switch (event) {
    case KVT_EVENTTYPE_CAMERA_CONNECTED:
    case KVT_EVENTTYPE_PROPERTY_CHANGED:
      PostToMain([this] { updateCameraSettings(); });
      break;
    case KVT_EVENTTYPE_CAMERA_DISCONNECTED:
      // Closing the window is posted from within the first post, so it runs as a later step, after
      // the cell has been taken out of its parent view.
      PostToMain([this] {
        removeFromSuperview();
        PostToMain([this] { closeColorMonochromeWindow(); });
      });
      break;
    case 111:
      if (CKVCamera* camera = CameraAtUse().get(); camera && camera->IsPriorityModeIntegrationSupport())
        PostToMain([this] { updateBufferCapacity(); });
      break;
    case KVT_EVENTTYPE_VIEW_CONTROL_DISABLE:
      PostToMain([this] { setControlEnable(false); });
      break;
    case KVT_EVENTTYPE_VIEW_CONTROL_ENABLE:
      PostToMain([this] { setControlEnable(true); });
      break;
    default:
      break;
  }
}

// Works on the controller and camera alone and touches no widget, which lets updateCameraSettings
// run it off the main thread. It makes many calls, so the result is a series of readings and not
// one instant of the camera.
SettingListValueImageQualitySettings::Refresh SettingListValueImageQualitySettings::Read(Ctrl* controller) {
  Refresh r;
  for (int i = 0; i < kReadings; ++i) r.readings[i] = ReadRow(controller, kReadingRows[i]);
  r.colorMonochromeText = controller->GetColorMonochromeStr();
  r.colorMonochromeRead = controller->GetColorMonochrome(&r.warmCool, &r.magentaGreen) == 0;
  CKVCamera* camera = CameraAtUse().get();
  r.release = ReadReleaseState(camera);
  r.processing = controller->GetIsProcessing();
  Facts& f = r.facts;
  f.connected = controller->IsCameraConnect();
  f.layout = ReadImageQualityLayoutFlags(camera);
  // Without a camera the facts in this block keep their defaults; the layout, release and lock
  // readers are handed the null pointer themselves.
  if (camera) {
    f.useCameraCaps = camera->IsUseCameraCapInfoSupport();
    f.grainSizeSupport = camera->IsGrainEffectSizeSupport();
    f.rawCompressionSupport = camera->IsRAWCompressionSupport();
    f.portraitEnhancerSpeed = camera->IsPortraitEnhancerSpeedSupport();
    f.highNoiseReduction = camera->IsHighNoiseReductionSupport();
    f.blueEffect = camera->IsBlueEffectSupport();
    f.clarity = camera->IsClaritySupport();
    f.blackImageTone = camera->IsBlackImageTone();
    f.colorMonochrome = camera->IsColorMonochromeSupport();
    f.wideDynamicRange = camera->IsWideDynamicRange();
    f.shadowing = camera->IsShadowing();
    f.smoothSkin = camera->IsSmoothSkinEffect();
    f.imageFormat = camera->IsImageFormatSupport();
    f.movieMode = camera->IsMovieMode();
  }
  f.drisk = controller->IsDrisk();
  f.cropModeOn = controller->IsCropModeOn();
  f.locks = ReadCellLockFacts(camera, IMAGEQ_LOCKOBJ_LIST);
  return r;
}

// Can be called as often as events arrive. If refresh 4 is still reading when refresh 5 starts,
// the counter stands at 5 and the result of 4 is dropped, even if it arrives last. The controller
// is compared as well, so a result read from a replaced one is not shown.
void SettingListValueImageQualitySettings::updateCameraSettings() {
  KVTCtrlImageQualitySettings* controller = Controller();
  if (!controller) return;
  MainPoster toMain = MainQueuePoster();
  // Reads of overlapping refreshes may end in any order: only the newest one is shown.
  const std::uint64_t generation = ++refreshGeneration_;
  RunWithController<KVTCtrlImageQualitySettings>(controller, [this, toMain, generation](KVTCtrlImageQualitySettings* c) {
    // No camera: nothing on screen changes.
    if (!c->IsCameraConnect()) return;
    auto refresh = std::make_shared<Refresh>(Read(c));
    toMain([this, c, refresh, generation] {
      if (Controller() == c && generation == refreshGeneration_) Apply(*refresh);
    });
  });
}

// Finds the pop-up that shows a reading. Two readings belong to two pop-ups each, and for those
// the current layout decides, so facts_ must be up to date. The table search alone would stop at
// the first match, for example the tone-mapping range pop-up even in the classic layout.
Cell::PopUp SettingListValueImageQualitySettings::PopUpOf(int reading) const {
  if (reading == kNoiseReducation) return facts_.layout.aiAssist ? popBtnAIAssistLevel : popBtnNoiseReduction;
  if (reading == kDynamicRange) return facts_.layout.toneAndRange ? popBtnDynamicRangeForLTM : popBtnDynamicRange;
  for (int p = 0; p < kPopUps; ++p)
    if (kReadingOfPopUp[p] == reading) return static_cast<PopUp>(p);
  return popBtnColorMonochrome;
}

// Gives -1 for the colour/monochrome pop-up, which must not be used as an index into kReadingRows.
int SettingListValueImageQualitySettings::ReadingOf(PopUp p) { return kReadingOfPopUp[p]; }

// The facts are stored first because the layout, PopUpOf and setControlEnable all read them. The
// menus come next and the enabled states last, since filling a pop-up can itself enable it, as the
// cell's own filling method does.
void SettingListValueImageQualitySettings::Apply(const Refresh& refresh) {
  facts_ = refresh.facts;
  ApplyLayout();
  const bool caps = facts_.useCameraCaps;
  auto standard = [&](PopUp p, const SettingReading& r) {
    if (caps)
      UIUtility::setCameraValueInfosToPopUpButtonForUpdate(popUps_[p], r.names, r.values, r.text, r.value, this);
    else
      UIUtility::setCameraValueInfosToPopUpButton(popUps_[p], r.names, r.values, r.text, r.value, this);
  };
  // Clears a pop-up for a feature the camera does not have, so that the previous camera's choices
  // do not stay in it.
  auto empty = [&](PopUp p) { UIUtility::setCameraValueInfosToPopUpButton(popUps_[p], kNoNames, kNoValues, {}, -1); };
  for (int i = 0; i < kReadings; ++i) {
    const SettingReading& r = refresh.readings[i];
    const PopUp p = PopUpOf(i);
    switch (i) {
      // Filled without a menu delegate argument and in the plain form, whatever the capability
      // flag says.
      case kBlackImageTone:
        UIUtility::setCameraValueInfosToPopUpButton(popUps_[p], r.names, r.values, r.text, r.value);
        break;
      case kGrainEffectSize:
        facts_.grainSizeSupport ? standard(p, r) : empty(p);
        break;
      case kRAWCompression:
        facts_.rawCompressionSupport ? standard(p, r) : empty(p);
        break;
      case kDynamicRange:
        // Models that are not capability-driven use the cell's own method, which can rebuild the
        // menu after an entry has been taken out of it.
        if (caps)
          standard(p, r);
        else
          setCameraValueInfosToPopUpButton(popUps_[p], r.names, r.values, r.text, r.value);
        break;
      case kPortraitEnhancer:
        // The one-item form fills only when a menu opens, which only capability-driven models do.
        if (caps && facts_.portraitEnhancerSpeed)
          UIUtility::setCameraValueInfosToPopUpButtonForUpdate(popUps_[p], r.names, r.values, r.text, r.value, this);
        else
          UIUtility::setCameraValueInfosToPopUpButton(popUps_[p], r.names, r.values, r.text, r.value, this);
        break;
      default:
        standard(p, r);
        break;
    }
    // The label's wording depends on the camera, so it is set again at each refresh and goes back
    // to the normal text when a camera without the feature follows.
    if (i == kNoiseReducation)
      labels_[lblNoiseReduction]->setText(
          ui::Text(facts_.highNoiseReduction ? kHighNoiseReductionKey : kLabelKeys[lblNoiseReduction]));
  }
  // Strength and size are sent in one call, so didChange needs the value of the half the user did
  // not touch. These fields hold the pair last shown or picked.
  shownGrain_ = refresh.readings[kGrainEffect].value;
  shownGrainSize_ = refresh.readings[kGrainEffectSize].value;

  setValueToColorMonochromeButton(popUps_[popBtnColorMonochrome], refresh.colorMonochromeText, refresh.warmCool,
                                  refresh.magentaGreen);
  setControlEnable(ReloadEnableFlag(refresh.release, refresh.processing));
}

// Fills a pop-up but leaves it alone when its items already match, so a refresh does not close a
// menu the user has open. A non-empty list with a current text gives an enabled menu. A text
// without a list gives one disabled item, and neither gives an empty disabled pop-up.
void SettingListValueImageQualitySettings::setCameraValueInfosToPopUpButton(PopUpButton* popUp,
                                                                            const std::vector<std::string>& names,
                                                                            const std::vector<long>& values,
                                                                            const std::string& current,
                                                                            long currentValue) {
  // The match looks at the count, the tags in order and the presence of the current value; titles
  // are not compared. The size check on values comes first, as the loop below indexes values by
  // item position.
  bool same = popUp->NumberOfItems() == static_cast<int>(names.size()) &&
              popUp->IndexOfItemWithTag(currentValue) >= 0 && values.size() >= names.size();
  for (int i = 0; same && i < popUp->NumberOfItems(); ++i)
    same = popUp->TagOfItem(i) == values[static_cast<std::size_t>(i)];
  if (same) {
    if (!current.empty()) popUp->SelectItemWithTitle(QString::fromStdString(current));
    popUp->SetEnabled(true);
    return;
  }
  // Tracking ends before the items go, so an open menu is not emptied under the user.
  popUp->CancelTracking();
  popUp->RemoveAllItems();
  // Only the pairs the two lists share.
  const std::size_t count = std::min(names.size(), values.size());
  // Of five names and three values only three pairs are used, and a pair with an empty name is
  // skipped. Item positions can therefore differ from list positions, which is why the selection
  // goes by tag.
  if (count > 0 && !current.empty()) {
    for (std::size_t i = 0; i < count; ++i)
      if (!names[i].empty()) popUp->AddItem(QString::fromStdString(names[i]), values[i]);
    popUp->SetMenuDelegate(this);
    if (std::find(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count), currentValue) !=
        values.begin() + static_cast<std::ptrdiff_t>(count))
      popUp->SelectItemWithTag(currentValue);
    popUp->SetEnabled(true);
    return;
  }
  // Shows the current setting even though there is nothing to choose from.
  if (!current.empty()) {
    popUp->AddItem(QString::fromStdString(current), currentValue);
    popUp->SelectItemAtIndex(0);
  }
  popUp->SetMenuDelegate(this);
  popUp->SetEnabled(false);
}

// The incoming flag is first combined with the cell's lock facts, and that result is the upper
// limit for each control: the lines below can only switch a pop-up off, never on against it.
// Pop-ups without a line of their own take the limit as it is.
void SettingListValueImageQualitySettings::setControlEnable(bool flag) {
  const bool b = facts_.locks.IsAllLock(flag);
  const Facts& f = facts_;
  std::array<bool, kPopUps> on{};
  on.fill(b);
  on[popBtnRAWCompression] = b && f.rawCompressionSupport;
  on[popBtnBlueEffect] = b && f.blueEffect;
  on[popBtnClarity] = b && f.clarity;
  on[popBtnImageSize] = b && !f.cropModeOn;
  // Either of the two locks is enough to disable the film simulation.
  on[popBtnFilmSimulation] = b && !f.locks.IsCategoryLock(kFilmSimulationLockRows[0]) &&
                             !f.locks.IsCategoryLock(kFilmSimulationLockRows[1]);
  // The black-image tone and colour/monochrome pop-ups exclude each other: a camera that supports
  // colour/monochrome leaves the older control disabled even if it reports both.
  on[popBtnBlackImageTone] = b && f.blackImageTone && !f.colorMonochrome;
  on[popBtnColorMonochrome] = b && f.colorMonochrome;
  on[popBtnWideDynamicRange] = b && f.wideDynamicRange;
  on[popBtnGrainEffectSize] = b && f.grainSizeSupport;
  // The drisk fact matters only without grain size support. With neither drisk nor size support
  // the pop-up is on; with drisk alone it is off.
  on[popBtnGrainEffect] = b && (f.grainSizeSupport || !f.drisk);
  on[popBtnColorChromeEffect] = b && f.shadowing;
  on[popBtnShoothSkinEffect] = b && f.smoothSkin;
  on[popBtnImageFormat] = b && f.imageFormat;
  on[popBtnColorSpace] = b && !f.locks.IsCategoryLock(kColorSpaceLockRow);
  on[popBtnPortraitEnhancer] = b && f.portraitEnhancerSpeed;
  for (int p = 0; p < kPopUps; ++p) UIUtility::setEnableWithUITarget(on[p], popUps_[p]);
  // Labels take the state the pop-up really has after the step above, so this loop has to come
  // second.
  for (const LabelOfPopUp& s : kLabelStates)
    UIUtility::setLabelControlEnable(labels_[s.label], popUps_[s.popUp]->isEnabled());
}

// Changes enabled states only and reads no settings, which makes it lighter than a full refresh.
// The answer is dropped if the controller was replaced during the check.
void SettingListValueImageQualitySettings::updateBufferCapacity() {
  RunBufferCheck(Controller(), MainQueuePoster(), [this](KVTBase* c, bool enable) {
    if (kvtController() == c) setControlEnable(enable);
  });
}

// The reference is taken on the calling thread, before queueing, so the controller outlives the
// cell's own hold on it until the write has run. The queue is serial, so two quick picks reach the
// camera in the order they were made. The call does nothing without a controller or queue.
void SettingListValueImageQualitySettings::Write(std::function<void(KVTCtrlImageQualitySettings*)> write) {
  KVTCtrlImageQualitySettings* controller = Controller();
  if (!controller || !writes_) return;
  controller->AddRef();
  writes_->Async([controller, write = std::move(write)] {
    write(controller);
    controller->Release();
  });
}

// Sends the picked item's tag to the camera. The tag is read here and copied into the queued
// write, so a refresh that rebuilds the menu before the write runs cannot change what is sent.
void SettingListValueImageQualitySettings::didChange(PopUp p) {
  PopUpButton* popUp = popUps_[p];
  const int reading = ReadingOf(p);
  if (reading == kGrainEffectSize && !facts_.grainSizeSupport) return;
  popUp->SelectItemAtIndex(popUp->IndexOfSelectedItem());
  // Without a selection there is no tag to send, so nothing is written.
  if (popUp->IndexOfSelectedItem() < 0) return;
  const long tag = static_cast<long>(popUp->TagOfItem(popUp->IndexOfSelectedItem()));
  if (reading == kGrainEffect) {
    // Recorded at once and not at the next refresh. If strength 3 is picked and then size 32, the
    // second write sends 3 and 32 even though the camera has not been read again in between.
    shownGrain_ = tag;
    if (facts_.grainSizeSupport) {
      const long size = shownGrainSize_;
      Write([tag, size](Ctrl* c) { c->SetGrainEffect(static_cast<unsigned long>(tag), static_cast<unsigned long>(size)); });
    } else {
      Write([tag](Ctrl* c) { c->SetGrainEffect(static_cast<unsigned long>(tag)); });
    }
    return;
  }
  if (reading == kGrainEffectSize) {
    shownGrainSize_ = tag;
    const long strength = shownGrain_;
    Write([tag, strength](Ctrl* c) {
      c->SetGrainEffect(static_cast<unsigned long>(strength), static_cast<unsigned long>(tag));
    });
    return;
  }
  // The grain rows, whose setter is null, have returned above, and the colour/monochrome pop-up
  // never gets here because the constructor gives it no pick handler.
  const auto set = kReadingRows[reading].set;
  Write([set, tag](Ctrl* c) { (c->*set)(static_cast<unsigned long>(tag)); });
}

// Matches menus by identity, and gives -1 for a menu that is not one of the cell's.
int SettingListValueImageQualitySettings::PopUpOfMenu(const QMenu* menu) const {
  for (int p = 0; p < kPopUps; ++p)
    if (popUps_[p]->Menu() == menu) return p;
  return -1;
}

// What opening a menu does depends on the model. Capability-driven cameras load the list now,
// other cameras already have it and only the dynamic-range menus need an adjustment.
void SettingListValueImageQualitySettings::MenuWillOpen(QMenu* menu) {
  const int p = PopUpOfMenu(menu);
  if (p < 0) return;
  if (p == popBtnColorMonochrome) {
    // This row's pop-up never shows its menu: it opens the window instead, once this call is over.
    PostToMain([this] {
      popUps_[popBtnColorMonochrome]->CancelTracking();
      didClickColorMonochrome();
    });
    return;
  }
  if (!facts_.useCameraCaps) {
    if (p == popBtnDynamicRange || p == popBtnDynamicRangeForLTM) LoadClassicDynamicRange();
    return;
  }
  LoadMenu(static_cast<PopUp>(p));
}

// Fetches fresh choices for one setting while its menu is opening. The item count is taken here,
// before the worker starts, because widgets belong to the main thread. For the two readings with a
// pop-up in each layout, items in either one count.
void SettingListValueImageQualitySettings::LoadMenu(PopUp p) {
  const int reading = ReadingOf(p);
  bool hadItems = popUps_[p]->NumberOfItems() > 0;
  if (reading == kNoiseReducation)
    hadItems = popUps_[popBtnNoiseReduction]->NumberOfItems() > 0 || popUps_[popBtnAIAssistLevel]->NumberOfItems() > 0;
  if (reading == kDynamicRange)
    hadItems = popUps_[popBtnDynamicRange]->NumberOfItems() > 0 || popUps_[popBtnDynamicRangeForLTM]->NumberOfItems() > 0;
  MainPoster toMain = MainQueuePoster();
  RunWithController<Ctrl>(Controller(), [this, toMain, reading, hadItems](Ctrl* c) {
    const ReadingRow& row = kReadingRows[reading];
    // A busy camera is no reason to disturb a menu that already has items. An empty one still goes
    // on and shows what the controller returns.
    if (c->UpdateCameraCapsInfoIsImageQualitySettings(row.property) == kCameraBusy && hadItems) return;
    auto r = std::make_shared<SettingReading>(ReadRow(c, row));
    toMain([this, c, r, reading] {
      if (Controller() != c) return;
      // The pop-up is looked up again at this point, as a refresh may have switched the layout
      // since the menu began to open.
      PopUpButton* popUp = popUps_[PopUpOf(reading)];
      // Without a list the menu still gets one entry, the current setting, so it does not open
      // empty.
      if (r->names.empty()) {
        popUp->RemoveAllItems();
        popUp->AddItem(QString::fromStdString(r->text), r->value);
        popUp->SetMenuDelegate(this);
      } else {
        UIUtility::setCameraValueInfosToPopUpButtonOfDescriptor(popUp, r->names, r->values, r->text, r->value, this);
      }
    });
  });
}

// Takes the hidden value out of the classic range menu for as long as it is open. The camera's
// list is checked on the worker and the menu's own items on the main queue, since the menu may
// have changed in between.
void SettingListValueImageQualitySettings::LoadClassicDynamicRange() {
  MainPoster toMain = MainQueuePoster();
  RunWithController<Ctrl>(Controller(), [this, toMain](Ctrl* c) {
    const std::vector<long> values = c->GetDynamicRangeDeviceCapValues();
    const long current = c->GetDynamicRange();
    if (std::find(values.begin(), values.end(), kClassicRangeHidden) == values.end()) return;
    toMain([this, c, current] {
      if (Controller() != c) return;
      PopUpButton* popUp = popUps_[popBtnDynamicRange];
      const int at = popUp->IndexOfItemWithTag(kClassicRangeHidden);
      if (at < 0) return;
      // When the hidden value is the current one, the selection is cleared first, so that removing
      // the item does not leave a neighbouring entry looking like the camera's setting.
      if (current == kClassicRangeHidden) popUp->SelectItemAtIndex(-1);
      QAction* item = popUp->ItemAtIndex(at);
      // Removing an action from a QMenu does not delete it, hence the separate delete.
      popUp->Menu()->removeAction(item);
      delete item;
    });
  });
}

// The counterpart of MenuWillOpen. Capability-driven models have their pop-up finished by the
// closing helper, one main-queue step after the menu has closed.
void SettingListValueImageQualitySettings::MenuDidClose(QMenu* menu) {
  const int p = PopUpOfMenu(menu);
  if (p < 0 || p == popBtnColorMonochrome) return;
  if (facts_.useCameraCaps) {
    PostToMain([this, p] { UIUtility::setCameraValueInfosToPopUpButtonForClose(popUps_[p], this); });
    return;
  }
  MainPoster toMain = MainQueuePoster();
  // Puts the hidden entry back if it is still the camera's value. The menu then lacks that tag, so
  // the comparison in setCameraValueInfosToPopUpButton fails and the list is rebuilt. If the user
  // picked another value, nothing is done here and the entry stays out until the list is next
  // filled.
  RunWithController<Ctrl>(Controller(), [this, toMain](Ctrl* c) {
    auto r = std::make_shared<SettingReading>(ReadRow(c, kReadingRows[kDynamicRange]));
    if (r->value != kClassicRangeHidden) return;
    toMain([this, c, r] {
      if (Controller() == c)
        setCameraValueInfosToPopUpButton(popUps_[popBtnDynamicRange], r->names, r->values, r->text, r->value);
    });
  });
}

void SettingListValueImageQualitySettings::cancelMenuTracking() {
  for (int p = 0; p < kPopUps; ++p)
    if (p != popBtnColorMonochrome) popUps_[p]->CancelTracking();
}

// The pop-up holds a single item that carries the pair of tunes as data, which
// didClickColorMonochrome later reads back. If the item already carries the same pair it is kept,
// except in movie mode, where it is always rebuilt.
void SettingListValueImageQualitySettings::setValueToColorMonochromeButton(PopUpButton* popUp, const std::string& text,
                                                                           long warmCool, long magentaGreen) {
  const QAction* selected = popUp->SelectedItem();
  if (selected != nullptr && selected->data().canConvert<ColorMonochromeTunes>() && !facts_.movieMode) {
    const auto tunes = selected->data().value<ColorMonochromeTunes>();
    if (tunes.lTuneWC == warmCool && tunes.lTuneRG == magentaGreen) {
      popUp->SetEnabled(true);
      return;
    }
  }
  popUp->CancelTracking();
  popUp->RemoveAllItems();
  // An empty text leaves the pop-up without an item, so a click finds no tunes and opens no
  // window.
  if (text.empty()) {
    popUp->SetEnabled(false);
    return;
  }
  QAction* item = popUp->AddItem(QString::fromStdString(text));
  item->setData(QVariant::fromValue(ColorMonochromeTunes{warmCool, magentaGreen}));
  popUp->SelectItemAtIndex(0);
  popUp->SetMenuDelegate(this);
}

// First sends the shown pair to the camera, then decides whether the window may open. A result of
// -1 leads to the alert, an unusable capability list leads to a log line only, and otherwise the
// window opens. The item's data is read before queueing, as the menu may be rebuilt by then.
void SettingListValueImageQualitySettings::didClickColorMonochrome() {
  const QAction* item = popUps_[popBtnColorMonochrome]->SelectedItem();
  KVTCtrlImageQualitySettings* controller = Controller();
  if (item == nullptr || !item->data().canConvert<ColorMonochromeTunes>() || controller == nullptr || !writes_) return;
  const auto tunes = item->data().value<ColorMonochromeTunes>();
  const bool checkCaps = facts_.useCameraCaps;
  MainPoster toMain = MainQueuePoster();
  // One reference covers all three outcomes and is given back at the end of the block. The posted
  // steps compare the pointer with the cell's current controller before they do anything.
  controller->AddRef();
  // On the write queue, behind the choices made before; the capability check reads the camera,
  // so it runs here too and never on the main thread.
  writes_->Async([this, toMain, controller, tunes, checkCaps] {
    if (controller->SetColorMonochrome(tunes.lTuneWC, tunes.lTuneRG, false) == -1) {
      toMain([this, controller] {
        if (Controller() == controller) AlertColorMonochromeRefused();
      });
    } else if (checkCaps && !controller->CheckColorMonochromeCapInfo()) {
      debugmsg("image quality: the camera's colour/monochrome choices are missing or off the 37-step grid; no window");
    } else {
      // The pair is asked for again after the write, so the window starts from the controller's
      // values and not from those of the menu item.
      ColorMonochromeWindowController::Opening opening;
      controller->GetColorMonochrome(&opening.warmCool, &opening.magentaGreen);
      toMain([this, controller, opening] {
        if (Controller() == controller) openColorMonochromeWindow(opening);
      });
    }
    controller->Release();
  });
}

void SettingListValueImageQualitySettings::AlertColorMonochromeRefused() {
  port::appkit::Alert alert;
  alert.SetAlertStyle(port::appkit::Alert::Style::kWarning);
  alert.SetMessageText(ui::Text(kColorMonochromeRefusedKey));
  alert.AddButton(ui::Text("BUTTON_OK"));
  alert.SetParentWindow(window());
  alert.RunModal();
}

// Blocks in a modal run until the window closes, while events keep being handled. The cell can
// therefore be refreshed, disconnected or destroyed before runModal returns. A second call while a
// window is open only brings that one to the front.
void SettingListValueImageQualitySettings::openColorMonochromeWindow(ColorMonochromeWindowController::Opening opening) {
  if (cmWindowController_) {
    QWidget* shown = cmWindowController_->window();
    shown->raise();
    shown->activateWindow();
    return;
  }
  // The window gets the cell's own write queue, so its clicks line up behind choices already made
  // in the pop-ups. The local pointer keeps the window's controller alive through the modal run,
  // even if closeColorMonochromeWindow has emptied the member.
  auto opened = std::make_shared<ColorMonochromeWindowController>(Controller(), writes_, opening);
  cmWindowController_ = opened;
  opened->setDelegate(this);
  QWidget* shown = opened->window();
  port::appkit::SetWindowLevel(shown, port::appkit::kStatusWindowLevel);
  // Placed before it is shown, while its geometry is still the opening one that the position is
  // worked out from.
  shown->setGeometry(QRect(getOriginInScreen(shown), shown->size()));
  QPointer<SettingListValueImageQualitySettings> self(this);
  opened->runModal();
  // The cell may have gone while the window ran.
  if (!self) return;
  // The member may already be empty or hold a newer window, so it is cleared only if it is still
  // this one.
  if (cmWindowController_ == opened) cmWindowController_.reset();
  opened.reset();
  window()->activateWindow();
  // The column still shows the pair from before the window opened, so it is read again here.
  ShowCachedColorMonochrome();
}

// Refreshes this one row and not the whole cell. The enabled state is left to
// setValueToColorMonochromeButton, as setControlEnable is not run.
void SettingListValueImageQualitySettings::ShowCachedColorMonochrome() {
  MainPoster toMain = MainQueuePoster();
  RunWithController<Ctrl>(Controller(), [this, toMain](Ctrl* c) {
    long warmCool = 0, magentaGreen = 0;
    c->GetColorMonochrome(&warmCool, &magentaGreen);
    const std::string text = c->GetColorMonochromeStr();
    toMain([this, c, text, warmCool, magentaGreen] {
      if (Controller() == c)
        setValueToColorMonochromeButton(popUps_[popBtnColorMonochrome], text, warmCool, magentaGreen);
    });
  });
}

// The local pointer also keeps the window's controller alive until close() has returned. The
// nested call finds the member empty and ends there.
void SettingListValueImageQualitySettings::closeColorMonochromeWindow() {
  // Forgotten first: closing the window asks this again.
  if (auto window = std::move(cmWindowController_)) window->window()->close();
}

QPoint SettingListValueImageQualitySettings::getOriginInScreen(const QWidget* shown) const {
  return ColorMonochromeWindowPosition(shown, window());
}

// After this the window can still close, but it no longer calls back into the cell.
void SettingListValueImageQualitySettings::resetDelegate() {
  if (cmWindowController_) cmWindowController_->resetDelegate();
}
