// The main window's own Backup and Restore buttons clicked over the real chain: the panels are
// answered as a person answers them, the camera's settings go into the chosen file and come back
// from it, the folder chosen is where the next panel opens, and a cancelled panel gives the buttons
// back with nothing taken from the camera.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "main_window_chain.h"
#include "port/appkit/alert.h"
#include "port/appkit/file_panels.h"
#include "scoped_temp_dir.h"
#include "shell/app_base_window_controller.h"

namespace camctl_e2e {
namespace {

constexpr uint16_t kFilmSimulation = 0xD001;

class BackupRestoreInWindow : public MainWindowChain {
 protected:
  // A model that saves and restores its settings.
  std::string ChainModel() const override { return "Zelko"; }
  void SetUp() override {
    ASSERT_TRUE(folder_.made());
    // An alert would be a failure told to the user: each is kept and answered.
    port::appkit::Alert::SetResponder([this](const port::appkit::Alert& alert) {
      std::lock_guard<std::mutex> g(lock_);
      alerts_.push_back(alert.MessageText().toStdString());
      return port::appkit::kAlertFirstButtonReturn;
    });
    MainWindowChain::SetUp();
  }
  void TearDown() override {
    MainWindowChain::TearDown();
    port::appkit::FilePanel::SetResponder(nullptr);
    port::appkit::Alert::SetResponder(nullptr);
  }
  // The next panel answers with this file, or is cancelled; where it opened is kept.
  void AnswerPanel(std::optional<std::filesystem::path> file) {
    port::appkit::FilePanel::SetResponder([this, file](const port::appkit::FilePanel& panel) -> std::optional<QString> {
      std::lock_guard<std::mutex> g(lock_);
      opened_.push_back(panel.Directory().toStdString());
      if (!file) return std::nullopt;
      return QString::fromStdString(file->string());
    });
  }
  std::vector<std::string> Opened() {
    std::lock_guard<std::mutex> g(lock_);
    return opened_;
  }
  std::vector<std::string> Alerts() {
    std::lock_guard<std::mutex> g(lock_);
    return alerts_;
  }
  // The codes of the settings that differ between two moments of the camera, for a failure's message.
  static std::string Differing(const std::map<uint16_t, sim::PropValue>& was,
                               const std::map<uint16_t, sim::PropValue>& now) {
    std::string out;
    for (const auto& [code, value] : now) {
      auto it = was.find(code);
      if (it == was.end() || it->second != value) out += QString::asprintf(" 0x%04X", code).toStdString();
    }
    return out.empty() ? " none" : out;
  }
  static std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Both buttons usable, as they come back once a backup or restore has ended.
  bool ButtonsBack() {
    AppBaseWindowController* window = shell_->appBaseWindowController();
    return Until([&] { return window->btnBackup()->isEnabled() && window->btnRestore()->isEnabled(); });
  }

  ScopedTempDir folder_{"capdeck-window-backup"};
  std::mutex lock_;
  std::vector<std::string> opened_;
  std::vector<std::string> alerts_;
};

TEST_P(BackupRestoreInWindow, TheButtonsSaveTheCamerasSettingsAndPutThemBack) {
  ASSERT_NO_FATAL_FAILURE(PassControlToComputer());
  AppBaseWindowController* window = shell_->appBaseWindowController();
  ASSERT_TRUE(ButtonsBack());

  // Cancelled: the buttons come back and nothing is asked of the camera.
  AnswerPanel(std::nullopt);
  // (Counting blocked-controls notices would not do: on the network a capability read blocks the
  // controls for a moment too.)
  const uint32_t given = tether_->settingsBlock->blocks_given();
  QTest::mouseClick(window->btnBackup(), Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return Opened().size() == 1; }));
  ASSERT_TRUE(ButtonsBack());
  EXPECT_EQ(tether_->settingsBlock->blocks_given(), given) << "no block read from the camera";

  // Saved: the file holds the camera's block as it gave it.
  const std::filesystem::path file = folder_.path() / "camera.dat";
  AnswerPanel(file);
  QTest::mouseClick(window->btnBackup(), Qt::LeftButton);
  EXPECT_FALSE(window->btnRestore()->isEnabled()) << "no restore while the backup runs";
  std::map<uint16_t, sim::PropValue> savedSettings;
  ASSERT_TRUE(Until([&] {
    savedSettings = tether_->settingsBlock->settings();
    return std::filesystem::exists(file) && ReadFile(file) == tether_->settingsBlock->block();
  })) << "the file is not the camera's block; settings changed since the last look:"
       << Differing(savedSettings, tether_->settingsBlock->settings());
  ASSERT_TRUE(ButtonsBack());
  EXPECT_GT(tether_->settingsBlock->blocks_given(), given) << "the block was read from the camera";
  const std::vector<uint8_t> saved = ReadFile(file);

  // The camera's settings change; Restore puts the saved ones back, its panel opening in the folder
  // the backup was saved in. (A capability read switches focus to manual for a moment now and then,
  // so the camera's settings are compared once it is over.)
  const int64_t film = std::get<int64_t>(tether_->settingsBlock->settings().at(kFilmSimulation)) == 5 ? 6 : 5;
  ASSERT_TRUE(SetProperty(kFilmSimulation, film));
  ASSERT_NE(tether_->settingsBlock->block(), saved);
  const uint32_t restored = tether_->settingsBlock->blocks_taken();
  AnswerPanel(file);
  QTest::mouseClick(window->btnRestore(), Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return tether_->settingsBlock->blocks_taken() == restored + 1; }));
  EXPECT_TRUE(Until([&] { return tether_->settingsBlock->block() == saved; }))
      << "the saved settings are back; settings unlike the saved ones:"
      << Differing(savedSettings, tether_->settingsBlock->settings());
  ASSERT_TRUE(ButtonsBack());
  ASSERT_EQ(Opened().size(), 3u);
  EXPECT_EQ(Opened()[2], folder_.path().string());
  EXPECT_TRUE(Alerts().empty()) << Alerts().front();
}

INSTANTIATE_TEST_SUITE_P(BothLinks, BackupRestoreInWindow, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
