#pragma once
// Live camera handles of this binary. A handle is live from the construction of its handle data
// (or its registration by the front through InitFromZSDK) until its destruction (or
// ExitFromZSDK); every entry looks a handle up here before it touches the handle data.
#include "core/sdk_types.h"

namespace HandleRegistry {
void Register(const void* handle);
void Unregister(const void* handle);
// Drops every registration of a handle whose data is gone.
void Forget(const void* handle);
bool IsLive(const void* handle);
}  // namespace HandleRegistry
