#pragma once
// Display texts and list order of camera values, from the value-name tables or a formatting rule.
// Texts are looked up through platform/localized_text.h (the key itself when the application's
// table lacks it), stored in the row under CapsNameTableLock() and handed out as copies.
#include <cstddef>
#include <cstdint>
#include <string>

#include "camera/caps_name_value.h"
#include "camera/device_prop_value.h"

// The text of the first row with the value (stored in that row), or the empty text.
std::string value2name(CapsNameValue* table, std::int64_t value);

// Names capInfo's values through the table. tableOrder: the values the table knows first, in table
// order, with their texts, then the others in their present order with empty names. Otherwise the
// values keep their order and each gets the text of its first row, or the empty text.
void NameCapValues(CapsNameValue* table, DeviceCapInfo* capInfo, bool tableOrder);
// Every row's value and text, in table order, appended to capInfo; its form is left alone.
void AppendTableValues(CapsNameValue* table, DeviceCapInfo* capInfo);
// Stores the text of every row in the row.
void StoreTableTexts(CapsNameValue* table);
// Position of the first row with the value, counted from 0, or -1.
long TableIndexOf(const CapsNameValue* table, std::int64_t value);
// Rows before the first end row.
std::size_t TableRows(const CapsNameValue* table);
// The date-format table once its spare row holds "Set CurrentDate" = 4.
CapsNameValue* DateTimeDispFormatWithCurrentDate();

// One name a value through a printf format taking an int ("%dK": 5000 gives 5000K).
void SetValue2NameFormat(const char* format, DeviceCapInfo* capInfo);

// Hundredths: 0 gives 0, 95 gives 0.95, 105 gives 1.05, 280 gives 2.8, 400 gives 4.0, 1100 gives 11.
std::string ApertureName(long value);
void Aperture_SetValue2Name(long value, char* text, std::size_t size = 256);
void Aperture_SetValue2Name(DeviceCapInfo* capInfo);
// 65535 gives AUTO, otherwise the value and a percent sign.
std::string DynamicRangeName(long value);
void DynamicRange_SetValue2Name(long value, char* text, std::size_t size = 256);
void DynamicRange_SetValue2Name(DeviceCapInfo* capInfo);

// Table order as a strict weak ordering over the first rowCount rows: values with a row sort by
// their row, values without one after all the others.
bool compare_common(std::int64_t a, std::int64_t b, const CapsNameValue* table, std::size_t rowCount);
bool compare_AEMode(long a, long b);
bool compare_Sensitivity(long a, long b);
bool compare_wbmode(long a, long b);
bool compare_MeteringMode(long a, long b);
bool compare_MeteringMode_Pelun(long a, long b);
bool compare_FocusMode(long a, long b);
bool compare_FocusModeControllPain(long a, long b);
bool compare_AFMod(long a, long b);
bool compare_AFModeDriskFW3_11(long a, long b);
bool compare_AFModeDriskFW4_00(long a, long b);
