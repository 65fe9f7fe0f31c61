// Libraries and bundles are found among the main bundle's resources and loaded with lazy binding
// and local symbols. A module handle is one of our ExternalModule records.
#include <dlfcn.h>

#include <memory>
#include <string>

#include "core/platform_dependent_for_mac.h"
#include "port/bundle.h"

namespace {
struct ExternalModule {
  std::unique_ptr<port::Bundle> bundle;
};

constexpr size_t kMaxPath = 1024;

std::string DylibFileName(const char* name) {
  std::string file = name ? name : CToolExternalModuleForMac::QLNPTP_LIB_NAME;
  const std::string dll = ".dll";
  if (file.size() > dll.size() && file.compare(file.size() - dll.size(), dll.size(), dll) == 0)
    file.replace(file.size() - dll.size(), dll.size(), ".dylib");
  return file;
}

std::unique_ptr<port::Bundle> ResourceBundle(const std::string& file) {
  std::unique_ptr<port::Bundle> main = port::MainBundle();
  if (!main) return nullptr;
  std::optional<std::filesystem::path> path = main->ResourcePath(file);
  if (!path || path->native().size() > kMaxPath) return nullptr;
  return port::Bundle::Create(*path);
}
}  // namespace

void* CToolExternalModuleForMac::LoadQLNPTPLibrary(const char* name) {
  std::unique_ptr<port::Bundle> bundle = ResourceBundle(DylibFileName(name));
  if (!bundle || !bundle->LoadExecutable()) return nullptr;
  return new ExternalModule{std::move(bundle)};
}

void* CToolExternalModuleForMac::LoadModelDependentSDK(const char* name) {
  if (!name) return nullptr;
  char file[256];
  if (std::snprintf(file, sizeof file, "%sAPI.bundle", name) >= static_cast<int>(sizeof file)) return nullptr;
  std::unique_ptr<port::Bundle> bundle = ResourceBundle(file);
  if (!bundle) return nullptr;
  bundle->LoadExecutable();  // the bundle is returned even when its executable does not load
  return new ExternalModule{std::move(bundle)};
}

void* CToolExternalModuleForMac::GetProcAddress(void* module, const char* symbol) {
  if (!module || !symbol) return nullptr;
  // FunctionNamed loads a bundle's executable when it is not loaded yet.
  return static_cast<ExternalModule*>(module)->bundle->FunctionNamed(symbol);
}

void CToolExternalModuleForMac::UnloadLibrary(void* module) { delete static_cast<ExternalModule*>(module); }
