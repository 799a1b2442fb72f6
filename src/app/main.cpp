/*
 * Starts the application in the Fusion style and shows the main window, with the command line
 * minus the program name and a media player engine factory.
 */
#include "app/TamselApplication.h"
#include "app/uMain.h"
#include "player/MediaPlayerEngine.h"

#include <QStyleFactory>

int main(int argc, char** argv) {
    tamsel::TamselApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    tamsel::TfrmMain frmMain(app.arguments().mid(1), tamsel::SystemClock(), nullptr,
                             [] { return std::make_unique<tamsel::MediaPlayerEngine>(); });
    frmMain.show();
    return app.exec();
}
