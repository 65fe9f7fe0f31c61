// The format code the front reports for a queued object, from the names cameras give their files.
#include <gtest/gtest.h>

#include "images/image_kind.h"

namespace {

using namespace front::images;

TEST(ImageKind, FromTheFileNameCamerasWrite) {
  const struct {
    const char* name;
    std::uint32_t handle;
    long kind;
  } rows[] = {
      {"ABCD0001.RWQ", 1, kKindRaw},   {"abcd0001.rwq", 1, kKindRaw},   {"ABCD0001.JPG", 1, kKindJpeg},
      {"ABCD0001.TIF", 1, kKindTiff},  {"ABCD0001.HIF", 1, kKindHeif},  {"abcd0001.hif", 1, kKindHeif},
      {"ABCD0001.HEIF", 1, kKindHeif}, {"ABCD0001.HEIC", 1, kKindHeif}, {"", 1, kKindJpeg},
      {"ABCD0001.HIF", 0x80000001u, kKindOther},
  };
  for (const auto& r : rows) EXPECT_EQ(KindOf(r.handle, r.name, 32), r.kind) << r.name;
}

}  // namespace
