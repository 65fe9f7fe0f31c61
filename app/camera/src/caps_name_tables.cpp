// The value-name tables, one row a line, in display order.
#include "camera/caps_name_value.h"

// Gives every caller the same lock for the name tables. The tables are not const and are shared by
// the whole process, so code that changes a row and code that reads it meanwhile have to agree on
// one lock.
KorvaneLRCriticalSection& CapsNameTableLock() {
  // Created on the first call, which C++ makes safe when several threads arrive at once. Static
  // initialisers in other source files can therefore use the lock without depending on the order
  // in which files are initialised.
  static KorvaneLRCriticalSection lock;
  return lock;
}

// A const array at namespace scope is private to its source file unless an extern declaration
// comes first, so other files can link to this one only while the included header declares it.
const std::int64_t listAreaCustomSize[3] = {30, 31, 32};

// clang-format off
// AEMode
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_AEMode[] = {
    {"KVCamera_AEMode_P", 6},
    {"KVCamera_AEMode_S", 4},
    {"KVCamera_AEMode_A", 3},
    {"KVCamera_AEMode_M", 1},
    {nullptr, 0},
};
// none: end row only (Aperture is named by the hundredths rule)
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_Aperture[] = {
    {nullptr, 0},
};
// none: end row only (bulb state in the condition conversion)
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_Bulb[] = {
    {nullptr, 0},
};
// Sensitivity
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_Sensitivity[] = {
    {"KVCamera_ISO_Sensitivity_102400", 102400},
    {"KVCamera_ISO_Sensitivity_80000", 80000},
    {"KVCamera_ISO_Sensitivity_64000", 64000},
    {"KVCamera_ISO_Sensitivity_51200", 51200},
    {"KVCamera_ISO_Sensitivity_40000", 40000},
    {"KVCamera_ISO_Sensitivity_32000", 32000},
    {"KVCamera_ISO_Sensitivity_25600", 25600},
    {"KVCamera_ISO_Sensitivity_20000", 20000},
    {"KVCamera_ISO_Sensitivity_16000", 16000},
    {"KVCamera_ISO_Sensitivity_12800", 12800},
    {"KVCamera_ISO_Sensitivity_10000", 10000},
    {"KVCamera_ISO_Sensitivity_8000", 8000},
    {"KVCamera_ISO_Sensitivity_6400", 6400},
    {"KVCamera_ISO_Sensitivity_5000", 5000},
    {"KVCamera_ISO_Sensitivity_4000", 4000},
    {"KVCamera_ISO_Sensitivity_3200", 3200},
    {"KVCamera_ISO_Sensitivity_2500", 2500},
    {"KVCamera_ISO_Sensitivity_2000", 2000},
    {"KVCamera_ISO_Sensitivity_1600", 1600},
    {"KVCamera_ISO_Sensitivity_1250", 1250},
    {"KVCamera_ISO_Sensitivity_1000", 1000},
    {"KVCamera_ISO_Sensitivity_800", 800},
    {"KVCamera_ISO_Sensitivity_640", 640},
    {"KVCamera_ISO_Sensitivity_500", 500},
    {"KVCamera_ISO_Sensitivity_400", 400},
    {"KVCamera_ISO_Sensitivity_320", 320},
    {"KVCamera_ISO_Sensitivity_250", 250},
    {"KVCamera_ISO_Sensitivity_200", 200},
    {"KVCamera_ISO_Sensitivity_160", 160},
    {"KVCamera_ISO_Sensitivity_125", 125},
    {"KVCamera_ISO_Sensitivity_100", 100},
    {"KVCamera_ISO_Sensitivity_80", 80},
    {"KVCamera_ISO_Sensitivity_64", 64},
    {"KVCamera_ISO_Sensitivity_60", 60},
    {"KVCamera_ISO_Sensitivity_50", 50},
    {"KVCamera_ISO_Sensitivity_40", 40},
    {"KVCamera_ISO_Sensitivity_AUTO_6400", -6400},
    {"KVCamera_ISO_Sensitivity_AUTO_3200", -3200},
    {"KVCamera_ISO_Sensitivity_AUTO_1600", -1600},
    {"KVCamera_ISO_Sensitivity_AUTO_800", -800},
    {"KVCamera_ISO_Sensitivity_AUTO_400", -400},
    {"KVCamera_ISO_Sensitivity_AUTO_1", -1},
    {"KVCamera_ISO_Sensitivity_AUTO_2", -2},
    {"KVCamera_ISO_Sensitivity_AUTO_3", -3},
    {"KVCamera_ISO_Sensitivity_AUTO_4", -4},
    {"KVCamera_ISO_Sensitivity_AUTO", -10},
    {nullptr, 0},
};
// WBMode
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_WBMode[] = {
    {"KVCamera_WBMode_AUTO_STRONG", 32800},
    {"KVCamera_WBMode_AUTO", 2},
    {"KVCamera_WBMode_AUTO_WEAK", 32801},
    {"KVCamera_WBMode_CUSTOM1", 32776},
    {"KVCamera_WBMode_CUSTOM2", 32777},
    {"KVCamera_WBMode_CUSTOM3", 32778},
    {"KVCamera_WBMode_CUSTOM4", 32779},
    {"KVCamera_WBMode_CUSTOM5", 32780},
    {"KVCamera_WBMode_COLORTEMP", 32775},
    {"KVCamera_WBMode_DAYLIGHT", 4},
    {"KVCamera_WBMode_SHADE", 32774},
    {"KVCamera_WBMode_FLUORESCENT1", 32769},
    {"KVCamera_WBMode_FLUORESCENT2", 32770},
    {"KVCamera_WBMode_FLUORESCENT3", 32771},
    {"KVCamera_WBMode_INCANDESCENT", 6},
    {"KVCamera_WBMode_UNDER_WATER", 8},
    {nullptr, 0},
};
// WBColorTemp
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_WBColorTemp[] = {
    {"KVCamera_WBColorTemp_2500", 2500},
    {"KVCamera_WBColorTemp_2550", 2550},
    {"KVCamera_WBColorTemp_2650", 2650},
    {"KVCamera_WBColorTemp_2700", 2700},
    {"KVCamera_WBColorTemp_2800", 2800},
    {"KVCamera_WBColorTemp_2850", 2850},
    {"KVCamera_WBColorTemp_2950", 2950},
    {"KVCamera_WBColorTemp_3000", 3000},
    {"KVCamera_WBColorTemp_3100", 3100},
    {"KVCamera_WBColorTemp_3200", 3200},
    {"KVCamera_WBColorTemp_3300", 3300},
    {"KVCamera_WBColorTemp_3400", 3400},
    {"KVCamera_WBColorTemp_3600", 3600},
    {"KVCamera_WBColorTemp_3700", 3700},
    {"KVCamera_WBColorTemp_3800", 3800},
    {"KVCamera_WBColorTemp_4000", 4000},
    {"KVCamera_WBColorTemp_4200", 4200},
    {"KVCamera_WBColorTemp_4300", 4300},
    {"KVCamera_WBColorTemp_4500", 4500},
    {"KVCamera_WBColorTemp_4800", 4800},
    {"KVCamera_WBColorTemp_5000", 5000},
    {"KVCamera_WBColorTemp_5300", 5300},
    {"KVCamera_WBColorTemp_5600", 5600},
    {"KVCamera_WBColorTemp_5900", 5900},
    {"KVCamera_WBColorTemp_6300", 6300},
    {"KVCamera_WBColorTemp_6700", 6700},
    {"KVCamera_WBColorTemp_7100", 7100},
    {"KVCamera_WBColorTemp_7700", 7700},
    {"KVCamera_WBColorTemp_8300", 8300},
    {"KVCamera_WBColorTemp_9100", 9100},
    {"KVCamera_WBColorTemp_10000", 10000},
    {nullptr, 0},
};
// ExposureBias
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_ExposureBias[] = {
    {"KVCamera_ExposureBias_-5", -150},
    {"KVCamera_ExposureBias_-4_2_3", -140},
    {"KVCamera_ExposureBias_-4_1_3", -130},
    {"KVCamera_ExposureBias_-4", -120},
    {"KVCamera_ExposureBias_-3_2_3", -110},
    {"KVCamera_ExposureBias_-3_1_3", -100},
    {"KVCamera_ExposureBias_-3", -90},
    {"KVCamera_ExposureBias_-2_2_3", -80},
    {"KVCamera_ExposureBias_-2_1_3", -70},
    {"KVCamera_ExposureBias_-2", -60},
    {"KVCamera_ExposureBias_-1_2_3", -50},
    {"KVCamera_ExposureBias_-1_1_3", -40},
    {"KVCamera_ExposureBias_-1", -30},
    {"KVCamera_ExposureBias_-2_3", -20},
    {"KVCamera_ExposureBias_-1_3", -10},
    {"KVCamera_ExposureBias_0", 0},
    {"KVCamera_ExposureBias_1_3", 10},
    {"KVCamera_ExposureBias_2_3", 20},
    {"KVCamera_ExposureBias_1", 30},
    {"KVCamera_ExposureBias_1_1_3", 40},
    {"KVCamera_ExposureBias_1_2_3", 50},
    {"KVCamera_ExposureBias_2", 60},
    {"KVCamera_ExposureBias_2_1_3", 70},
    {"KVCamera_ExposureBias_2_2_3", 80},
    {"KVCamera_ExposureBias_3", 90},
    {"KVCamera_ExposureBias_3_1_3", 100},
    {"KVCamera_ExposureBias_3_2_3", 110},
    {"KVCamera_ExposureBias_4", 120},
    {"KVCamera_ExposureBias_4_1_3", 130},
    {"KVCamera_ExposureBias_4_2_3", 140},
    {"KVCamera_ExposureBias_5", 150},
    {"KVCamera_ExposureBias_1_10", 3},
    {"KVCamera_ExposureBias_1_6", 5},
    {nullptr, 0},
};
// battery level (condition conversion)
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_Battery[] = {
    {"KVCamera_Battery_EMPTY", 0},
    {"KVCamera_Battery_END", 1},
    {"KVCamera_Battery_PREEND", 2},
    {"KVCamera_Battery_HALF", 3},
    {"KVCamera_Battery_FULL", 4},
    {"KVCamera_Battery_HIGH", 5},
    {"KVCamera_Battery_PREEND5", 7},
    {"KVCamera_Battery_20", 8},
    {"KVCamera_Battery_40", 9},
    {"KVCamera_Battery_60", 10},
    {"KVCamera_Battery_80", 11},
    {"KVCamera_Battery_100", 12},
    {"KVCamera_Battery_DC_CHARGE", 13},
    {"KVCamera_Battery_DC", 255},
    {nullptr, 0},
};
// MeteringMode on the Drisk model
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_MeteringMode[] = {
    {"KVCamera_MeteringMode_AVERAGE", 1},
    {"KVCamera_MeteringMode_MULTI", 3},
    {"KVCamera_MeteringMode_SPOT", 4},
    {nullptr, 0},
};
// MeteringMode on every other model
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_MeteringMode_Pelun[] = {
    {"KVCamera_MeteringMode_AVERAGE", 1},
    {"KVCamera_MeteringMode_MULTI", 3},
    {"KVCamera_MeteringMode_SPOT", 4},
    {"KVCamera_MeteringMode_WEIGHTED", 2},
    {nullptr, 0},
};
// FocusMode where priority-mode integration is supported
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_FocusMode[] = {
    {"KVCamera_FocusMode_AF-S", 32769},
    {"KVCamera_FocusMode_AF-C", 32770},
    {"KVCamera_FocusMode_MANUAL", 1},
    {nullptr, 0},
};
// FocusMode without priority-mode integration
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_FocusModeControllPain[] = {
    {"KVCamera_FocusMode_AF-S", 32769},
    {"KVCamera_FocusMode_MANUAL", 1},
    {nullptr, 0},
};
// ImageSize
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_ImageSize[] = {
    {"KVCamera_ImageSize_L_4_3", 14},
    {"KVCamera_ImageSize_L_3_2", 7},
    {"KVCamera_ImageSize_L_16_9", 8},
    {"KVCamera_ImageSize_L_1_1", 9},
    {"KVCamera_ImageSize_L_65_24", 15},
    {"KVCamera_ImageSize_L_5_4", 16},
    {"KVCamera_ImageSize_L_7_6", 17},
    {"KVCamera_ImageSize_L_3_4", 22},
    {"KVCamera_ImageSize_L_17_6", 23},
    {"KVCamera_ImageSize_M_4_3", 18},
    {"KVCamera_ImageSize_M_3_2", 4},
    {"KVCamera_ImageSize_M_16_9", 5},
    {"KVCamera_ImageSize_M_1_1", 6},
    {"KVCamera_ImageSize_M_65_24", 19},
    {"KVCamera_ImageSize_M_5_4", 20},
    {"KVCamera_ImageSize_M_7_6", 21},
    {"KVCamera_ImageSize_M_3_4", 24},
    {"KVCamera_ImageSize_M_17_6", 25},
    {"KVCamera_ImageSize_S_4_3", 10},
    {"KVCamera_ImageSize_S_3_2", 1},
    {"KVCamera_ImageSize_S_16_9", 2},
    {"KVCamera_ImageSize_S_1_1", 3},
    {"KVCamera_ImageSize_S_65_24", 11},
    {"KVCamera_ImageSize_S_5_4", 12},
    {"KVCamera_ImageSize_S_7_6", 13},
    {"KVCamera_ImageSize_S_3_4", 26},
    {"KVCamera_ImageSize_S_17_6", 27},
    {"KVCamera_ImageSize_TAMBRO_MINI", 28},
    {"KVCamera_ImageSize_TAMBRO_SQUARE", 29},
    {"KVCamera_ImageSize_TAMBRO_WIDE", 30},
    {nullptr, 0},
};
// DynamicRange
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_DynamicRange[] = {
    {"KVCamera_DynamicRange_AUTO", 65535},
    {"KVCamera_DynamicRange_100", 100},
    {"KVCamera_DynamicRange_200", 200},
    {"KVCamera_DynamicRange_400", 400},
    {"KVCamera_DynamicRange_800", 800},
    {nullptr, 0},
};
// RAWCompression
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_RAWCompression[] = {
    {"KVCamera_RAWCompression_OFF", 1},
    {"KVCamera_RAWCompression_LOSSLESS", 2},
    {"KVCamera_RAWCompression_LOSSY", 3},
    {nullptr, 0},
};
// AFMode (combo index only)
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_AFMode[] = {
    {"KVCamera_AFMode_SINGLE", 32769},
    {"KVCamera_AFMode_ZONE", 32770},
    {"KVCamera_AFMode_WIDETRACKING", 32771},
    {"KVCamera_AFMode_MULTI", 2},
    {nullptr, 0},
};
// AFMode on the Drisk model up to firmware 3.11
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_AFModeDriskFW3_11[] = {
    {"KVCamera_AFMode_SINGLE", 32769},
    {"KVCamera_AFMode_MULTI", 2},
    {nullptr, 0},
};
// AFMode on the Drisk model after firmware 3.11, and on every other model
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_AFModeDriskFW4_00[] = {
    {"KVCamera_AFMode_SINGLE", 32769},
    {"KVCamera_AFMode_ZONE", 32770},
    {"KVCamera_AFMode_WIDETRACKING", 32771},
    {nullptr, 0},
};
// ImageQuality
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_ImageQuality[] = {
    {"KVCamera_ImageQuality_SUPERFINE", 6},
    {"KVCamera_ImageQuality_FINE", 2},
    {"KVCamera_ImageQuality_NORMAL", 3},
    {"KVCamera_ImageQuality_RAW", 1},
    {"KVCamera_ImageQuality_RAW_SUPERFINE", 7},
    {"KVCamera_ImageQuality_RAW_FINE", 4},
    {"KVCamera_ImageQuality_RAW_NORMAL", 5},
    {nullptr, 0},
};
// ImageFormat
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_ImageFormat[] = {
    {"KVCamera_ImageFormat_JPEG", 7},
    {"KVCamera_ImageFormat_HEIF", 18},
    {nullptr, 0},
};
// FilmSimulation
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_FilmSimulation[] = {
    {"KVCamera_FilmSimulation_AUTO", 32768},
    {"KVCamera_FilmSimulation_PALVEN", 1},
    {"KVCamera_FilmSimulation_TIBORA", 2},
    {"KVCamera_FilmSimulation_OLMERA", 3},
    {"KVCamera_FilmSimulation_TOLMARE", 11},
    {"KVCamera_FilmSimulation_DUNAVE_SP", 21},
    {"KVCamera_FilmSimulation_BRESKA", 20},
    {"KVCamera_FilmSimulation_NEGHI", 4},
    {"KVCamera_FilmSimulation_NEGSTD", 5},
    {"KVCamera_FilmSimulation_RUSKAVE", 17},
    {"KVCamera_FilmSimulation_AMBRILE", 19},
    {"KVCamera_FilmSimulation_MOVARI", 16},
    {"KVCamera_FilmSimulation_BLEACH_BYPASS", 18},
    {"KVCamera_FilmSimulation_GRAVIK", 12},
    {"KVCamera_FilmSimulation_GRAVIK_Y", 13},
    {"KVCamera_FilmSimulation_GRAVIK_R", 14},
    {"KVCamera_FilmSimulation_GRAVIK_G", 15},
    {"KVCamera_FilmSimulation_MONOCHRO", 6},
    {"KVCamera_FilmSimulation_MONOCHRO_Y", 7},
    {"KVCamera_FilmSimulation_MONOCHRO_R", 8},
    {"KVCamera_FilmSimulation_MONOCHRO_G", 9},
    {"KVCamera_FilmSimulation_SEPIA", 10},
    {nullptr, 0},
};
// ClarityMode
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_Clarity[] = {
    {"KVCamera_Clarity_P5", 50},
    {"KVCamera_Clarity_P4", 40},
    {"KVCamera_Clarity_P3", 30},
    {"KVCamera_Clarity_P2", 20},
    {"KVCamera_Clarity_P1", 10},
    {"KVCamera_Clarity_0", 0},
    {"KVCamera_Clarity_M1", -10},
    {"KVCamera_Clarity_M2", -20},
    {"KVCamera_Clarity_M3", -30},
    {"KVCamera_Clarity_M4", -40},
    {"KVCamera_Clarity_M5", -50},
    {nullptr, 0},
};
// BlueEffect
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_ColorChromeBlue[] = {
    {"KVCamera_ColorChrome_P2", 3},
    {"KVCamera_ColorChrome_P1", 2},
    {"KVCamera_ColorChrome_0", 1},
    {nullptr, 0},
};
// BlackImageTone
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_BlackImageTone[] = {
    {"KVCamera_BlackImageTone_P9", 90},
    {"KVCamera_BlackImageTone_P8", 80},
    {"KVCamera_BlackImageTone_P7", 70},
    {"KVCamera_BlackImageTone_P6", 60},
    {"KVCamera_BlackImageTone_P5", 50},
    {"KVCamera_BlackImageTone_P4", 40},
    {"KVCamera_BlackImageTone_P3", 30},
    {"KVCamera_BlackImageTone_P2", 20},
    {"KVCamera_BlackImageTone_P1", 10},
    {"KVCamera_BlackImageTone_0", 0},
    {"KVCamera_BlackImageTone_M1", -10},
    {"KVCamera_BlackImageTone_M2", -20},
    {"KVCamera_BlackImageTone_M3", -30},
    {"KVCamera_BlackImageTone_M4", -40},
    {"KVCamera_BlackImageTone_M5", -50},
    {"KVCamera_BlackImageTone_M6", -60},
    {"KVCamera_BlackImageTone_M7", -70},
    {"KVCamera_BlackImageTone_M8", -80},
    {"KVCamera_BlackImageTone_M9", -90},
    {nullptr, 0},
};
// LocalToneMapping
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_LocalToneMapping[] = {
    {"KVCamera_LocalToneMapping_OFF", 2},
    {"KVCamera_LocalToneMapping_ON", 1},
    {nullptr, 0},
};
// DRangePriorityEx
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_DRangePriorityEx[] = {
    {"KVCamera_DRangePriorityEx_OFF", 2},
    {"KVCamera_DRangePriorityEx_ON", 1},
    {nullptr, 0},
};
// WideDynamicRange
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_WideDynamicRange[] = {
    {"KVCamera_WideDynamicRange_AUTO", 32768},
    {"KVCamera_WideDynamicRange_P2", 2},
    {"KVCamera_WideDynamicRange_P1", 1},
    {"KVCamera_WideDynamicRange_0", 0},
    {nullptr, 0},
};
// GrainEffect
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_GrainEffect[] = {
    {"KVCamera_GrainEffect_P2", 3},
    {"KVCamera_GrainEffect_P1", 2},
    {"KVCamera_GrainEffect_OFF", 1},
    {nullptr, 0},
};
// Shadowing
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_Shadowing[] = {
    {"KVCamera_ColorChromEffect_STRONG", 3},
    {"KVCamera_ColorChromEffect_WEAK", 2},
    {"KVCamera_ColorChromEffect_OFF", 1},
    {nullptr, 0},
};
// SmoothSkinEffect
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_SmoothSkinEffect[] = {
    {"KVCamera_SmoothSkinEffect_P2", 3},
    {"KVCamera_SmoothSkinEffect_P1", 2},
    {"KVCamera_SmoothSkinEffect_OFF", 1},
    {nullptr, 0},
};
// HighLightTone
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_HighLightTone[] = {
    {"KVCamera_HighLightTone_P4", 40},
    {"KVCamera_HighLightTone_P3_5", 35},
    {"KVCamera_HighLightTone_P3", 30},
    {"KVCamera_HighLightTone_P2_5", 25},
    {"KVCamera_HighLightTone_P2", 20},
    {"KVCamera_HighLightTone_P1_5", 15},
    {"KVCamera_HighLightTone_P1", 10},
    {"KVCamera_HighLightTone_P0_5", 5},
    {"KVCamera_HighLightTone_0", 0},
    {"KVCamera_HighLightTone_M0_5", -5},
    {"KVCamera_HighLightTone_M1", -10},
    {"KVCamera_HighLightTone_M1_5", -15},
    {"KVCamera_HighLightTone_M2", -20},
    {nullptr, 0},
};
// ShadowTone
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_ShadowTone[] = {
    {"KVCamera_ShadowTone_P4", 40},
    {"KVCamera_ShadowTone_P3_5", 35},
    {"KVCamera_ShadowTone_P3", 30},
    {"KVCamera_ShadowTone_P2_5", 25},
    {"KVCamera_ShadowTone_P2", 20},
    {"KVCamera_ShadowTone_P1_5", 15},
    {"KVCamera_ShadowTone_P1", 10},
    {"KVCamera_ShadowTone_P0_5", 5},
    {"KVCamera_ShadowTone_0", 0},
    {"KVCamera_ShadowTone_M0_5", -5},
    {"KVCamera_ShadowTone_M1", -10},
    {"KVCamera_ShadowTone_M1_5", -15},
    {"KVCamera_ShadowTone_M2", -20},
    {nullptr, 0},
};
// Color
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_Color[] = {
    {"KVCamera_Color_P4", 40},
    {"KVCamera_Color_P3", 30},
    {"KVCamera_Color_P2", 20},
    {"KVCamera_Color_P1", 10},
    {"KVCamera_Color_0", 0},
    {"KVCamera_Color_M1", -10},
    {"KVCamera_Color_M2", -20},
    {"KVCamera_Color_M3", -30},
    {"KVCamera_Color_M4", -40},
    {nullptr, 0},
};
// Sharpness
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_Sharpness[] = {
    {"KVCamera_Sharpness_P4", 40},
    {"KVCamera_Sharpness_P3", 30},
    {"KVCamera_Sharpness_P2", 20},
    {"KVCamera_Sharpness_P1", 10},
    {"KVCamera_Sharpness_0", 0},
    {"KVCamera_Sharpness_M1", -10},
    {"KVCamera_Sharpness_M2", -20},
    {"KVCamera_Sharpness_M3", -30},
    {"KVCamera_Sharpness_M4", -40},
    {nullptr, 0},
};
// AIAssist
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_AIAssist[] = {
    {"KVCamera_AIAssist_ON", 1},
    {"KVCamera_AIAssist_OFF", 2},
    {nullptr, 0},
};
// NoiseReducation
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_NoiseReducation[] = {
    {"KVCamera_NoiseReducation_P4", 20480},
    {"KVCamera_NoiseReducation_P3", 24576},
    {"KVCamera_NoiseReducation_P2", 0},
    {"KVCamera_NoiseReducation_P1", 4096},
    {"KVCamera_NoiseReducation_0", 8192},
    {"KVCamera_NoiseReducation_M1", 12288},
    {"KVCamera_NoiseReducation_M2", 16384},
    {"KVCamera_NoiseReducation_M3", 28672},
    {"KVCamera_NoiseReducation_M4", 32768},
    {nullptr, 0},
};
// LongExposureNR
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_LongExposureNR[] = {
    {"KVCamera_LongExposureNR_ON", 1},
    {"KVCamera_LongExposureNR_OFF", 2},
    {nullptr, 0},
};
// ColorSpace
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_ColorSpace[] = {
    {"KVCamera_ColorSpace_sRGB", 1},
    {"KVCamera_ColorSpace_AdobeRGB", 2},
    {nullptr, 0},
};
// SportsFinderMode
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_SportsFinderMode[] = {
    {"KVCamera_CropMode_Off", 0},
    {"KVCamera_CropMode_SportsFinder_125", 2},
    {nullptr, 0},
};
// lens stabiliser switch (condition conversion)
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_LensISSwitch[] = {
    {"KVCamera_LensISSwitch_ON", 1},
    {"KVCamera_LensISSwitch_OFF", 2},
    {nullptr, 0},
};
// ISMode
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_ISMode[] = {
    {"KVCamera_ISMode_CONTINUOUS_MOTION", 5},
    {"KVCamera_ISMode_CONTINUOUS", 1},
    {"KVCamera_ISMode_SHOOT_MOTION", 6},
    {"KVCamera_ISMode_SHOOT", 2},
    {"KVCamera_ISMode_OFF", 3},
    {nullptr, 0},
};
// CropMode
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_CropMode[] = {
    {"KVCamera_CropMode_Off", 0},
    {"KVCamera_CropMode_35mm", 1},
    {"KVCamera_CropMode_Auto", 32769},
    {nullptr, 0},
};
// DigitalTeleconverter
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_DigitalTeleconverter[] = {
    {"KVCamera_DigitalTeleconverter_63MM", 3},
    {"KVCamera_DigitalTeleconverter_50MM", 2},
    {"KVCamera_DigitalTeleconverter_35MM", 1},
    {"KVCamera_DigitalTeleconverter_20", 200},
    {"KVCamera_DigitalTeleconverter_14", 140},
    {"KVCamera_DigitalTeleconverter_10", 100},
    {"KVCamera_DigitalTeleconverter_OFF", 0},
    {nullptr, 0},
};
// NumberFocusPoint (and the per-camera focus-point list)
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_NumberFocusPoint[] = {
    {"KVCamera_FocusPoint_13X7", 1},
    {"KVCamera_FocusPoint_25X13", 2},
    {"KVCamera_FocusPoint_13X9", 3},
    {"KVCamera_FocusPoint_25X17", 4},
    {nullptr, 0},
};
// FaceEyeDetectionSetting
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_FaceEyeDetectionSetting[] = {
    {"KVCamera_FaceEyeDetection_AUTO", 2},
    {"KVCamera_FaceEyeDetection_RIGHT_PRIORITY", 3},
    {"KVCamera_FaceEyeDetection_LEFT_PRIORITY", 4},
    {"KVCamera_FaceEyeDetection_OFF", 1},
    {"KVCamera_FaceEyeDetection_OFFOFF", 1},
    {nullptr, 0},
};
// face/eye detection in the descriptor coding of the focus-setting controllers
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_FaceEyeDetectionDescriptor[] = {
    {"KVCamera_FaceEyeDetection_AUTO", 18},
    {"KVCamera_FaceEyeDetection_RIGHT_PRIORITY", 19},
    {"KVCamera_FaceEyeDetection_LEFT_PRIORITY", 20},
    {"KVCamera_FaceEyeDetection_OFF", 17},
    {"KVCamera_FaceEyeDetection_OFFOFF", 33},
    {nullptr, 0},
};
// FaceDetectionSetting
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_FaceDetectionSetting[] = {
    {"KVCamera_FaceDetection_ON", 1},
    {"KVCamera_FaceDetection_OFF", 2},
    {nullptr, 0},
};
// SubjectDetectionSetting
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_SubjectDetectionSettings[] = {
    {"KVCamera_DetectionSettings_ALL", 32768},
    {"KVCamera_DetectionSettings_ANIMAL", 2},
    {"KVCamera_DetectionSettings_BIRD", 3},
    {"KVCamera_DetectionSettings_CAR", 4},
    {"KVCamera_DetectionSettings_BIKE", 5},
    {"KVCamera_DetectionSettings_AIRPLANE", 6},
    {"KVCamera_DetectionSettings_TRAIN", 7},
    {"KVCamera_DetectionSettings_OFF", 1},
    {nullptr, 0},
};
// FocusLimiterMode
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_FocusLimiterMode[] = {
    {"KVCamera_FocusLimiterMode_OFF", 1},
    {"KVCamera_FocusLimiterMode_CUSTOM", 2},
    {"KVCamera_FocusLimiterMode_PRISET_1", 3},
    {"KVCamera_FocusLimiterMode_PRISET_2", 4},
    {nullptr, 0},
};
// DateTimeDispFormat; the second end row leaves room for "Set CurrentDate" = 4
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_DateTimeDispFormat[] = {
    {"KVCamera_DateTimeDispFormat_YMD", 1},
    {"KVCamera_DateTimeDispFormat_DMY", 2},
    {"KVCamera_DateTimeDispFormat_MDY", 3},
    {nullptr, 0},
    {nullptr, 0},
};
// DispMMode
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_DispMMode[] = {
    {"KVCamera_DispMMode_EXPWB", 1},
    {"KVCamera_DispMMode_WB", 2},
    {"KVCamera_DispMMode_OFF", 3},
    {nullptr, 0},
};
// FrameGuideMode
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_FrameGuideMode[] = {
    {"KVCamera_FrameGuideMode_GRID_9", 1},
    {"KVCamera_FrameGuideMode_GRID_24", 2},
    {"KVCamera_FrameGuideMode_GRID_HD", 3},
    {nullptr, 0},
};
// PerformanceSettings (default)
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_Performance[] = {
    {"KVCamera_Performance_Boost_LowLight", 3},
    {"KVCamera_Performance_Boost_Resolution_Priority", 4},
    {"KVCamera_Performance_Boost_Framerate_Priority", 5},
    {"KVCamera_Performance_Boost_AfterImage_Reduction", 7},
    {"KVCamera_Performance_Normal", 1},
    {"KVCamera_Performance_Economy", 2},
    {nullptr, 0},
};
// PerformanceSettings, performance string type 4
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_Performance_Miret[] = {
    {"KVCamera_Performance_Boost_LowLight", 3},
    {"KVCamera_Performance_Boost_Resolution_Priority", 4},
    {"KVCamera_Performance_Boost_Framerate_Priority3", 5},
    {"KVCamera_Performance_Boost_AfterImage_Reduction3", 7},
    {"KVCamera_Performance_Normal", 1},
    {"KVCamera_Performance_Economy", 2},
    {nullptr, 0},
};
// PerformanceSettings, performance string type 2
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_Performance_AFPriorityNormal[] = {
    {"KVCamera_Performance_Normal2", 1},
    {"KVCamera_Performance_Boost_AFPriority_Normal", 6},
    {"KVCamera_Performance_Boost_LowLight2", 3},
    {"KVCamera_Performance_Boost_Resolution_Priority2", 4},
    {"KVCamera_Performance_Boost_Framerate_Priority2", 5},
    {"KVCamera_Performance_Boost_AfterImage_Reduction2", 7},
    {nullptr, 0},
};
// PerformanceSettings, performance string type 3
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_Performance_Karso[] = {
    {"KVCamera_Performance_Boost_LowLight3", 3},
    {"KVCamera_Performance_Boost_Resolution_Priority3", 4},
    {"KVCamera_Performance_Normal", 1},
    {"KVCamera_Performance_Economy", 2},
    {nullptr, 0},
};
// PreAFMode (combo index only)
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_PreAFMode[] = {
    {"KVCamera_PreAFMode_ON", 1},
    {"KVCamera_PreAFMode_OFF", 2},
    {nullptr, 0},
};
// DriveMode
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_DriveMode[] = {
    {"KVCamera_DriveMode_Invalid", 65535},
    {"KVCamera_DriveMode_S", 4},
    {"KVCamera_DriveMode_CH", 2},
    {"KVCamera_DriveMode_CL", 3},
    {"KVCamera_DriveMode_BktISO", 11},
    {"KVCamera_DriveMode_BktWhiteBalance", 13},
    {"KVCamera_DriveMode_BktAE", 10},
    {"KVCamera_DriveMode_BktFilmSimulation", 12},
    {"KVCamera_DriveMode_BktDynamicRange", 14},
    {"KVCamera_DriveMode_BktFocus", 15},
    {"KVCamera_DriveMode_HDR", 9},
    {"KVCamera_DriveMode_Panorama", 7},
    {"KVCamera_DriveMode_MultiExpocure", 5},
    {"KVCamera_DriveMode_AdvFilter", 6},
    {"KVCamera_DriveMode_PixelShiftFewerFrames", 18},
    {"KVCamera_DriveMode_PixelShift", 16},
    {"KVCamera_DriveMode_Movie", 8},
    {nullptr, 0},
};
// Mode
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_Mode[] = {
    {"KVCamera_Mode_StillC1", 2},
    {"KVCamera_Mode_StillC2", 3},
    {"KVCamera_Mode_StillC3", 4},
    {"KVCamera_Mode_StillC4", 5},
    {"KVCamera_Mode_StillC5", 6},
    {"KVCamera_Mode_StillC6", 7},
    {"KVCamera_Mode_StillC7", 8},
    {"KVCamera_Mode_StillFilter", 129},
    {"KVCamera_Mode_StillSP", 177},
    {"KVCamera_Mode_StillAuto", 240},
    {nullptr, 0},
};
// LensZoomSpeed
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_LensZoomSpeed[] = {
    {"KVCamera_LensZoomSpeed_1", 10},
    {"KVCamera_LensZoomSpeed_2", 20},
    {"KVCamera_LensZoomSpeed_3", 30},
    {"KVCamera_LensZoomSpeed_4", 40},
    {"KVCamera_LensZoomSpeed_5", 50},
    {"KVCamera_LensZoomSpeed_6", 60},
    {"KVCamera_LensZoomSpeed_7", 70},
    {"KVCamera_LensZoomSpeed_8", 80},
    {nullptr, 0},
};
// PortraitEnhancer
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_PortraitEnhancer[] = {
    {"KVCamera_PortraitEnhancer_OFF", 1},
    {"KVCamera_PortraitEnhancer_SOFT", 2},
    {"KVCamera_PortraitEnhancer_MEDIUM", 3},
    {"KVCamera_PortraitEnhancer_HARD", 4},
    {nullptr, 0},
};
// MaskSetting
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_MaskSetting[] = {
    {"KVCamera_MaskSetting_BLACK", 1},
    {"KVCamera_MaskSetting_TRANSPARENT", 2},
    {"KVCamera_MaskSetting_BRIGHTFRAME", 3},
    {nullptr, 0},
};
// HardSwitch
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_HardSwitch[] = {
    {"KVCamera_HardSwitch_CAMERA", 1},
    {"KVCamera_HardSwitch_PC", 2},
    {nullptr, 0},
};
// clang-format on
