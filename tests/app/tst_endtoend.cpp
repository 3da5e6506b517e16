#include "ZelkTest.h"

#include "../config/PreferenceTestSupport.h"
#include "AppTestSupport.h"

#include "ETPlatformIndependent.h"

#include <QDir>
#include <QProcess>

// The program itself: started on a copy of the demo resources, it shows the
// splash lines and the main window on the start page, asking for no action
// it does not make; closing the window ends it cleanly.
class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void startAndClose()
    {
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::sourceResourcesDir(), resources));
        PreferenceTestSupport::askNothingAtStart();
        PreferenceTestSupport::store()->sync();
        // The work folders of an earlier run that has ended (its lock is
        // free) are removed when the program starts; the program works in a
        // folder of its own run, beside this test's.
        ETPlatformIndependent::setResourceDir(resources);
        const QDir ownTemp = ETPlatformIndependent::instance()->tempDir();
        const QString runs = QFileInfo(ownTemp.absolutePath()).absolutePath();
        const QString ended = runs + QStringLiteral("/run-ended1");
        QVERIFY(QDir().mkpath(ended + QStringLiteral("/orderimages")));
        QVERIFY(QDir().mkpath(ended + QStringLiteral("/orderthumbnails")));
        QVERIFY(ZelkTest::writeFile(ended + QStringLiteral("/.run"), ""));
        QVERIFY(ZelkTest::writeFile(ended + QStringLiteral("/orderimages/alt.jpg"), "x"));

        QProcess process;
        process.setProgram(QStringLiteral(ZELK_BINARY_DIR "/bin/zelk"));
        process.setArguments({QStringLiteral("-R"), resources});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("ZELK_CLOSE_AFTER_START"), QStringLiteral("100"));
        // The program's diagnostic lines, which name the splash lines.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("zelk.debug=true"));
        process.setProcessEnvironment(environment);
        QString errors;
        QVERIFY2(AppTest::runProgramToCleanEnd(&process, &errors), qPrintable(errors.right(3000)));

        // The splash lines in their order.
        const QStringList lines = {QStringLiteral("Vorlagen initalisieren"), QStringLiteral("Übersetzungen initalisieren"),
                                   QStringLiteral("Cliparts initalisieren"), QStringLiteral("Starten der Applikation"),
                                   QStringLiteral("Erzeuge Infoseite"), QStringLiteral("Konfiguriere Hauptfenster"),
                                   QStringLiteral("Erzeuge Editor"), QStringLiteral("Erzeuge Sorvani DVD Modus"),
                                   QStringLiteral("Erzeuge Foto-Modus"), QStringLiteral("Lade Startkonfiguration")};
        qsizetype at = 0;
        for (const QString& line : lines) {
            const qsizetype found = errors.indexOf(QStringLiteral("ETSplashScreen::showMessage ") + line, at);
            QVERIFY2(found >= 0, qPrintable(line));
            at = found;
        }
        // Every action the menus, tool bars and panels asked for is one
        // the program makes.
        QVERIFY2(!errors.contains(QStringLiteral("No such action type")), qPrintable(errors.right(3000)));
        // The main window was shown on the start page.
        QVERIFY2(errors.contains(QStringLiteral(" mode=0 window=shown")), qPrintable(errors.right(2000)));
        // The ended run's folders are gone; the program's own run wrote its
        // log and removed its work folders on quitting.
        QVERIFY(!QFileInfo::exists(ended));
        QString programRun;
        for (const QString& name : QDir(runs).entryList({QStringLiteral("run-*")}, QDir::Dirs)) {
            if (name != ownTemp.dirName() && QFileInfo(runs + QLatin1Char('/') + name + QStringLiteral("/pjjdxs.hgr")).size() > 0)
                programRun = runs + QLatin1Char('/') + name;
        }
        QVERIFY2(!programRun.isEmpty(), qPrintable(QDir(runs).entryList(QDir::Dirs).join(QLatin1Char(' '))));
        QVERIFY(!QFileInfo::exists(programRun + QStringLiteral("/orderimages")));
        QVERIFY(!QFileInfo::exists(programRun + QStringLiteral("/orderthumbnails")));
    }

    // libcurl and libcrypto are loaded for the first transfer or key: the
    // program starts, shows its start page and ends cleanly where neither
    // can be loaded (files of their names that are no libraries come first
    // in the loader's path), and its start does not ask for them.
    void startsWhereTheTransferLibrariesCannotBeLoaded()
    {
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources-nolibraries"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::sourceResourcesDir(), resources));
        PreferenceTestSupport::askNothingAtStart();
        PreferenceTestSupport::store()->sync();
        const QString libraries = ZelkTest::makeTempDir(QStringLiteral("broken-libraries"));
        for (const char* name : {"libcurl.so.4", "libcrypto.so.3", "libssl.so.3"})
            QVERIFY(ZelkTest::writeFile(libraries + QLatin1Char('/') + QLatin1String(name), "no library"));

        QProcess process;
        process.setProgram(QStringLiteral(ZELK_BINARY_DIR "/bin/zelk"));
        process.setArguments({QStringLiteral("-R"), resources});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("ZELK_CLOSE_AFTER_START"), QStringLiteral("100"));
        const QString path = environment.value(QStringLiteral("LD_LIBRARY_PATH"));
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"),
                           path.isEmpty() ? libraries : libraries + QLatin1Char(':') + path);
        process.setProcessEnvironment(environment);
        QString errors;
        QVERIFY2(AppTest::runProgramToCleanEnd(&process, &errors), qPrintable(errors.right(3000)));
        QVERIFY2(errors.contains(QStringLiteral(" mode=0 window=shown")), qPrintable(errors.right(2000)));
        QVERIFY2(!errors.contains(QStringLiteral("ETCurlLibrary")), qPrintable(errors.right(2000)));
        QVERIFY2(!errors.contains(QStringLiteral("ETCryptoLibrary")), qPrintable(errors.right(2000)));
    }

    // A question of the start (here the update question, with the settings
    // of a first start) is still open when the time is up: it is closed,
    // then the window, and the program ends by itself with status 0, as the
    // start check of scripts/run needs.
    void closeAfterStartClosesTheStartQuestions()
    {
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources-questions"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::sourceResourcesDir(), resources));
        PreferenceTestSupport::store()->clear();
        PreferenceTestSupport::store()->sync();

        QProcess process;
        process.setProgram(QStringLiteral(ZELK_BINARY_DIR "/bin/zelk"));
        process.setArguments({QStringLiteral("-R"), resources});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("ZELK_CLOSE_AFTER_START"), QStringLiteral("1500"));
        process.setProcessEnvironment(environment);
        QString errors;
        QVERIFY2(AppTest::runProgramToCleanEnd(&process, &errors), qPrintable(errors.right(3000)));
        QVERIFY2(errors.contains(QStringLiteral(" mode=0 window=shown")), qPrintable(errors.right(2000)));
        QVERIFY2(errors.contains(QStringLiteral("ZELK_CLOSE_AFTER_START closes ETProgramUpdateDialog")),
                 qPrintable(errors.right(2000)));
    }
};

ZELK_TEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
