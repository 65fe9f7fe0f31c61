#pragma once
// The error tables of the core: transport → SDK, SDK → public, and the camera status table.
#include <cstdint>

struct QLNPTPErrAndSDKErr {
  int32_t qlnErr;
  int32_t sdkErr;
};
struct SDKErrAndCameraErr {
  int32_t sdkErr;
  int32_t cameraErr;
};

inline constexpr QLNPTPErrAndSDKErr QLNPTPErrAndSDKErrTbl[] = {
    {-2, 15}, {-1, 19}, {0, 0},
    {1, 23}, {2, 24}, {3, 25}, {4, 26}, {5, 27}, {6, 28}, {7, 29}, {8, 30},
    {18, 31},
    {255, 32},
    {0x2000, 35},
    {0x2002, 36}, {0x2003, 37}, {0x2004, 38}, {0x2005, 39}, {0x2006, 40}, {0x2007, 41}, {0x2008, 42},
    {0x2009, 43}, {0x200A, 44}, {0x200B, 45}, {0x200C, 46}, {0x200D, 47}, {0x200E, 48}, {0x200F, 49},
    {0x2010, 50}, {0x2011, 51}, {0x2012, 52}, {0x2013, 53}, {0x2014, 54}, {0x2015, 55}, {0x2016, 56},
    {0x2017, 57}, {0x2018, 58}, {0x2019, 59}, {0x201A, 60}, {0x201B, 61}, {0x201C, 62}, {0x201D, 63},
    {0x201E, 64}, {0x201F, 65}, {0x2020, 66},
    {0xA001, 67},
    {0xA002, 68},
    {0xA00A, 69},
};
static_assert(sizeof(QLNPTPErrAndSDKErrTbl) / sizeof(QLNPTPErrAndSDKErrTbl[0]) == 48);
inline constexpr int32_t QLNPTP_UNKNOWN_SDK_ERR = 25;

// One row per SDK error 0 to 71, in the stored order.
inline constexpr SDKErrAndCameraErr SDKErrAndCameraErrTbl[] = {
    {0, 0x0000}, {1, 0x1001}, {2, 0x1001}, {3, 0x1002}, {4, 0x1002}, {5, 0x1002}, {6, 0x1003},
    {7, 0x9001}, {8, 0x1002}, {9, 0x1001}, {10, 0x1008},
    {15, 0x1004}, {16, 0x9002}, {11, 0x1007}, {14, 0x2003}, {12, 0x2004}, {13, 0x2005},
    {17, 0x0000}, {18, 0x1005}, {19, 0x1005}, {20, 0x1006}, {21, 0x9100}, {22, 0x9001}, {23, 0x9002},
    {24, 0x9001}, {25, 0x2001}, {26, 0x2002}, {27, 0x9001}, {28, 0x9001}, {29, 0x1001}, {30, 0x1011},
    {31, 0x9001}, {32, 0x9001}, {33, 0x9100}, {34, 0x9100},
    {35, 0x9001}, {36, 0x9001}, {37, 0x9001}, {38, 0x9001}, {39, 0x1005}, {40, 0x9001}, {41, 0x9001},
    {42, 0x9001}, {43, 0x9001}, {44, 0x9001}, {45, 0x9001}, {46, 0x1009}, {47, 0x9001}, {48, 0x9001},
    {49, 0x9001}, {50, 0x9001}, {51, 0x9001}, {52, 0x9001}, {53, 0x9001}, {54, 0x9001}, {55, 0x9001},
    {56, 0x9001}, {57, 0x9001}, {58, 0x9001}, {59, 0x1006}, {60, 0x9001}, {61, 0x9001}, {62, 0x2003},
    {63, 0x9001}, {64, 0x9001}, {65, 0x9001}, {66, 0x9001}, {67, 0x1016}, {68, 0x1017}, {69, 0x9001},
    {70, 0x1010}, {71, 0x3001},
};
static_assert(sizeof(SDKErrAndCameraErrTbl) / sizeof(SDKErrAndCameraErrTbl[0]) == 72);

// Status property 0xD21C values 1 to 10; anything else is 0x9100.
inline constexpr int32_t CameraStatusErrTbl[] = {
    0x1002, 0x2003, 0x1005, 0x1006, 0x1010, 0x1009, 0x3001, 0x3001, 0x3001, 0x3001,
};
inline constexpr int32_t CAMERA_STATUS_UNKNOWN = 0x9100;

// SDK errors the table maps without asking the camera: 1 to kLastErrorByTable and a few after.
inline constexpr uint32_t kLastErrorByTable = 34;
constexpr bool IsDirectlyMappedSDKErr(uint32_t e) {
  return (e >= 1 && e <= kLastErrorByTable) || e == 39 || e == 46 || e == 59 || e == 62 || e == 70 || e == 71;
}

constexpr int32_t CameraStatusToCameraErr(uint32_t status) {
  return (status >= 1 && status <= 10) ? CameraStatusErrTbl[status - 1] : CAMERA_STATUS_UNKNOWN;
}
