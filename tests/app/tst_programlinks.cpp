// What the program loads when it starts: neither the program nor any of
// its libraries records the browser engine among the shared libraries it
// needs (the engine's hundred-odd libraries doubled the start-up); the
// payment view's plug-in, found beside them, does. Nor do they record
// libcurl or OpenSSL's libcrypto, which the lowest library loads for its
// first transfer or key (with libcurl's own dozen libraries they were a
// third of the start's relocation work). Each library of a level records
// the level below it that it links. Read from the files' dynamic sections with readelf
// (objdump where readelf is missing).
#include "ZelkTest.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <utility>

namespace {

// The libraries of the levels and one library each records (the level below
// it; the lowest level's the toolkit's widgets).
const std::pair<const char*, const char*> programLinksLevels[] = {
    {"libzelkcore.so", "libQt6Widgets.so.6"},
    {"libzelkcanvas.so", "libzelkcore.so"},
    {"libzelkeditor.so", "libzelkcanvas.so"},
    {"libzelkautolayout.so", "libzelkeditor.so"},
    {"libzelkorderprocessing.so", "libzelkcore.so"},
    {"libzelkwizard.so", "libzelkorderprocessing.so"},
    {"libzelkonline.so", "libzelkwizard.so"},
    {"libzelkmodes.so", "libzelkautolayout.so"},
    {"libzelkapp.so", "libzelkmodes.so"},
};

// The NEEDED entries of an ELF file; an empty list with the tool's error
// in *error when it could not be read.
QStringList programLinksNeeded(const QString& file, QString* error)
{
    QString tool = QStandardPaths::findExecutable(QStringLiteral("readelf"));
    QStringList arguments{QStringLiteral("-d"), file};
    // readelf: "0x...01 (NEEDED)  Shared library: [libX.so.6]"; objdump: "  NEEDED  libX.so.6".
    QRegularExpression entry(QStringLiteral("\\(NEEDED\\)\\s+Shared library: \\[([^\\]]+)\\]"));
    if (tool.isEmpty()) {
        tool = QStandardPaths::findExecutable(QStringLiteral("objdump"));
        arguments = {QStringLiteral("-p"), file};
        entry.setPattern(QStringLiteral("^\\s*NEEDED\\s+(\\S+)\\s*$"));
        entry.setPatternOptions(QRegularExpression::MultilineOption);
    }
    if (tool.isEmpty()) {
        *error = QStringLiteral("neither readelf nor objdump found");
        return {};
    }
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = tool + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    QStringList needed;
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    for (auto it = entry.globalMatch(output); it.hasNext();)
        needed << it.next().captured(1);
    return needed;
}

} // namespace

class TestProgramLinks : public QObject
{
    Q_OBJECT

private slots:
    void theEngineIsNeededByThePluginAlone_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("alsoNeeded");
        QTest::addColumn<bool>("engine");
        QTest::newRow("program") << "bin/zelk" << "libzelkapp.so" << false;
        for (const auto& [file, below] : programLinksLevels)
            QTest::newRow(file) << QStringLiteral("lib/%1").arg(QLatin1String(file)) << QString::fromLatin1(below) << false;
        QTest::newRow("payment view plug-in") << "lib/zelkpaymentview.so" << "libzelkorderprocessing.so" << true;
    }
    void theEngineIsNeededByThePluginAlone()
    {
        QFETCH(QString, file);
        QFETCH(QString, alsoNeeded);
        QFETCH(bool, engine);
        const QString path = QStringLiteral(ZELK_BINARY_DIR "/") + file;
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QString error;
        const QStringList needed = programLinksNeeded(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The entries were read at all.
        QVERIFY2(needed.contains(alsoNeeded), qPrintable(needed.join(QLatin1Char(' '))));
        const QStringList engineLibraries = needed.filter(QRegularExpression(QStringLiteral("^libQt6WebEngine")));
        QVERIFY2(engineLibraries.isEmpty() != engine, qPrintable(needed.join(QLatin1Char(' '))));
    }

    void theTransferLibrariesAreLoadedOnDemand_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("alsoNeeded");
        QTest::newRow("program") << "bin/zelk" << "libzelkapp.so";
        for (const auto& [file, below] : programLinksLevels)
            QTest::newRow(file) << QStringLiteral("lib/%1").arg(QLatin1String(file)) << QString::fromLatin1(below);
    }
    void theTransferLibrariesAreLoadedOnDemand()
    {
        QFETCH(QString, file);
        QFETCH(QString, alsoNeeded);
        const QString path = QStringLiteral(ZELK_BINARY_DIR "/") + file;
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QString error;
        const QStringList needed = programLinksNeeded(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(needed.contains(alsoNeeded), qPrintable(needed.join(QLatin1Char(' '))));
        const QStringList transfer = needed.filter(QRegularExpression(QStringLiteral("^lib(curl|crypto|ssl)\\.")));
        QVERIFY2(transfer.isEmpty(), qPrintable(needed.join(QLatin1Char(' '))));
    }
};

ZELK_TEST_MAIN(TestProgramLinks)
#include "tst_programlinks.moc"
