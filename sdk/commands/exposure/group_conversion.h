#pragma once
// Folds the pending changes of several related properties into one changed-property record: the
// newest change of each member is taken out of the list, members without a change are read from
// the camera with the group's getter API code.
#include <cstdint>
#include <span>

#include <qln/qln.h>

#include "params/change_converter.h"

namespace settings {

struct GroupMember {
  uint16_t code;
  QLN_PTP_DATA_TYPE type;
};

struct GroupSpec {
  int getterApi;
  std::span<const GroupMember> members;
  // false: every entry of a member code is taken out, the walk never stops early.
  bool stopWhenAllSeen = true;
};

// values receives one long per member, in member order. Runs under the property list's lock
// (the changed-property drain holds it), so entries are removed without locking again.
NsSDK::SDKErr ConvertGroup(ZSDK_CameraHandle handle, params::PendingChanges& changes, const GroupSpec& group,
                           long* values);

}  // namespace settings
