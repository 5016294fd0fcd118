/*
 * Loads Qt's own Spanish texts and installs them for the application, which owns the translator;
 * if loading fails, the translator is deleted and false returned.
 */
#include "desktop/app/toolkit_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace trumbel {

bool UseSpanishToolkitTexts(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_es"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace trumbel
