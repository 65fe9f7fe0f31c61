#pragma once
// The family's image sizes as numbers on 0xD3AB: {SDK image-size code, camera code}.
#include <iterator>

#include "core/family_tables.h"

namespace variants::kv0023 {

inline constexpr core::ValueRow kImageSizeCodes[] = {
    {10, 1},       {1, 2},        {2, 3},        {3, 4},        {11, 5},       {12, 6},
    {13, 7},       {26, 8},       {27, 9},       {28, 10},      {29, 11},      {30, 12},
    {18, 0x1001},  {4, 0x1002},   {5, 0x1003},   {6, 0x1004},   {19, 0x1005},  {20, 0x1006},
    {21, 0x1007},  {24, 0x1008},  {25, 0x1009},  {14, 0x2001},  {7, 0x2002},   {8, 0x2003},
    {9, 0x2004},   {15, 0x2005},  {16, 0x2006},  {17, 0x2007},  {22, 0x2008},  {23, 0x2009},
};
static_assert(std::size(kImageSizeCodes) == 30);

}  // namespace variants::kv0023
