// Texts by key and images by name, as the windows and the toolkit-free layers see them.
#include <gtest/gtest.h>

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>
#include <unistd.h>

#include <cstdlib>

#include "platform/localized_text.h"
#include "screenshot.h"
#include "ui/images.h"
#include "ui/texts.h"

namespace {

// Since a missing key comes back as its own text, HasText is what tells the two cases apart.
TEST(UiTexts, KnownKeysGiveTheirTextAndMissingKeysShowTheKey) {
  EXPECT_EQ(ui::Text("CAPDECK_END"), "Do you want to quit Capdeck?");
  EXPECT_EQ(ui::Text("NO_SUCH_KEY"), "NO_SUCH_KEY");
  EXPECT_FALSE(ui::HasText("NO_SUCH_KEY"));
  EXPECT_EQ(ui::Text(nullptr), "");

  // The lookup is shared by the whole process, so it is cleared first; one left installed by an
  // earlier test would already answer "Set-up" here.
  SetTextLookup(nullptr);
  EXPECT_EQ(LocalizedText("MENU_SETUP"), "MENU_SETUP") << "before the table is installed the key shows";
  ui::InstallTexts();
  EXPECT_EQ(LocalizedText("MENU_SETUP"), "Set-up");
  EXPECT_EQ(LocalizedText("NO_SUCH_KEY"), "NO_SUCH_KEY");
  // Cleared again so that later tests do not inherit the table.
  SetTextLookup(nullptr);
}

TEST(UiImages, FilesFirstThenPlaceholdersElseNothing) {
  // The process id keeps runs at the same time out of each other's folder.
  const QString folder = QString::fromLocal8Bit(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                         "/capdeck-images-" + QString::number(::getpid());
  QDir().mkpath(folder);
  ::setenv("CAPDECK_IMAGES", folder.toLocal8Bit().constData(), 1);
  // 8 x 4 differs from the 32 x 32 placeholder, so the size alone shows which source answered.
  QPixmap red(8, 4);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(folder + "/ButtonShoot.png"));

  EXPECT_EQ(ui::Image("ButtonShoot").size(), QSize(8, 4)) << "a file wins over the placeholder";
  EXPECT_EQ(ui::Image("ButtonShoot.png").size(), QSize(8, 4)) << "\".png\" is optional";
  EXPECT_EQ(ui::Image("ButtonAF").size(), QSize(32, 32));
  EXPECT_NE(ui::Image("ButtonAF", ui::ImageState::kPressed).toImage(), ui::Image("ButtonAF").toImage());
  EXPECT_TRUE(ui::Image("NotAnImage").isNull());
  // The path part is not stripped: cut down to "ButtonShoot", the name would find the file saved
  // above.
  EXPECT_TRUE(ui::Image("../ButtonShoot").isNull());

  QWidget sheet;
  auto* grid = new QGridLayout(&sheet);
  const ui::ImageState states[] = {ui::ImageState::kNormal, ui::ImageState::kPressed, ui::ImageState::kDisabled,
                                   ui::ImageState::kSelected};
  const char* names[] = {"ButtonAF", "ButtonLock", "BatteryFull", "MediaCard"};
  // One row per name and one column per state; both bounds must match the lengths of the arrays
  // above.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      auto* label = new QLabel(&sheet);
      label->setPixmap(ui::Image(names[r], states[c]));
      grid->addWidget(label, r, c);
    }
  EXPECT_TRUE(SaveScreenshot(&sheet, "ui_placeholder_images"));
  ::unsetenv("CAPDECK_IMAGES");
  QDir(folder).removeRecursively();
}

}  // namespace
