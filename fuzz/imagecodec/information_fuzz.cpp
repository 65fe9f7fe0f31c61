// Any bytes through Exif_Information: open, then every getter with room and with too little.
#include "imagecodec/exif/exif_information.h"
#include "walk_directories.h"

// Opens one information object over the input and runs the same getters on it three times, then
// closes it. Nothing tests the outcome of open, so the getters also run when the bytes were not
// accepted.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStream in(data, size);
  Exif_Information info(in.stream);
  info.open();
  // The largest room equals the 64 bytes of text, so a larger value here needs a larger array.
  // Only the text getters take room.
  for (std::uint32_t room : {0u, 5u, 64u}) {
    char text[64];
    TIFF_Rational r;
    TIFF_SRational s;
    std::int16_t v;
    std::uint32_t n;
    info.imageOrientation(&v);
    info.getImageMakeCount(&n);
    info.getImageModelCount(&n);
    info.imageMake(text, room);
    info.imageModel(text, room);
    info.imageExifVersion(text, room);
    info.imageDateTimeOriginal(text, room);
    info.imageDateTimeDigitized(text, room);
    info.imageComponentsConfiguration(text, room);
    info.imageCompressedBitsPerPixel(&r);
    info.imageShutterSpeedValue(&s);
    info.imageApertureValue(&r);
    info.imageBrightnessValue(&s);
    info.imageExposureBiasValue(&s);
    info.imageMaxApertureValue(&r);
    info.imageSubjectDistance(&r);
    info.imageMeteringMode(&v);
    info.imageLightSource(&v);
    info.imageFlash(&v);
    info.imageFocalLength(&r);
    info.imageExposureTime(&r);
    info.imageFNumber(&r);
  }
  info.close();
  return 0;
}
