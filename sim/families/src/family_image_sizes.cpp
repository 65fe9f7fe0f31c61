// The image sizes each family's camera offers as text (0x5003), in the camera's own order. The
// crop sizes are among them: a camera takes them whichever its crop mode.
#include <algorithm>
#include <iterator>
#include <span>

#include "sim/families/family_models.h"

namespace sim::families {
namespace {

constexpr const char* k11648Sizes[] = {
    "4000x2664",  "4000x2248",  "2992x2992",  "8256x5504",  "8256x4640",  "6192x6192",  "11648x7768", "11648x6552",
    "8736x8736",  "4000x3000",  "4000x1480",  "3744x3000",  "3504x3000",  "11648x8736", "11648x4304", "10928x8736",
    "10192x8736", "8256x6192",  "8256x3048",  "7744x6192",  "7232x6192",  "9552x6368",
};
constexpr const char* k8256Sizes[] = {
    "4000x2664", "4000x2248", "2992x2992", "8256x5504", "8256x4640", "6192x6192", "4000x3000", "4000x1480",
    "3744x3000", "3504x3000", "8256x6192", "8256x3048", "7744x6192", "7232x6192", "6768x4512",
};
constexpr const char* k6240Sizes[] = {
    "3120x2080", "3120x1760", "2080x2080", "4416x2944", "4416x2488", "2944x2944",
    "6240x4160", "6240x3512", "4160x4160", "4992x3328", "4992x2808", "3328x3328",
};
constexpr const char* k7728Sizes[] = {
    "3888x2592", "3888x2184", "2592x2592", "5472x3648", "5472x3080", "3648x3648", "7728x5152",
    "7728x4344", "5152x5152", "3456x2592", "3264x2592", "4864x3648", "4560x3648", "6864x5152",
    "6432x5152", "6000x4000", "6000x3376", "4000x4000", "5328x4000", "4992x4000",
};
constexpr const char* k6000Sizes[] = {
    "3008x2000", "3008x1688", "2000x2000", "4240x2832", "4240x2384", "2832x2832", "6000x4000", "6000x3376", "4000x4000",
};
constexpr const char* k4896Sizes[] = {
    "2496x1664", "2496x1408", "1664x1664", "3456x2304", "3456x1944", "2304x2304", "4896x3264", "4896x2760", "3264x3264",
};

struct FamilySizes {
  std::initializer_list<int> families;
  std::span<const char* const> sizes;
};
// KV0021 and KV0023 give their size as numbers and have no row.
const FamilySizes kFamilySizes[] = {
    {{8, 11, 18, 19, 22}, k11648Sizes},
    {{3, 7, 13}, k8256Sizes},
    {{0, 6, 9, 10, 12, 14, 17, 20}, k6240Sizes},
    {{15, 16}, k7728Sizes},
    {{2, 4, 5}, k6000Sizes},
    {{1}, k4896Sizes},
};

}  // namespace

std::vector<std::string> FamilyImageSizes(int number) {
  for (const FamilySizes& row : kFamilySizes)
    if (std::find(row.families.begin(), row.families.end(), number) != row.families.end())
      return {row.sizes.begin(), row.sizes.end()};
  return {};
}

void OfferFamilyImageSizes(CameraConfig& config, int number) {
  const std::vector<std::string> sizes = FamilyImageSizes(number);
  if (sizes.empty()) return;
  std::vector<PropValue> offered(sizes.begin(), sizes.end());
  ReplaceProperty(config.properties,
                  PropertyModel::Text(kImageSizeText, true, sizes.front()).Enumeration(std::move(offered)));
}

}  // namespace sim::families
