// CCameraParamForSetInt::SetParamFunc on its own, so that a deliverable whose build of it differs
// (the front's records the written value) can link its own unit in place of this one.
#include "params/param_generic.h"

NsSDK::SDKErr CCameraParamForSetInt::SetParamFunc() { return CParamForSetFunc::SetParamFunc(); }
