// The program itself (bin/zelk) started as a user starts it from a folder:
// a project and the resource folder named by paths relative to that folder
// open, although the program works in its own folder; its diagnostic lines
// stay off unless asked for; "--help", an unknown option and "-L" without a
// language are answered without a display; a language without a file is
// named, and the program starts; and a program that is killed leaves its
// log up to then.
#include "ZelkTest.h"

#include "../config/PreferenceTestSupport.h"
#include "AppTestSupport.h"

#include "ETLogger.h"
#include "ETPlatformIndependent.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

namespace {

QString startFromFolderProgram()
{
    return QStringLiteral(ZELK_BINARY_DIR "/bin/zelk");
}

// The environment of a start offscreen, without the rules of the caller's
// environment for the diagnostic lines.
QProcessEnvironment startFromFolderEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    return environment;
}

// The program set up to start offscreen with the arguments and to close
// itself that many milliseconds after its start.
void setUpStartFromFolder(QProcess* process, const QStringList& arguments, int closeAfter)
{
    process->setProgram(startFromFolderProgram());
    process->setArguments(arguments);
    QProcessEnvironment environment = startFromFolderEnvironment();
    environment.insert(QStringLiteral("ZELK_CLOSE_AFTER_START"), QString::number(closeAfter));
    process->setProcessEnvironment(environment);
}

// The lines of the started program's log as text: the program logs into a
// folder of its own run beside this test's; the newest such log.
QStringList startFromFolderLogLines()
{
    const QDir own = ETPlatformIndependent::instance()->tempDir();
    const QDir runs(QFileInfo(own.absolutePath()).absolutePath());
    QFileInfo newest;
    for (const QString& name : runs.entryList({QStringLiteral("run-*")}, QDir::Dirs)) {
        const QFileInfo log(runs.absoluteFilePath(name) + QStringLiteral("/pjjdxs.hgr"));
        if (name != own.dirName() && log.exists() && (!newest.exists() || log.lastModified() > newest.lastModified()))
            newest = log;
    }
    return QString::fromLatin1(ETLogger::invert(ZelkTest::readFile(newest.absoluteFilePath()))).split(QLatin1Char('\n'));
}

} // namespace

class TestStartFromFolder : public QObject
{
    Q_OBJECT

    QString m_resources;
    QString m_folder;

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(startFromFolderProgram()).isExecutable());
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::sourceResourcesDir(), m_resources));
        m_folder = ZelkTest::makeTempDir(QStringLiteral("meine-projekte"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("app/projects")), m_folder));
        PreferenceTestSupport::askNothingAtStart();
        // This test's own run folder, made before the programs it starts end:
        // made later, it would remove their folders as those of ended runs.
        QVERIFY(ETPlatformIndependent::instance()->tempDir().exists());
    }

    // "zelk -R ../resources Album.qpt" in the project's folder: the editor
    // shows the project; no diagnostic line was written.
    void relativePathsOpen()
    {
        QProcess process;
        setUpStartFromFolder(
            &process, {QStringLiteral("-R"), QDir(m_folder).relativeFilePath(m_resources), QStringLiteral("Album.qpt")},
            100);
        process.setWorkingDirectory(m_folder);
        QString errors;
        QVERIFY2(AppTest::runProgramToCleanEnd(&process, &errors), qPrintable(errors.right(3000)));
        QVERIFY2(errors.contains(QStringLiteral(" mode=2 window=shown")), qPrintable(errors.right(3000)));
        // The project's whole path, from the folder the program was started in.
        const QString opened = QStringLiteral(": FL: %1/Album.qpt").arg(QFileInfo(m_folder).canonicalFilePath());
        QVERIFY2(!startFromFolderLogLines().filter(opened).isEmpty(),
                 qPrintable(startFromFolderLogLines().join(QLatin1Char('\n'))));
        // Off unless asked for (QT_LOGGING_RULES="zelk.debug=true"): the
        // tagged lines and the price labels' chatter of every start.
        QVERIFY2(!errors.contains(QStringLiteral("[+ZKINFO+]")), qPrintable(errors.right(3000)));
        QVERIFY2(!errors.contains(QStringLiteral("ETOrderSourceChoiceWidget::updatePriceLabels")),
                 qPrintable(errors.right(3000)));
        QVERIFY2(errors.contains(QStringLiteral("Release Mode")), qPrintable(errors.right(3000)));
    }

    // Without any display: the usage on the standard output, the exit
    // status 0 for the question, 2 for an unknown option named on the
    // error output and for "-L" without the language it is there for.
    void usageWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << QString();
        QTest::newRow("-h after an option") << QStringList{"-Y", "-h"} << 0 << QString();
        QTest::newRow("unknown option") << QStringList{"--hilfe"} << 2 << "unknown option:  \"--hilfe\"";
        QTest::newRow("-L without a language")
            << QStringList{"-L"} << 2 << "-L: you need to specify a language as next argument";
        QTest::newRow("-L with an empty language")
            << QStringList{"-Y", "-L", ""} << 2 << "-L: you need to specify a language as next argument";
    }
    void usageWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, reason);
        QProcess process;
        process.setProgram(startFromFolderProgram());
        process.setArguments(arguments);
        QProcessEnvironment environment = startFromFolderEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // An abort is to be seen as such, not as the sanitizers' report.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("handle_abort=0:detect_leaks=0"));
        process.setProcessEnvironment(environment);
        process.start();
        QVERIFY(process.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == status, qPrintable(errors.right(2000)));
        QVERIFY2(output.startsWith(QStringLiteral(": %1 [-L lang] [-R resdir]").arg(startFromFolderProgram())),
                 qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("\n\t-Y   do not validate SSL server certificate\n")),
                 qPrintable(output));
        QVERIFY2(
            output.endsWith(QStringLiteral("\t-D   do not use the user data folder when updating pricelists etc\n")),
            qPrintable(output));
        QVERIFY2(!errors.contains(QStringLiteral("do not validate SSL")), qPrintable(errors));
        QCOMPARE(errors.contains(QStringLiteral("unknown option: ")), reason.startsWith(QStringLiteral("unknown")));
        if (!reason.isEmpty())
            QVERIFY2(errors.contains(reason), qPrintable(errors));
    }

    // "-L" with a language that has no translation file: the start goes
    // on in the program's own language, and says so on the error output.
    void languageWithoutAFile()
    {
        QProcess process;
        setUpStartFromFolder(&process, {QStringLiteral("-L"), QStringLiteral("XX"), QStringLiteral("-R"), m_resources},
                             100);
        QString errors;
        QVERIFY2(AppTest::runProgramToCleanEnd(&process, &errors), qPrintable(errors.right(3000)));
        QVERIFY2(errors.contains(QStringLiteral(" window=shown")), qPrintable(errors.right(3000)));
        QVERIFY2(errors.contains(QStringLiteral("-L: language \"XX\" not found (no language file); "
                                                "the program starts in its default language")),
                 qPrintable(errors.right(3000)));
    }

    // Killed while it runs, after it opened a project: the log holds its
    // start block and the opening.
    void aKilledProgramLeavesItsLog()
    {
        QProcess process;
        // The hook prints when the event loop runs, and closes much later.
        setUpStartFromFolder(&process, {QStringLiteral("-R"), m_resources, m_folder + QStringLiteral("/Album.qpt")},
                             600000);
        process.start();
        QVERIFY(process.waitForStarted());
        QString errors;
        QTRY_VERIFY_WITH_TIMEOUT((errors += QString::fromLocal8Bit(process.readAllStandardError()))
                                     .contains(QStringLiteral("ZELK_FIRST_TURN")),
                                 240000);
        QCOMPARE(::kill(process.processId(), SIGKILL), 0);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);

        const QStringList lines = startFromFolderLogLines();
        // Its own log: one start block, this run's.
        QCOMPARE(lines.filter(QStringLiteral("qpt start: ")).size(), 1);
        qsizetype block = lines.size() - 1;
        while (block >= 0 && !lines.at(block).startsWith(QStringLiteral("qpt start: ")))
            --block;
        QVERIFY2(!lines.mid(block).filter(QStringLiteral(": FL: %1/Album.qpt").arg(m_folder)).isEmpty(),
                 qPrintable(lines.mid(block).join(QLatin1Char('\n'))));
    }
};

ZELK_TEST_MAIN(TestStartFromFolder)
#include "tst_startfromfolder.moc"
