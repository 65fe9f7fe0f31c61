#pragma once
// The caller's RAW development-settings record: 520 bytes, every number a 64-bit long, the
// image-processor code a zero-terminated text.
#include <cstddef>

extern "C" {
#pragma pack(push, 1)
struct ZSDK_RAWSettings {
  long lStructVer;  // STRUCT_VERSION when writing; set to it when reading
  char IOPCode[256];
  long ShootCond;
  long File;
  long Size;
  long Quality;
  long Exposure;  // exposure bias in thirds of a step
  long DRange;
  long WDRange;
  long Film;
  long BlackImageTone;
  long MonochromaticColor_RG;
  long Grain;
  long ColorChome;
  long ColorChromeBlue;
  long SmoothSkinEffect;
  long WBShootCond;
  long WB;
  long WBShift_R;
  long WBShift_B;
  long WBColorTemp;
  long HighLight;
  long Shadow;
  long ColorMode;
  long Sharpness;
  long Noise;
  long Clarity;
  long LMOMode;
  long ColorSpace;
  long DigitalTeleConv;
  long PortraitEnhancer;
  long AiNr;
  long LocalToneMapping;
  long DRangePriorityEx;
};
#pragma pack(pop)
}

static_assert(sizeof(long) == 8);
static_assert(sizeof(ZSDK_RAWSettings) == 520);
static_assert(offsetof(ZSDK_RAWSettings, IOPCode) == 8);
static_assert(offsetof(ZSDK_RAWSettings, ShootCond) == 264);
static_assert(offsetof(ZSDK_RAWSettings, File) == 272);
static_assert(offsetof(ZSDK_RAWSettings, Size) == 280);
static_assert(offsetof(ZSDK_RAWSettings, Quality) == 288);
static_assert(offsetof(ZSDK_RAWSettings, Exposure) == 296);
static_assert(offsetof(ZSDK_RAWSettings, DRange) == 304);
static_assert(offsetof(ZSDK_RAWSettings, WDRange) == 312);
static_assert(offsetof(ZSDK_RAWSettings, Film) == 320);
static_assert(offsetof(ZSDK_RAWSettings, BlackImageTone) == 328);
static_assert(offsetof(ZSDK_RAWSettings, MonochromaticColor_RG) == 336);
static_assert(offsetof(ZSDK_RAWSettings, Grain) == 344);
static_assert(offsetof(ZSDK_RAWSettings, ColorChome) == 352);
static_assert(offsetof(ZSDK_RAWSettings, ColorChromeBlue) == 360);
static_assert(offsetof(ZSDK_RAWSettings, SmoothSkinEffect) == 368);
static_assert(offsetof(ZSDK_RAWSettings, WBShootCond) == 376);
static_assert(offsetof(ZSDK_RAWSettings, WB) == 384);
static_assert(offsetof(ZSDK_RAWSettings, WBShift_R) == 392);
static_assert(offsetof(ZSDK_RAWSettings, WBShift_B) == 400);
static_assert(offsetof(ZSDK_RAWSettings, WBColorTemp) == 408);
static_assert(offsetof(ZSDK_RAWSettings, HighLight) == 416);
static_assert(offsetof(ZSDK_RAWSettings, Shadow) == 424);
static_assert(offsetof(ZSDK_RAWSettings, ColorMode) == 432);
static_assert(offsetof(ZSDK_RAWSettings, Sharpness) == 440);
static_assert(offsetof(ZSDK_RAWSettings, Noise) == 448);
static_assert(offsetof(ZSDK_RAWSettings, Clarity) == 456);
static_assert(offsetof(ZSDK_RAWSettings, LMOMode) == 464);
static_assert(offsetof(ZSDK_RAWSettings, ColorSpace) == 472);
static_assert(offsetof(ZSDK_RAWSettings, DigitalTeleConv) == 480);
static_assert(offsetof(ZSDK_RAWSettings, PortraitEnhancer) == 488);
static_assert(offsetof(ZSDK_RAWSettings, AiNr) == 496);
static_assert(offsetof(ZSDK_RAWSettings, LocalToneMapping) == 504);
static_assert(offsetof(ZSDK_RAWSettings, DRangePriorityEx) == 512);
