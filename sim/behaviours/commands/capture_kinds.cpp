// The files of one capture from the simulated camera's own writers (sim/media).
#include <cstdio>

#include "command_behaviours.h"

namespace sim::commands {

void AddCaptureFiles(CameraState& state, const ObjectInfo& base, const CaptureFiles& files, uint32_t n) {
  media::ExifContent content = files.content;
  if (content.maker_note && content.maker_note->counter) *content.maker_note->counter += n - 1;
  auto jpeg = [&] { return media::MakeCaptureJpeg(content, 5000 + n, files.faults); };
  // Each file names itself in its maker note (unless the content's path is kept as given).
  auto add = [&](const char* extension, uint16_t format, auto make) {
    char name[32];
    std::snprintf(name, sizeof name, "ABCD%04u.%s", n % 10000, extension);
    if (files.name_from_counter && content.maker_note) content.maker_note->path = std::string("DCIM\\100_TEST\\") + name;
    ObjectInfo info = base;
    info.format = format;
    info.filename = name;
    state.objects.add(info, MakeBytes(make()));
  };
  auto raw = [&] { return media::MakeRaw(jpeg(), {}, files.faults); };
  switch (files.kind) {
    case CaptureKind::Jpeg: add("JPG", ptp::fmt::ExifJpeg, jpeg); break;
    case CaptureKind::Raw: add("RWQ", ptp::fmt::Undefined, raw); break;
    case CaptureKind::RawJpeg:
      add("RWQ", ptp::fmt::Undefined, raw);
      add("JPG", ptp::fmt::ExifJpeg, jpeg);
      break;
    case CaptureKind::Heif:
      add("HIF", ptp::fmt::Undefined, [&] {
        return media::MakeHeif(jpeg(), media::MakeExifTiff(content, files.faults), {}, files.faults);
      });
      break;
  }
}

}  // namespace sim::commands
