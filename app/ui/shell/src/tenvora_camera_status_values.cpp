// What the compact window shows of the camera's exposure: the texts of shutter speed, aperture and
// sensitivity, the compensation in whole stops and thirds, and the white-balance icon.
#include <QLabel>
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "platform/shutter_speed.h"
#include "port/dispatch.h"
#include "shell/tenvora_camera_status.h"
#include "ui/images.h"

namespace {

// Shown when there is no mode, and whenever the icon for a mode cannot be loaded.
constexpr const char* kBlankIcon = "WB_BLANK.png";

// The white-balance rows, in table order; 0x8007 (colour temperature) has rows of its own per
// temperature the camera allows.
enum class WBRowKind { kAlways, kAutoIconType1, kAutoOtherIcons };
// kind decides whether initWBModeDictionary takes the row for the camera's icon type.
struct WBRow {
  std::int64_t value;
  const char* file;
  WBRowKind kind;
};
// Value 2 stands here twice, but its two kinds exclude each other, so a built table holds at most
// one of them. The row for -1 gives a missing colour temperature the blank icon.
constexpr WBRow kWBRows[] = {
    {-1, "WB_BLANK.png", WBRowKind::kAlways},
    {2, "WB_AUTO.png", WBRowKind::kAutoIconType1},
    {2, "WBA.png", WBRowKind::kAutoOtherIcons},
    {0x8020, "WBAW.png", WBRowKind::kAutoOtherIcons},
    {0x8021, "WBAA.png", WBRowKind::kAutoOtherIcons},
    {0x8008, "WB_CUS1.png", WBRowKind::kAlways},
    {0x8009, "WB_CUS2.png", WBRowKind::kAlways},
    {0x800A, "WB_CUS3.png", WBRowKind::kAlways},
    {0x800B, "WB_CUS4.png", WBRowKind::kAlways},
    {0x800C, "WB_CUS5.png", WBRowKind::kAlways},
    {4, "WB_DAYLIGHT.png", WBRowKind::kAlways},
    {0x8001, "WB_FL1.png", WBRowKind::kAlways},
    {0x8002, "WB_FL2.png", WBRowKind::kAlways},
    {0x8003, "WB_FL3.png", WBRowKind::kAlways},
    {6, "WB_INC.png", WBRowKind::kAlways},
    {0x8006, "WB_SHADE.png", WBRowKind::kAlways},
    {8, "WB_UW.png", WBRowKind::kAlways},
};

struct SensitivityRow {
  long value;
  const char* text;
};
// Codes shown as words rather than numbers; SensitivityText searches here before it treats a value
// as a plain number.
constexpr SensitivityRow kAutoSensitivities[] = {
    {-3200, "A3200"}, {-1600, "A1600"}, {-800, "A800"}, {-400, "A400"}, {-10, "AUTO"},
    {-4, "AUTO4"},    {-3, "AUTO3"},    {-2, "AUTO2"},  {-1, "AUTO1"},
};

// The sign pictures by number: none, minus, zero, plus.
constexpr const char* kSignPictures[] = {"", "\u2212", "\u00B1", "+"};

// Empty when the camera gave no value or the table has no row for the code.
QString ShutterSpeedText(std::optional<long> code) {
  if (!code) return {};
  // Built once, on first use, and kept for the life of the process.
  static const CCapsShutterSpeed speeds;
  const CapInfo* row = speeds[*code];
  return row ? QString::fromStdString(row->text) : QString();
}

// Hundredths of an f-number. A remainder that is not a multiple of ten keeps both digits (105 is
// 1.05, not 1.5).
QString ApertureText(std::optional<long> value) {
  if (!value || *value <= 0) return {};
  if (*value == Tenvora_CameraStatus::kApertureAuto) return "AUTO";
  const long q = *value / 100, r = *value % 100;
  // Whole f-numbers keep a decimal below 10 only: 800 gives 8.0 and 1100 gives 11. With a
  // remainder, 280 gives 2.8.
  if (r == 0) return *value > 999 ? QString::number(q) : QString("%1.0").arg(q);
  if (r % 10 == 0) return QString("%1.%2").arg(q).arg(r / 10);
  return QString("%1.%2").arg(q).arg(r, 2, 10, QChar('0'));
}

QString SensitivityText(std::optional<long> value) {
  if (!value) return {};
  for (const SensitivityRow& row : kAutoSensitivities)
    if (row.value == *value) return row.text;
  // Zero, and negative codes missing from the table, give an empty text.
  return *value >= 1 ? QString::number(*value) : QString();
}

}  // namespace

// Starts the table afresh, dropping any temperature rows, which connectCamera adds again
// afterwards. Icon type 1 takes WB_AUTO.png; any other type takes WBA.png, WBAW.png and WBAA.png;
// no type takes none of the four.
void Tenvora_CameraStatus::initWBModeDictionary(std::optional<long> iconType) {
  aryWBFile_.clear();
  for (const WBRow& row : kWBRows) {
    const bool wanted = row.kind == WBRowKind::kAlways ||
                        (iconType && (row.kind == WBRowKind::kAutoIconType1) == (*iconType == 1));
    if (wanted) aryWBFile_.emplace_back(row.value, row.file);
  }
}

// Run this after every change to aryWBFile_, because getWBImage finds only images loaded here. A
// file named by several rows is loaded once.
void Tenvora_CameraStatus::initWBImage() {
  dicImageWB_.clear();
  for (const ImageFileInfo& row : aryWBFile_) {
    const QString name = QString::fromStdString(row.fileName);
    if (!dicImageWB_.count(name)) dicImageWB_.emplace(name, ui::Image(name));
  }
}

// The first row with the value decides. An unknown value or unloaded file gives a null pixmap,
// which ShowWBImage replaces with the blank icon.
QPixmap Tenvora_CameraStatus::getWBImage(std::int64_t value) const {
  for (const ImageFileInfo& row : aryWBFile_) {
    if (row.lValue != value) continue;
    auto image = dicImageWB_.find(QString::fromStdString(row.fileName));
    return image == dicImageWB_.end() ? QPixmap() : image->second;
  }
  return {};
}

// Reads the values on the calling thread and posts a copy to the main thread, so ShowStatus
// depends neither on the map nor on the camera.
void Tenvora_CameraStatus::updateCameraStatus() {
  if (!kvCamera_) return;
  static constexpr const char* kKeys[] = {"ShutterSpeed", "Aperture", "Sensitivity", "ExposureBias", "WBMode",
                                          "WBColorTemp"};
  DevicePropMap map;
  // The keys placed in the map name the properties wanted from GetDeviceProp.
  for (const char* key : kKeys) map[key] = static_cast<void*>(nullptr);
  // From the camera object's last polled condition: no camera traffic.
  kvCamera_->GetDeviceProp(&map);
  // A property that is absent, has a non-zero status or does not convert to a number becomes an
  // empty optional, so one bad property blanks its own field and the others still show.
  auto present = [&map](const char* key) -> std::optional<long> {
    auto found = map.find(key);
    if (found == map.end() || found->second.m_lStatus != 0) return std::nullopt;
    try {
      return found->second.LongValue();
    } catch (const DevicePropValueError&) {
      return std::nullopt;
    }
  };
  CameraStatusValues values;
  values.shutterSpeed = present("ShutterSpeed");
  values.aperture = present("Aperture");
  values.sensitivity = present("Sensitivity");
  values.exposureBias = present("ExposureBias");
  values.wbMode = present("WBMode");
  values.wbColorTemp = present("WBColorTemp");
  values.capInfoSupport = kvCamera_->IsUseCameraCapInfoSupport();
  PostToMain([this, values] { ShowStatus(values); });
}

// Sets every exposure field on each call, so an empty value erases what was there before. Main
// thread only.
void Tenvora_CameraStatus::ShowStatus(const CameraStatusValues& values) {
  txtSS_->setText(ShutterSpeedText(values.shutterSpeed));
  txtF_->setText(ApertureText(values.aperture));
  txtISO_->setText(SensitivityText(values.sensitivity));
  ShowCompensation(values.exposureBias);
  ShowWBImage(values);
}

// picture indexes kSignPictures and must be 0 to 3.
void Tenvora_CameraStatus::SetSignPicture(int picture) {
  signPicture_ = picture;
  imgSign_->setText(kSignPictures[picture]);
}

// v counts thirtieths of a stop. The texts carry no sign: the sign picture beside them does.
void Tenvora_CameraStatus::ShowCompensation(std::optional<long> value) {
  // Has to list every compensation text, since showOnly hides just the labels found here.
  QLabel* const all[] = {txtCompValI_, txtCompValN_, txtCompValSlash_, txtCompValD_,
                         txtCompValN0_, txtCompValSlash0_, txtCompValD0_};
  auto showOnly = [&all](std::initializer_list<QLabel*> shown) {
    for (QLabel* label : all) label->setVisible(std::find(shown.begin(), shown.end(), label) != shown.end());
  };
  const long v = value.value_or(kCompensationUnknown);
  // Unknown, or a step this window has no texts for (not a third): nothing rather than stale texts.
  if (!value || v == kCompensationUnknown || v % 10 != 0) {
    showOnly({});
    SetSignPicture(0);
    return;
  }
  SetSignPicture(v < 0 ? 1 : v == 0 ? 2 : 3);
  // Division and remainder both round toward zero, so the parts share the sign of v and labs drops
  // it. For v = -50, w is -1 and the remainder -20 gives 2 thirds: a minus picture with 1 2/3.
  const long w = v / 30, thirds = std::labs((v % 30) / 10);
  if (thirds == 0) {
    txtCompValI_->setText(QString::number(std::labs(w)));
    showOnly({txtCompValI_});
  } else if (w != 0) {
    txtCompValI_->setText(QString::number(std::labs(w)));
    txtCompValN_->setText(QString::number(thirds));
    txtCompValD_->setText("3");
    showOnly({txtCompValI_, txtCompValN_, txtCompValSlash_, txtCompValD_});
  } else {
    // Below one stop the fraction moves left into the place of the whole number, next to the sign:
    // v = 10 shows +1/3 with no leading 0.
    txtCompValN0_->setText(QString::number(thirds));
    txtCompValD0_->setText("3");
    showOnly({txtCompValN0_, txtCompValSlash0_, txtCompValD0_});
  }
}

void Tenvora_CameraStatus::ShowWBImage(const CameraStatusValues& values) {
  QString name = kBlankIcon;
  QPixmap image = ui::Image(name);
  if (values.wbMode) {
    const std::int64_t m = *values.wbMode;
    // In colour-temperature mode the temperature is the key, not the mode; a missing one becomes
    // -1, the blank row.
    const std::int64_t k = m == kWBColourTemperature ? values.wbColorTemp.value_or(-1) : m;
    if (values.capInfoSupport && m == kWBColourTemperature) {
      // These cameras have no temperature rows in the table, so the name is formed here: 5200
      // gives WB_5200.png.
      name = QString("WB_%1.png").arg(k);
      image = ui::Image(name);
    } else {
      image = getWBImage(k);
      // Same first-match rule as getWBImage, so the name belongs to the picture found.
      for (const ImageFileInfo& row : aryWBFile_)
        if (row.lValue == k) {
          name = QString::fromStdString(row.fileName);
          break;
        }
    }
    // Name and picture fall back together, so wbIconName_ names the icon really on show.
    if (image.isNull()) {
      name = kBlankIcon;
      image = ui::Image(name);
    }
  }
  wbIconName_ = name;
  imgWB_->setPixmap(image);
}
