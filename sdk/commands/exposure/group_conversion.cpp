#include "exposure/group_conversion.h"

#include <vector>

#include "core/sdk_errors.h"
#include "exposure/property_steps.h"

namespace settings {

NsSDK::SDKErr ConvertGroup(ZSDK_CameraHandle handle, params::PendingChanges& changes, const GroupSpec& group,
                           long* values) {
  const size_t n = group.members.size();
  std::vector<bool> seen(n, false);
  size_t seenCount = 0;
  // Newest first; an older change of the same member, met later, overwrites the value noted.
  for (size_t i = changes.size(); i-- > 0;) {
    for (size_t m = 0; m < n; ++m) {
      if (changes[i].code != group.members[m].code) continue;
      values[m] = static_cast<long>(changes[i].value);
      if (!seen[m]) {
        seen[m] = true;
        ++seenCount;
      }
      CCameraPropertyList::DeletePropData(changes, static_cast<unsigned>(i));
      break;
    }
    if (group.stopWhenAllSeen && seenCount == n) break;
  }
  for (size_t m = 0; m < n; ++m) {
    if (seen[m]) continue;
    const NsSDK::SDKErr e = GetIntParam(group.getterApi, handle, group.members[m].code, group.members[m].type, &values[m]);
    if (e != 0) return e;
  }
  return sdkerr::kOk;
}

}  // namespace settings
