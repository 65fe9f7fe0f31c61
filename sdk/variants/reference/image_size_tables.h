#pragma once
// The reference family's image-size tables, rows {code, "width x height"}; lookups take the first
// row of a code and read a text back as the code of whichever row carries it.
#include <array>

#include "core/family_tables.h"

namespace variants::reference {

using core::ImageSizeRow;

// The list the conversion table's image-size rows name; no image-size operation looks it up.
inline constexpr std::array<ImageSizeRow, 15> m_tblImageSize{{
    {1, "4000x2664"},  {2, "4000x2248"},  {3, "2992x2992"},  {7, "8256x5504"},  {8, "8256x4640"},
    {9, "6192x6192"},  {10, "4000x3000"}, {11, "4000x1480"}, {12, "3744x3000"}, {13, "3504x3000"},
    {14, "8256x6192"}, {15, "8256x3048"}, {16, "7744x6192"}, {17, "7232x6192"}, {7, "6768x4512"},
}};

// The image-size classes' table. Code 7 appears twice: a search by code finds "11648x7768", a
// search by text maps "9552x6368" (the size offered in crop mode 2) to 7 as well.
inline constexpr std::array<ImageSizeRow, 22> tblImageSize{{
    {1, "4000x2664"},   {2, "4000x2248"},   {3, "2992x2992"},   {4, "8256x5504"},   {5, "8256x4640"},
    {6, "6192x6192"},   {7, "11648x7768"},  {8, "11648x6552"},  {9, "8736x8736"},   {10, "4000x3000"},
    {11, "4000x1480"},  {12, "3744x3000"},  {13, "3504x3000"},  {14, "11648x8736"}, {15, "11648x4304"},
    {16, "10928x8736"}, {17, "10192x8736"}, {18, "8256x6192"},  {19, "8256x3048"},  {20, "7744x6192"},
    {21, "7232x6192"},  {7, "9552x6368"},
}};

// The sizes offered while crop mode 2 is on.
inline constexpr std::array<ImageSizeRow, 1> tblCropImageSize{{{7, "9552x6368"}}};

// The bulk property list's image-size texts: the same rows as the classes' table.
inline constexpr const std::array<ImageSizeRow, 22>& imageSizeList = tblImageSize;

}  // namespace variants::reference
