/*
 * Runs the program's start-up functions in this process, and the built program once as a child
 * process, against a copy of the demo resources and a local test lab. Command lines are built by
 * words() and parsed by readOptions(), whose index of the first plain word goes on to run() or
 * startRetailChain(). Questions to the user are answered by a scripted requester, so no test waits
 * for a person. The settings are singletons shared by the tests, which is why tests set them
 * before a run and put them back after it.
 */
#include "ZelkTest.h"

#include "DemoResources.h"

#include "ZelkScriptedRequester.h"
#include "ZelkTestLab.h"

#include "ETApplicationController.h"
#include "ETConfigGeneral.h"
#include "ETKeyAccountManager.h"
#include "ETPlatformIndependent.h"
#include "ETProductAbstract.h"
#include "ETProductRegistry.h"
#include "ETProductUpdateWizard.h"
#include "ETProgramStartHandler.h"
#include "ETRequesterController.h"
#include "ETSplashScreen.h"
#include "zelk.h"

#include <QDir>
#include <QFile>
#include <QProcess>

// The program start: the special runs, the picture import, the words handed
// to the start handler and the retail-chain start.
class TestProgramStart : public QObject
{
    Q_OBJECT

    QString m_resources;
    // Started in initTestCase() on the copied resources, so it needs m_resources to be filled
    // first.
    ZelkTestLab m_labs;

    static QStringList words(const QStringList& arguments)
    {
        // The program's path takes index 0 as in argv, so the given arguments start at index 1:
        // words({"-A"}) has two elements.
        return QStringList({QStringLiteral("/opt/zelk/bin/zelk")}) + arguments;
    }

    static QString makePictureFolder(const QString& hint, const QStringList& names)
    {
        // Each file holds just its own name as bytes. That is enough where files are told apart by
        // name, but none of them is a decodable picture.
        const QString folder = ZelkTest::makeTempDir(hint);
        for (const QString& name : names)
            ZelkTest::writeFile(folder + QLatin1Char('/') + name, name.toUtf8());
        return folder;
    }

private slots:
    void initTestCase()
    {
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
        // The price update asks the test's lab.
        QVERIFY(m_labs.start(m_resources));
        ETRequesterController::connectProgramSeams();
    }

    // "-A": the price update alone; its result is the exit status.
    void priceUpdateRunsAlone_data()
    {
        // Zero leaves the lab's answers as they are; another value becomes the code of its price
        // list reply. The status is what run() must return.
        QTest::addColumn<int>("transportError");
        QTest::addColumn<int>("status");
        QTest::newRow("update succeeds") << 0 << 0;
        QTest::newRow("update fails") << 7 << 1;
    }
    void priceUpdateRunsAlone()
    {
        QFETCH(int, transportError);
        QFETCH(int, status);
        ZelkScriptedRequester scripted;
        // A failed request is offered again once; the script refuses.
        scripted << ZelkScriptedRequester::Answer::escapeKey() << ZelkScriptedRequester::Answer::escapeKey();
        m_labs.clear();
        // Every row starts from the shipped price lists, older than the
        // ordering details: the update fetches them.
        const QDir writeable(ETPlatformIndependent::instance()->writeableResourceDir());
        // A list or a timestamp left by the first row could make the second row's update look
        // unnecessary, so the files go first and then each key account's date is set to a null
        // one.
        for (const QString& name : writeable.entryList({QStringLiteral("pricelist*.xml")}, QDir::Files))
            QVERIFY(QFile::remove(writeable.filePath(name)));
        for (int number : ETKeyAccountManager::instance()->keyAccountNumbers())
            ETKeyAccountManager::instance()->setPriceListTimestamp(number, QDateTime());
        if (transportError != 0)
            m_labs.lab(0).setXtciFault("pricelist_request",
                                       ZelkLabXtci::reply("pricelist_request", transportError, QByteArray(), QByteArray()), 1,
                                       100);
        // Parsing only notes the wish in priceUpdate; the update itself runs in run().
        const ZelkOptionResult options = readOptions(words({QStringLiteral("-A")}));
        QVERIFY(options.priceUpdate);
        QCOMPARE(run(options.firstPlainArgument), status);
        QStringList requests;
        for (const ZelkHttpServer::Request& request : m_labs.lab(0).requests())
            requests << QString::fromLatin1(request.root);
        // Asked for in both rows: status 0 must not come from an update that had nothing to do,
        // nor status 1 from a run that failed before it reached the lab.
        QVERIFY(requests.contains(QStringLiteral("pricelist_request")));
        // No splash screen, no window.
        QVERIFY(!ETSplashScreen::instance()->splash() || !ETSplashScreen::instance()->splash()->isVisible());
        QVERIFY(!ETApplicationController::instance()->modeStack());
        // Only message boxes titled "Fehler" are ruled out. The error of the request itself may
        // still appear, which is what the Escape answers above are for.
        for (const ZelkScriptedRequester::Request& request : scripted.requests())
            QVERIFY2(request.kind != ZelkScriptedRequester::Request::MessageBox || request.title != QStringLiteral("Fehler"),
                     "a box nobody would close");
        // Both settings outlast the row, so they are set back for the tests that follow.
        ETProductUpdateWizard::instance()->setAutomatic(false);
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(true);
    }

    // "-p": the catalogue lists in the folder the program was started in.
    void productListDumpEndsTheProgram()
    {
        // The option ends the program and writes to the working directory, so a child process with
        // a folder of its own is used. The built program has to exist before the test runs.
        const QString program = QStringLiteral(ZELK_BINARY_DIR "/bin/zelk");
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("dump"));
        QProcess process;
        process.setProgram(program);
        process.setArguments({QStringLiteral("-R"), m_resources, QStringLiteral("-p"), QStringLiteral("-Q")});
        process.setWorkingDirectory(folder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Qt's offscreen platform lets the child run without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start();
        // Waits up to three minutes. It also returns false when the program could not be started.
        QVERIFY(process.waitForFinished(180000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        // size() is 0 for a missing file too, so one check covers existence and content.
        QVERIFY(QFileInfo(folder + QStringLiteral("/produktListeTypen.txt")).size() > 0);
        QVERIFY(QFileInfo(folder + QStringLiteral("/produktListeNamen.txt")).size() > 0);
    }

    // "-i": the pictures of the folder for the photo show.
    void pictureImport_data()
    {
        QTest::addColumn<QString>("answer"); // "source", "cancel" or "target"
        // Names the folder the photo show must have afterwards; empty means that none was set.
        QTest::addColumn<QString>("showFolder");
        QTest::newRow("target is the source: nothing") << "source" << "";
        QTest::newRow("no target: the source is shown") << "cancel" << "source";
        QTest::newRow("target: pictures copied") << "target" << "target";
    }
    void pictureImport()
    {
        QFETCH(QString, answer);
        QFETCH(QString, showFolder);
        const QString source = makePictureFolder(QStringLiteral("import-source"),
                                                 {QStringLiteral("a.jpg"), QStringLiteral("b.png"),
                                                  QStringLiteral("notiz.txt")});
        const QString target = makePictureFolder(QStringLiteral("import-target"), {});
        // The source's b.png contains "b.png", this one "schon da", so an overwritten file would
        // show in its content.
        QVERIFY(ZelkTest::writeFile(target + QStringLiteral("/b.png"), "schon da"));
        // Emptied first, so that an empty value after the import proves that nothing was stored.
        ETConfigGeneral::instance()->setPhotoShowFolder(QString());
        ZelkScriptedRequester scripted;
        if (answer == QLatin1String("cancel"))
            scripted << ZelkScriptedRequester::Answer::cancel();
        else
            scripted << ZelkScriptedRequester::Answer::file(answer == QLatin1String("source") ? source : target);
        // The import happens during parsing: when readOptions() returns, the folder question has
        // been answered and the start may go on.
        const ZelkOptionResult result = readOptions(words({QStringLiteral("-i"), source}));
        QCOMPARE(result.outcome, ZelkOptionResult::Continue);
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().kind, ZelkScriptedRequester::Request::ExistingDirectory);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Dateien kopieren nach ..."));
        // The rows can only hold words, as the temporary folders are made when the test runs; here
        // the word becomes the path.
        const QString expected = showFolder == QLatin1String("source") ? source
                                 : showFolder == QLatin1String("target") ? target
                                                                          : QString();
        QCOMPARE(ETConfigGeneral::instance()->photoShowFolder(), expected);
        const bool copied = answer == QLatin1String("target");
        QCOMPARE(QFileInfo::exists(target + QStringLiteral("/a.jpg")), copied);
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/notiz.txt")));
        // An existing file is never overwritten.
        QCOMPARE(ZelkTest::readFile(target + QStringLiteral("/b.png")), QByteArray("schon da"));
        QVERIFY(QFileInfo::exists(source + QStringLiteral("/a.jpg")));
        ETConfigGeneral::instance()->setPhotoShowFolder(QString());
    }

    void launcherWordNeverReachesTheStartHandler()
    {
        // With the path at 0, "-K" at 1 and "5" at 2, index 3 is "a.qpt". Both spellings of the
        // launcher word behind it drop out and the two files keep their order.
        const QStringList all = words({QStringLiteral("-K"), QStringLiteral("5"), QStringLiteral("a.qpt"),
                                       QStringLiteral("/O9I7"), QStringLiteral("b.jpg"), QStringLiteral("/o9i7")});
        QCOMPARE(startArguments(all, 3), QStringList({QStringLiteral("a.qpt"), QStringLiteral("b.jpg")}));
        // With nothing but the launcher word the list is empty; it does not hold an empty string.
        QCOMPARE(startArguments(words({QStringLiteral("/o9I7")}), 1), QStringList());
    }

    void retailChainStart_data()
    {
        // ORDNER stands for the temporary folder, whose path is known only when the test runs.
        QTest::addColumn<QStringList>("plain");
        QTest::addColumn<bool>("folderWarning");
        QTest::addColumn<bool>("productWarning");
        QTest::addColumn<int>("defaultProduct");
        QTest::newRow("folder and product") << QStringList({"ORDNER", "9013"}) << false << false << 9013;
        QTest::newRow("folder only") << QStringList({"ORDNER"}) << false << true << 11;
        QTest::newRow("nothing") << QStringList() << true << true << 11;
    }
    void retailChainStart()
    {
        QFETCH(QStringList, plain);
        QFETCH(bool, folderWarning);
        QFETCH(bool, productWarning);
        QFETCH(int, defaultProduct);
        const QString folder = makePictureFolder(QStringLiteral("retail"), {QStringLiteral("x.jpg")});
        plain.replaceInStrings(QStringLiteral("ORDNER"), folder);
        // Switched off first, so that the check below shows that "-B" turned it on.
        ETConfigGeneral::instance()->setRetailStartMode(false);
        const ZelkOptionResult options = readOptions(words(QStringList({QStringLiteral("-B")}) + plain));
        QVERIFY(ETConfigGeneral::instance()->retailStartMode());
        ZelkTest::MessageRecorder recorder;
        // This list has the same layout as the parsed one, a program path, "-B" and the plain
        // words, so firstPlainArgument fits both: a folder word stands at index 2.
        startRetailChain(QCoreApplication::arguments().mid(0, 1) + QStringList({QStringLiteral("-B")}) + plain,
                         options.firstPlainArgument);
        QCOMPARE(recorder.contains(
                     QStringLiteral("*Vemo mode*: requested, but no directory specified. Assuming root directory.")),
                 folderWarning);
        QCOMPARE(recorder.contains(
                     QStringLiteral("*Vemo mode*: No product to start with was specified. Assuming standard foto 11x15.")),
                 productWarning);
        ETProgramStartHandler* handler = ETProgramStartHandler::instance();
        // Without a folder word the start falls back to the root directory; without a product word
        // the handler's text stays empty, while product 11 becomes the default below.
        QCOMPARE(handler->folder(), folderWarning ? QDir::rootPath() : folder);
        QCOMPARE(handler->productText(), productWarning ? QString() : plain.value(1));
        // The folder and the product are consumed: no file list.
        QVERIFY(handler->pictures().isEmpty());
        QVERIFY(handler->projectFile().isEmpty());
        ETProductAbstract* product = ETProductRegistry::instance()->defaultImageProduct();
        QVERIFY(product);
        QCOMPARE(product->id(), defaultProduct);
        ETConfigGeneral::instance()->setRetailStartMode(false);
    }
};

ZELK_TEST_MAIN(TestProgramStart)
#include "tst_programstart.moc"
