#pragma once
// The families the per-family tests run over: the shipped reference family and the test family,
// each with where its bundle is built and what its descriptor says.
#include <ostream>
#include <string>
#include <vector>

#include "module/family_descriptor.h"

namespace module::families {
const FamilyDescriptor& KV0022API();
const FamilyDescriptor& KV9100API();
}  // namespace module::families

struct FamilyUnderTest {
  const module::FamilyDescriptor& descriptor;
  std::string resources;  // the folder its bundle is built into
};

inline std::vector<FamilyUnderTest> FamiliesUnderTest() {
  return {{module::families::KV0022API(), CAPDECK_RESOURCES},
          {module::families::KV9100API(), TEST_FAMILY_RESOURCES}};
}

inline std::string FamilyName(const FamilyUnderTest& family) { return family.descriptor.moduleName; }
inline void PrintTo(const FamilyUnderTest& family, std::ostream* os) { *os << FamilyName(family); }
