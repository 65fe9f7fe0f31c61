#pragma once
// Reading "ZSDK.DAT" from disk, bounded, and looking a reported model name up in it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/zsdk_dat_codec.h"

namespace zsdkdat {

enum class ReadStatus { kDecoded, kNoFile, kDecodeError };

struct DataFile {
  ReadStatus status = ReadStatus::kNoFile;
  std::vector<ModulePair> pairs;
  uint64_t per_file_value = 0;
  uint64_t time_value = 0;
};

DataFile ReadDataFile(const std::filesystem::path& path);

// The module of the first pair whose reported name equals the name exactly; nullopt when none.
std::optional<std::string> ModuleFor(const std::vector<ModulePair>& pairs, std::string_view reported_name);

}  // namespace zsdkdat
