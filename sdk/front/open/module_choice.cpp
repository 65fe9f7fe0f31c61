#include "open/module_choice.h"

#include <algorithm>

#include "datafile/module_name.h"
#include "datafile/zsdk_dat_file.h"

namespace front {

std::optional<std::string> ResolvedName::Loadable() const {
  if (from_table && zsdkdat::IsModuleName(name)) return name;
  return std::nullopt;
}

ResolvedName ResolveThroughDataFile(std::string_view key, const std::filesystem::path& data_file) {
  ResolvedName r;
  r.name = std::string(key);
  auto file = zsdkdat::ReadDataFile(data_file);
  if (file.status != zsdkdat::ReadStatus::kDecoded) return r;
  r.decoded = true;
  if (auto module = zsdkdat::ModuleFor(file.pairs, key)) {
    r.name = *module;
    r.from_table = true;
  }
  return r;
}

ResolvedName ResolveModuleName(std::string_view reported_name, const std::filesystem::path& data_file) {
  ResolvedName r = ResolveThroughDataFile(reported_name, data_file);
  if (r.decoded) return r;
  for (const auto& alias : tblModelConv) {
    if (reported_name == alias.reported_name) {
      r.name = alias.model_name;
      r.from_table = true;
      break;
    }
  }
  r.name.erase(std::remove(r.name.begin(), r.name.end(), ' '), r.name.end());
  return r;
}

}  // namespace front
