#pragma once
// The 29 parameters of a custom settings set: their place in the caller's block, the property of
// the stored set (selected through 0xD18C), the camera's live property and the data type; and the
// combined image-size codes by still-image size and aspect.
#include <cstdint>

#include <qln/qln.h>

namespace front::custom {

inline constexpr int PARAMETER_COUNT = 29;
inline constexpr uint16_t PROP_SET_NUMBER = 0xD18C;
inline constexpr uint16_t PROP_SET_NAME = 0xD18D;
inline constexpr uint16_t PROP_SET_STILL_SIZE = 0xD1A8;
inline constexpr uint16_t PROP_CURRENT_ASPECT = 0xD03A;
inline constexpr uint16_t PROP_CURRENT_STILL_SIZE = 0xD03B;

struct CustomParameter {
  int index;  // entry of the caller's block (offset / 8)
  uint16_t setProperty;
  uint16_t currentProperty;
  QLN_PTP_DATA_TYPE type;
};

inline constexpr QLN_PTP_DATA_TYPE I16 = QLN_PTP_DATA_TYPE_INT16;
inline constexpr QLN_PTP_DATA_TYPE U16 = QLN_PTP_DATA_TYPE_UINT16;

// Entry 0, the image size, first; then the order the camera takes them in: the colour
// temperature before the two white-balance shifts.
inline constexpr CustomParameter kParameters[PARAMETER_COUNT] = {
    {0, 0xD18E, 0xD1A5, U16},   // ImageSize
    {1, 0xD18F, 0xD018, U16},   // ImageQuality
    {2, 0xD190, 0xD007, U16},   // DynamicRange
    {3, 0xD191, 0xD02E, U16},   // WideDynamicRange
    {4, 0xD192, 0xD001, U16},   // FilmSimulation
    {5, 0xD193, 0xD104, I16},   // BlackImageTone
    {6, 0xD194, 0xD031, I16},   // lMonochromaticColor_RG
    {7, 0xD195, 0xD023, U16},   // GrainEffect
    {8, 0xD196, 0xD029, U16},   // ColorChromeEffect
    {9, 0xD197, 0xD030, U16},   // ColorChromeBlue
    {10, 0xD198, 0xD189, U16},  // SmoothSkinEffect
    {11, 0xD199, 0x5005, U16},  // WhiteBalance
    {14, 0xD19C, 0xD017, U16},  // WBColorTemp
    {12, 0xD19A, 0xD00B, I16},  // WBShift_R
    {13, 0xD19B, 0xD00C, I16},  // WBShift_B
    {15, 0xD19D, 0xD320, I16},  // HighLightTone
    {16, 0xD19E, 0xD321, I16},  // ShadowTone
    {17, 0xD19F, 0xD008, I16},  // ColorMode
    {18, 0xD1A0, 0x5015, I16},  // Sharpness
    {19, 0xD1A1, 0xD01C, U16},  // NoiseReduction
    {20, 0xD1A2, 0xD032, I16},  // Clarity
    {21, 0xD1A3, 0xD34D, U16},  // LMOMode
    {22, 0xD1A4, 0xD00A, U16},  // ColorSpace
    {23, 0xD1A6, 0xD1C7, U16},  // PortraitEnhancer
    {24, 0xD1A7, 0xD03A, U16},  // StillImageAspect
    {25, 0xD1A8, 0xD03B, U16},  // StillImageSize
    {26, 0xD1A9, 0xD1CC, U16},  // AiNr
    {27, 0xD1AA, 0xD1CD, U16},  // LocalToneMapping
    {28, 0xD1AB, 0xD1CF, U16},  // DRangePriorityEx
};

// tblImageSize: row = still-image size 1-3, column = aspect 1-9.
inline constexpr long tblImageSize[3][9] = {
    {22, 9, 17, 16, 14, 7, 8, 15, 23},
    {24, 6, 21, 20, 18, 4, 5, 19, 25},
    {26, 3, 13, 12, 10, 1, 2, 11, 27},
};

struct SizeAndAspect {
  long size;    // 1-3
  long aspect;  // 1-9
};

// The first (size, aspect) whose code is `imageSize`, row by row; false when none.
constexpr bool FindImageSize(long imageSize, SizeAndAspect* out) {
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 9; ++column)
      if (tblImageSize[row][column] == imageSize) {
        *out = {row + 1, column + 1};
        return true;
      }
  return false;
}

}  // namespace front::custom
