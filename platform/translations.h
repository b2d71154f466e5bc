// Qt's own texts (standard buttons, file dialogs, edit menus) in the user's language.
#pragma once

#include <QString>
#include <QStringList>

namespace rokuro {

// The folders searched for Qt's translations, first match wins: `translations` beside the program,
// then the folder of the Qt installation (where the system's translation package puts them).
QStringList QtTranslationFolders();

// Loads Qt's translations for the locale of the environment (LC_ALL, LC_MESSAGES, LANG) into the
// application. Returns the file loaded, or an empty text when none fits (the texts stay English).
// Called once, after the QApplication exists.
QString InstallQtTranslations();

}  // namespace rokuro
