#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "open/module_choice.h"
#include "datafile/zsdk_dat_codec.h"
#include "scoped_temp_dir.h"

namespace {

class ModuleChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.made());
    file_ = dir_ / "ZSDK.DAT";
  }
  void WriteDataFile(const std::string& text) {
    auto image = zsdkdat::Scramble(text, 42, 0);
    std::ofstream(file_, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                 static_cast<std::streamsize>(image.size()));
  }
  ScopedTempDir tmp_{"capdeck-modchoice"};
  const std::filesystem::path dir_ = tmp_.path();
  std::filesystem::path file_;
};

TEST_F(ModuleChoice, DataFileChoosesTheModule) {
  WriteDataFile("3,KV0022,KV0022,Ol vin,KV0007,Evil,../../x");
  auto r = front::ResolveModuleName("KV0022", file_);
  EXPECT_TRUE(r.decoded);
  EXPECT_EQ(r.Loadable(), "KV0022");
  EXPECT_EQ(front::ResolveModuleName("Ol vin", file_).Loadable(), "KV0007");
  // A pair that names no module of the KV form is never loaded.
  auto evil = front::ResolveModuleName("Evil", file_);
  EXPECT_EQ(evil.name, "../../x");
  EXPECT_EQ(evil.Loadable(), std::nullopt);
}

TEST_F(ModuleChoice, CameraNamesThatMatchNothingAreNeverLoaded) {
  WriteDataFile("1,Arven,KV0001");
  for (const char* reported : {"KV0022", "../../../tmp/x", "Pe skor"}) {
    auto r = front::ResolveModuleName(reported, file_);
    EXPECT_TRUE(r.decoded);
    EXPECT_EQ(r.name, reported);  // blanks kept: the alias table is not consulted
    EXPECT_EQ(r.Loadable(), std::nullopt) << reported;
  }
}

TEST_F(ModuleChoice, WithoutADecodableFileTheAliasTableAndBlankRemovalApply) {
  for (bool corrupt : {false, true}) {
    if (corrupt) std::ofstream(file_) << "not a data file";
    auto r = front::ResolveModuleName("Ol vin", file_);
    EXPECT_FALSE(r.decoded);
    EXPECT_EQ(r.name, "Olvin");
    EXPECT_TRUE(r.from_table);
    EXPECT_EQ(r.Loadable(), std::nullopt);  // not of the module form: the fallback serves it
    auto raw = front::ResolveModuleName("K V0022", file_);
    EXPECT_EQ(raw.name, "KV0022");
    EXPECT_EQ(raw.Loadable(), std::nullopt);  // came from the camera, not from a table
  }
}

TEST_F(ModuleChoice, CameraModeKeysResolveOnlyThroughTheDataFile) {
  EXPECT_FALSE(front::ResolveThroughDataFile("TetherZ", file_).decoded);
  WriteDataFile("2,TetherZ,KV0022,Webcam,KV0000");
  EXPECT_EQ(front::ResolveThroughDataFile("TetherZ", file_).Loadable(), "KV0022");
  EXPECT_EQ(front::ResolveThroughDataFile("TetherVantor", file_).Loadable(), std::nullopt);
}

}  // namespace
