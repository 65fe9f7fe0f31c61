#pragma once
// Where the front finds what it loads: the transport libraries, the model-family bundles and
// ZSDK.DAT. With a front bundle reference (the host passed the front's own bundle to ZSDK_Init)
// only the folder holding the front bundle is searched; without one, the main bundle's resources
// first, then "%s/../../../%s" from the front's own executable.
//
// The reference is opaque: it is never dereferenced. This system's host always passes the
// front's own bundle, so the front's location comes from its own executable file.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace front {

// The front's own executable file, as it was loaded (links not resolved); empty when unknown.
std::filesystem::path FrontExecutablePath();
// The front bundle folder (X.bundle) around the executable; empty when unknown.
std::filesystem::path FrontBundlePath();

// The places to try for a file name, in order. `final_first` is set when the first place is
// the only one (a front bundle reference was given).
struct SearchPlaces {
  std::vector<std::filesystem::path> candidates;
  bool final_first = false;
};
SearchPlaces PlacesFor(const std::string& name, bool has_front_reference);

// The data file: "ZSDK.DAT" beside the front bundle with a reference, else the main bundle's
// resource; empty when there is none.
std::filesystem::path DataFilePath(bool has_front_reference);

// True when the front runs as the bundle named "ZAMOAPI.bundle" (compared ignoring case).
bool CheckLibName(bool has_front_reference);

}  // namespace front
