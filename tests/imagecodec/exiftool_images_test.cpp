// Files tagged by exiftool: libturbojpeg JPEGs with a JPEG thumbnail and TIFFs from our strip
// writers. The thumbnail bytes, Exif_Information's getters and the uncompressed primary image
// must agree with exiftool and with the pictures written.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "imagecodec/exif/exif_comp_reader.h"
#include "imagecodec/exif/exif_information.h"
#include "imagecodec/exif/exif_uncomp_reader.h"
#include "imagecodec/image/pixmap.h"
#include "jpeg_pictures.h"
#include "tiff_images.h"
#include "tool_fixtures.h"

using namespace codec_status;

namespace {

// A # after a tag name hands exiftool the raw number, so Orientation#=6 stores 6 and not a
// looked-up phrase. ExpectGettersAgree repeats the orientation, the two strings, both dates, the
// version and the component order as literals, so a change here needs the same change there.
const char* const kTagArguments[] = {
    "-Make=Maker Co", "-Model=Model 19", "-Orientation#=6", "-ExposureTime=0.004", "-FNumber=5.6",
    "-ExifVersion=0230", "-DateTimeOriginal=2026:12:26 10:11:12", "-CreateDate=2026:12:26 10:11:13",
    "-ComponentsConfiguration#=1 2 3 0", "-CompressedBitsPerPixel=2.5", "-ShutterSpeedValue=0.004",
    "-ApertureValue=5.6", "-BrightnessValue=-1.25", "-ExposureCompensation=-0.7", "-MaxApertureValue=2.8",
    "-SubjectDistance=3.2", "-MeteringMode#=5", "-LightSource#=4", "-EXIF:Flash#=16", "-FocalLength=35",
};

class ExiftoolImages : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp also keeps the test body from running, so the tests may take exiftool
    // for granted.
    if (!HaveExiftool()) GTEST_SKIP() << "exiftool not installed (scripts/deps.sh installs it)";
  }

  // The file tagged by exiftool, optionally with a JPEG thumbnail, read back.
  Bytes tag(const std::string& name, const Bytes& file, const std::string& order = "", bool thumbnail = false) {
    const std::string path = dir_.file(name);
    WriteFile(path, file);
    // -m: exiftool takes subsampled YCbCr strips for short ones, a minor error it can ignore.
    std::string command = std::string(EXIFTOOL_PROGRAM) + " -m -q -q -overwrite_original";
    // The TIFF test passes no order: its files already carry the byte order given to Write.
    if (!order.empty()) command += " -ExifByteOrder=" + order;
    for (const char* a : kTagArguments) command += " " + Quote(a);
    if (thumbnail) {
      // The tests expect 16 x 12 for the thumbnail as literals, so this size and theirs go
      // together.
      WriteFile(dir_.file("thumb.jpg"), TurboJpeg(16, 12));
      command += " " + Quote("-ThumbnailImage<=" + dir_.file("thumb.jpg"));
    }
    // With -overwrite_original the tagged result replaces the file at this path, which is why the
    // same path is read back below.
    RunCommand(command + " " + Quote(path));
    paths_[name] = path;
    return ReadFile(path);
  }

  // Valid after tag() has run for this name. An unknown name is inserted with an empty path by
  // operator[], and exiftool would then be run on an empty argument.
  std::string path(const std::string& name) { return paths_[name]; }

  TempDir dir_;
  std::map<std::string, std::string> paths_;
};

TEST_F(ExiftoolImages, JpegThumbnailIsExiftoolsAndDecodesLikeTheReference) {
  for (const char* order : {"II", "MM"}) {
    SCOPED_TRACE(order);
    const std::string name = std::string("thumb-") + order + ".jpg";
    // tag() has to come before path(name) is used further down, since it records the path. The
    // stream is declared before the reader, so it also outlives it.
    ReadStream in(tag(name, TurboJpeg(64, 48), order, true));
    Exif_CompReader reader(in.stream);
    ASSERT_EQ(reader.open(), kOk);
    const std::string dumped = RunCommand(std::string(EXIFTOOL_PROGRAM) + " -b -ThumbnailImage " + Quote(path(name)));
    // RunCommand returns a string that may hold zero bytes; copying by iterators keeps them, where
    // a C string would stop at the first.
    const Bytes expected(dumped.begin(), dumped.end());
    ASSERT_FALSE(expected.empty());
    // The buffer is exactly as long as exiftool's copy, so a thumbnail that the reader takes to be
    // longer has no spare room here.
    Bytes ours(expected.size());
    ASSERT_EQ(reader.getCompThumbnail(ours.data(), static_cast<std::uint32_t>(ours.size())), kOk);
    EXPECT_EQ(ours, expected);
    EXPECT_EQ(reader.thumbnailWidth(), 16);
    EXPECT_EQ(reader.thumbnailHeight(), 12);
    Image_YCC* raw = nullptr;
    ASSERT_EQ(reader.readCompThumbnail(raw), kOk);
    // The reader hands back a raw pointer through its reference parameter, and the test has to
    // free it.
    std::unique_ptr<Image_YCC> ycc(raw);
    // The reference is decoded from exiftool's bytes. One level of difference is allowed because
    // two inverse transforms may round differently.
    const int worst = WorstDifference(*ycc, TurboDecodePlanes(expected, 16, 12, TJSAMP_420), 16, 12);
    EXPECT_LE(worst, 1);
  }
}

// exiftool's value of a tag of the EXIF directory (-n: numbers after value conversion).
double ToolNumber(const ToolDump& dump, const char* group, unsigned tag) {
  const auto g = dump.find(group);
  // NAN compares false with everything, so a tag missing from the dump fails both EXPECT_NEAR and
  // EXPECT_EQ in place of passing as zero.
  if (g == dump.end() || !g->second.count(tag)) return NAN;
  return std::stod(g->second.at(tag).text);
}

template <class R>
double Ratio(const R& r) {
  // The cast makes this a floating division: a zero denominator gives infinity or NaN, which fails
  // the comparison with a finite number, and does not trap.
  return double(r.numerator) / r.denominator;
}

// A failed ASSERT leaves this helper but not the test that called it, so the caller carries on
// with its next check.
void ExpectGettersAgree(const Exif_Information& info, const ToolDump& dump) {
  std::int16_t orientation = 0;
  ASSERT_EQ(info.imageOrientation(&orientation), kOk);
  EXPECT_EQ(orientation, 6);
  char text[32] = {};
  std::uint32_t count = 0;
  ASSERT_EQ(info.getImageMakeCount(&count), kOk);
  // The count includes the terminating zero: eight characters of "Maker Co" and one more.
  EXPECT_EQ(count, 9u);
  ASSERT_EQ(info.imageMake(text, sizeof text), kOk);
  EXPECT_STREQ(text, "Maker Co");
  ASSERT_EQ(info.imageModel(text, sizeof text), kOk);
  EXPECT_STREQ(text, "Model 19");
  // A date takes 19 characters and a terminator, so 20 is the smallest buffer that holds it.
  ASSERT_EQ(info.imageDateTimeOriginal(text, 20), kOk);
  EXPECT_STREQ(text, "2026:12:26 10:11:12");
  ASSERT_EQ(info.imageDateTimeDigitized(text, 20), kOk);
  EXPECT_STREQ(text, "2026:12:26 10:11:13");
  std::uint8_t four[4];
  ASSERT_EQ(info.imageExifVersion(four, 4), kOk);
  // The version is four ASCII characters without a terminator, so it is compared as bytes and not
  // as a string.
  EXPECT_EQ(Bytes(four, four + 4), (Bytes{'0', '2', '3', '0'}));
  ASSERT_EQ(info.imageComponentsConfiguration(four, 4), kOk);
  EXPECT_EQ(Bytes(four, four + 4), (Bytes{1, 2, 3, 0}));

  // Pairs a getter with the tag number under which exiftool lists the same value, so that one loop
  // serves getters of one signature.
  struct Unsigned {
    CodecStatus (Exif_Information::*get)(TIFF_Rational*) const;
    unsigned tag;
  };
  for (const Unsigned& u : {Unsigned{&Exif_Information::imageCompressedBitsPerPixel, 0x9102},
                            Unsigned{&Exif_Information::imageSubjectDistance, 0x9206},
                            Unsigned{&Exif_Information::imageFocalLength, 0x920A},
                            Unsigned{&Exif_Information::imageExposureTime, 0x829A},
                            Unsigned{&Exif_Information::imageFNumber, 0x829D}}) {
    TIFF_Rational r{};
    // The tag is printed in decimal when a check fails: 0x9102 shows as 37122.
    ASSERT_EQ((info.*u.get)(&r), kOk) << u.tag;
    EXPECT_NEAR(Ratio(r), ToolNumber(dump, "ExifIFD", u.tag), 1e-6) << u.tag;
  }
  // exiftool converts the APEX values: apertures to f-numbers, the shutter speed to seconds.
  TIFF_Rational aperture{};
  ASSERT_EQ(info.imageApertureValue(&aperture), kOk);
  // The f-number is 2^(Av/2). For f/5.6 the file holds about 4.97, and 2^(4.97/2) is about 5.6
  // again. The tolerance is wider than above since the stored fraction is rounded before the power
  // is taken.
  EXPECT_NEAR(std::pow(2.0, Ratio(aperture) / 2), ToolNumber(dump, "ExifIFD", 0x9202), 1e-3);
  ASSERT_EQ(info.imageMaxApertureValue(&aperture), kOk);
  EXPECT_NEAR(std::pow(2.0, Ratio(aperture) / 2), ToolNumber(dump, "ExifIFD", 0x9205), 1e-3);
  TIFF_SRational s{};
  ASSERT_EQ(info.imageShutterSpeedValue(&s), kOk);
  // The exposure time is 2^-Tv: 0.004 s is stored as about 7.966, since 2^7.966 is about 250.
  EXPECT_NEAR(std::pow(2.0, -Ratio(s)), ToolNumber(dump, "ExifIFD", 0x9201), 1e-5);
  ASSERT_EQ(info.imageBrightnessValue(&s), kOk);
  // Brightness was set to -1.25 and the bias to -0.7, so these two checks also fail if a signed
  // fraction is read as unsigned.
  EXPECT_NEAR(Ratio(s), ToolNumber(dump, "ExifIFD", 0x9203), 1e-6);
  ASSERT_EQ(info.imageExposureBiasValue(&s), kOk);
  EXPECT_NEAR(Ratio(s), ToolNumber(dump, "ExifIFD", 0x9204), 1e-6);
  struct Short {
    CodecStatus (Exif_Information::*get)(std::int16_t*) const;
    unsigned tag;
  };
  for (const Short& g : {Short{&Exif_Information::imageMeteringMode, 0x9207}, Short{&Exif_Information::imageLightSource, 0x9208},
                         Short{&Exif_Information::imageFlash, 0x9209}}) {
    std::int16_t v = 0;
    ASSERT_EQ((info.*g.get)(&v), kOk) << g.tag;
    EXPECT_EQ(v, ToolNumber(dump, "ExifIFD", g.tag)) << g.tag;
  }
}

TEST_F(ExiftoolImages, InformationOfTaggedJpegs) {
  for (const char* order : {"II", "MM"}) {
    SCOPED_TRACE(order);
    const std::string name = std::string("info-") + order + ".jpg";
    // 4:2:2 makes the two factors differ, so swapping horizontal and vertical would show in the
    // checks below.
    ReadStream in(tag(name, TurboJpeg(64, 48, TJSAMP_422), order, true));
    Exif_Information info(in.stream);
    ASSERT_EQ(info.open(), kOk);
    EXPECT_EQ(info.imageKind(), Exif_Information::kJpegImage);
    EXPECT_EQ(info.imageWidth(), 64);
    EXPECT_EQ(info.imageHeight(), 48);
    EXPECT_EQ(info.hSubsampling(), 2);
    EXPECT_EQ(info.vSubsampling(), 1);
    EXPECT_EQ(info.thumbnailKind(), Exif_Information::kJpegThumbnail);
    EXPECT_EQ(info.thumbnailWidth(), 16);
    EXPECT_EQ(info.thumbnailHeight(), 12);
    // The exact length depends on the encoder, so just a lower bound is set.
    EXPECT_GT(info.jpegThumbnailLength(), 100u);
    ExpectGettersAgree(info, DumpWithExiftool(path(name)));
  }
}

TEST_F(ExiftoolImages, OurTiffsTaggedByExiftoolReadBackThroughEveryPath) {
  // An odd width leaves DIB rows that need padding: 3 * 37 = 111 bytes. The YCC picture has even
  // sides because its 2 x 2 subsampling needs them.
  auto rgb = DrawRGB(37, 21, 3);
  auto ycc = DrawYCC(38, 22, 2, 2, 4);
  ycc->positioning = Image_YCC::kCosited;
  struct Case {
    const char* name;
    Kind kind;
    std::uint16_t order;
    std::int32_t imageKind;
  };
  for (const Case& c : {Case{"chunky.tif", Kind::kChunky, kByteOrderII, Exif_Information::kRGBChunkyImage},
                        Case{"planar.tif", Kind::kPlanar, kByteOrderMM, Exif_Information::kRGBPlanarImage},
                        Case{"ycc.tif", Kind::kYCC, kByteOrderII, Exif_Information::kYCCImage}}) {
    SCOPED_TRACE(c.name);
    const bool isYCC = c.kind == Kind::kYCC;
    // Both pictures are passed and c.kind picks the one written. No thumbnail is asked for, hence
    // kNoThumbnail below.
    ReadStream in(tag(c.name, Write(c.kind, rgb.get(), ycc.get(), c.order)));
    {
      // The inner scope ends this object before a second reader is set on the same stream.
      Exif_Information info(in.stream);
      ASSERT_EQ(info.open(), kOk);
      EXPECT_EQ(info.imageKind(), c.imageKind);
      EXPECT_EQ(info.imageWidth(), isYCC ? 38 : 37);
      EXPECT_EQ(info.thumbnailKind(), Exif_Information::kNoThumbnail);
      if (isYCC) {
        EXPECT_EQ(info.vSubsampling(), 2);
      }
      ExpectGettersAgree(info, DumpWithExiftool(path(c.name)));
    }
    Exif_UncompReader reader(in.stream);
    ASSERT_EQ(reader.open(), kOk);
    Image_RGB* raw = nullptr;
    ASSERT_EQ(reader.readRGB(raw), kOk);
    // This picture is kept to the end of the case: it is the reference for the bitmaps, also for
    // the YCC file, whose planes are compared separately.
    std::unique_ptr<Image_RGB> picture(raw);
    if (isYCC) {
      Image_YCC* planes = nullptr;
      ASSERT_EQ(reader.readYCC(planes), kOk);
      std::unique_ptr<Image_YCC> owned(planes);
      EXPECT_TRUE(SamePlanes(*planes, *ycc));
    } else {
      EXPECT_TRUE(SamePixels(*picture, *rgb));
    }
    // The bitmaps hold the same picture as readRGB, laid out as each record says.
    const int w = picture->width;
    const int h = picture->height;
    // Rounds a row up to a multiple of four bytes: 111 becomes 112 for width 37, and 114 becomes
    // 116 for width 38.
    const std::uint32_t stride = (3 * w + 3) & ~3;
    // 40 bytes of BITMAPINFOHEADER come first; 24-bit pixels need no palette between the header
    // and the rows.
    Bytes dib(40 + stride * h);
    ASSERT_EQ(reader.readImageDIB(dib.data(), static_cast<std::uint32_t>(dib.size())), kOk);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(4 * w * h));
    PixMap map = GoodPixMap(pixels.data(), w, h);
    ASSERT_EQ(reader.readImagePixMap(&map), kOk);
    int differ = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* p = picture->data + y * picture->rowBytes + 3 * x;
        // DIB rows run from the bottom up, so picture row y is at h - 1 - y, and each pixel is
        // stored blue, green, red.
        const std::uint8_t* d = &dib[40 + (h - 1 - y) * stride + 3 * x];
        const std::uint8_t* m = &pixels[4 * (y * w + x)];
        differ += d[0] != p[2] || d[1] != p[1] || d[2] != p[0] || m[0] != 0 || m[1] != p[0] || m[3] != p[2];
      }
    }
    EXPECT_EQ(differ, 0);
  }
}

}  // namespace
