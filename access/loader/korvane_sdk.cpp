/*
 * Builds the front's path from the bundle's own path, loads that library and fills the function
 * table from a list of names and offsets. It then points the release slots at the bundle's
 * wrappers, which find the loader through the global pointer. A failed load or a missing required
 * entry is left in m_error, so GetError must be read before the table is used.
 */
#include "loader/korvane_sdk.h"

#include <cstring>
#include <string>

#include "loader/release_wrappers.h"
#include "loader/zsdk_names.h"
#include "platform/modules.h"

std::atomic<CKorvaneSDK*> g_pKorvaneSDK{nullptr};

namespace {

constexpr std::size_t kPathRoom = 260;  // the buffers the design gives path texts
constexpr char kFrontName[] = "ZAMOAPI.bundle";

// "/" for none; a leading and a trailing '/' added where missing.
std::string SubFolderText(const char* subFolder) {
  std::string text = subFolder ? subFolder : "/";
  if (text.empty() || text.front() != '/') text.insert(text.begin(), '/');
  if (text.back() != '/') text.push_back('/');
  if (text.size() >= kPathRoom) text.resize(kPathRoom - 1);
  return text;
}

}  // namespace

// For "/App/klr" a null sub-folder gives "/App/ZAMOAPI.bundle" and "sdk" gives
// "/App/sdk/ZAMOAPI.bundle".
std::string FrontPathFor(const char* modulePath, const char* subFolder) {
  std::string path = modulePath ? modulePath : "";
  if (path.size() >= kPathRoom) path.resize(kPathRoom - 1);
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  path.resize(slash);
  path += SubFolderText(subFolder);
  path += kFrontName;
  if (path.size() >= kPathRoom) path.resize(kPathRoom - 1);
  return path;
}

CKorvaneSDK::CKorvaneSDK(HMODULE module, const char* subFolder, EventCallback callback, void* user)
    : m_callback(callback), m_user(user) {
  char modulePath[kPathRoom] = {};
  GetModuleFileName(module, modulePath, sizeof modulePath - 1);
  const std::string path = FrontPathFor(modulePath, subFolder);
  g_pKorvaneSDK.store(this);

  m_module = path.empty() ? nullptr : LoadLibrary(path.c_str());
  if (!m_module) {
    m_error = kFrontNotLoaded;
    return;
  }
  bool complete = true;
  for (const loader::ZSDKName& row : loader::kZSDKNames) {
    void* fn = GetProcAddress(m_module, row.name);
    // Copies the address into the slot at the row's byte offset, so one loop serves every function
    // type. A missing optional entry becomes null, which callers test.
    std::memcpy(reinterpret_cast<char*>(&m_api) + row.offset, &fn, sizeof fn);
    if (!fn && row.required) complete = false;
  }
  // A release through the table always passes the bundle's wrappers.
  m_api.ZSDK_Release = replace_ZSDK_Release;
  // The wrappers call ZSDK_Release_Front and ZSDK_ReleaseEx_Front, so replacing these two slots
  // does not hide the front's functions from them.
  m_api.ZSDK_ReleaseEx = replace_ZSDK_ReleaseEx;
  if (!complete) {
    FreeLibrary(m_module);
    m_module = nullptr;
    m_error = kEntryPointMissing;
  }
}

CKorvaneSDK::~CKorvaneSDK() {
  CKorvaneSDK* self = this;
  // Clears the global pointer only if it still names this loader; one constructed later stays
  // registered.
  g_pKorvaneSDK.compare_exchange_strong(self, nullptr);
  if (m_module) FreeLibrary(m_module);
}
