#pragma once
// Value tables for API numbers whose API values differ from device values: the rows of the
// installed model family (core/family_tables.h) in a module, the front's own rows in the front.
#include "core/common_api.h"

class CConvertModelDependenceSetting {
 public:
  struct ApiCodeConvert {
    int32_t apiNumber;
    int32_t kind;  // 0 plain; 1-3 the flash commander mode, light tune and power
    int32_t rows;
    const CCommonAPI::PARAM_CONV* table;  // null for the image-size rows (see ImageSizeRow)
  };
  struct ImageSizeRow {
    long value;
    const char* text;
  };
  virtual ~CConvertModelDependenceSetting() = default;
  static CConvertModelDependenceSetting* GetInstance();
  static void DeleteInstance();
  // The first row with this API number and kind; stores its row count when count is given;
  // null (count untouched) without such a row.
  static const CCommonAPI::PARAM_CONV* GetConvertTbl(int api, int kind, int* count);
  static const ImageSizeRow* GetImageSizeTbl(int* count);
  // The row count of that table, 0 without one.
  static int GetConvertTblCount(int api, int kind) {
    int count = 0;
    return GetConvertTbl(api, kind, &count) ? count : 0;
  }

 private:
  static CConvertModelDependenceSetting* m_stInstance;
};
