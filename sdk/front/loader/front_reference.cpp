#include "loader/front_reference.h"

#include "core/sdk_api.h"

namespace front {

bool HasFrontReference() {
  CSDKAPI* first = CSDKAPI::GetInstance(nullptr, true);
  return first && first->GetBundleRef();
}

}  // namespace front
