#include "models/camera_dependent.h"

#include <algorithm>
#include <bit>
#include <cstdarg>

#include "models/support_flag_bits.h"

CKVCameraDependent::CKVCameraDependent() = default;
CKVCameraDependent::~CKVCameraDependent() = default;

long CKVCameraDependent::GetAFSettingsDefaultAngle() { return 1; }

void CKVCameraDependent::Store(const std::string& key, KVCapsRecords records) {
  m_CapsMap[key] = std::move(records);
}

void CKVCameraDependent::Erase(const std::string& key) { m_CapsMap.erase(key); }

long CKVCameraDependent::GetCameraCapsInfo(const char* key, const char* column, long* count,
                                           long* values) {
  if (key == nullptr || count == nullptr) return -1;
  KorvaneLRLockGuard lock(m_Lock);
  auto entry = m_CapsMap.find(key);
  if (entry == m_CapsMap.end()) return -1;
  const KVCapsRecords& records = entry->second;
  if (values == nullptr) {
    *count = static_cast<long>(records.size());
    return 0;
  }
  // The caller's count is its room: a negative count is no room at all, never a huge one.
  if (*count < 0 || static_cast<unsigned long>(*count) < records.size()) return -1;
  const std::string name = column != nullptr ? column : "_VAL";
  for (std::size_t i = 0; i < records.size(); ++i) {
    auto cell = records[i].find(name);
    if (cell == records[i].end()) return -1;
    values[i] = static_cast<long>(cell->second);
  }
  return 0;
}

long CKVCameraDependent::GetCameraPropWithKeys(const char* key, const char* column, long* value,
                                               const std::vector<long>& keys) {
  if (key == nullptr || column == nullptr || value == nullptr) return -1;
  KorvaneLRLockGuard lock(m_Lock);
  auto entry = m_CapsMap.find(key);
  if (entry == m_CapsMap.end()) return -1;
  for (const KVCapsRecord& record : entry->second) {
    bool match = true;
    for (std::size_t i = 0; i < keys.size() && match; ++i) {
      auto cell = record.find(i == 0 ? std::string("_VAL") : "_PARAM" + std::to_string(i));
      match = cell != record.end() && cell->second == keys[i];
    }
    if (!match) continue;
    // Only the first matching record is looked at.
    auto cell = record.find(column);
    if (cell == record.end()) return -1;
    *value = static_cast<long>(cell->second);
    return 0;
  }
  return -1;
}

long CKVCameraDependent::GetCameraProp(const char* key, const char* column, long* value, long n,
                                       ...) {
  std::vector<long> keys;
  va_list args;
  va_start(args, n);
  for (long i = 0; i < n; ++i) keys.push_back(va_arg(args, long));
  va_end(args);
  return GetCameraPropWithKeys(key, column, value, keys);
}

void CKVCameraDependent::SetCameraSupportFunction(std::vector<long> codes) {
  auto word1 = std::bit_cast<std::uint64_t>(m_Flags1);
  auto word2 = std::bit_cast<std::uint64_t>(m_Flags2);
  for (const KVSupportFlagByCode& row : kSupportFlagsByCode) {
    if (std::find(codes.begin(), codes.end(), row.code) == codes.end()) continue;
    (row.word == 1 ? word1 : word2) |= std::uint64_t{1} << row.bit;
  }
  m_Flags1 = std::bit_cast<KVSupportFlags1>(word1);
  m_Flags2 = std::bit_cast<KVSupportFlags2>(word2);
  if (std::find(codes.begin(), codes.end(), kMFAssistApiCode) != codes.end()) m_bMFAssist = 1;
}

void CKVCameraDependent::SetFunctionDecidedFlags(std::uint64_t word1Mask, bool on) {
  auto word1 = std::bit_cast<std::uint64_t>(m_Flags1);
  word1 = on ? word1 | word1Mask : word1 & ~word1Mask;
  m_Flags1 = std::bit_cast<KVSupportFlags1>(word1);
  m_bMFAssist = on ? 1 : 0;
}
