// KV9100: a test family whose model string, product id, reset rows, priority-mode conversion, image
// sizes, flash modes and changed-property getters differ from the reference, built with the frame as any family is.
#include <array>

#include "module/family_descriptor.h"

namespace {

using Row = CCameraPropertyList::PropList;
constexpr std::array<Row, 2> kSetupReset{{{0xD207, QLN_PTP_DATA_TYPE_UINT16}, {0xD176, QLN_PTP_DATA_TYPE_UINT16}}};
constexpr std::array<Row, 1> kMenuReset{{{0x5015, QLN_PTP_DATA_TYPE_INT16}}};

// Priority mode with its two codes exchanged, so a write shows which family's table was used.
constexpr CCommonAPI::PARAM_CONV kPriorityMode[] = {{1, 2}, {2, 1}};
// Flash modes mapped to themselves, as a family whose camera codes are the interface's.
constexpr std::array<core::ValueRow, 3> kFlashModes{{{0, 0}, {1, 1}, {2, 2}}};
constexpr std::array<core::ImageSizeRow, 2> kImageSizes{{{1, "640x480"}, {2, "320x240"}}};
// Changes of its two reset properties are reported through its own getters.
constexpr std::array<commands::PropCodeRow, 2> kChangedPropCodes{{
    {0xD207, 0x1038, commands::PropConverter::None},
    {0x5015, 0x2104, commands::PropConverter::None},
}};
constexpr std::array<CConvertModelDependenceSetting::ApiCodeConvert, 4> kConvertRows{{
    {0x1037, 0, 2, kPriorityMode},
    {0x1038, 0, 2, kPriorityMode},
    {0x2101, 0, 2, nullptr},
    {0x2102, 0, 2, nullptr},
}};

constexpr module::FamilyDescriptor kFamily{
    .moduleName = "KV9100API",
    .tables =
        {
            .modelString = "KV9100",
            .usbProductId = 704,
            .setupReset = kSetupReset,
            .menuReset = kMenuReset,
            .convertRows = kConvertRows,
            .convertImageSizes = kImageSizes,
            .imageSizes = kImageSizes,
            .cropImageSizes = {},
            .imageSizeList = kImageSizes,
            .flashModeValues = kFlashModes,
            .older = {},
        },
    .commandTables = {.propListCodes = {}, .changedPropCodes = kChangedPropCodes},
};

}  // namespace

namespace module::families {
const FamilyDescriptor& KV9100API() { return kFamily; }
}  // namespace module::families
