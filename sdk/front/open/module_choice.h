#pragma once
// Which model-family module serves a camera: the reported model name resolved through ZSDK.DAT
// beside the front, else through the built-in alias table; only a resolved name of the form
// "KV" and four digits is ever handed to the loader.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace front {

struct ModelAlias {
  const char* reported_name;
  const char* model_name;
};

constexpr std::array<ModelAlias, 5> tblModelConv = {{
    {"Ol vin", "Olvin"},
    {"Ne sko", "Nesko"},
    {"Pe skor", "Peskor"},
    {"BelkoA", "Belko"},
    {"Farro", "Corra"},
}};

constexpr const char* kFallbackModule = "KV0000";

struct ResolvedName {
  std::string name;          // the name after resolution (the reported name when nothing matched)
  bool decoded = false;      // the data file was read and decoded (GetLibName's result)
  bool from_table = false;   // the name came from the data file or the alias table
  // The name to load: set only when it came from a table and has the module form.
  std::optional<std::string> Loadable() const;
};

// GetLibName, then (only when the data file was not decoded) the alias table with blanks removed.
ResolvedName ResolveModuleName(std::string_view reported_name, const std::filesystem::path& data_file);

// GetLibName alone, for the camera-mode keys.
ResolvedName ResolveThroughDataFile(std::string_view key, const std::filesystem::path& data_file);

}  // namespace front
