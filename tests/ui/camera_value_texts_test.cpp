// Every value name the camera layer can hand the interface has an English text: a pop-up never shows
// a raw key.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "camera/caps_name_value.h"
#include "camera/shutter_speed_names.h"
#include "camera/value_naming.h"
#include "controllers/settings/grain_effect_tables.h"
#include "platform/shutter_speed.h"
#include "ui/texts.h"

namespace {

// Walks the camera layer's tables of value names and checks the text that ui::Text gives for their
// keys. A table is a run of CapsNameValue rows ended by a row whose nameKey is null, so a walk
// needs no length. AllTables pairs tables with printable names, and the first test looks up every
// key in them and gathers the failures. The second test takes the shutter speed table alone,
// compares its generated keys with the speed list their values index, and then tries hand-written
// keys, good and malformed.
struct NamedTable {
  // The table's identifier as text, put in front of a failing key because the key alone does not
  // tell which table holds it.
  const char* name;
  // The table's first row, not owned. Readers go on until a null nameKey, so a table without that
  // closing row would be read past its end.
  const CapsNameValue* rows;
};

// The list is kept by hand: a table is checked only once it has a line here. Most entries name an
// array, while those with parentheses call a function for the first row. The pointers are read
// after this function has returned, so the rows behind them must outlive the call.
std::vector<NamedTable> AllTables() {
  return {
      {"CapNameValue_AEMode", CapNameValue_AEMode},
      {"CapNameValue_Aperture", CapNameValue_Aperture},
      {"CapNameValue_Bulb", CapNameValue_Bulb},
      {"CapNameValue_Sensitivity", CapNameValue_Sensitivity},
      {"CapNameValue_WBMode", CapNameValue_WBMode},
      {"CapNameValue_WBColorTemp", CapNameValue_WBColorTemp},
      {"CapNameValue_ExposureBias", CapNameValue_ExposureBias},
      {"CapNameValue_Battery", CapNameValue_Battery},
      {"CapNameValue_MeteringMode", CapNameValue_MeteringMode},
      {"CapNameValue_MeteringMode_Pelun", CapNameValue_MeteringMode_Pelun},
      {"CapNameValue_FocusMode", CapNameValue_FocusMode},
      {"CapNameValue_FocusModeControllPain", CapNameValue_FocusModeControllPain},
      {"CapNameValue_ImageSize", CapNameValue_ImageSize},
      {"CapNameValue_DynamicRange", CapNameValue_DynamicRange},
      {"CapNameValue_RAWCompression", CapNameValue_RAWCompression},
      {"CapNameValue_AFMode", CapNameValue_AFMode},
      {"CapNameValue_AFModeDriskFW3_11", CapNameValue_AFModeDriskFW3_11},
      {"CapNameValue_AFModeDriskFW4_00", CapNameValue_AFModeDriskFW4_00},
      {"CapNameValue_ImageQuality", CapNameValue_ImageQuality},
      {"CapNameValue_ImageFormat", CapNameValue_ImageFormat},
      {"CapNameValue_FilmSimulation", CapNameValue_FilmSimulation},
      {"CapNameValue_Clarity", CapNameValue_Clarity},
      {"CapNameValue_ColorChromeBlue", CapNameValue_ColorChromeBlue},
      {"CapNameValue_BlackImageTone", CapNameValue_BlackImageTone},
      {"CapNameValue_LocalToneMapping", CapNameValue_LocalToneMapping},
      {"CapNameValue_DRangePriorityEx", CapNameValue_DRangePriorityEx},
      {"CapNameValue_WideDynamicRange", CapNameValue_WideDynamicRange},
      {"CapNameValue_GrainEffect", CapNameValue_GrainEffect},
      {"CapNameValue_Shadowing", CapNameValue_Shadowing},
      {"CapNameValue_SmoothSkinEffect", CapNameValue_SmoothSkinEffect},
      {"CapNameValue_HighLightTone", CapNameValue_HighLightTone},
      {"CapNameValue_ShadowTone", CapNameValue_ShadowTone},
      {"CapNameValue_Color", CapNameValue_Color},
      {"CapNameValue_Sharpness", CapNameValue_Sharpness},
      {"CapNameValue_AIAssist", CapNameValue_AIAssist},
      {"CapNameValue_NoiseReducation", CapNameValue_NoiseReducation},
      {"CapNameValue_LongExposureNR", CapNameValue_LongExposureNR},
      {"CapNameValue_ColorSpace", CapNameValue_ColorSpace},
      {"CapNameValue_SportsFinderMode", CapNameValue_SportsFinderMode},
      {"CapNameValue_LensISSwitch", CapNameValue_LensISSwitch},
      {"CapNameValue_ISMode", CapNameValue_ISMode},
      {"CapNameValue_CropMode", CapNameValue_CropMode},
      {"CapNameValue_DigitalTeleconverter", CapNameValue_DigitalTeleconverter},
      {"CapNameValue_NumberFocusPoint", CapNameValue_NumberFocusPoint},
      {"CapNameValue_FaceEyeDetectionSetting", CapNameValue_FaceEyeDetectionSetting},
      {"CapNameValue_FaceEyeDetectionDescriptor", CapNameValue_FaceEyeDetectionDescriptor},
      {"CapNameValue_FaceDetectionSetting", CapNameValue_FaceDetectionSetting},
      {"CapNameValue_SubjectDetectionSettings", CapNameValue_SubjectDetectionSettings},
      {"CapNameValue_FocusLimiterMode", CapNameValue_FocusLimiterMode},
      {"CapNameValue_DateTimeDispFormat", CapNameValue_DateTimeDispFormat},
      {"CapNameValue_DispMMode", CapNameValue_DispMMode},
      {"CapNameValue_FrameGuideMode", CapNameValue_FrameGuideMode},
      {"CapNameValue_Performance", CapNameValue_Performance},
      {"CapNameValue_Performance_Miret", CapNameValue_Performance_Miret},
      {"CapNameValue_Performance_AFPriorityNormal", CapNameValue_Performance_AFPriorityNormal},
      {"CapNameValue_Performance_Karso", CapNameValue_Performance_Karso},
      {"CapNameValue_PreAFMode", CapNameValue_PreAFMode},
      {"CapNameValue_DriveMode", CapNameValue_DriveMode},
      {"CapNameValue_Mode", CapNameValue_Mode},
      {"CapNameValue_LensZoomSpeed", CapNameValue_LensZoomSpeed},
      {"CapNameValue_PortraitEnhancer", CapNameValue_PortraitEnhancer},
      {"CapNameValue_MaskSetting", CapNameValue_MaskSetting},
      {"CapNameValue_HardSwitch", CapNameValue_HardSwitch},
      {"CapNameValue_ShutterSpeed", CapNameValue_ShutterSpeed()},
      {"CapNameValue_ShutterSpeedCameraCaps", CapNameValue_ShutterSpeedCameraCaps()},
      {"DateTimeDispFormatWithCurrentDate", DateTimeDispFormatWithCurrentDate()},
      {"CapNameValue_GrainEffectStrengthAppStr", CapNameValue_GrainEffectStrengthAppStr},
      {"CapNameValue_GrainEffectSizeAppStr", CapNameValue_GrainEffectSizeAppStr},
  };
}

// Failures are collected instead of stopping at the first, so one run gives the full count. A key
// fails if it is unknown or if its text is empty.
TEST(CameraValueTexts, EveryKeyOfEveryValueNameTableHasAnEnglishText) {
  // Being sorted, the set reports the same first key on every run. A key repeated within one table
  // counts once, but a key missing from two tables counts twice because the table's name is part
  // of the entry.
  std::set<std::string> missing;
  for (const NamedTable& table : AllTables())
    for (const CapsNameValue* row = table.rows; row->nameKey != nullptr; ++row)
      if (!ui::HasText(row->nameKey) || ui::Text(row->nameKey).isEmpty())
        missing.insert(std::string(table.name) + ": " + row->nameKey);
  // The streamed message is evaluated only when the expectation fails, so begin() is not
  // dereferenced on an empty set.
  EXPECT_TRUE(missing.empty()) << missing.size() << " keys without a text, first " << *missing.begin();
  // The loop accepts any text that is not empty, so these four lines pin the actual wording. In
  // the last one, the 3_2 of the key has to read as the ratio 3:2.
  EXPECT_EQ(ui::Text("KVCamera_ISO_Sensitivity_1600"), "1600");
  EXPECT_EQ(ui::Text("KVCamera_ISO_Sensitivity_AUTO_1"), "AUTO1");
  EXPECT_EQ(ui::Text("KVCamera_DriveMode_CH"), "Continuous high");
  EXPECT_EQ(ui::Text("KVCamera_ImageSize_S_3_2"), "S 3:2");
}

// The generated shutter keys come from the speed texts; reading a key back gives the text of its code.
TEST(CameraValueTexts, ShutterSpeedKeysReadBackToTheSpeedTheyWereMadeFrom) {
  // Indexed by a row's value, not by its position in the table. The lookup yields a pointer, which
  // is tested for null before use.
  const CCapsShutterSpeed speeds;
  const CapsNameValue* rows = CapNameValue_ShutterSpeed();
  // A table no longer than its fixed rows would leave the loop below nothing to compare, or start
  // it beyond the end, so the test stops here.
  ASSERT_GT(TableRows(rows), std::size(kShutterSpeedFixedRows));
  // The fixed rows come first, so adding their count lands on the first generated row.
  for (const CapsNameValue* row = rows + std::size(kShutterSpeedFixedRows); row->nameKey != nullptr; ++row) {
    // An ASSERT, not an EXPECT, because the next line reads through this pointer.
    ASSERT_NE(speeds[static_cast<long>(row->value)], nullptr) << row->nameKey;
    ASSERT_EQ(ui::Text(row->nameKey).toStdString(), speeds[static_cast<long>(row->value)]->text) << row->nameKey;
  }
  // Literal pairs that pin the key notation independently of the speed list. An underscore between
  // numbers makes a fraction and P is the decimal point, so 1_2P5 reads 1/2.5. Whole seconds take
  // a double quote with or without a trailing S, as 35S and 125 show, and M counts minutes, so 2M
  // reads 2'00".
  const struct {
    const char* key;
    const char* text;
  } fixed[] = {
      {"KVCamera_ShutterSpeed_1_125", "1/125"}, {"KVCamera_ShutterSpeed_1_2P5", "1/2.5"},
      {"KVCamera_ShutterSpeed_1", "1\""},       {"KVCamera_ShutterSpeed_6P5", "6.5\""},
      {"KVCamera_ShutterSpeed_35S", "35\""},    {"KVCamera_ShutterSpeed_125", "125\""},
      {"KVCamera_ShutterSpeed_2M", "2'00\""},   {"KVCamera_ShutterSpeed_60M", "60'00\""},
      {"KVCamera_ShutterSpeed_BULB", "BULB"},
  };
  for (const auto& c : fixed) EXPECT_EQ(ui::Text(c.key).toStdString(), c.text) << c.key;
  // Each key breaks the notation in one way: nothing after the prefix, no denominator, no digit
  // before P, two Ps, M without a number, S after a fraction, a letter for a number, and a prefix
  // with an extra letter.
  for (const char* bad : {"KVCamera_ShutterSpeed_", "KVCamera_ShutterSpeed_1_", "KVCamera_ShutterSpeed_P5",
                          "KVCamera_ShutterSpeed_1PP2", "KVCamera_ShutterSpeed_M", "KVCamera_ShutterSpeed_1_2S",
                          "KVCamera_ShutterSpeed_x", "KVCamera_ShutterSpeedY_1_125"}) {
    EXPECT_FALSE(ui::HasText(bad)) << bad;
    // An unknown key comes back unchanged and so is never empty here. That is why the table test
    // has to ask HasText as well as look for an empty text.
    EXPECT_EQ(ui::Text(bad).toStdString(), bad);
  }
}

}  // namespace
