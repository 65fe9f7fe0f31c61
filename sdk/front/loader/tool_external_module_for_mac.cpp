// The front's build of the module loader: transport libraries and model-family bundles are found
// beside the front bundle when the host passed the front's bundle, else among the main bundle's
// resources, else beside the front's own executable ("%s/../../../%s"). A handle is one of our
// ExternalModule records, as in the core's build.
#include <cstdio>
#include <memory>
#include <string>

#include "core/platform_dependent_for_mac.h"
#include "loader/front_location.h"
#include "loader/front_reference.h"
#include "loader/module_bundle.h"
#include "datafile/module_name.h"
#include "port/bundle.h"

namespace {

struct ExternalModule {
  std::unique_ptr<port::Bundle> bundle;
};

constexpr std::size_t kMaxPath = 1024;

std::unique_ptr<port::Bundle> Candidate(const std::filesystem::path& path) {
  if (path.native().size() > kMaxPath) return nullptr;
  return port::Bundle::Create(path);
}

}  // namespace

void* CToolExternalModuleForMac::LoadQLNPTPLibrary(const char* name) {
  const std::string file = name ? name : QLNPTP_LIB_NAME;
  const front::SearchPlaces places = front::PlacesFor(file, front::HasFrontReference());
  for (const auto& path : places.candidates) {
    std::unique_ptr<port::Bundle> library = Candidate(path);
    if (library && library->LoadExecutable()) return new ExternalModule{std::move(library)};
    if (places.final_first) break;
  }
  return nullptr;
}

void* CToolExternalModuleForMac::LoadModelDependentSDK(const char* name) {
  // Only names of the module form reach the file system.
  if (!name || !zsdkdat::IsModuleName(name)) return nullptr;
  char file[256];
  std::snprintf(file, sizeof file, "%sAPI.bundle", name);
  const front::SearchPlaces places = front::PlacesFor(file, front::HasFrontReference());
  for (const auto& path : places.candidates) {
    if (std::unique_ptr<port::Bundle> bundle = Candidate(path)) {
      bundle->LoadExecutable();  // a created bundle ends the search even when it does not load
      return new ExternalModule{std::move(bundle)};
    }
    if (places.final_first) break;
  }
  return nullptr;
}

void* CToolExternalModuleForMac::GetProcAddress(void* module, const char* symbol) {
  if (!module || !symbol) return nullptr;
  return static_cast<ExternalModule*>(module)->bundle->FunctionNamed(symbol);
}

void CToolExternalModuleForMac::UnloadLibrary(void* module) { delete static_cast<ExternalModule*>(module); }

namespace front {
port::Bundle* BundleOfModule(void* module) {
  return module ? static_cast<ExternalModule*>(module)->bundle.get() : nullptr;
}
}  // namespace front
