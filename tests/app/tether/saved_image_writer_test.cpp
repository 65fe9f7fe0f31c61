// Saving an image: never over an existing file, never a partial or hidden file left behind, and
// a folder that cannot take the image refused before anything is written.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <iterator>

#include "tether/saved_file_naming.h"
#include "tether/saved_image_writer.h"
#include "fat_folder.h"
#include "scoped_temp_dir.h"

namespace {

struct SaveFolder : ::testing::Test {
  ScopedTempDir tmp{"capdeck-save"};
  const std::string dir = tmp.path().string();
  void SetUp() override { ASSERT_TRUE(tmp.made()); }
  // Read with readdir so that hidden names are listed too; a leftover temporary file would show up
  // in the comparisons.
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(dir.c_str())) {
      while (dirent* e = ::readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.emplace_back(e->d_name);
      ::closedir(d);
    }
    // The order of readdir is not defined, so the names are sorted for comparison. "(" sorts
    // before ".", which puts IMG(1).JPG ahead of IMG.JPG.
    std::sort(out.begin(), out.end());
    return out;
  }
  // A file that cannot be opened reads as an empty string, so comparing with the old bytes also
  // notices a file that was removed.
  std::string Read(const std::string& name) const {
    std::ifstream in(JoinPath(dir, name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(JoinPath(dir, name), std::ios::binary) << bytes;
  }
  static std::string Next(const std::string& base, int n) { return NameWithSubIndex(base, n); }
};

TEST_F(SaveFolder, ATakenNameMovesToTheNextSubIndexAndLeavesTheOldFileAlone) {
  Put("IMGK0001.JPG", "old");
  Put("IMGK0001(1).JPG", "older");
  const std::string image = "new image bytes";
  std::string name = "IMGK0001.JPG", path;
  // The callback turns a try number into a name: (1) is taken, so the save goes on to (2). Both
  // name and path are set to what was really used, and name no longer holds the one asked for.
  const auto result = SaveImageNoReplace(dir, name, image.data(), image.size(),
                                         [](int n) { return Next("IMGK0001.JPG", n); }, path);
  ASSERT_EQ(result, SaveImageResult::kSaved);
  EXPECT_EQ(name, "IMGK0001(2).JPG");
  EXPECT_EQ(path, JoinPath(dir, "IMGK0001(2).JPG"));
  EXPECT_EQ(Read("IMGK0001.JPG"), "old");
  EXPECT_EQ(Read("IMGK0001(1).JPG"), "older");
  EXPECT_EQ(Read(name), image);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"IMGK0001(1).JPG", "IMGK0001(2).JPG", "IMGK0001.JPG"}));
}

TEST_F(SaveFolder, RefusedSavesLeaveNothingBehind) {
  Put("A.JPG", "kept");
  const std::string image(1000, 'x');
  std::string name = "A.JPG", path;
  // With no callback there is no other name to try, so a taken name ends the save.
  EXPECT_EQ(SaveImageNoReplace(dir, name, image.data(), image.size(), nullptr, path), SaveImageResult::kNoFreeName);
  // More than any disk holds: refused by the room check.
  name = "B.JPG";
  // The buffer holds 1000 bytes while the size claims 2^62. The room check has to come before any
  // byte is copied, or the save would read past the end of the buffer.
  EXPECT_EQ(SaveImageNoReplace(dir, name, image.data(), std::uint64_t{1} << 62, nullptr, path), SaveImageResult::kNoRoom);
  EXPECT_EQ(CheckSaveFolder(dir, std::uint64_t{1} << 62), SaveImageResult::kNoRoom);
  EXPECT_EQ(CheckSaveFolder(JoinPath(dir, "missing"), 1), SaveImageResult::kFolderNotWritable);
  // A path that names a file gets the same answer as a folder that does not exist.
  EXPECT_EQ(CheckSaveFolder(JoinPath(dir, "A.JPG"), 1), SaveImageResult::kFolderNotWritable);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A.JPG"}));
  EXPECT_EQ(Read("A.JPG"), "kept");
}

TEST_F(SaveFolder, AReadOnlyFolderIsRefusedBeforeWriting) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  // Mode 0555 still lets the folder be listed but takes no new entries. The checks before the mode
  // is put back are EXPECTs, which do not leave the test early, so 0755 is restored even when one
  // fails.
  ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
  std::string name = "A.JPG", path;
  EXPECT_EQ(CheckSaveFolder(dir, 1), SaveImageResult::kFolderNotWritable);
  EXPECT_EQ(SaveImageNoReplace(dir, name, "x", 1, nullptr, path), SaveImageResult::kFolderNotWritable);
  ::chmod(dir.c_str(), 0755);
  EXPECT_TRUE(Entries().empty());
}

TEST_F(SaveFolder, FoldersAreCreatedLevelByLevelWith0755) {
  const std::string deep = JoinPath(JoinPath(dir, "DCIM"), "sub");
  // The process mask is cleared so that 0755 must come from the call itself; a usual mask of 022
  // would turn 0777 into 0755 and hide the difference. The result is kept in a variable so that
  // the old mask is back before an ASSERT can leave the test.
  const mode_t old = ::umask(0);
  const bool created = CreateFolderLevels(deep);
  ::umask(old);
  ASSERT_TRUE(created);
  struct stat st{};
  ASSERT_EQ(::stat(deep.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  // Levels that exist already count as success.
  EXPECT_TRUE(CreateFolderLevels(deep));
  ::rmdir(deep.c_str());
  ::rmdir(JoinPath(dir, "DCIM").c_str());
}

// The last dot marks the extension, so "a.b.RWQ" keeps "a.b" together; a name without a dot gets
// the sub-index at its end.
TEST(SubIndexNames, GoBeforeTheExtension) {
  EXPECT_EQ(NameWithSubIndex("IMGK0001.JPG", 1), "IMGK0001(1).JPG");
  EXPECT_EQ(NameWithSubIndex("a.b.RWQ", 12), "a.b(12).RWQ");
  EXPECT_EQ(NameWithSubIndex("NOEXT", 3), "NOEXT(3)");
}

// Memory cards and USB sticks: file systems without hard links or a no-replace rename still take
// every image whole, under a free name, leaving no hidden file.
TEST(SaveOnCardFileSystems, ImagesAreSavedWholeUnderFreeNames) {
  // Mounting can fail on a given machine, so the reasons are gathered per file system. The test is
  // skipped when none could be mounted, and one mounted kind is enough for it to count.
  std::string notMounted;
  int mounted = 0;
  for (const FatFolder::Kind kind : {FatFolder::Kind::kFat32, FatFolder::Kind::kExfat}) {
    // Declared before card, so it is destroyed after it: the folder outlives the card that was set
    // up from it.
    ScopedTempDir work("capdeck-card");
    ASSERT_TRUE(work.made());
    FatFolder card(work.path(), kind);
    if (!card.mounted()) {
      notMounted += std::string(" ") + card.name() + ": " + card.whyNot() + ";";
      std::cout << "not tried on " << card.name() << ": " << card.whyNot() << "\n";
      continue;
    }
    ++mounted;
    const std::string folder = card.path().string();
    std::ofstream(JoinPath(folder, "IMG.JPG"), std::ios::binary) << "old";
    const std::string bytes(300000, 'j');
    // Builds each name from the original one, not from the last try, so the second try gives
    // IMG(2).JPG and not IMG(1)(2).JPG.
    auto next = [](int n) { return NameWithSubIndex("IMG.JPG", n); };
    for (const char* expected : {"IMG(1).JPG", "IMG(2).JPG"}) {
      // Both turns ask for the plain name again. The first finds it taken and gets (1); the second
      // finds (1) taken as well and gets (2).
      std::string name = "IMG.JPG", saved;
      ASSERT_EQ(SaveImageNoReplace(folder, name, bytes.data(), bytes.size(), next, saved), SaveImageResult::kSaved)
          << card.name();
      EXPECT_EQ(name, expected) << card.name();
      std::ifstream in(saved, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << card.name();
    }
    std::ifstream old(JoinPath(folder, "IMG.JPG"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old") << card.name();
    std::vector<std::string> entries;
    // The iterator leaves out "." and ".." but not other hidden names, so the exact list below
    // also rules out leftover temporary files.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.push_back(entry.path().filename());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"IMG(1).JPG", "IMG(2).JPG", "IMG.JPG"})) << card.name();
  }
  if (mounted == 0) GTEST_SKIP() << "no card file system can be mounted here:" << notMounted;
}

}  // namespace
