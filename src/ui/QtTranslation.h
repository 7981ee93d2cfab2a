#pragma once

#include <QLocale>
#include <QTranslator>

namespace quorvex {

// Qt's own texts (standard buttons, file dialogs, context menus) in the language of the given
// locale, read from Qt's installed translations. An English or C locale, or one Qt has no
// translation for, gets Simplified Chinese, the language of the program's own texts. Installed
// into the application for as long as this object lives; create it after the QApplication.
class QtTranslation {
  public:
    explicit QtTranslation(const QLocale& locale);

  private:
    QTranslator translator_;
};

}  // namespace quorvex
