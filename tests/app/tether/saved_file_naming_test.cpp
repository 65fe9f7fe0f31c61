// File names of saved images in a temporary folder: the storage counter, prefix tests without
// regard to case, pairs that share a base name, and the registry's size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tether/image_registry.h"
#include "tether/saved_file_naming.h"
#include "scoped_temp_dir.h"

namespace fs = std::filesystem;

namespace {

class Naming : public ::testing::Test {
 protected:
  // The counter file .seq is written beside "out", not inside it, so it is not among the entries
  // of the folder whose names are tested.
  void SetUp() override {
    ASSERT_TRUE(tmp.made());
    fs::create_directories(dir / "out");
  }
  // The stream is a temporary, so the file is closed and on disk by the end of the statement,
  // before the next call looks at the folder.
  void Touch(const std::string& name) { std::ofstream(dir / "out" / name) << "x"; }
  void WriteSeq(const std::string& text) { std::ofstream(dir / ".seq") << text; }
  std::string ReadSeq() {
    std::ifstream in(dir / ".seq");
    std::string s;
    in >> s;
    return s;
  }
  std::string out() const { return (dir / "out").string(); }
  ScopedTempDir tmp{"capdeck-naming"};
  // Declared after tmp because it is initialised from it; members are built in the order of
  // declaration.
  const fs::path dir = tmp.path();
};

// A counter that is absent, not a number, 0 or above 9999 starts again at 1. A number counts as
// taken when an entry begins with it, whatever follows and in either case: with counter 5,
// "imgk0005(1).jpg" and "IMGK00051.JPG" both push the name on to IMGK0006, and 7 is stored. With
// 9999 taken, the search wraps to IMGK0001 and stores 2.
TEST_F(Naming, StorageNumbersComeFromTheCounterFileAndWrapAround) {
  const struct {
    const char* seq;  // null: no file
    std::vector<std::string> present;
    std::string expected, seqAfter;
  } rows[] = {
      {nullptr, {}, "IMGK0001", "2"},
      {"42", {}, "IMGK0042", "43"},
      {"9999", {"IMGK9999.JPG"}, "IMGK0001", "2"},
      {"abc", {}, "IMGK0001", "2"},
      {"0", {}, "IMGK0001", "2"},
      {"12000", {}, "IMGK0001", "2"},
      {"5", {"imgk0005(1).jpg"}, "IMGK0006", "7"},
      {"5", {"IMGK00051.JPG"}, "IMGK0006", "7"},
      {"5", {".IMGK0005.JPG"}, "IMGK0005", "6"},  // hidden entries are not listed
  };
  for (const auto& r : rows) {
    // Clears the counter file as well as the images, so a row does not start from what the row
    // before it left.
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
    if (r.seq) WriteSeq(r.seq);
    for (const std::string& f : r.present) Touch(f);
    SeqFileMng mng((dir / ".seq").string());
    EXPECT_EQ(mng.MakeSeqFileName(out(), "c", "t", true), r.expected) << (r.seq ? r.seq : "none");
    EXPECT_EQ(ReadSeq(), r.seqAfter);
  }
}

TEST_F(Naming, AStorageFolderWithEveryNumberTakenFallsBackToSubIndexedNames) {
  // Fills all the four-digit numbers from 0001 to 9999, so no prefix is left free for the counter
  // to settle on.
  for (int i = 1; i <= 9999; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "IMGK%04d.JPG", i);
    Touch(name);
  }
  SeqFileMng mng((dir / ".seq").string());
  // An empty string is how the manager reports that no number is free. MakeIMGKFileName then falls
  // back to the first number with a sub-index, and registers that base name without its extension
  // under the same counter and time.
  EXPECT_EQ(mng.MakeSeqFileName(out(), "c", "t", false), "");
  EXPECT_EQ(MakeIMGKFileName(mng, out(), "", "CPDK0001.JPG", "c", "t", false), "IMGK0001(1).JPG");
  EXPECT_EQ(mng.FindSeqFileName("c", "t").value_or(""), "IMGK0001(1)");
}

TEST_F(Naming, APairKeepsOneBaseNameAcrossAnExistingFile) {
  Touch("101-00012345.JPG");
  SeqFileMng mng((dir / ".seq").string());
  // Both strings are passed in and changed: name comes back as the free file name and folder as
  // the full path of the file, which is why they are set again before each call.
  std::string folder = out(), name = "101-00012345.JPG";
  ASSERT_TRUE(mng.FileNameWithAddSubIndex(folder, name, "00012345", "2026:12:26 10:00:00"));
  EXPECT_EQ(name, "101-00012345(1).JPG");
  EXPECT_EQ(folder, out() + "/101-00012345(1).JPG");
  Touch(name);

  folder = out();
  name = "101-00012345.RWQ";
  ASSERT_TRUE(mng.FileNameWithAddSubIndex(folder, name, "00012345", "2026:12:26 10:00:00"));
  // No .RWQ file exists, so the plain name would be free for this extension. The (1) comes from
  // the registered pair: same counter, same time, same base name.
  EXPECT_EQ(name, "101-00012345(1).RWQ");

  // The same counter at another time is another image.
  folder = out();
  name = "101-00012345.RWQ";
  ASSERT_TRUE(mng.FileNameWithAddSubIndex(folder, name, "00012345", "2026:12:26 11:00:00"));
  // The .RWQ of the pair was not put on disk, yet (1) is passed over: a base name in use under
  // another extension is not handed to a different image.
  EXPECT_EQ(name, "101-00012345(2).RWQ");
}

// Images whose camera gives no counter: each keeps the name it was given, one "(n)" at most, and
// none is taken for another's partner.
TEST_F(Naming, ImagesWithoutACounterNeverShareARegisteredName) {
  // The sequence number is a global, so it is set here to make the names predictable. It is raised
  // before use: the first image gets 101 and the ninetieth gets 190. Number 103 is already on
  // disk, so the third image becomes IMGK0103(1).JPG and the numbering goes on at 104.
  fileSeqNo = 100;
  Touch("IMGK0103.JPG");
  SeqFileMng mng((dir / ".seq").string());
  std::vector<std::string> names;
  for (int i = 0; i < 90; ++i) {
    std::string folder = out(), name = MakeSequentialImageFile(0, "", false);
    ASSERT_TRUE(mng.FileNameWithAddSubIndex(folder, name, "", ""));
    Touch(name);
    names.push_back(name);
  }
  EXPECT_EQ(names[0], "IMGK0101.JPG");
  EXPECT_EQ(names[1], "IMGK0102.JPG");
  EXPECT_EQ(names[2], "IMGK0103(1).JPG");
  EXPECT_EQ(names[89], "IMGK0190.JPG");
  // With an empty counter nothing is registered; otherwise all these images would share one key
  // and be taken for a pair.
  EXPECT_EQ(mng.size(), 0u);
}

// A long name is cut before its extension, so every "(n)" it may need still fits a file name.
TEST_F(Naming, ALongNameKeepsItsExtensionAndRoomForItsSubIndex) {
  const std::string longName = std::string(280, 'L') + ".RWQ";
  SeqFileMng mng((dir / ".seq").string());
  for (int i = 0; i < 3; ++i) {
    std::string folder = out(), name = longName;
    // The counter stays the same but the time changes with i, so the three calls are three images
    // and take the plain name, (1) and (2).
    ASSERT_TRUE(mng.FileNameWithAddSubIndex(folder, name, "00000001", "t" + std::to_string(i)));
    const std::string subIndex = i == 0 ? "" : "(" + std::to_string(i) + ")";
    // The 4 is the length of ".RWQ". The room for a sub-index is kept free even when i is 0 and
    // none is added, so the stem is equally long in all three names.
    EXPECT_EQ(name, std::string(kMaxFileNameBytes - kSubIndexRoom - 4, 'L') + subIndex + ".RWQ");
    // Creating the file shows that the file system accepts the name, and makes it taken for the
    // next turn.
    std::ofstream file(fs::path(folder), std::ios::binary);
    ASSERT_TRUE(file << "x") << name;
  }
  std::string folder = out(), name = longName;
  ASSERT_TRUE(mng.FileNameWithAddSubIndexForPixImage(folder, name));
  EXPECT_TRUE(name.ends_with("(3).RWQ")) << name;
}

TEST_F(Naming, TheRegistryRemembersTheLatestThirtyTwoImages) {
  SeqFileMng mng((dir / ".seq").string());
  // One more image than the registry holds: c0, the oldest, has to go when c32 arrives.
  for (int i = 0; i < 33; ++i) mng.RegistSeqFileName("c" + std::to_string(i), "b" + std::to_string(i), "t");
  EXPECT_EQ(mng.size(), 32u);
  EXPECT_FALSE(mng.FindSeqFileName("c0", "t"));
  EXPECT_EQ(mng.FindSeqFileName("c32", "t").value_or(""), "b32");
  // A known counter and time replace the base name in place, so the size stays at 32 and nothing
  // is pushed out.
  mng.RegistSeqFileName("c32", "renamed", "t");
  EXPECT_EQ(mng.size(), 32u);
  EXPECT_EQ(mng.FindSeqFileName("c32", "t").value_or(""), "renamed");
  EXPECT_EQ(mng.RemoveSeqFileName("c32", "t"), 31);
  // Removing a pair that is no longer registered gives -1.
  EXPECT_EQ(mng.RemoveSeqFileName("c32", "t"), -1);
}

TEST(HandOverNames, SequenceRisesPerImageAndPairsShareIt) {
  // The last argument tells whether the image is the second of a pair: false raises the number
  // from 100 to 101, true uses 101 again, and the next false gives 102.
  fileSeqNo = 100;
  EXPECT_EQ(MakeSequentialImageFile(1, "00012345.RWQ", false), "101-00012345.RWQ");
  EXPECT_EQ(MakeSequentialImageFile(0, "00012345.JPG", true), "101-00012345.JPG");
  EXPECT_EQ(MakeSequentialImageFile(2, "", false), "IMGK0102.heic");
  EXPECT_EQ(MakeImageFileName(7, 0), "IMGK0007.JPG");
}

// The limit is 249 bytes with the extension counted in: 245 letters and ".JPG". In the two-byte
// row, 244 letters and the character make 246 bytes, one too many, so the whole character goes and
// 248 bytes remain. An extension too long to keep, as in "A." with 300 letters, is cut like any
// other text. The row with a zero byte gives its length, since the literal would otherwise end at
// that byte.
TEST(HandOverNames, CameraNamesAreMadeSafe) {
  const std::pair<std::string, std::string> rows[] = {
      {"../../etc/passwd", "etcpasswd"},
      {std::string("A\0B.JPG", 7), "AB.JPG"},
      {"...hidden.JPG", "hidden.JPG"},
      {"..", ""},
      {std::string(300, 'a'), std::string(249, 'a')},
      {std::string(300, 'a') + ".JPG", std::string(245, 'a') + ".JPG"},
      // A two-byte character across the cut goes whole.
      {std::string(244, 'a') + "\xC3\xA9" + std::string(20, 'b') + ".JPG", std::string(244, 'a') + ".JPG"},
      {"A." + std::string(300, 'x'), ("A." + std::string(300, 'x')).substr(0, 249)},
      {"CPDK0001.JPG", "CPDK0001.JPG"},
  };
  for (const auto& [in, expected] : rows) EXPECT_EQ(SanitizeCameraFileName(in), expected) << in;
}

TEST(ImageRegistry, IdsRiseThroughTheRunAndRecordsLiveWhileReferenced) {
  // The last id is static and outlives each manager, so it is reset for the ids below to start at
  // 1.
  CDownloadImageManager::s_lastImageId = 0;
  auto* a = new CImageItemInfo("/p/a", "a", 10, false);
  auto* b = new CImageItemInfo("/p/b", "b", 20, true);
  int first, second;
  {
    CDownloadImageManager manager;
    first = manager.AddImage(a);
    second = manager.AddImage(b);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    a->Release();  // the creators' references: the registry's remain
    b->Release();
    EXPECT_EQ(manager.GetImage(first), a);
    {
      // The queued item holds a reference of its own, so the record's path can still be read after
      // the registry has let it go. That reference ends with this block, and a must not be used
      // after it.
      CDownloadItem queued(first, manager.GetImage(first));
      manager.RemoveImage(first);
      manager.RemoveImage(first);  // unknown now: nothing changes
      EXPECT_EQ(manager.GetImage(first), nullptr);
      EXPECT_EQ(queued.item()->savedPath(), "/p/a");
      EXPECT_EQ(manager.GetEntryNum(), 1);
    }
    b->AddRef();  // kept past the registry's end
  }
  // The manager's end dropped the registry's reference, which leaves the one added above; the
  // Release that follows gives up the last.
  EXPECT_EQ(b->refCount(), 1);
  b->Release();
  CDownloadImageManager next;
  auto* c = new CImageItemInfo("/p/c", "c", 1, false);
  EXPECT_EQ(next.AddImage(c), 3) << "a new camera in the same run goes on counting";
  c->Release();
}

}  // namespace
