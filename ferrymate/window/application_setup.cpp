/*
 * Sets the application's name, icon, font and Japanese locale before any window is built. The only
 * failure it reports is that Qt's translations could not be loaded.
 */
#include "ferrymate/window/application_setup.h"

#include "ferrymate/window/form_font.h"
#include "ferrymate/window/pictures.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pf {

bool SetUpApplication(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("Ferrymate"));
    // The desktop entry and icon installed with the program.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvane.Ferrymate"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(programIcon(64))));
    QApplication::setFont(formFont());
    // The Japanese locale becomes the default whatever the desktop's own setting.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    // The translator is parented to the application so that it lasts as long as the application.
    // When loading fails, it is deleted at once instead.
    auto* translator = new QTranslator(&application);
    if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

} // namespace pf
