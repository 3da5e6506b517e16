// The reference program of bench_startup: an empty window, shown, and the
// time of the event loop's first turn after it was shown.
#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1024, 700);
    window.showMaximized();
    QTimer::singleShot(0, &app, [&window] {
        std::fprintf(stderr, "ZELK_FIRST_TURN %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stderr);
        window.close();
    });
    return app.exec();
}
