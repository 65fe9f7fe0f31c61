#include "alert/window_dialog.h"

#include <QPushButton>
#include <QWidget>

#include "alert/localized_strings.h"
#include "platform/debuglog.h"
#include "port/appkit.h"

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

}  // namespace

WindowDialog::WindowDialog() {
  if (port::appkit::HasQtApplication()) {
    m_window = std::make_unique<port::appkit::AlertWindow>();
    QObject::connect(m_window->Button(), &QPushButton::clicked, m_window->Widget(), [this] { m_shown = false; });
  }
}

WindowDialog::~WindowDialog() = default;

void WindowDialog::windowDidLoad() {
  const alert::StringTable table = alert::BundleStrings();
  m_texts.title = alert::Localized(table, "ALERT_USB_MODE_INVALID_TITLE");
  m_texts.upper = alert::Localized(table, m_isOld ? "ALERT_USB_MODE_INVALID_UPPER_OLD" : "ALERT_USB_MODE_INVALID_UPPER");
  m_texts.lower = alert::Localized(table, m_isOld ? "ALERT_USB_MODE_INVALID_LOWER_OLD" : "ALERT_USB_MODE_INVALID_LOWER");
  m_texts.button = alert::Localized(table, "ALERT_USB_MODE_INVALID_BUTTON");
  m_loaded = true;
  if (!m_window) return;
  m_window->SetTitle(Q(m_texts.title));
  m_window->SetMessageUpper(Q(m_texts.upper));
  m_window->SetMessageLower(Q(m_texts.lower));
  m_window->SetButtonTitle(Q(m_texts.button));
}

void WindowDialog::setLevel(int level) {
  m_level = level;
  if (m_window) m_window->SetLevel(level);
}

void WindowDialog::showWindow() {
  if (!m_loaded) windowDidLoad();
  if (m_window) {
    m_window->Show();
  } else if (!m_shown) {
    debugmsg("USB mode alert: %s / %s / %s", m_texts.title.c_str(), m_texts.upper.c_str(), m_texts.lower.c_str());
  }
  m_shown = true;
}

void WindowDialog::activate() {
  if (m_window) m_window->Activate();
}

void WindowDialog::goOKBtn() { close(); }

void WindowDialog::close() {
  if (m_window) m_window->Close();
  m_shown = false;
}

bool WindowDialog::isVisible() const { return m_window ? m_window->IsVisible() : m_shown; }
