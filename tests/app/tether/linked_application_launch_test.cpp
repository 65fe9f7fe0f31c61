/*
 * Checks how a program path or a desktop entry, an option text and an image path become a program
 * with its argument list, or no launch at all. Entries are written into a temporary directory that
 * belongs to each test's fixture, and nothing is started.
 */
#include "tether/linked_application_launch.h"

#include <gtest/gtest.h>

#include <fstream>

#include "scoped_temp_dir.h"

namespace {

using Words = std::vector<std::string>;

class LinkedApplicationLaunchTest : public ::testing::Test {
 protected:
  std::string Entry(const std::string& name, const std::string& body) {
    const auto file = dir_.path() / name;
    // The temporary stream closes at the end of this statement, so the entry is complete on disk
    // before its path is returned.
    std::ofstream(file) << body;
    return file.string();
  }
  ScopedTempDir dir_{"linked-launch"};
  // Space, semicolon and both kinds of quote must reach the program unchanged within a single
  // argument.
  const std::string image_ = "/data/my shots; 'x\"/IMG_0001.JPG";
};

// The double space between the options must not produce an empty argument.
TEST_F(LinkedApplicationLaunchTest, AnExecutableGetsTheOptionsThenTheImage) {
  const auto launch = MakeLinkedApplicationLaunch("/opt/conv/bin/conv", "-tethered  raw", image_);
  ASSERT_TRUE(launch);
  EXPECT_EQ(launch->program, "/opt/conv/bin/conv");
  EXPECT_EQ(launch->argv, (Words{"/opt/conv/bin/conv", "-tethered", "raw", image_}));
  EXPECT_FALSE(MakeLinkedApplicationLaunch("", "", image_));
}

// The quoted path stays one word despite its space, and %f is replaced in place by the options and
// then the image, ahead of "--end".
TEST_F(LinkedApplicationLaunchTest, AnEntryRunsItsExecLine) {
  const std::string entry = Entry("viewer.desktop",
                                  "[Desktop Entry]\nType=Application\nName=Viewer\n"
                                  "Exec=\"/opt/my viewer/view\" --open %f --end\n");
  const auto launch = MakeLinkedApplicationLaunch(entry, "-tethered jpeg", image_);
  ASSERT_TRUE(launch);
  EXPECT_EQ(launch->program, "/opt/my viewer/view");
  EXPECT_EQ(launch->argv, (Words{"/opt/my viewer/view", "--open", "-tethered", "jpeg", image_, "--end"}));
}

TEST_F(LinkedApplicationLaunchTest, AnEntryThatCannotRunIsNotLaunched) {
  // In order: a type other than Application, no Exec line, a quote left open, and an Exec line
  // that names no program besides the image.
  const char* const bodies[] = {
      "[Desktop Entry]\nType=Link\nURL=http://example.invalid\nExec=view %f\n",
      "[Desktop Entry]\nType=Application\nName=No exec\n",
      "[Desktop Entry]\nType=Application\nExec=\"view %f\n",
      "[Desktop Entry]\nType=Application\nExec=%f\n",
  };
  int n = 0;
  for (const char* body : bodies)
    EXPECT_FALSE(MakeLinkedApplicationLaunch(Entry("e" + std::to_string(n++) + ".desktop", body), "", image_)) << body;
  EXPECT_FALSE(MakeLinkedApplicationLaunch((dir_.path() / "gone.desktop").string(), "", image_));
}

}  // namespace
