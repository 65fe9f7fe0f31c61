#include "datafile/zsdk_dat_file.h"

#include <fstream>
#include <system_error>

#include "datafile/zsdk_dat_format.h"

namespace zsdkdat {

DataFile ReadDataFile(const std::filesystem::path& path) {
  DataFile result;
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return result;
  std::ifstream in(path, std::ios::binary);
  if (!in) return result;
  result.status = ReadStatus::kDecodeError;
  // Read at most one byte past the bound, so an oversized file is refused without reading it all.
  std::vector<uint8_t> image(kMaxFileSize + 1);
  in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
  image.resize(static_cast<std::size_t>(in.gcount()));
  auto decoded = Decode(image);
  if (!decoded) return result;
  auto pairs = ParsePairs(decoded->text);
  if (!pairs) return result;
  result.status = ReadStatus::kDecoded;
  result.pairs = std::move(*pairs);
  result.per_file_value = decoded->per_file_value;
  result.time_value = decoded->time_value;
  return result;
}

std::optional<std::string> ModuleFor(const std::vector<ModulePair>& pairs, std::string_view reported_name) {
  for (const auto& p : pairs) {
    if (p.reported_name == reported_name) return p.module_name;
  }
  return std::nullopt;
}

}  // namespace zsdkdat
