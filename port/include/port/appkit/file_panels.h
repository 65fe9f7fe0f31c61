#pragma once
// Open and save panels over Qt's own (non-native) file dialog, run modally or as a sheet on a
// window. Answers: 1 chosen, 0 cancelled. Tests install a responder that answers with a path (or
// none for cancel) in place of the user.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;
class QFileDialog;

namespace port::appkit {

constexpr long kModalResponseOK = 1;
constexpr long kModalResponseCancel = 0;

class FilePanel {
 public:
  using Responder = std::function<std::optional<QString>(const FilePanel& panel)>;

  virtual ~FilePanel();
  void SetTitle(const QString& title) { title_ = title; }
  void SetMessage(const QString& message) { message_ = message; }
  void SetDirectory(const QString& directory) { directory_ = directory; }
  // Extensions without the dot ("dat"); empty: any.
  void SetAllowedFileTypes(const QStringList& types) { types_ = types; }
  void SetCanCreateDirectories(bool can) { canCreateDirectories_ = can; }

  const QString& Title() const { return title_; }
  const QString& Message() const { return message_; }
  const QString& Directory() const { return directory_; }
  const QStringList& AllowedFileTypes() const { return types_; }
  // The chosen path after an answer of 1.
  const QString& Path() const { return path_; }

  long RunModal();
  void BeginSheetModal(QWidget* window, std::function<void(long)> completion);
  static void SetResponder(Responder responder);

 protected:
  virtual void Configure(QFileDialog& dialog) const = 0;
  QString title_;
  QString message_;
  QString directory_;
  QStringList types_;
  bool canCreateDirectories_ = true;

 private:
  QFileDialog* MakeDialog(QWidget* parent) const;
  long Finish(QFileDialog& dialog, int result);
  QString path_;
};

class OpenPanel final : public FilePanel {
 public:
  void SetCanChooseFiles(bool can) { chooseFiles_ = can; }
  void SetCanChooseDirectories(bool can) { chooseDirectories_ = can; }
  bool CanChooseDirectories() const { return chooseDirectories_; }

 protected:
  void Configure(QFileDialog& dialog) const override;

 private:
  bool chooseFiles_ = true;
  bool chooseDirectories_ = false;
};

class SavePanel final : public FilePanel {
 public:
  void SetNameFieldStringValue(const QString& name) { name_ = name; }
  const QString& NameFieldStringValue() const { return name_; }

 protected:
  void Configure(QFileDialog& dialog) const override;

 private:
  QString name_;
};

}  // namespace port::appkit
