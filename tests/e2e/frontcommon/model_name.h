#pragma once
// The name a module's camera reports, as the model list (ZSDK.DAT's source) pairs them.
#include <fstream>
#include <sstream>
#include <string>

#include "datafile/model_list.h"

inline std::string ModelNameIn(const std::string& modelList, const std::string& module) {
  std::ifstream in(modelList);
  std::stringstream text;
  text << in.rdbuf();
  if (auto pairs = zsdkdat::ParseModelList(text.str(), nullptr))
    for (const auto& p : *pairs)
      if (p.module_name == module) return p.reported_name;
  return {};
}
