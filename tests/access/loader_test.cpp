// The SDK-front loader against the fake front's variants.
#include "access_fixture.h"
#include "loader/korvane_sdk.h"
#include "loader/release_wrappers.h"
#include "session/session_entries.h"
#include "session/session_record.h"

namespace {

// One front variant and what the loader and Init must answer for it.
struct LoaderCase {
  const char* variant;  // "" for no front at all
  int loaderError;
  int initResult;
  bool byApiCodeBound;
};

class LoaderTest : public AccessTest, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(LoaderTest, BindsTheFrontBesideTheModulePath) {
  const LoaderCase& c = GetParam();
  UseFront(c.variant);
  {
    // The inner scope matters: the global pointer names this object while it lives and must be
    // null again after its destructor, before Init builds a loader of its own.
    CKorvaneSDK sdk(nullptr, "/", nullptr, nullptr);
    EXPECT_EQ(sdk.GetError(), c.loaderError);
    EXPECT_EQ(g_pKorvaneSDK.load(), &sdk);
    // The module handle is null after either loader error, so a front that was found but lacks a
    // required entry is not kept.
    EXPECT_EQ(sdk.GetHModule() != nullptr, c.loaderError == 0);
    if (c.loaderError == 0) {
      // The by-API-code entries are optional: the no_props variant loads with error 0 and leaves
      // this slot null.
      EXPECT_EQ(sdk.m_api.ZSDK_GetProp != nullptr, c.byApiCodeBound);
      EXPECT_NE(sdk.m_api.ZSDK_GetSerialNo, nullptr);
      // A release through the table always passes the bundle's wrappers.
      EXPECT_EQ(sdk.m_api.ZSDK_Release, &replace_ZSDK_Release);
      EXPECT_EQ(sdk.m_api.ZSDK_ReleaseEx, &replace_ZSDK_ReleaseEx);
      // The front's own entry is kept in a separate slot, compared here with the address dlsym
      // finds in the library.
      EXPECT_EQ(sdk.m_api.ZSDK_Release_Front, reinterpret_cast<zsdk::Release>(::dlsym(library_, "ZSDK_Release")));
    }
  }
  EXPECT_EQ(g_pKorvaneSDK.load(), nullptr);

  // Init maps every loader failure to -1 and starts no thread; Exit frees the record.
  _KORVANELR_INFO* handle = nullptr;
  EXPECT_EQ(Init(&handle, nullptr, nullptr), c.initResult);
  // The record is handed out even when Init returns -1, so a failed Init still needs its Exit.
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->loader != nullptr, c.initResult == 0);
  EXPECT_EQ(Exit(&handle), 0);
  EXPECT_EQ(handle, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Variants, LoaderTest,
                         ::testing::Values(LoaderCase{"full", 0, 0, true}, LoaderCase{"no_props", 0, 0, false},
                                           LoaderCase{"no_serial", CKorvaneSDK::kEntryPointMissing, -1, true},
                                           LoaderCase{"", CKorvaneSDK::kFrontNotLoaded, -1, true}),
                         [](const auto& info) { return std::string(info.param.variant[0] ? info.param.variant : "none"); });

// A null sub folder counts as "/", slashes around a name are not doubled, and a module path
// without a slash gives an empty result.
TEST(FrontPath, SubFolderTextIsNormalisedAndBounded) {
  struct Row {
    const char* module;
    const char* sub;
    std::string path;
  } rows[] = {
      {"/a/R/KorvaneLR_Pro.bundle", "/", "/a/R/ZAMOAPI.bundle"},
      {"/a/R/KorvaneLR_Pro.bundle", nullptr, "/a/R/ZAMOAPI.bundle"},
      {"/a/R/KorvaneLR_Pro.bundle", "sub", "/a/R/sub/ZAMOAPI.bundle"},
      {"/a/R/KorvaneLR_Pro.bundle", "/sub/", "/a/R/sub/ZAMOAPI.bundle"},
      {"no-slash", "/", ""},
  };
  for (const Row& r : rows) EXPECT_EQ(FrontPathFor(r.module, r.sub), r.path) << r.module << " " << (r.sub ? r.sub : "null");
  // Joined in full this would be 1 + 400 + 15 = 416 characters; the result has to stay below 260.
  const std::string deep = "/" + std::string(400, 'd') + "/KorvaneLR_Pro.bundle";
  EXPECT_LT(FrontPathFor(deep.c_str(), "/").size(), 260u);
}

}  // namespace
