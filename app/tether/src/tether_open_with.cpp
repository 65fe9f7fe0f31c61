// A standalone run opens each saved file in the application the user linked to its format: started
// directly (no shell), its output on /dev/null, reaped when it ends, never waited for.
#include <cstring>

#include "access/korvanelr_objects.h"
#include "access/korvanelr_property.h"
#include "platform/debuglog.h"
#include "port/process.h"
#include "tether/linked_application_launch.h"
#include "tether/tether_service.h"

namespace {

// Reads a fixed-size settings field up to its terminator, or to its full size when it has none.
std::string Field(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

}  // namespace

// Nothing is reported to the caller: a launch that fails is only logged, and the saved file stays
// as it is.
void CImageCaptureTetherService::OpenWithLinkedApplication(const _KORVANELR_PROPERTY& settings, int imageFormat,
                                                           const std::string& path) {
  const auto format = static_cast<ImageFormat>(imageFormat);
  const char* kind = "JPEG";
  // JPEG is the starting choice, so a format that is neither HEIF nor RAW opens in the JPEG
  // application.
  std::string program = Field(settings.JPEGAppPath, sizeof settings.JPEGAppPath);
  std::string options = Field(settings.JPEGAppOption, sizeof settings.JPEGAppOption);
  if (format == kImageFormatHeif) {
    kind = "HEIF";
    program = Field(settings.HEIFAppPath, sizeof settings.HEIFAppPath);
    // No options are read for HEIF; without the clear, the JPEG options loaded above would go to
    // the HEIF application.
    options.clear();
  } else if (format == kImageFormatRaw) {
    kind = "RAW";
    program = Field(settings.RAWAppPath, sizeof settings.RAWAppPath);
    options = Field(settings.RAWAppOption, sizeof settings.RAWAppOption);
  }
  // An empty path means no application is linked to this format.
  if (program.empty()) return;
  if (options.empty())
    debugmsg("%s File App Task Launch [%s %s]", kind, program.c_str(), path.c_str());
  else
    debugmsg("%s File App Task Launch [%s %s %s]", kind, program.c_str(), options.c_str(), path.c_str());
  const auto launch = MakeLinkedApplicationLaunch(program, options, path);
  // The order matters: launch is dereferenced only once it is known to hold a value. A launch that
  // could not be built and a spawn that failed share one log line.
  if (!launch || !port::process::SpawnDetached(launch->program, launch->argv))
    debugmsg("%s File App Task Launch Exception [%s %s]", kind, program.c_str(), path.c_str());
}
