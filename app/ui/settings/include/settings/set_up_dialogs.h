#pragma once
// The set-up cell's alerts: a question with a confirming and a cancelling button, and a failure
// message a worker shows on the main thread and waits for.
#include <QPointer>
#include <QString>
#include <QWidget>

// True when the first button was chosen.
bool ConfirmWithAlert(QWidget* parent, const QString& message, const char* okKey, const char* cancelKey);
// On the main thread, parented to owner while it lives; the calling worker waits for the dismissal.
void ShowErrorAndWait(const QPointer<QWidget>& owner, const char* key);
