#pragma once
// Which routing entry point may reach a module function, by the first letter of its signature:
// C capability (ZSDK_CapProp, 0x1401), S and A set and action (ZSDK_SetProp, 0x1402), G get
// (ZSDK_GetProp, 0x1403).
namespace front {

constexpr long kRouteCapability = 0x1401;
constexpr long kRouteSet = 0x1402;
constexpr long kRouteGet = 0x1403;

constexpr bool SignatureFitsRoute(const char* signature, long route) {
  if (!signature) return false;
  char kind = signature[0];
  if (kind >= 'a' && kind <= 'z') kind = static_cast<char>(kind - 'a' + 'A');
  switch (route) {
    case kRouteCapability: return kind == 'C';
    case kRouteSet: return kind == 'S' || kind == 'A';
    case kRouteGet: return kind == 'G';
    default: return false;
  }
}

}  // namespace front
