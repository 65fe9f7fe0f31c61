// The image-reading entry point. Until its camera sequence joins the bundle it answers as the
// bundle does with no camera connected.
#include "access/korvanelr.h"
#include "port/export.h"
#include "session/bundle_state.h"
#include "session/session_record.h"

namespace {

bool Connected(_KORVANELR_INFO** handle) {
  if (!handle || !*handle) return false;
  SectionLock g(cs_boOpen);
  return (*handle)->connected;
}

}  // namespace

CAPDECK_EXPORT int ReadImage(_KORVANELR_INFO** handle, char*, unsigned long*, int*, unsigned long*, char*, char*,
                             char*, char*, char*) {
  if (!handle || !*handle) return kKLRNoSession;
  return Connected(handle) ? kKLRUnreadable : kKLRNotLoaded;
}
