/*
 * Prepares the application before any window: Qt's German translations first, then the light
 * scheme.
 */
#include "platform/widgets/ProgramStart.h"

#include "platform/widgets/ShellScheme.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ProgramStart {

bool LoadQtTranslations(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A failed load frees the translator at once, so it does not stay parented to the
        // application.
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

void Prepare(QApplication& app)
{
    LoadQtTranslations(app);
    ShellScheme::ApplyLight(app);
}

} // namespace ProgramStart
