/*
 * Fills one descriptor at compile time from a family's name, model string and USB product id, with
 * the reference tables in each table slot it names.
 */
#pragma once
// A family descriptor over the reference family's tables: the starting point of every family's
// descriptor, which then replaces the tables in which it differs.
#include "module/family_descriptor.h"
#include "reference/changed_prop_tables.h"
#include "reference/convert_tables.h"
#include "reference/image_size_tables.h"
#include "reference/prop_list_tables.h"
#include "reference/reset_tables.h"
#include "reference/value_tables.h"

namespace variants {

constexpr module::FamilyDescriptor WithReferenceTables(const char* moduleName, const char* modelString,
                                                       uint32_t usbProductId) {
  namespace ref = reference;
  // Designated initializers must follow the declaration order of the members, and a member not
  // named here, such as cropSizesOnly, keeps its default. convertRows and convertImageSizes belong
  // together: the image-size rows count the 15 entries of m_tblImageSize, so a family that swaps
  // in a 9-entry list also needs rows that say 9.
  return {
      .moduleName = moduleName,
      .tables =
          {
              .modelString = modelString,
              .usbProductId = usbProductId,
              .setupReset = ref::TBL_SETUP_RESET,
              .menuReset = ref::TBL_MENU_RESET,
              .convertRows = ref::m_ApiCodeConvertTbl,
              .convertImageSizes = ref::m_tblImageSize,
              .imageSizes = ref::tblImageSize,
              .cropImageSizes = ref::tblCropImageSize,
              .imageSizeList = ref::imageSizeList,
              .flashModeValues = ref::st_tblFlashMode,
              .older = {},
          },
      .commandTables =
          {
              .propListCodes = ref::SUPPORTED_API_CODE_LIST,
              .changedPropCodes = ref::TBL_PROP_CODE_LIST,
          },
  };
}

}  // namespace variants
