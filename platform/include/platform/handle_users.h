#pragma once
// How many shares a live handle has: one for its creator plus one for each call inside it (a
// thread blocked in WaitForSingleObject, say). Lets tests close a handle exactly under waiters.
#include "platform/win_types.h"

namespace platform {

int HandleUsers(HANDLE handle);

}  // namespace platform
