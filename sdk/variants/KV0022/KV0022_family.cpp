// The KV0022 family: the reference model family, whose tables are the reference ones.
#include "module/family_descriptor.h"
#include "reference/changed_prop_tables.h"
#include "reference/convert_tables.h"
#include "reference/image_size_tables.h"
#include "reference/prop_list_tables.h"
#include "reference/reset_tables.h"
#include "reference/value_tables.h"

namespace {
namespace ref = variants::reference;

constexpr module::FamilyDescriptor kFamily{
    .moduleName = "KV0022API",
    .tables =
        {
            .modelString = "KV0022",
            .usbProductId = 703,
            .setupReset = ref::TBL_SETUP_RESET,
            .menuReset = ref::TBL_MENU_RESET,
            .convertRows = ref::m_ApiCodeConvertTbl,
            .convertImageSizes = ref::m_tblImageSize,
            .imageSizes = ref::tblImageSize,
            .cropImageSizes = ref::tblCropImageSize,
            .imageSizeList = ref::imageSizeList,
            .flashModeValues = ref::st_tblFlashMode,
        },
    .commandTables =
        {
            .propListCodes = ref::SUPPORTED_API_CODE_LIST,
            .changedPropCodes = ref::TBL_PROP_CODE_LIST,
        },
};

}  // namespace

namespace module::families {
const FamilyDescriptor& KV0022API() { return kFamily; }
}  // namespace module::families
