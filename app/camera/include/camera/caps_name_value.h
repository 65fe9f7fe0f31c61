#pragma once
// Value-name tables: for every camera setting the interface shows as a list, rows of {localisation
// key, camera value} in display order (which is also the sort order of value_naming.h). Tables are
// process-wide, constant-initialised and never freed; each ends with an end row (null key), and
// every walk stops at the first one. Rows cache their localised text in displayName: that cache,
// and the one spare row of CapNameValue_DateTimeDispFormat, change only under CapsNameTableLock().
#include <cstdint>
#include <string>

#include "platform/critical_section.h"

struct CapsNameValue {
  constexpr CapsNameValue(const char* key = nullptr, std::int64_t v = 0) : nameKey(key), value(v) {}

  const char* nameKey = nullptr;  // null marks the end row
  std::int64_t value = 0;
  std::string displayName;  // cache of the key's localised text, written by the naming functions
};

// The tables are constant-initialised by gcc; clang (the fuzz build) cannot constant-initialise the
// cached text's std::string of this standard library and initialises them before main, from constants.
#if defined(__clang__)
#define CAPS_TABLE_CONSTINIT
#else
#define CAPS_TABLE_CONSTINIT constinit
#endif

// The one lock of every table's texts and of the date-format table's spare row.
KorvaneLRCriticalSection& CapsNameTableLock();

// The custom focus-area sizes.
extern const std::int64_t listAreaCustomSize[3];

extern CapsNameValue CapNameValue_AEMode[];
extern CapsNameValue CapNameValue_Aperture[];
extern CapsNameValue CapNameValue_Bulb[];
extern CapsNameValue CapNameValue_Sensitivity[];
extern CapsNameValue CapNameValue_WBMode[];
extern CapsNameValue CapNameValue_WBColorTemp[];
extern CapsNameValue CapNameValue_ExposureBias[];
extern CapsNameValue CapNameValue_Battery[];
extern CapsNameValue CapNameValue_MeteringMode[];
extern CapsNameValue CapNameValue_MeteringMode_Pelun[];
extern CapsNameValue CapNameValue_FocusMode[];
extern CapsNameValue CapNameValue_FocusModeControllPain[];
extern CapsNameValue CapNameValue_ImageSize[];
extern CapsNameValue CapNameValue_DynamicRange[];
extern CapsNameValue CapNameValue_RAWCompression[];
extern CapsNameValue CapNameValue_AFMode[];
extern CapsNameValue CapNameValue_AFModeDriskFW3_11[];
extern CapsNameValue CapNameValue_AFModeDriskFW4_00[];
extern CapsNameValue CapNameValue_ImageQuality[];
extern CapsNameValue CapNameValue_ImageFormat[];
extern CapsNameValue CapNameValue_FilmSimulation[];
extern CapsNameValue CapNameValue_Clarity[];
extern CapsNameValue CapNameValue_ColorChromeBlue[];
extern CapsNameValue CapNameValue_BlackImageTone[];
extern CapsNameValue CapNameValue_LocalToneMapping[];
extern CapsNameValue CapNameValue_DRangePriorityEx[];
extern CapsNameValue CapNameValue_WideDynamicRange[];
extern CapsNameValue CapNameValue_GrainEffect[];
extern CapsNameValue CapNameValue_Shadowing[];
extern CapsNameValue CapNameValue_SmoothSkinEffect[];
extern CapsNameValue CapNameValue_HighLightTone[];
extern CapsNameValue CapNameValue_ShadowTone[];
extern CapsNameValue CapNameValue_Color[];
extern CapsNameValue CapNameValue_Sharpness[];
extern CapsNameValue CapNameValue_AIAssist[];
extern CapsNameValue CapNameValue_NoiseReducation[];
extern CapsNameValue CapNameValue_LongExposureNR[];
extern CapsNameValue CapNameValue_ColorSpace[];
extern CapsNameValue CapNameValue_SportsFinderMode[];
extern CapsNameValue CapNameValue_LensISSwitch[];
extern CapsNameValue CapNameValue_ISMode[];
extern CapsNameValue CapNameValue_CropMode[];
extern CapsNameValue CapNameValue_DigitalTeleconverter[];
extern CapsNameValue CapNameValue_NumberFocusPoint[];
extern CapsNameValue CapNameValue_FaceEyeDetectionSetting[];
extern CapsNameValue CapNameValue_FaceEyeDetectionDescriptor[];
extern CapsNameValue CapNameValue_FaceDetectionSetting[];
extern CapsNameValue CapNameValue_SubjectDetectionSettings[];
extern CapsNameValue CapNameValue_FocusLimiterMode[];
extern CapsNameValue CapNameValue_DateTimeDispFormat[];
extern CapsNameValue CapNameValue_DispMMode[];
extern CapsNameValue CapNameValue_FrameGuideMode[];
extern CapsNameValue CapNameValue_Performance[];
extern CapsNameValue CapNameValue_Performance_Miret[];
extern CapsNameValue CapNameValue_Performance_AFPriorityNormal[];
extern CapsNameValue CapNameValue_Performance_Karso[];
extern CapsNameValue CapNameValue_PreAFMode[];
extern CapsNameValue CapNameValue_DriveMode[];
extern CapsNameValue CapNameValue_Mode[];
extern CapsNameValue CapNameValue_LensZoomSpeed[];
extern CapsNameValue CapNameValue_PortraitEnhancer[];
extern CapsNameValue CapNameValue_MaskSetting[];
extern CapsNameValue CapNameValue_HardSwitch[];

// The shutter-speed tables (shutter_speed_names.h) are built on first use.
