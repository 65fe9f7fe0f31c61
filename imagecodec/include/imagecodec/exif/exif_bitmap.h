#pragma once
// The caller's bitmaps the EXIF writers accept: a 40-byte BITMAPINFOHEADER (1 plane, 24 bits a
// pixel, uncompressed) followed by its bottom-up pixel rows, or a 32-bit RGB direct PixMap. A
// record that passes both tests is taken as a PixMap.
#include <memory>

#include "imagecodec/image/image_rgb.h"
#include "imagecodec/status.h"

// Attaches the bitmap's pixels to image (pixel type kDIB or kPixMap, the bitmap's size and
// stride); 1000 for anything else. The caller detaches the image again.
CodecStatus Exif_AttachBitmap(const void* bitmap, Image_RGB& image);

// A new RGB image (type kRGB) of an attached bitmap: a DIB's rows bottom-up with B, G, R
// reordered, a PixMap's pixels without their first byte; null when it cannot be allocated.
std::unique_ptr<Image_RGB> Exif_BitmapAsRGB(const Image_RGB& bitmap);
