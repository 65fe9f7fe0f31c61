#pragma once
// The reported model name the model list gives module KV0022, for a simulated camera the real
// front opens with that module; empty when the list has none.
#include <fstream>
#include <sstream>
#include <string>

#include "datafile/model_list.h"

namespace bench {

inline std::string KV0022Model() {
  std::ifstream in(CAPDECK_ZSDK_MODEL_LIST);
  std::stringstream text;
  text << in.rdbuf();
  if (auto pairs = zsdkdat::ParseModelList(text.str(), nullptr))
    for (const auto& p : *pairs)
      if (p.module_name == "KV0022") return p.reported_name;
  return {};
}

}  // namespace bench
