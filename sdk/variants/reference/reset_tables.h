/*
 * Compile-time data only: two fixed lists that pair a 16-bit property code with the PTP type its
 * value is read as, one list for each kind of reset. A row is a CCameraPropertyList::PropList
 * filled by position, code first and type second. The two lists share no code, so a property
 * belongs to one kind of reset here. Codes from 0x5000 are standard PTP device properties and
 * those from 0xD000 are vendor ones.
 */
#pragma once
// The reference family's reset tables: the properties read again after the camera reports a setup
// reset (0xD17F = 5) or a menu reset (0xD17F = 4). A string row is recorded without a read. Other
// families take these or name their own beside their descriptor.
#include <array>

#include "core/camera_property_list.h"

namespace variants::reference {

namespace reset_type {
// Short names that keep the rows on one line. The type carries sign as well as width: a property
// that can go below zero needs I16 or I32, or -1 would come back as 65535 in 16 bits.
inline constexpr QLN_PTP_DATA_TYPE I16 = QLN_PTP_DATA_TYPE_INT16, U16 = QLN_PTP_DATA_TYPE_UINT16,
                                   I32 = QLN_PTP_DATA_TYPE_INT32, U32 = QLN_PTP_DATA_TYPE_UINT32,
                                   STR = QLN_PTP_DATA_TYPE_STRING;
}  // namespace reset_type

using ResetRow = CCameraPropertyList::PropList;

// The row count is part of the type. A row too many fails to compile, but a row too few leaves an
// empty one at the end without an error, so change 33 together with the rows. Six rows are
// strings, which leaves 27 to read.
inline constexpr std::array<ResetRow, 33> TBL_SETUP_RESET{{
    {0xD332, reset_type::U16},
    {0xD333, reset_type::U16},
    {0xD33F, reset_type::U16},
    {0xD340, reset_type::U16},
    {0xD36E, reset_type::U16},
    {0xD103, reset_type::U16},
    {0xD371, reset_type::U16},
    {0xD108, reset_type::U16},
    {0xD358, reset_type::U16},
    {0xD15B, reset_type::U16},
    {0xD361, reset_type::U16},
    {0xD362, reset_type::U16},
    {0xD35A, reset_type::I16},
    {0xD35B, reset_type::I16},
    {0xD00A, reset_type::U16},
    {0xD363, reset_type::U16},
    {0xD106, reset_type::U16},
    {0xD35F, reset_type::U16},
    {0xD15A, reset_type::U16},
    {0xD355, reset_type::U16},
    {0xD113, reset_type::U16},
    {0xD359, reset_type::U16},
    {0xD136, reset_type::U16},
    {0xD36F, reset_type::U32},
    {0xD370, reset_type::U32},
    {0xD306, reset_type::U32},
    {0xD375, reset_type::STR},
    {0xD376, reset_type::STR},
    {0xD377, reset_type::STR},
    {0xD378, reset_type::STR},
    {0xD364, reset_type::U16},
    {0xD365, reset_type::STR},
    {0xD366, reset_type::STR},
}};

// The same rule holds for 49 here. String rows stand in the middle as well as at the end, so code
// that walks the table has to test the type of each row. Six are strings and 43 are read.
inline constexpr std::array<ResetRow, 49> TBL_MENU_RESET{{
    {0x500C, reset_type::U16},
    {0x5012, reset_type::U16},
    {0xD01D, reset_type::U16},
    {0x5007, reset_type::U16},
    {0x5010, reset_type::I16},
    {0x500D, reset_type::U32},
    {0xD201, reset_type::U16},
    {0xD34F, reset_type::U16},
    {0xD34E, reset_type::U16},
    {0x500F, reset_type::I32},
    {0xD018, reset_type::U16},
    {0xD007, reset_type::U16},
    {0xD001, reset_type::U16},
    {0x5005, reset_type::U16},
    {0xD017, reset_type::U16},
    {0xD00B, reset_type::I16},
    {0xD00C, reset_type::I16},
    {0xD020, reset_type::U16},
    {0x501C, reset_type::U16},
    {0xD02A, reset_type::U16},
    {0xD02B, reset_type::U16},
    {0xD02C, reset_type::U16},
    {0xD02D, reset_type::U16},
    {0xD34B, reset_type::U16},
    {0xD10B, reset_type::U16},
    {0xD10A, reset_type::U16},
    {0xD34A, reset_type::U16},
    {0xD008, reset_type::I16},
    {0xD320, reset_type::I16},
    {0xD321, reset_type::I16},
    {0x5015, reset_type::I16},
    {0xD01C, reset_type::U16},
    {0xD343, reset_type::U16},
    {0xD344, reset_type::U16},
    {0xD351, reset_type::U16},
    {0xD112, reset_type::U16},
    {0xD350, reset_type::U16},
    {0xD34D, reset_type::U16},
    {0xD347, reset_type::STR},
    {0xD372, reset_type::STR},
    {0xD373, reset_type::STR},
    {0xD374, reset_type::STR},
    {0xD395, reset_type::STR},
    {0xD115, reset_type::U16},
    {0xD116, reset_type::U16},
    {0xD117, reset_type::U32},
    {0xD205, reset_type::I16},
    {0xD322, reset_type::U16},
    {0x5003, reset_type::STR},
}};

}  // namespace variants::reference
