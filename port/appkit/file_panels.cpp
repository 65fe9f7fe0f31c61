#include "port/appkit/file_panels.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <utility>

#include "scripted_answers.h"

namespace port::appkit {
namespace {
ResponderSlot<FilePanel::Responder> g_responder;

FilePanel::Responder CurrentResponder() { return g_responder.Get(); }

QString NameFilter(const QStringList& types) {
  if (types.isEmpty()) return QString();
  QStringList patterns;
  for (const QString& type : types) patterns << "*." + type;
  return patterns.join(' ');
}
}  // namespace

FilePanel::~FilePanel() = default;

void FilePanel::SetResponder(Responder responder) { g_responder.Set(std::move(responder)); }

QFileDialog* FilePanel::MakeDialog(QWidget* parent) const {
  auto* dialog = new QFileDialog(parent, title_, directory_);
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setOption(QFileDialog::ReadOnly, !canCreateDirectories_);
  if (!message_.isEmpty()) dialog->setLabelText(QFileDialog::LookIn, message_);
  const QString filter = NameFilter(types_);
  if (!filter.isEmpty()) dialog->setNameFilter(filter);
  Configure(*dialog);
  return dialog;
}

long FilePanel::Finish(QFileDialog& dialog, int result) {
  const QStringList chosen = dialog.selectedFiles();
  if (result != QDialog::Accepted || chosen.isEmpty()) return kModalResponseCancel;
  path_ = chosen.front();
  return kModalResponseOK;
}

long FilePanel::RunModal() {
  if (auto responder = CurrentResponder()) {
    auto answer = responder(*this);
    if (!answer) return kModalResponseCancel;
    path_ = *answer;
    return kModalResponseOK;
  }
  QFileDialog* dialog = MakeDialog(nullptr);
  const int result = dialog->exec();
  const long response = Finish(*dialog, result);
  delete dialog;
  return response;
}

void FilePanel::BeginSheetModal(QWidget* window, std::function<void(long)> completion) {
  if (CurrentResponder()) {
    CompleteLater(std::move(completion), RunModal());
    return;
  }
  QFileDialog* dialog = MakeDialog(window);
  dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
  QObject::connect(dialog, &QDialog::finished, dialog, [this, dialog, completion = std::move(completion)](int result) {
    const long response = Finish(*dialog, result);
    dialog->deleteLater();
    if (completion) completion(response);
  });
  dialog->open();
}

void OpenPanel::Configure(QFileDialog& dialog) const {
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (chooseDirectories_ && !chooseFiles_) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
  } else {
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
}

void SavePanel::Configure(QFileDialog& dialog) const {
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!types_.isEmpty()) dialog.setDefaultSuffix(types_.front());
  if (!name_.isEmpty()) dialog.selectFile(name_);
}

}  // namespace port::appkit
