// Start-up time: from process start to the event loop's first turn after the
// main window is shown, for "zelk -R <resources>" (update check and tips of
// the day off) and for an empty window program, in pairs (one start of
// each, BenchPairs.h), ten pairs by default. Paths may be relative to the
// current folder: the program changes into its own folder when it starts,
// so they are made absolute first. Run under a display (e.g. xvfb-run).
// Usage:
//   bench_startup <zelk> <bench_emptywidget> <resource folder> [pairs]
#include "BenchPairs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Milliseconds from the start to the first turn; -1 when the run failed.
qint64 measure(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    process.start();
    if (!process.waitForFinished(300000))
        return -1;
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    const QRegularExpressionMatch turn = QRegularExpression(QStringLiteral("ZELK_FIRST_TURN (\\d+)")).match(errors);
    return turn.hasMatch() ? turn.captured(1).toLongLong() - started : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList words = app.arguments();
    if (words.size() < 4) {
        std::fprintf(stderr, "usage: bench_startup <zelk> <bench_emptywidget> <resource folder> [pairs]\n");
        return 2;
    }
    const QString zelk = QFileInfo(words.at(1)).absoluteFilePath();
    const QString emptyWidget = QFileInfo(words.at(2)).absoluteFilePath();
    const QString resources = QFileInfo(words.at(3)).absoluteFilePath();
    const int runs = words.size() > 4 ? std::max(1, words.at(4).toInt()) : 10;
    for (const QString& path : {zelk, emptyWidget, resources}) {
        if (!QFileInfo::exists(path)) {
            std::fprintf(stderr, "bench_startup: %s does not exist\n", qPrintable(path));
            return 2;
        }
    }
    // A private settings store, home and data folder: no update question,
    // no tip of the day.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("ZELK_CLOSE_AFTER_START"), QStringLiteral("0"));
    {
        QSettings settings(home.filePath(QStringLiteral("config/Zelk Color/Kavel Vista Bureau.conf")),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("showWarningLastUpdate"), QStringLiteral("0"));
        settings.setValue(QStringLiteral("showTipOfTheDay"), QStringLiteral("0"));
    }
    BenchPairs::Result result;
    for (int run = 0; run < runs; ++run) {
        const qint64 program = measure(zelk, {QStringLiteral("-R"), resources}, environment);
        const qint64 empty = measure(emptyWidget, {}, environment);
        if (program < 0 || empty <= 0) {
            std::fprintf(stderr, "bench_startup: a start failed (zelk %lld ms, empty window %lld ms)\n",
                         static_cast<long long>(program), static_cast<long long>(empty));
            return 1;
        }
        result.program.push_back(double(program));
        result.floor.push_back(double(empty));
        result.ratios.push_back(double(program) / double(empty));
    }
    BenchPairs::print("start-up (floor: empty window)", result);
    return 0;
}
