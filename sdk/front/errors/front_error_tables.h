#pragma once
// The front's error tables: transport or PTP result to SDK error, SDK error to public error
// number, and the camera's own error status (property 0xD21C) to public error number.
#include <array>
#include <cstdint>

namespace front {

struct TransportToSdkRow {
  int32_t transport;
  uint32_t sdk;
};

struct SdkToPublicRow {
  uint32_t sdk;
  int32_t camera_err;
};

// Searched in order; a result without a row is SDK error 25.
constexpr std::array<TransportToSdkRow, 48> QLNPTPErrAndSDKErrTbl = {{
    {-2, 15},
    {-1, 19},
    {0, 0},
    {1, 23},
    {2, 24},
    {3, 25},
    {4, 26},
    {5, 27},
    {6, 28},
    {7, 29},
    {8, 30},
    {18, 31},
    {255, 32},
    {0x2000, 35},
    {0x2002, 36},
    {0x2003, 37},
    {0x2004, 38},
    {0x2005, 39},
    {0x2006, 40},
    {0x2007, 41},
    {0x2008, 42},
    {0x2009, 43},
    {0x200A, 44},
    {0x200B, 45},
    {0x200C, 46},
    {0x200D, 47},
    {0x200E, 48},
    {0x200F, 49},
    {0x2010, 50},
    {0x2011, 51},
    {0x2012, 52},
    {0x2013, 53},
    {0x2014, 54},
    {0x2015, 55},
    {0x2016, 56},
    {0x2017, 57},
    {0x2018, 58},
    {0x2019, 59},
    {0x201A, 60},
    {0x201B, 61},
    {0x201C, 62},
    {0x201D, 63},
    {0x201E, 64},
    {0x201F, 65},
    {0x2020, 66},
    {0xA001, 67},
    {0xA002, 68},
    {0xA00A, 69},
}};

// One row for each SDK error 0 to 75; an SDK error without a row is public number 0.
constexpr std::array<SdkToPublicRow, 76> SDKErrAndCameraErrTbl = {{
    {0, 0x0000},
    {1, 0x1001},
    {2, 0x1001},
    {3, 0x1002},
    {4, 0x1002},
    {5, 0x1002},
    {6, 0x1003},
    {7, 0x9001},
    {8, 0x1002},
    {9, 0x1001},
    {10, 0x1008},
    {11, 0x1007},
    {12, 0x2004},
    {13, 0x2005},
    {14, 0x2003},
    {15, 0x1004},
    {16, 0x9002},
    {17, 0x0000},
    {18, 0x1005},
    {19, 0x1005},
    {20, 0x1006},
    {21, 0x9100},
    {22, 0x9001},
    {23, 0x9002},
    {24, 0x9001},
    {25, 0x2001},
    {26, 0x2002},
    {27, 0x9001},
    {28, 0x9001},
    {29, 0x1001},
    {30, 0x1011},
    {31, 0x9001},
    {32, 0x9001},
    {33, 0x9100},
    {34, 0x9100},
    {35, 0x9001},
    {36, 0x9001},
    {37, 0x9001},
    {38, 0x9001},
    {39, 0x1005},
    {40, 0x9001},
    {41, 0x9001},
    {42, 0x9001},
    {43, 0x9001},
    {44, 0x9001},
    {45, 0x9001},
    {46, 0x1009},
    {47, 0x9001},
    {48, 0x9001},
    {49, 0x9001},
    {50, 0x9001},
    {51, 0x9001},
    {52, 0x9001},
    {53, 0x9001},
    {54, 0x9001},
    {55, 0x9001},
    {56, 0x9001},
    {57, 0x9001},
    {58, 0x9001},
    {59, 0x1006},
    {60, 0x9001},
    {61, 0x9001},
    {62, 0x2003},
    {63, 0x9001},
    {64, 0x9001},
    {65, 0x9001},
    {66, 0x9001},
    {67, 0x1016},
    {68, 0x1017},
    {69, 0x9001},
    {70, 0x1010},
    {71, 0x3001},
    {72, 0x1012},
    {73, 0x1013},
    {74, 0x1014},
    {75, 0x1015},
}};

// Status 1 to 10 of property 0xD21C; any other value is 0x9100.
constexpr std::array<int32_t, 10> kCameraStatusTbl = {0x1002, 0x2003, 0x1005, 0x1006, 0x1010,
                                                     0x1009, 0x3001, 0x3001, 0x3001, 0x3001};
constexpr uint16_t kErrorStatusProperty = 0xD21C;

constexpr uint32_t kSdkErrUnknownTransport = 25;

constexpr uint32_t TransportToSdkErr(int32_t transport) {
  for (const auto& row : QLNPTPErrAndSDKErrTbl) {
    if (row.transport == transport) return row.sdk;
  }
  return kSdkErrUnknownTransport;
}

constexpr int32_t SdkToCameraErr(uint32_t sdk) {
  for (const auto& row : SDKErrAndCameraErrTbl) {
    if (row.sdk == sdk) return row.camera_err;
  }
  return 0;
}

constexpr int32_t CameraStatusToCameraErr(long status) {
  return status >= 1 && status <= 10 ? kCameraStatusTbl[static_cast<std::size_t>(status - 1)] : 0x9100;
}

// SDK errors whose public number comes from the table; every other one is decided by the camera.
constexpr bool IsMappedByTable(uint32_t sdk) {
  if (sdk >= 1 && sdk <= 34) return true;
  switch (sdk) {
    case 39: case 46: case 59: case 62: case 67: case 68:
    case 70: case 71: case 72: case 73: case 74: case 75:
      return true;
    default:
      return false;
  }
}

}  // namespace front
