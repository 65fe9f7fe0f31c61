// Binding a model-family module through its hooks.
#include <cstring>

#include "core/model_dependent_sdk.h"
#include "core/platform_dependent_for_mac.h"
#include "core_fixture.h"

// Takes a module object through its whole life on a fake app bundle: unbound, given a module,
// bound by InitZSDKInterface, queried and unloaded. InitByZSDK fails before SetModule and
// InitZSDKInterface have run and succeeds after them. A second test covers loads that find
// nothing.
TEST(ModelDependentSDK, BindsTheHooksAndFindsExportsByApiCode) {
  UseTestApp("Fake.app");
  CPlatformDependentForMac platform;
  CModelDependentSDK module;
  module.SetPlatformDependentPointer(&platform);
  EXPECT_FALSE(module.InitByZSDK(nullptr, nullptr)) << "no hook yet";
  EXPECT_EQ(module.ExitByZSDK(nullptr, nullptr), 0);

  void* bundle = platform.GetToolExternalModule()->LoadModelDependentSDK("KV9999");
  ASSERT_NE(bundle, nullptr);
  module.SetModule(bundle);
  EXPECT_TRUE(module.InitZSDKInterface());
  EXPECT_TRUE(module.InitByZSDK(reinterpret_cast<ZSDK_CameraHandle>(0x10), nullptr));
  EXPECT_EQ(module.ExitByZSDK(reinterpret_cast<ZSDK_CameraHandle>(0x10), nullptr), 0);

  // The out pointer starts at a non-null dummy, so the null seen afterwards proves that the call
  // cleared it even with no hook to run.
  CCameraPropertyList::PropData* expanded = reinterpret_cast<CCameraPropertyList::PropData*>(1);
  EXPECT_EQ(module.PropChangedNotify(nullptr, nullptr, &expanded), 0) << "the module lacks the hook";
  EXPECT_EQ(expanded, nullptr);

  long argCount = -1;
  char signature[256] = "x";
  EXPECT_NE(module.GetAPIInfo(0x2101, &argCount, signature), nullptr);
  EXPECT_EQ(argCount, 1);
  EXPECT_STREQ(signature, "Sl");
  // An unknown code also resets the count, from 1 to 0, so no stale value survives the failed
  // lookup.
  EXPECT_EQ(module.GetAPIInfo(0x9999, &argCount, signature), nullptr);
  EXPECT_EQ(argCount, 0);
  module.Unload();
  EXPECT_EQ(module.GetModule(), nullptr);
}

TEST(ModelDependentSDK, MissingBundleGivesNoModule) {
  UseTestApp("Fake.app");
  CToolExternalModuleForMac loader;
  EXPECT_EQ(loader.LoadModelDependentSDK("KV0001"), nullptr);
  EXPECT_EQ(loader.LoadModelDependentSDK(nullptr), nullptr);
  EXPECT_EQ(loader.GetProcAddress(nullptr, "x"), nullptr);
  loader.UnloadLibrary(nullptr);
}
