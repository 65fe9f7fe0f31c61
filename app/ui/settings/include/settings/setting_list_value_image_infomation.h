#pragma once
// The image-information group's cell: two copyright lines and a user comment the camera writes
// into every image, each with its own field and send button. Typing keeps printable ASCII only and
// cuts a text to the camera's limit at once; a sent text shows until the write returns; a field
// being edited is never overwritten by a reload. Reads run on a worker, one reload at a time; the
// texts sent are copied on the main thread.
#include <QString>
#include <array>
#include <memory>
#include <mutex>
#include <optional>

#include "settings/ns_table_base_cell_view.h"
#include "shell/flat_views.h"

class QLabel;
class CustomBorderButton;
class KVTCtrlImageInfomation;

class SettingListValueImageInfomation : public NSTableBaseCellView, public CustomTextFieldDelegate {
 public:
  enum Text { kCopyright1, kCopyright2, kComment, kTexts };

  explicit SettingListValueImageInfomation(Key key, QWidget* parent = nullptr);

  void initializeProperty(void* controller) override;
  void update(long event) override;
  // Off the main thread it reads where it runs; on it, it moves to a worker.
  void updateCameraSettings();
  void updateCopyright1() { ReloadTexts(1u << kCopyright1, false); }
  void updateCopyright2() { ReloadTexts(1u << kCopyright2, false); }
  void updateUserComment() { ReloadTexts(1u << kComment, false); }
  void checkInputTextField(CustomTextField* field);
  void setControlEnable(bool flag);
  void updateBufferCapacity();
  void send(Text text);

  void becomeFocusTextField(CustomTextField* field) override;
  void disabledTextField(CustomTextField* field) override;
  void controlTextDidEndEditing(CustomTextField* field);

  CustomTextField* field(Text text) const { return fields_[text]; }
  CustomBorderButton* button(Text text) const { return buttons_[text]; }
  QLabel* label(Text text) const { return labels_[text]; }
  // The bytes a field keeps: 254 for the copyright lines, 248 for the comment, 255 for any other.
  static int LimitOf(int tag);
  // The text with everything outside space to tilde removed, cut to the limit.
  static QString Filtered(const QString& text, int limit);

 private:
  // Reads the masked texts (and with enable, the enable inputs) on the calling thread when it is a
  // worker, else on one; fills the unfocused fields on the main thread.
  void ReloadTexts(unsigned mask, bool enable);
  int TagOf(const CustomTextField* field) const;
  KVTCtrlImageInfomation* Controller() const;

  std::array<CustomTextField*, kTexts> fields_{};
  std::array<CustomBorderButton*, kTexts> buttons_{};
  std::array<QLabel*, kTexts> labels_{};
  // The text last sent, until the write returns (main thread only).
  std::array<std::optional<QString>, kTexts> pending_{};
  bool movieMode_ = false;
  // Reloads never read at the same time; shared so a worker may outlive the cell.
  std::shared_ptr<std::mutex> reloadLock_ = std::make_shared<std::mutex>();
};
