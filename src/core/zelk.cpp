/*
 * Shows an empty main window, runs the Qt event loop and writes tagged diagnostic lines.
 */
#include "zelk.h"

#include <QApplication>
#include <QMainWindow>

void logInfo(const QString& text)
{
    qDebug("%s   [+ZKINFO+]", text.toLocal8Bit().constData());
}

int zelkMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    return app.exec();
}
