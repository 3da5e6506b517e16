/*
 * Gives the program's start handler the arguments of a start and checks what it records, which
 * project opens and what the user is told. Command line tests call handleArguments(), which sorts
 * names into project, pictures, folder and missing files, and then mostly start(), which opens and
 * reports; retail-chain tests enter through startRetailChainMode(). The handler and the
 * controllers are single instances shared by all tests, so pictures, the open project and the
 * start mode outlive a test. Tests therefore empty the picture list with takePictures() or compare
 * with its earlier content. Message boxes go to a scripted requester that counts and keeps them.
 */
#include "ZelkTest.h"

#include "AppTestSupport.h"
#include "ZelkScriptedRequester.h"

#include "ETApplicationController.h"
#include "ETConfigGeneral.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETProgramStartHandler.h"
#include "ETRequesterController.h"

#include <QDir>
#include <QFile>

// The documents the program is started with: projects, list files of
// pictures, folders and the product of the retail-chain start.
class TestStartHandler : public QObject
{
    Q_OBJECT

    QString m_resources;
    // Holds the copied projects and, below pictures/, the picture files; it is also passed to the
    // handler itself as a folder.
    QString m_work;

    ETProgramStartHandler* handler() { return ETProgramStartHandler::instance(); }

    // Returns the path of the copy, or an empty string when copying failed, so that callers can
    // check it with isEmpty().
    QString copyProject(const QString& fixture, const QString& name)
    {
        const QString target = m_work + QLatin1Char('/') + name;
        // QFile::copy() does not overwrite: a file left under this name would make the copy fail.
        QFile::remove(target);
        return QFile::copy(ZelkTest::fixture(QStringLiteral("app/projects/") + fixture), target) ? target : QString();
    }

    // Writes the same few bytes whatever the suffix, so it also makes notiz.txt; these tests need
    // files that exist, not images that can be decoded.
    QString picture(const QString& name)
    {
        const QString path = m_work + QStringLiteral("/pictures/") + name;
        // initTestCase() does not make the pictures folder; mkpath() makes it at the first call
        // and also succeeds when it is already there.
        QDir().mkpath(QFileInfo(path).absolutePath());
        return ZelkTest::writeFile(path, "jpeg") ? path : QString();
    }

private slots:
    void initTestCase()
    {
        // The demo catalogue: the projects name its products.
        m_resources = AppTest::setUpDemoResources();
        QVERIFY(!m_resources.isEmpty());
        m_work = ZelkTest::makeTempDir(QStringLiteral("start"));
        ETRequesterController::connectProgramSeams();
    }

    // Runs before each test function and each data row, so the retail mode that
    // unknownProductKeepsTheStartPage() switches on does not reach the next one.
    void init()
    {
        ETConfigGeneral::instance()->setRetailStartMode(false);
    }

    // Files named at the start that are not there are told on the error
    // output and in one box; a project named beside them opens all the same
    // (first: no project of an earlier test is recorded).
    void filesNotFoundAreTold_data()
    {
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QString>("opened");
        QTest::newRow("project") << QStringList{"Fehlt.qpt"} << QStringList{"Fehlt.qpt"} << QString();
        QTest::newRow("two files") << QStringList{"a-fehlt.qpt", "b-fehlt.jpg"}
                                   << QStringList{"a-fehlt.qpt", "b-fehlt.jpg"} << QString();
        QTest::newRow("picture beside a project")
            << QStringList{"fehlt.jpg", "Da.qpt"} << QStringList{"fehlt.jpg"} << QStringLiteral("Da.qpt");
    }
    void filesNotFoundAreTold()
    {
        QFETCH(QStringList, named);
        QFETCH(QStringList, missing);
        QFETCH(QString, opened);
        QStringList arguments;
        for (const QString& name : named)
            arguments << m_work + QLatin1Char('/') + name;
        // Only the project to be opened is created; the names expected as missing must not exist
        // in m_work.
        if (!opened.isEmpty())
            QVERIFY(!copyProject(QStringLiteral("Album.qpt"), opened).isEmpty());
        // The handler is expected to report absolute paths in the order the files were named.
        QStringList paths;
        for (const QString& name : missing)
            paths << QFileInfo(m_work + QLatin1Char('/') + name).absoluteFilePath();

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        // Recording begins before handleArguments(), so the messages are caught whichever of the
        // two calls writes them.
        ZelkTest::MessageRecorder recorder;
        handler()->handleArguments(arguments);
        // Missing files are already known after sorting the arguments; start() only has to tell
        // them.
        QCOMPARE(handler()->missing(), paths);
        handler()->start();
        for (const QString& path : paths)
            QVERIFY(recorder.contains(QStringLiteral("File named on the command line not found: ") + path));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        // Two missing files still give one box: for a-fehlt.qpt and b-fehlt.jpg the plural text is
        // followed by both paths, one per line.
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Warnung"));
        QCOMPARE(scripted.lastRequest().text,
                 paths.size() == 1 ? QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(paths.first())
                                   : QStringLiteral("Diese Dateien wurden nicht gefunden:\n") + paths.join('\n'));
        // start() empties the list once it is told, so a later start does not tell the same files
        // again.
        QVERIFY(handler()->missing().isEmpty());
        if (!opened.isEmpty()) {
            ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
            QVERIFY(model);
            QCOMPARE(model->fileInfo().fileName(), opened);
        }
    }

    // Files named at the start that are not projects are not opened: one
    // box says which, and that the assistant takes them as pictures; they
    // stay for it, and a project named beside them opens all the same.
    void filesNotOpenedAreTold_data()
    {
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<QString>("opened");
        QTest::newRow("one picture") << QStringList{"bild.jpg"} << QString();
        QTest::newRow("picture and text") << QStringList{"bild.jpg", "notiz.txt"} << QString();
        QTest::newRow("picture beside a project") << QStringList{"bild.jpg"} << QStringLiteral("Neben.qpt");
    }
    void filesNotOpenedAreTold()
    {
        QFETCH(QStringList, named);
        QFETCH(QString, opened);
        // Drops pictures left by an earlier test, which would otherwise appear in the list
        // compared at the end.
        handler()->takePictures();
        QStringList paths;
        for (const QString& name : named)
            paths << QFileInfo(picture(name)).absoluteFilePath();
        QStringList arguments = paths;
        if (!opened.isEmpty())
            arguments << copyProject(QStringLiteral("Album.qpt"), opened);

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        handler()->handleArguments(arguments);
        handler()->start();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Hinweis"));
        const QString says = scripted.lastRequest().text;
        // Only the beginning is compared, because the text goes on after the paths with the hint
        // at the assistant.
        QVERIFY2(says.startsWith(paths.size() == 1 ? QStringLiteral("Die Datei %1 wurde nicht geöffnet.").arg(paths.first())
                                                   : QStringLiteral("Diese Dateien wurden nicht geöffnet:\n")
                                                         + paths.join('\n')),
                 qPrintable(says));
        QVERIFY2(says.contains(QStringLiteral("Assistent")), qPrintable(says));
        // start() must leave the pictures in the handler although it told them as not opened;
        // taking them here also empties the list for the next row.
        QCOMPARE(handler()->takePictures(), paths);
        if (!opened.isEmpty()) {
            ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
            QVERIFY(model);
            QCOMPARE(model->fileInfo().fileName(), opened);
        }
    }

    void theLastOfTwoProjectsOpens()
    {
        // No answer is queued, since opening an existing project should ask nothing.
        ZelkScriptedRequester scripted;
        const QString first = copyProject(QStringLiteral("Album.qpt"), QStringLiteral("Erstes.qpt"));
        const QString second = copyProject(QStringLiteral("Album.qpt"), QStringLiteral("Zweites.qpt"));
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        handler()->handleArguments({first, second});
        // A later project replaces an earlier one while the arguments are sorted: after Erstes.qpt
        // and Zweites.qpt only the second is kept.
        QCOMPARE(handler()->projectFile(), QFileInfo(second).absoluteFilePath());
        QVERIFY(handler()->start());
        ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(model);
        QCOMPARE(model->fileInfo().fileName(), QStringLiteral("Zweites.qpt"));
        QVERIFY(scripted.errors().isEmpty());
    }

    // The legacy suffix reaches the application controller; the PBF reader
    // reports that this file is no PBF book.
    void legacyProjectIsHandedOn()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        // The copy gets its suffix in capitals, so this also checks that PBF is recognised
        // regardless of case.
        const QString legacy = copyProject(QStringLiteral("old.pbf"), QStringLiteral("Alt.PBF"));
        handler()->handleArguments({legacy});
        QCOMPARE(handler()->projectFile(), QFileInfo(legacy).absoluteFilePath());
        // True here although the file is no readable book: the result says that a project was
        // handed on, not that it opened.
        QVERIFY(handler()->start());
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Warnung"));
        QVERIFY(scripted.lastRequest().text.startsWith(QStringLiteral("Die Datei ") + QFileInfo(legacy).absoluteFilePath()));
    }

    void otherArgumentsArePicturesOrFolders()
    {
        const QString a = picture(QStringLiteral("a.jpg"));
        const QString text = picture(QStringLiteral("notiz.txt"));
        // Pictures may be left from earlier tests, so the new ones are expected behind these.
        const QStringList before = handler()->pictures();
        // The missing file must show up neither as picture nor as folder, and the folder is named
        // with a trailing slash that folder() must not return.
        handler()->handleArguments({a, m_work + QStringLiteral("/gibt-es-nicht.jpg"), text, m_work + QLatin1Char('/')});
        QCOMPARE(handler()->pictures(), before + QStringList({a, text}));
        QCOMPARE(handler()->folder(), QDir(m_work).absolutePath());
        QCOMPARE(handler()->takePictures(), before + QStringList({a, text}));
        QVERIFY(handler()->pictures().isEmpty());
    }

    void listFileGivesTheExistingFilesInOrder()
    {
        const QString b = picture(QStringLiteral("b.jpg"));
        const QString a = picture(QStringLiteral("ä.jpg"));
        const QString list = m_work + QStringLiteral("/liste.txt");
        // The list has blank lines, a missing file and a name with an umlaut, encoded as UTF-8.
        // From it only b.jpg and ä.jpg may remain, in this order, which shows that the list is not
        // sorted.
        const QByteArray content = (b + QStringLiteral("\n\n") + m_work + QStringLiteral("/fehlt.jpg\n") + a
                                    + QStringLiteral("\n\n"))
                                       .toUtf8();
        QVERIFY(ZelkTest::writeFile(list, content));
        handler()->takePictures();
        ZelkTest::MessageRecorder recorder;
        handler()->startRetailChainMode(list, QStringLiteral("6"));
        QCOMPARE(handler()->pictures(), QStringList({b, a}));
        QCOMPARE(handler()->pictureFolder(), QFileInfo(b).absolutePath());
        // A list file is no folder: the root stands in for it.
        QCOMPARE(handler()->folder(), QDir::rootPath());
        QVERIFY(recorder.contains(list + QStringLiteral(" existiert nicht. Verwende stattdessen Root-Directory.")));
        QCOMPARE(handler()->productText(), QStringLiteral("6"));
        handler()->takePictures();
    }

    void retailFolderIsFolderAndPictureFolder()
    {
        // Creating a picture first makes sure that the folder exists; otherwise the root folder
        // would stand in for it, as it does for the list file above.
        const QString folder = QFileInfo(picture(QStringLiteral("c.jpg"))).absolutePath();
        ZelkTest::MessageRecorder recorder;
        handler()->startRetailChainMode(folder, QStringLiteral("BKQ6"));
        QCOMPARE(handler()->folder(), folder);
        QCOMPARE(handler()->pictureFolder(), folder);
        QVERIFY(!recorder.contains(QStringLiteral("existiert nicht")));
    }

    void unknownProductKeepsTheStartPage_data()
    {
        QTest::addColumn<QString>("product");
        QTest::newRow("unknown product") << "Gibt es nicht";
        QTest::newRow("no product") << "";
    }
    void unknownProductKeepsTheStartPage()
    {
        QFETCH(QString, product);
        ZelkScriptedRequester scripted;
        ETApplicationController* application = ETApplicationController::instance();
        // Earlier tests may leave a project open in another mode, so the start page is entered
        // first; the checks below compare with this state.
        QVERIFY(application->changeTo(ProgramModeStartPage));
        ETPhotoFunModel* before = ETPhotoFunController::instance()->photoFunModel();
        ETConfigGeneral::instance()->setRetailStartMode(true);
        handler()->startRetailChainMode(m_work, product);
        // Recording begins only after startRetailChainMode(), so the message must come from
        // start(), where the product is looked up.
        ZelkTest::MessageRecorder recorder;
        handler()->start();
        QVERIFY(recorder.contains(
            QStringLiteral("*Vemo Mode*: ETProgramStartHandler::openSelected Product() Konnte Produkt nicht finden: ")
            + product));
        QCOMPARE(application->currentModeID(), ProgramModeStartPage);
        // Compares the pointers only, so it also holds when no project was open before.
        QCOMPARE(ETPhotoFunController::instance()->photoFunModel(), before);
        // Unlike missing files on the command line, an unknown product is told in the log alone,
        // without a box.
        QCOMPARE(scripted.count(), 0);
    }
};

ZELK_TEST_MAIN(TestStartHandler)
#include "tst_starthandler.moc"
