// The module's conversion lookups: the rows of the installed model family, first match wins.
#include "core/convert_model_dependence.h"

#include "core/family_tables.h"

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
  for (const ApiCodeConvert& row : core::Family().convertRows) {
    if (row.apiNumber == api && row.kind == kind) {
      if (count) *count = row.rows;
      return row.table;
    }
  }
  return nullptr;
}

const CConvertModelDependenceSetting::ImageSizeRow* CConvertModelDependenceSetting::GetImageSizeTbl(int* count) {
  const auto rows = core::Family().convertImageSizes;
  if (count) *count = static_cast<int>(rows.size());
  return rows.empty() ? nullptr : rows.data();
}
