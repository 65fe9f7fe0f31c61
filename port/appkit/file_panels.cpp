#include "port/appkit/file_panels.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <utility>
#include <vector>

#include "scripted_answers.h"

namespace port::appkit {
namespace {
ResponderSlot<FilePanel::Responder> g_responder;

FilePanel::Responder CurrentResponder() { return g_responder.Get(); }

// The panel's message, as a line above everything the dialog shows: why it is asked.
void AddMessage(QFileDialog& dialog, const QString& message) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return;
  struct Placed {
    QLayoutItem* item;
    int row, column, rowSpan, columnSpan;
  };
  std::vector<Placed> placed;
  while (grid->count() > 0) {
    Placed p{};
    grid->getItemPosition(0, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
    p.item = grid->takeAt(0);
    placed.push_back(p);
  }
  for (const Placed& p : placed) grid->addItem(p.item, p.row + 1, p.column, p.rowSpan, p.columnSpan);
  auto* label = new QLabel(message, &dialog);
  label->setObjectName("FilePanelMessage");
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  grid->addWidget(label, 0, 0, 1, grid->columnCount());
}

// The types as a person reads them ("JPG, PNG"); the patterns behind take either letter case, as the
// dialog's own matching is case-sensitive on this system and a picture named photo.JPG or
// photo.jpg is the same kind of file.
QString NameFilter(const QStringList& types) {
  if (types.isEmpty()) return QString();
  QStringList shown, patterns;
  for (const QString& type : types) {
    shown << type.toUpper();
    QString anyCase;
    for (QChar c : type) anyCase += c.isLetter() ? QString("[%1%2]").arg(c.toLower(), c.toUpper()) : QString(c);
    patterns << "*." + anyCase;
  }
  return shown.join(", ") + " (" + patterns.join(' ') + ")";
}
}  // namespace

FilePanel::~FilePanel() = default;

void FilePanel::SetResponder(Responder responder) { g_responder.Set(std::move(responder)); }

QFileDialog* FilePanel::MakeDialog(QWidget* parent) const {
  auto* dialog = new QFileDialog(parent, title_, directory_);
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setOption(QFileDialog::ReadOnly, !canCreateDirectories_);
  const QString filter = NameFilter(types_);
  if (!filter.isEmpty()) {
    dialog->setNameFilter(filter);
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
  }
  Configure(*dialog);
  if (!message_.isEmpty()) AddMessage(*dialog, message_);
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
