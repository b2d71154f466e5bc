// Qt's translation catalogue for the user's locale.
#include "platform/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace rokuro {

QStringList QtTranslationFolders() {
  return {QDir(QCoreApplication::applicationDirPath()).filePath("translations"),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

QString InstallQtTranslations() {
  // The application owns the translator, so it lives as long as the texts it translates.
  auto* translator = new QTranslator(QCoreApplication::instance());
  for (const QString& folder : QtTranslationFolders()) {
    // "qtbase_ja.qm", then "qtbase_ja_JP.qm" and so on, for each of the locale's languages in turn.
    if (translator->load(QLocale(), "qtbase", "_", folder) && QCoreApplication::installTranslator(translator)) {
      return translator->filePath();
    }
  }
  delete translator;
  return {};
}

}  // namespace rokuro
