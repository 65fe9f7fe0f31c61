/*
 * Turns numeric camera values into display text and fills a DeviceCapInfo so that m_vecValueName
 * pairs by index with m_vecValue. Text comes either from a table that ends at a row with a null
 * nameKey, or from formatting the number itself. Functions that walk a table to its end row take
 * the shared table lock, and the helpers beneath them rely on it. Names are appended and old ones
 * stay, so functions that name existing values need an empty name list on entry. The comparators
 * at the end rank values by table row.
 */
#include "camera/value_naming.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/localized_text.h"

namespace {

constexpr const char* kSetCurrentDateKey = "Set CurrentDate";
constexpr std::int64_t kSetCurrentDateValue = 4;
constexpr long kDynamicRangeAuto = 65535;

// The row's localised text, stored in the row; the caller holds the table lock.
const std::string& StoreText(CapsNameValue& row) {
  row.displayName = LocalizedText(row.nameKey);
  return row.displayName;
}

CapsNameValue* FirstRowWith(CapsNameValue* table, std::int64_t value) {
  for (CapsNameValue* row = table; row->nameKey != nullptr; ++row)
    if (row->value == value) return row;
  return nullptr;
}

// An unlisted value gives an empty string. The result is a copy, so it stays valid after the
// caller drops the lock and the row's text is rewritten.
std::string TextOf(CapsNameValue* table, std::int64_t value) {
  CapsNameValue* row = FirstRowWith(table, value);
  return row ? StoreText(*row) : std::string();
}

}  // namespace

std::string value2name(CapsNameValue* table, std::int64_t value) {
  if (table == nullptr) return {};
  KorvaneLRLockGuard lock(CapsNameTableLock());
  return TextOf(table, value);
}

// Without tableOrder the values keep their order and an unlisted one gets an empty name. With it
// the value list is rebuilt: reported 7, 3, 9 against rows 3, 7 becomes 3, 7, 9, the last with an
// empty name.
void NameCapValues(CapsNameValue* table, DeviceCapInfo* capInfo, bool tableOrder) {
  if (table == nullptr || capInfo == nullptr) return;
  KorvaneLRLockGuard lock(CapsNameTableLock());
  if (!tableOrder) {
    for (long v : capInfo->m_vecValue) capInfo->m_vecValueName.push_back(TextOf(table, v));
    return;
  }
  const std::vector<long> reported = std::move(capInfo->m_vecValue);
  capInfo->m_vecValue.clear();
  for (CapsNameValue* row = table; row->nameKey != nullptr; ++row) {
    if (std::find(reported.begin(), reported.end(), row->value) == reported.end()) continue;
    capInfo->m_vecValueName.push_back(StoreText(*row));
    capInfo->m_vecValue.push_back(static_cast<long>(row->value));
  }
  if (capInfo->m_vecValue.size() == reported.size()) return;
  // A copy, because the loop appends to m_vecValue while searching. It also means a listed value
  // reported twice is kept once, while a repeated unlisted value keeps each occurrence.
  const std::vector<long> known = capInfo->m_vecValue;
  for (long v : reported) {
    if (std::find(known.begin(), known.end(), v) != known.end()) continue;
    capInfo->m_vecValue.push_back(v);
    capInfo->m_vecValueName.emplace_back();
  }
}

// Offers the whole table in row order, whatever the camera reported; entries already in the lists
// stay in front.
void AppendTableValues(CapsNameValue* table, DeviceCapInfo* capInfo) {
  if (table == nullptr || capInfo == nullptr) return;
  KorvaneLRLockGuard lock(CapsNameTableLock());
  for (CapsNameValue* row = table; row->nameKey != nullptr; ++row) {
    capInfo->m_vecValueName.push_back(StoreText(*row));
    capInfo->m_vecValue.push_back(static_cast<long>(row->value));
  }
}

void StoreTableTexts(CapsNameValue* table) {
  if (table == nullptr) return;
  KorvaneLRLockGuard lock(CapsNameTableLock());
  for (CapsNameValue* row = table; row->nameKey != nullptr; ++row) StoreText(*row);
}

// Zero-based position of the first matching row, or -1 for a null table or an unlisted value.
long TableIndexOf(const CapsNameValue* table, std::int64_t value) {
  if (table == nullptr) return -1;
  KorvaneLRLockGuard lock(CapsNameTableLock());
  for (long i = 0; table[i].nameKey != nullptr; ++i)
    if (table[i].value == value) return i;
  return -1;
}

std::size_t TableRows(const CapsNameValue* table) {
  if (table == nullptr) return 0;
  KorvaneLRLockGuard lock(CapsNameTableLock());
  std::size_t n = 0;
  while (table[n].nameKey != nullptr) ++n;
  return n;
}

// Reuses the row that already holds the value, otherwise takes over the first end row, so repeated
// calls add the entry just once.
CapsNameValue* DateTimeDispFormatWithCurrentDate() {
  KorvaneLRLockGuard lock(CapsNameTableLock());
  CapsNameValue* row = CapNameValue_DateTimeDispFormat;
  while (row->nameKey != nullptr && row->value != kSetCurrentDateValue) ++row;
  // The table keeps a second end row, so filling the first one leaves it terminated.
  row->nameKey = kSetCurrentDateKey;
  row->value = kSetCurrentDateValue;
  row->displayName.clear();
  return CapNameValue_DateTimeDispFormat;
}

// The format must consume exactly one int, since each value is narrowed to that type. Text beyond
// 255 characters is cut.
void SetValue2NameFormat(const char* format, DeviceCapInfo* capInfo) {
  if (format == nullptr || capInfo == nullptr) return;
  for (long v : capInfo->m_vecValue) {
    char text[256];
    std::snprintf(text, sizeof text, format, static_cast<int>(v));
    capInfo->m_vecValueName.emplace_back(text);
  }
}

// Values are hundredths: 280 gives "2.8", 400 "4.0", 1100 "11" and 95 "0.95". The ".0" is dropped
// from 10 upwards.
std::string ApertureName(long value) {
  if (value == 0) return "0";
  char text[64];
  // The camera reports no negative values; should one come, it keeps its sign on the magnitude's text
  // (unsigned, as the most negative value has no positive counterpart).
  const char* sign = value < 0 ? "-" : "";
  const unsigned long v = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  const unsigned long whole = v / 100;
  const unsigned long rest = v % 100;
  if (rest == 0)
    std::snprintf(text, sizeof text, whole > 9 ? "%s%lu" : "%s%lu.0", sign, whole);
  else if (rest % 10 == 0)
    std::snprintf(text, sizeof text, "%s%lu.%lu", sign, whole, rest / 10);
  else
    std::snprintf(text, sizeof text, "%s%lu.%02lu", sign, whole, rest);
  return text;
}

namespace {
// Cuts text that does not fit and still terminates it. The "%s" matters because names such as
// "100%" contain a percent sign.
void CopyOut(const std::string& s, char* text, std::size_t size) {
  if (text == nullptr || size == 0) return;
  std::snprintf(text, size, "%s", s.c_str());
}
}  // namespace

void Aperture_SetValue2Name(long value, char* text, std::size_t size) { CopyOut(ApertureName(value), text, size); }

void Aperture_SetValue2Name(DeviceCapInfo* capInfo) {
  if (capInfo == nullptr) return;
  for (long v : capInfo->m_vecValue) capInfo->m_vecValueName.push_back(ApertureName(v));
}

std::string DynamicRangeName(long value) {
  if (value == kDynamicRangeAuto) return "AUTO";
  return std::to_string(value) + "%";
}

void DynamicRange_SetValue2Name(long value, char* text, std::size_t size) {
  CopyOut(DynamicRangeName(value), text, size);
}

void DynamicRange_SetValue2Name(DeviceCapInfo* capInfo) {
  if (capInfo == nullptr) return;
  for (long v : capInfo->m_vecValue) capInfo->m_vecValueName.push_back(DynamicRangeName(v));
}

// A strict ordering fit for std::sort: listed values go by their first row, unlisted ones follow
// and count as equal among themselves. With rows 5, 2, 8, value 5 precedes 8, and 2 precedes an
// unlisted 9.
bool compare_common(std::int64_t a, std::int64_t b, const CapsNameValue* table, std::size_t rowCount) {
  std::size_t i = rowCount;
  std::size_t j = rowCount;
  for (std::size_t k = 0; k < rowCount; ++k) {
    if (i == rowCount && table[k].value == a) i = k;
    if (j == rowCount && table[k].value == b) j = k;
  }
  // An unlisted a leaves i at rowCount, so i < j is false and it never precedes a listed b.
  if (j < rowCount) return i < j;
  return i < rowCount;
}

// Each bound ordering counts its table's rows, and the end row, once.
#define CAPDECK_TABLE_ORDER(name, table)                  \
  bool name(long a, long b) {                             \
    static const std::size_t rows = TableRows(table) + 1; \
    return compare_common(a, b, table, rows);             \
  }
// The count is made at a comparator's first call, not at program start, and then stays fixed.
CAPDECK_TABLE_ORDER(compare_AEMode, CapNameValue_AEMode)
CAPDECK_TABLE_ORDER(compare_Sensitivity, CapNameValue_Sensitivity)
CAPDECK_TABLE_ORDER(compare_wbmode, CapNameValue_WBMode)
CAPDECK_TABLE_ORDER(compare_MeteringMode, CapNameValue_MeteringMode)
CAPDECK_TABLE_ORDER(compare_MeteringMode_Pelun, CapNameValue_MeteringMode_Pelun)
CAPDECK_TABLE_ORDER(compare_FocusMode, CapNameValue_FocusMode)
CAPDECK_TABLE_ORDER(compare_FocusModeControllPain, CapNameValue_FocusModeControllPain)
CAPDECK_TABLE_ORDER(compare_AFMod, CapNameValue_AFMode)
CAPDECK_TABLE_ORDER(compare_AFModeDriskFW3_11, CapNameValue_AFModeDriskFW3_11)
CAPDECK_TABLE_ORDER(compare_AFModeDriskFW4_00, CapNameValue_AFModeDriskFW4_00)
#undef CAPDECK_TABLE_ORDER
