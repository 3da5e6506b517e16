// Start-up time: from process start to the event loop's first turn after the
// main window is shown, for "zelk -R <resources>" (update check and tips of
// the day off) and for an empty window program, alternating, median of 10
// runs each. Run under a display (e.g. xvfb-run). Usage:
//   bench_startup <zelk> <bench_emptywidget> <resource folder>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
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

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList words = app.arguments();
    if (words.size() < 4) {
        std::fprintf(stderr, "usage: bench_startup <zelk> <bench_emptywidget> <resource folder>\n");
        return 2;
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
    QList<qint64> program;
    QList<qint64> empty;
    for (int run = 0; run < 10; ++run) {
        program << measure(words.at(1), {QStringLiteral("-R"), words.at(3)}, environment);
        empty << measure(words.at(2), {}, environment);
    }
    const qint64 programMedian = median(program);
    const qint64 emptyMedian = median(empty);
    std::printf("zelk: %lld ms\nempty window: %lld ms\nratio: %.2f\n", static_cast<long long>(programMedian),
                static_cast<long long>(emptyMedian), emptyMedian > 0 ? double(programMedian) / double(emptyMedian) : 0.0);
    return programMedian < 0 || emptyMedian < 0 ? 1 : 0;
}
