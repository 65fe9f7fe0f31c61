#pragma once
// Every profile class by its model word ("Sablov31"), and a profile's flags by name, for
// table-driven tests.
#include <memory>
#include <set>
#include <string>

#include "models/profiles.h"

std::unique_ptr<CKVCameraDependent> MakeProfile(const std::string& model);
// Set support flags by query name, plus "MF-assist", "minimum monochrome tone", "placeholder lens",
// "hard switch table", "function lock" and "common model".
std::set<std::string> FlagsSet(const CKVCameraDependent& p);
// The model word of a profile's class ("Common", "Zelko", ...).
std::string ModelOf(const CKVCameraDependent& p);
