// zsdkdat: writes ZSDK.DAT from the readable model list.
//   zsdkdat <models.txt> <ZSDK.DAT>
// The per-file value is derived from the body so the same list always gives the same file; the
// time value is $SOURCE_DATE_EPOCH when set, else 0.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "datafile/model_list.h"
#include "datafile/zsdk_dat_codec.h"

namespace {

uint64_t Fnv1a(const std::string& s) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : s) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zsdkdat <model list> <output file>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "zsdkdat: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream list;
  list << in.rdbuf();
  std::string error;
  auto pairs = zsdkdat::ParseModelList(list.str(), &error);
  if (!pairs) {
    std::fprintf(stderr, "zsdkdat: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const std::string text = zsdkdat::FormatPairs(*pairs);
  uint64_t time_value = 0;
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) time_value = std::strtoull(epoch, nullptr, 10);
  const auto image = zsdkdat::Scramble(text, Fnv1a(text), time_value);

  const std::filesystem::path out = argv[2];
  const std::filesystem::path tmp = out.string() + ".tmp";
  {
    std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    if (!o) {
      std::fprintf(stderr, "zsdkdat: cannot write %s\n", tmp.c_str());
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, out, ec);
  if (ec) {
    std::fprintf(stderr, "zsdkdat: cannot replace %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  return 0;
}
