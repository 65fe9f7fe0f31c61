/*
 * Translates between the camera's single grain-effect value and the separate strength and size
 * values, and builds the choice lists for both. The three number tables list the same camera
 * values, one with both parts packed together and two with one part each. GrainChoices matches the
 * allowed camera values against a part table, then walks a name table for the texts. Functions
 * that read the name tables hold their shared lock.
 */
#include "controllers/settings/grain_effect_tables.h"

#include <algorithm>

// The packed value is strength * 65536 + size, so 0x40002, strength 4 with size 2, is camera value
// 5.
const GrainEffectRow CapNameValue_GrainEffectAppVal[kGrainEffectRows] = {
    {1, 0x10001}, {2, 0x20001}, {3, 0x40001}, {7, 0x10002}, {4, 0x20002}, {5, 0x40002}};
const GrainEffectRow CapNameValue_GrainEffectStrengthCapValue[kGrainEffectRows] = {
    {1, 1}, {2, 2}, {3, 4}, {7, 1}, {4, 2}, {5, 4}};
const GrainEffectRow CapNameValue_GrainEffectSizeCapValue[kGrainEffectRows] = {
    {1, 1}, {2, 1}, {3, 1}, {7, 2}, {4, 2}, {5, 2}};

// The empty last row has a null nameKey, which ends the loops.
CapsNameValue CapNameValue_GrainEffectStrengthAppStr[] = {
    {"KVCamera_GrainEffect_OFF", 1}, {"KVCamera_GrainEffect_P1", 2}, {"KVCamera_GrainEffect_P2", 4}, {}};
CapsNameValue CapNameValue_GrainEffectSizeAppStr[] = {
    {"KVCamera_GrainEffectSize_SMALL", 1}, {"KVCamera_GrainEffectSize_LARGE", 2}, {}};

std::int64_t GrainCombinedValue(long cameraValue) {
  for (const GrainEffectRow& row : CapNameValue_GrainEffectAppVal)
    if (row.cameraValue == cameraValue) return row.value;
  return -1;
}

long GrainCameraValue(long strength, long size) {
  // Widened before multiplying, because long may have 32 bits. A pair without a row, such as
  // strength 3, gives -1.
  const std::int64_t combined = static_cast<std::int64_t>(strength) * 65536 + size;
  for (const GrainEffectRow& row : CapNameValue_GrainEffectAppVal)
    if (row.value == combined) return static_cast<long>(row.cameraValue);
  return -1;
}

std::string GrainText(CapsNameValue* names, long value) {
  KorvaneLRLockGuard guard(CapsNameTableLock());
  for (CapsNameValue* row = names; row->nameKey != nullptr; ++row)
    if (row->value == value) return row->displayName;
  return {};
}

// Unavailable rows become value 0 with an empty text, and duplicates are dropped. Allowed {1, 2,
// 3} gives the strengths 1, 2, 4 but the sizes 1, 0.
void GrainChoices(const std::vector<long>& allowed, const GrainEffectRow* parts, CapsNameValue* names,
                  std::vector<long>* values, std::vector<std::string>* texts) {
  std::vector<std::int64_t> present;
  for (int i = 0; i < kGrainEffectRows; ++i)
    if (std::find(allowed.begin(), allowed.end(), parts[i].cameraValue) != allowed.end()) present.push_back(parts[i].value);
  KorvaneLRLockGuard guard(CapsNameTableLock());
  for (CapsNameValue* row = names; row->nameKey != nullptr; ++row) {
    const bool available = std::find(present.begin(), present.end(), row->value) != present.end();
    const long value = available ? static_cast<long>(row->value) : 0;
    const std::string text = available ? row->displayName : std::string();
    if (values != nullptr && std::find(values->begin(), values->end(), value) == values->end()) values->push_back(value);
    if (texts != nullptr && std::find(texts->begin(), texts->end(), text) == texts->end()) texts->push_back(text);
  }
}

void GrainAllChoices(CapsNameValue* names, std::vector<long>* values, std::vector<std::string>* texts) {
  KorvaneLRLockGuard guard(CapsNameTableLock());
  for (CapsNameValue* row = names; row->nameKey != nullptr; ++row) {
    if (values != nullptr) values->push_back(static_cast<long>(row->value));
    if (texts != nullptr) texts->push_back(row->displayName);
  }
}
