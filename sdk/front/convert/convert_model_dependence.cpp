// The front's build of the conversion table: one row, the release capability (0x1111), whose
// camera values differ from the interface values.
#include "core/convert_model_dependence.h"

#include "../release/release_table.h"

namespace {
constexpr const CCommonAPI::PARAM_CONV* m_tblRelease = front::release::kReleaseModeTable;
constexpr int kApiCapRelease = 0x1111;

constexpr CConvertModelDependenceSetting::ApiCodeConvert m_ApiCodeConvertTbl[] = {
    {kApiCapRelease, 0, front::release::kReleaseModeTableRows, m_tblRelease},
};
}  // namespace

CConvertModelDependenceSetting* CConvertModelDependenceSetting::m_stInstance = nullptr;

CConvertModelDependenceSetting* CConvertModelDependenceSetting::GetInstance() {
  if (!m_stInstance) m_stInstance = new CConvertModelDependenceSetting;
  return m_stInstance;
}

void CConvertModelDependenceSetting::DeleteInstance() {
  delete m_stInstance;
  m_stInstance = nullptr;
}

const CCommonAPI::PARAM_CONV* CConvertModelDependenceSetting::GetConvertTbl(int api, int kind, int* count) {
  for (const ApiCodeConvert& row : m_ApiCodeConvertTbl) {
    if (row.apiNumber == api && row.kind == kind) {
      if (count) *count = row.rows;
      return row.table;
    }
  }
  return nullptr;
}

// The front converts no image sizes through this table.
const CConvertModelDependenceSetting::ImageSizeRow* CConvertModelDependenceSetting::GetImageSizeTbl(int* count) {
  if (count) *count = 0;
  return nullptr;
}
