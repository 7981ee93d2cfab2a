#include "ui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace quorvex {
namespace {

const QString kCatalogue = QStringLiteral("qtbase");

// Qt's source texts are English already; the program speaks Chinese.
bool TakesChinese(const QLocale& locale) {
    return locale.language() == QLocale::English || locale.language() == QLocale::C;
}

}  // namespace

QtTranslation::QtTranslation(const QLocale& locale) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const bool loaded = (!TakesChinese(locale) &&
                         translator_.load(locale, kCatalogue, QStringLiteral("_"), folder)) ||
                        translator_.load(kCatalogue + QStringLiteral("_zh_CN"), folder);
    // Without the translations installed Qt's texts stay English.
    if (loaded) QCoreApplication::installTranslator(&translator_);
}

}  // namespace quorvex
