#pragma once
// Whether the host gave ZSDK_Init a front bundle reference (kept in instance 0).
namespace front {
bool HasFrontReference();
}
