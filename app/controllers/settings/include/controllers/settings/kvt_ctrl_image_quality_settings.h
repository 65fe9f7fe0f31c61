#pragma once
// The image-quality group of the settings list and the colour and monochrome adjustment window:
// what the camera allows and has set for each image-quality property, the grain effect split into
// strength and size, and the colour-monochrome shift grid with its selection.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "controllers/settings/kvt_settings_controller.h"

// One cell of the 37 x 37 grid, in view coordinates; the column shift is the magenta-green value,
// the row shift the warm-cool value.
struct ColorMonochromeCellInfo {
  float x, y, width, height;
  float centerX, centerY;
  std::int32_t columnShift, rowShift;
};

// The selected shifts and the marker square drawn on their cell.
struct ColorMonochromeSelection {
  std::int64_t columnShift, rowShift;
  float x, y, width, height;
};

class KVTCtrlImageQualitySettings : public KVTSettingsController {
 public:
  static constexpr std::int32_t kColorMonochromeSide = 37;
  static constexpr std::int32_t kColorMonochromeCells = kColorMonochromeSide * kColorMonochromeSide;

  KVTCtrlImageQualitySettings();
  ~KVTCtrlImageQualitySettings() override;

  void Update(long event, void* data) override;
  long isActive(long appPriorityMode, ZSDK_DeviceInformation* info) override;
  void GetReferenceCameraPropKeys(DeviceKeyMap* schedule) override;

  // Image size and quality have their own setters (below).
  KVT_SETTINGS_READERS(ImageSize, "ImageSize")
  KVT_SETTINGS_READERS(ImageQuality, "ImageQuality")
  KVT_SETTINGS_PROPERTY(ImageFormat, "ImageFormat")
  KVT_SETTINGS_PROPERTY(DynamicRange, "DynamicRange")
  KVT_SETTINGS_PROPERTY(Clarity, "ClarityMode")
  KVT_SETTINGS_PROPERTY(BlueEffect, "BlueEffect")
  KVT_SETTINGS_PROPERTY(FilmSimulation, "FilmSimulation")
  KVT_SETTINGS_PROPERTY(BlackImageTone, "BlackImageTone")
  KVT_SETTINGS_PROPERTY(LocalToneMapping, "LocalToneMapping")
  KVT_SETTINGS_PROPERTY(DRangePriorityEx, "DRangePriorityEx")
  KVT_SETTINGS_PROPERTY(WideDynamicRange, "WideDynamicRange")
  KVT_SETTINGS_PROPERTY(RAWCompression, "RAWCompression")
  KVT_SETTINGS_PROPERTY(Shadowing, "Shadowing")
  KVT_SETTINGS_PROPERTY(SmoothSkinEffect, "SmoothSkinEffect")
  KVT_SETTINGS_PROPERTY(HighLightTone, "HighLightTone")
  KVT_SETTINGS_PROPERTY(ShadowTone, "ShadowTone")
  KVT_SETTINGS_PROPERTY(Color, "Color")
  KVT_SETTINGS_PROPERTY(Sharpness, "Sharpness")
  KVT_SETTINGS_PROPERTY(AIAssist, "AIAssist")
  KVT_SETTINGS_PROPERTY(NoiseReducation, "NoiseReducation")
  KVT_SETTINGS_PROPERTY(LongExposureNR, "LongExposureNR")
  KVT_SETTINGS_PROPERTY(ColorSpace, "ColorSpace")
  KVT_SETTINGS_PROPERTY(PortraitEnhancer, "PortraitEnhancer")

  // Writes the size with its own 105/106 frame; accepted: the value cache and the live-view
  // controller refreshed and the zoom back to 100 %; otherwise a refresh after 300 ms.
  void SetImageSize(unsigned long value);
  // Accepted: the key refreshed and, while live view runs, the zoom back to 100 %.
  void SetImageQuality(unsigned long value);

  long UpdateCameraCapsInfoIsImageQualitySettings(const char* key) { return UpdateCapsInfo(key); }
  bool IsCameraConnect();
  bool IsDrisk();
  bool IsCropModeOn();

  // Grain effect.
  long GetCovertedUpperBitValue();
  long GetCovertedLowerBitValue();
  long GetGrainEffect();
  long GetGrainEffectSize();
  std::string GetGrainEffectStr();
  std::string GetGrainEffectSizeStr();
  std::vector<long> GetGrainEffectDeviceCapValues();
  std::vector<std::string> GetGrainEffectDeviceCapNames();
  std::vector<long> GetGrainEffectSizeCapValues();
  std::vector<std::string> GetGrainEffectSizeCapName();
  void SetGrainEffect(unsigned long cameraValue) { SetChecked(kGrainEffect, cameraValue); }
  void SetGrainEffect(unsigned long strength, unsigned long size);

  // Colour-monochrome tuning.
  long GetColorMonochrome(long* warmCool, long* magentaGreen);
  std::string GetColorMonochromeStr();
  long SetColorMonochrome(long warmCool, long magentaGreen, bool refreshOnFailure);
  bool GetColorMonochromeDeviceCapValues(DeviceCapValueList2* lists);
  bool CheckColorMonochromeCapInfo();
  // Both axes listed and every value one of the grid's 37 (-180 to 180 in steps of 10).
  static bool ColorMonochromeFitsGrid(const DeviceCapValueList2& lists);
  void CreateColorMonochromeCellsInfo(float x, float y, float width, float height);
  int CheckSelectAreaAtLocation(double px, double py);
  int CheckSelectAreaAtPosition(long columnShift, long rowShift);
  void SetSelectColorMonochrome(long columnShift, long rowShift);
  // Copies for the views, taken under the grid's lock: the cell count (-1 before the grid is
  // built), one cell, and the selection (none before the first).
  std::int32_t GetColorMonochromeCellCount();
  std::optional<ColorMonochromeCellInfo> GetColorMonochromeCell(int index);
  std::optional<ColorMonochromeSelection> GetSelectColorMonochrome();

 private:
  static constexpr const char* kGrainEffect = "GrainEffect";
  static constexpr const char* kColorMonochrome = "ColorMonochrome";

  void RefreshCaches();
  bool GrainSizeSupport();
  // The cached grain camera value, none when not valid.
  std::optional<long> CachedGrain();
  std::vector<long> GrainAllowed(bool* present);
  int FindCellLocked(long columnShift, long rowShift);

  // The grid and the selection are rebuilt on the main thread and set from a dispatch queue while
  // the views draw them: every use of the three holds m_csGrid.
  std::mutex m_csGrid;
  std::int32_t m_nColorMonochromeCellCount = -1;
  std::unique_ptr<ColorMonochromeSelection> m_pColorMonochromeSelect;
  std::unique_ptr<ColorMonochromeCellInfo[]> m_pColorMonochromeCells;
};
