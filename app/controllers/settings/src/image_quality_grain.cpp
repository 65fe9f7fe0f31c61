// The grain effect of the image-quality controller: strength and size split from the camera value
// and joined back.
#include "camera/kv_camera.h"
#include "controllers/settings/grain_effect_tables.h"
#include "controllers/settings/kvt_ctrl_image_quality_settings.h"

bool KVTCtrlImageQualitySettings::GrainSizeSupport() {
  return m_pCamera != nullptr && m_pCamera->IsGrainEffectSizeSupport();
}

std::optional<long> KVTCtrlImageQualitySettings::CachedGrain() {
  KorvaneLRLockGuard guard(m_csValues);
  auto it = m_mapValues.find(kGrainEffect);
  if (it == m_mapValues.end() || it->second.m_lStatus != 0) return std::nullopt;
  return it->second.LongValue();
}

long KVTCtrlImageQualitySettings::GetCovertedUpperBitValue() {
  const std::int64_t combined = GrainCombinedValue(CachedGrain().value_or(-1));
  return combined == -1 ? -1 : static_cast<long>((combined >> 16) & 0xFFFF);
}

long KVTCtrlImageQualitySettings::GetCovertedLowerBitValue() {
  const std::int64_t combined = GrainCombinedValue(CachedGrain().value_or(-1));
  return combined == -1 ? -1 : static_cast<long>(combined & 0xFFFF);
}

long KVTCtrlImageQualitySettings::GetGrainEffect() {
  const std::optional<long> cached = CachedGrain();
  if (!cached) return -1;
  return GrainSizeSupport() ? GetCovertedUpperBitValue() : *cached;
}

long KVTCtrlImageQualitySettings::GetGrainEffectSize() {
  return CachedGrain() ? GetCovertedLowerBitValue() : -1;
}

std::string KVTCtrlImageQualitySettings::GetGrainEffectStr() {
  if (!CachedGrain()) return {};
  if (GrainSizeSupport()) return GrainText(CapNameValue_GrainEffectStrengthAppStr, GetCovertedUpperBitValue());
  return CachedText(kGrainEffect);
}

std::string KVTCtrlImageQualitySettings::GetGrainEffectSizeStr() {
  if (!CachedGrain()) return {};
  return GrainText(CapNameValue_GrainEffectSizeAppStr, GetCovertedLowerBitValue());
}

std::vector<long> KVTCtrlImageQualitySettings::GrainAllowed(bool* present) {
  KorvaneLRLockGuard guard(m_csCaps);
  auto it = m_mapCaps.find(kGrainEffect);
  *present = it != m_mapCaps.end() && it->second != nullptr;
  return *present ? it->second->m_vecValue : std::vector<long>();
}

namespace {
// The strength or size choices: from the camera's allowed values when the model takes its
// capabilities from the camera (none without a record), else every entry of the name table.
void PartChoices(bool fromCamera, bool present, const std::vector<long>& allowed, const GrainEffectRow* parts,
                 CapsNameValue* names, std::vector<long>* values, std::vector<std::string>* texts) {
  if (!fromCamera) {
    GrainAllChoices(names, values, texts);
  } else if (present) {
    GrainChoices(allowed, parts, names, values, texts);
  }
}
}  // namespace

std::vector<long> KVTCtrlImageQualitySettings::GetGrainEffectDeviceCapValues() {
  if (!GrainSizeSupport()) return CapValues(kGrainEffect);
  bool present = false;
  const std::vector<long> allowed = GrainAllowed(&present);
  std::vector<long> values;
  PartChoices(UseCameraCaps(), present, allowed, CapNameValue_GrainEffectStrengthCapValue,
                    CapNameValue_GrainEffectStrengthAppStr, &values, nullptr);
  return values;
}

std::vector<std::string> KVTCtrlImageQualitySettings::GetGrainEffectDeviceCapNames() {
  if (!GrainSizeSupport()) return CapNames(kGrainEffect);
  bool present = false;
  const std::vector<long> allowed = GrainAllowed(&present);
  std::vector<std::string> texts;
  PartChoices(UseCameraCaps(), present, allowed, CapNameValue_GrainEffectStrengthCapValue,
                           CapNameValue_GrainEffectStrengthAppStr, nullptr, &texts);
  return texts;
}

std::vector<long> KVTCtrlImageQualitySettings::GetGrainEffectSizeCapValues() {
  bool present = false;
  const std::vector<long> allowed = GrainAllowed(&present);
  std::vector<long> values;
  PartChoices(UseCameraCaps(), present, allowed, CapNameValue_GrainEffectSizeCapValue,
                    CapNameValue_GrainEffectSizeAppStr, &values, nullptr);
  return values;
}

std::vector<std::string> KVTCtrlImageQualitySettings::GetGrainEffectSizeCapName() {
  bool present = false;
  const std::vector<long> allowed = GrainAllowed(&present);
  std::vector<std::string> texts;
  PartChoices(UseCameraCaps(), present, allowed, CapNameValue_GrainEffectSizeCapValue,
                           CapNameValue_GrainEffectSizeAppStr, nullptr, &texts);
  return texts;
}

void KVTCtrlImageQualitySettings::SetGrainEffect(unsigned long strength, unsigned long size) {
  const long cameraValue = GrainCameraValue(static_cast<long>(strength), static_cast<long>(size));
  if (cameraValue == -1) {
    Refresh();
    return;
  }
  SetGrainEffect(static_cast<unsigned long>(cameraValue));
}
