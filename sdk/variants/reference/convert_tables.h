/*
 * Builds, at compile time, small pair tables and one row table that ties an API number and a kind
 * to a pair table and its length. Each pair holds the API value first and the camera's value
 * second. The setting and reading numbers of a property mostly share one table, so a change to a
 * pair affects both. Kind is 0 except for 0x2314 and 0x2315, where kinds 1, 2 and 3 choose three
 * different tables. The image-size rows carry a count but a null table pointer, since their
 * entries are texts, not pairs.
 */
#pragma once
// The reference family's conversion table: the value tables of the API numbers whose API values
// differ from the camera's, and the rows that name them (first match of API number and kind wins).
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "core/convert_model_dependence.h"
#include "reference/image_size_tables.h"

namespace variants::reference {

using PC = CCommonAPI::PARAM_CONV;
using ApiCodeConvert = CConvertModelDependenceSetting::ApiCodeConvert;

// API value 30, for example, stands for camera value 3. The older families' tables drop the rows
// that name this table and the next one.
inline constexpr PC m_tblZoomOperation[] = {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}, {60, 6}, {70, 7}, {80, 8}};
inline constexpr PC m_tblFocusOperation[] = {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}, {60, 6}, {70, 7}, {80, 8}};
inline constexpr PC m_tblFilmSimulationTune[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4},   {5, 5},  {6, 6},
                                          {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}};
inline constexpr PC m_tblPriorityMode[] = {{1, 1}, {2, 2}};
// The values pass unchanged, 65535 and 0xFFFF being the same number. Families that stop at 400
// replace this table with a four-pair one.
inline constexpr PC m_tblDrangeMode[] = {{65535, 0xFFFF}, {100, 100}, {200, 200}, {400, 400}, {800, 800}};
inline constexpr PC m_tblFlashMode[] = {{0, 2}, {1, 6}};
// The camera's value is the API value less 2, so 3 becomes 1 and 8 becomes 6.
inline constexpr PC m_tblFlashRepeatingMode[] = {{3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}, {8, 6}};
inline constexpr PC m_tblFlashShutterLimit[] = {{1667, 1},   {3333, 2},   {6667, 3},   {12500, 4},   {25000, 5},   {50000, 6},
                                         {100000, 7}, {200000, 8}, {400000, 9}, {800000, 10}, {1500000, 11}, {3000000, 12}};
// The pairs swap 1 and 2, so the mapping is its own inverse.
inline constexpr PC m_tblLiveViewColorMode[] = {{1, 2}, {2, 1}};
inline constexpr PC m_tblLiveViewZoom[] = {{1, 2}, {2, 1}};
// The last two pairs follow no order or offset: 13 gives 3, but 11 gives 4.
inline constexpr PC m_tblFlashCommanderMode[] = {{1, 1}, {2, 2}, {13, 3}, {11, 4}};
inline constexpr PC m_tblFlashCommanderMode_POWER[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}};
inline constexpr PC m_tblBurstInterval[] = {{1, 1000}, {2, 500}};

// n : 20 - n for n = 1 to 19.
constexpr auto MakeLightTune() {
  std::array<PC, 19> t{};
  // The scale is reversed: 1 gives 19, 10 stays 10 and 19 gives 1.
  for (int n = 1; n <= 19; ++n) t[n - 1] = {n, 20 - n};
  return t;
}
inline constexpr auto m_tblFlashCommanderMode_LIGHTTUNE = MakeLightTune();

// k : k x 1000 / 3 rounded to the nearest integer, for k = 18 to 60.
constexpr auto MakeExposure() {
  std::array<PC, 43> t{};
  // Adding 1 before the truncating division rounds a remainder of 2 up and leaves the others down:
  // 19 gives 19001 / 3 = 6333, 20 gives 20001 / 3 = 6667.
  for (int k = 18; k <= 60; ++k) t[k - 18] = {k, (k * 1000 + 1) / 3};
  return t;
}
inline constexpr auto m_tblExposure = MakeExposure();
// Checks one value for each remainder of the division by 3: k = 19, 20 and 60.
static_assert(m_tblExposure[1].devValue == 6333 && m_tblExposure[2].devValue == 6667 &&
              m_tblExposure[42].devValue == 20000);

// Takes the length from the array's type, so a count follows its table. A std::array does not
// match this parameter, which is why the rows for the two generated tables state 19 and 43 by hand
// and must change with them.
template <std::size_t N>
constexpr int32_t Rows(const PC (&)[N]) {
  return static_cast<int32_t>(N);
}

// The image-size rows name m_tblImageSize, which no image-size operation looks up.
inline constexpr ApiCodeConvert m_ApiCodeConvertTbl[] = {
    {0x2272, 0, Rows(m_tblZoomOperation), m_tblZoomOperation},
    {0x2274, 0, Rows(m_tblFocusOperation), m_tblFocusOperation},
    {0x2123, 0, Rows(m_tblFilmSimulationTune), m_tblFilmSimulationTune},
    {0x2124, 0, Rows(m_tblFilmSimulationTune), m_tblFilmSimulationTune},
    {0x1037, 0, Rows(m_tblPriorityMode), m_tblPriorityMode},
    {0x1038, 0, Rows(m_tblPriorityMode), m_tblPriorityMode},
    {0x2125, 0, Rows(m_tblDrangeMode), m_tblDrangeMode},
    {0x2126, 0, Rows(m_tblDrangeMode), m_tblDrangeMode},
    {0x2306, 0, Rows(m_tblFlashMode), m_tblFlashMode},
    {0x2307, 0, Rows(m_tblFlashMode), m_tblFlashMode},
    {0x2101, 0, static_cast<int32_t>(m_tblImageSize.size()), nullptr},
    {0x2102, 0, static_cast<int32_t>(m_tblImageSize.size()), nullptr},
    {0x2312, 0, Rows(m_tblFlashRepeatingMode), m_tblFlashRepeatingMode},
    {0x2313, 0, Rows(m_tblFlashRepeatingMode), m_tblFlashRepeatingMode},
    {0x2322, 0, Rows(m_tblFlashShutterLimit), m_tblFlashShutterLimit},
    {0x2323, 0, Rows(m_tblFlashShutterLimit), m_tblFlashShutterLimit},
    {0x3303, 0, Rows(m_tblLiveViewColorMode), m_tblLiveViewColorMode},
    {0x3304, 0, Rows(m_tblLiveViewColorMode), m_tblLiveViewColorMode},
    {0x3307, 0, Rows(m_tblLiveViewZoom), m_tblLiveViewZoom},
    {0x3308, 0, Rows(m_tblLiveViewZoom), m_tblLiveViewZoom},
    {0x2314, 1, Rows(m_tblFlashCommanderMode), m_tblFlashCommanderMode},
    {0x2315, 1, Rows(m_tblFlashCommanderMode), m_tblFlashCommanderMode},
    {0x2314, 2, 19, m_tblFlashCommanderMode_LIGHTTUNE.data()},
    {0x2315, 2, 19, m_tblFlashCommanderMode_LIGHTTUNE.data()},
    {0x2314, 3, Rows(m_tblFlashCommanderMode_POWER), m_tblFlashCommanderMode_POWER},
    {0x2315, 3, Rows(m_tblFlashCommanderMode_POWER), m_tblFlashCommanderMode_POWER},
    {0x3013, 0, Rows(m_tblBurstInterval), m_tblBurstInterval},
    {0x3014, 0, Rows(m_tblBurstInterval), m_tblBurstInterval},
    {0x3313, 0, 43, m_tblExposure.data()},
    {0x3314, 0, 43, m_tblExposure.data()},
};
// Other family tables copy these rows into an array of 30 and cut it to 28, so adding or removing
// a row means changing those sizes too.
static_assert(std::size(m_ApiCodeConvertTbl) == 30);

}  // namespace variants::reference
