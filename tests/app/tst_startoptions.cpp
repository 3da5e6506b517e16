/*
 * Checks how the words of the zelk command line become settings. Words go through read(), which
 * puts a program path in front and calls readOptions(); a test then looks at the returned result
 * and asks the configuration singletons what arrived there. Those singletons live as long as the
 * test process, so a value set by one test is still there in the next unless it is put back, and
 * the order of the tests matters. The functions ending in _data supply rows of words with the
 * expected answers. A single test starts the built program instead, to see its error output and
 * exit code.
 */
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETDirectoryChecksum.h"
#include "ETKeyAccountManager.h"
#include "ETPlatformIndependent.h"
#include "ETRequesterController.h"
#include "ETVersionConfig.h"
#include "ZelkScriptedRequester.h"
#include "zelk.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QProcess>


class TestStartOptions : public QObject
{
    Q_OBJECT

private:
    // A copy of the source resources, made once in initTestCase(). Tests may write into it, as
    // languageOption() does, and those that move the resource folder elsewhere set it back to this
    // one.
    QString m_resources;

    // Word 0 is the program's path, as in a real argument list, so the first word passed in has
    // index 1. The values expected for firstPlainArgument count in this longer list.
    static ZelkOptionResult read(const QStringList& words)
    {
        return readOptions(QStringList({QStringLiteral("/opt/zelk/bin/zelk")}) + words);
    }

private slots:
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        // QVERIFY leaves the function when it fails, and a failure in initTestCase() makes QtTest
        // skip the test functions, so none of them runs against a half-copied folder.
        QVERIFY(ZelkTest::copyTree(ZelkTest::sourceResourcesDir(), m_resources));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        // The writeable folder is kept apart from the resource copy, so a file the program writes
        // anew, such as fonts-mac.xml, does not replace the one it was read from.
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
    }

    void init()
    {
        // QtTest calls init() before each test function and each data row. The options "-A" and
        // "-D" turn this switch off, and without the reset the tests after them would work without
        // the writeable folder.
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(true);
    }

    // The value of an option is either attached to it or the next word. The index is passed by
    // reference and ends on the last word used, so a caller that steps on by one never reads a
    // value as an option.
    void optionValueRule()
    {
        const QStringList words({QStringLiteral("zelk"), QStringLiteral("-Kxyz"), QStringLiteral("-K"),
                                 QStringLiteral("12"), QStringLiteral("-K")});
        int i = 1;
        QCOMPARE(optionValue(words, i), QStringLiteral("xyz"));
        QCOMPARE(i, 1);
        // Detached value: the option is word 2 and its value word 3, so the index has to move from
        // 2 to 3. The attached value above left it at 1.
        i = 2;
        QCOMPARE(optionValue(words, i), QStringLiteral("12"));
        QCOMPARE(i, 3);
        // The option is the last word, so there is no value. The answer is a null string, which a
        // caller can tell from an empty value, and the index stays where it was.
        i = 4;
        QVERIFY(optionValue(words, i).isNull());
        QCOMPARE(i, 4);
    }

    void printResolution_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("expected");
        // Neither 0 nor a word that is no number counts as a resolution; both rows expect 300.
        QTest::newRow("-E 0") << QStringList({"-E", "0"}) << 300;
        QTest::newRow("-E xyz") << QStringList({"-E", "xyz"}) << 300;
        QTest::newRow("-E150 attached") << QStringList({"-E150"}) << 150;
        QTest::newRow("-E 200") << QStringList({"-E", "200"}) << 200;
    }
    void printResolution()
    {
        QFETCH(QStringList, words);
        QFETCH(int, expected);
        QCOMPARE(read(words).outcome, ZelkOptionResult::Continue);
        QCOMPARE(ETApplicationConfig::instance()->printResolution(1), expected);
        // The option does not reach the answer for 40: after "-E 200" the answer for 1 is 200,
        // while the one for 40 is still 300.
        QCOMPARE(ETApplicationConfig::instance()->printResolution(40), 300);
    }

    void plainArgumentsEndTheOptions_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("firstPlain");
        // Without any words the index is 1, one past the program's path and so equal to the length
        // of the list.
        QTest::newRow("none") << QStringList() << 1;
        // Reading stops at "a.qpt", so "-K 5" behind it stays among the plain arguments and is not
        // taken as an option.
        QTest::newRow("file first") << QStringList({"a.qpt", "-K", "5"}) << 1;
        // "-P" is word 1 and its value "1.8" word 2, so the file is word 3. The flag "-Y" in the
        // next row takes no value, which makes "b.jpg" word 2.
        QTest::newRow("after an option with value") << QStringList({"-P", "1.8", "a.qpt"}) << 3;
        QTest::newRow("after a flag") << QStringList({"-Y", "b.jpg", "c.jpg"}) << 2;
    }
    void plainArgumentsEndTheOptions()
    {
        QFETCH(QStringList, words);
        QFETCH(int, firstPlain);
        const ZelkOptionResult result = read(words);
        QCOMPARE(result.outcome, ZelkOptionResult::Continue);
        QCOMPARE(result.firstPlainArgument, firstPlain);
    }

    // The usage goes to the standard output (the program's own test starts
    // it: tst_startfromfolder); an unknown option is named on the warning
    // output and ends the program with a failure, a question for the usage
    // does not.
    void unknownOptionsShowTheUsage_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("status");
        QTest::newRow("-T is listed but no option") << "-T" << 2;
        QTest::newRow("a lone dash") << "-" << 2;
        QTest::newRow("two dashes") << "--hilfe" << 2;
        QTest::newRow("unknown letter") << "-q" << 2;
        QTest::newRow("--help") << "--help" << 0;
        QTest::newRow("-h") << "-h" << 0;
    }
    void unknownOptionsShowTheUsage()
    {
        QFETCH(QString, word);
        QFETCH(int, status);
        // The recorder has to exist before read() is called, as the warning is given during that
        // call.
        ZelkTest::MessageRecorder recorder;
        // "-P 9.9" stands behind the word under test to show that reading ends there: the protocol
        // must not have become 9.9 afterwards.
        const ZelkOptionResult result = read({word, QStringLiteral("-P"), QStringLiteral("9.9")});
        QCOMPARE(result.outcome, ZelkOptionResult::Exit);
        QCOMPARE(result.exitStatus, status);
        // One comparison serves both kinds of row: with status 2 the warning must be there, with
        // status 0 it must not.
        QCOMPARE(recorder.contains(QStringLiteral("unknown option: ")), status != 0);
        // One line of the usage stands for the whole text, which must not turn up among the
        // recorded messages.
        QVERIFY(!recorder.contains(QStringLiteral("\t-Y   do not validate SSL server certificate")));
        QVERIFY(ETApplicationConfig::instance()->protocol() != QStringLiteral("9.9"));
    }

    // The lines of the usage that name the options, word for word, in their
    // place among the lines.
    void usageLines_data()
    {
        // The index counts from 0 in the list that usageText() returns, so the last of its 19
        // lines is number 18.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("line");
        QTest::newRow("photo show") << 1 << "\t-Foto   fotoshow";
        QTest::newRow("language") << 2 << "\t-L   language: DE, NL, FR,... (language file must exist)";
        QTest::newRow("resources") << 3 << "\t-R   use this directory instead of \"Resources\"";
        QTest::newRow("retail chain")
            << 4 << "\t-B dir [productid] start automatically in directory [dir] with edit mode for [productid].";
        QTest::newRow("certificate") << 13 << "\t-Y   do not validate SSL server certificate";
        QTest::newRow("last") << 18 << "\t-D   do not use the user data folder when updating pricelists etc";
    }
    void usageLines()
    {
        QFETCH(int, index);
        QFETCH(QString, line);
        const QStringList lines = usageText(QStringLiteral("zelk"));
        // The length is compared first because QStringList::at() must not be called with an index
        // outside the list; a failed comparison leaves the function before that.
        QCOMPARE(lines.size(), 19);
        QCOMPARE(lines.at(index), line);
    }

    // Before the application exists: the words are read as the options
    // would read them, values included, up to the first plain argument.
    void usageAskedBeforeTheStart_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<bool>("asked");
        // The status is compared only where asked is true; in the other rows the 0 just fills the
        // column.
        QTest::addColumn<int>("status");
        QTest::newRow("--help") << QStringList({"--help"}) << true << 0;
        // "-Y" stands alone and "-K" takes the "5", so "-h" is the next word read as an option.
        QTest::newRow("-h after options") << QStringList({"-Y", "-K", "5", "-h"}) << true << 0;
        QTest::newRow("unknown option") << QStringList({"-R", "res", "-q"}) << true << 2;
        // "-S" needs a value and takes the next word whatever it looks like, so "--help" is here a
        // value and no question for the usage.
        QTest::newRow("a value that looks like an option") << QStringList({"-S", "--help"}) << false << 0;
        QTest::newRow("attached value") << QStringList({"-S--help", "-Y"}) << false << 0;
        QTest::newRow("-F consumes its folder") << QStringList({"-F", "-q"}) << false << 0;
        // "-Foto" leaves the next word alone, unlike "-F" in the row above, so "-q" is read as an
        // option of its own and is unknown.
        QTest::newRow("-Foto does not") << QStringList({"-Foto", "-q"}) << true << 2;
        QTest::newRow("after the first plain argument") << QStringList({"a.qpt", "--help"}) << false << 0;
        // "-Q", "-p" and "-c" with its folder each end the start by themselves, so the words
        // behind them are not looked at, neither "--help" nor the unknown "-q".
        QTest::newRow("-Q ends the start first") << QStringList({"-Q", "--help"}) << false << 0;
        QTest::newRow("-p ends the start first") << QStringList({"-p", "-q"}) << false << 0;
        QTest::newRow("-c ends the start first") << QStringList({"-c", "ordner", "-q"}) << false << 0;
        QTest::newRow("no options") << QStringList() << false << 0;
    }
    void usageAskedBeforeTheStart()
    {
        QFETCH(QStringList, words);
        QFETCH(bool, asked);
        QFETCH(int, status);
        // No row expects -1, so a call that says yes without filling in the status fails the
        // comparison below.
        int answered = -1;
        QCOMPARE(usageRequested(QStringList({QStringLiteral("zelk")}) + words, &answered), asked);
        if (asked)
            QCOMPARE(answered, status);
    }

    // Paths of the command line count from the folder the program was
    // started in, not from the program's own folder it works in.
    void pathsCountFromTheStartFolder()
    {
        const QString start = ZelkTest::makeTempDir(QStringLiteral("start"));
        // The resources, reached from the start folder.
        QVERIFY(QFile::link(m_resources, start + QStringLiteral("/res")));
        // "-R" moves the writeable folder along with the resource folder, so the old one is noted
        // here to be put back further down.
        const QString writeable = ETPlatformIndependent::instance()->writeableResourceDir();
        // The start folder has to be set before the words are read, because "-R" and "-Foto"
        // resolve their folders against it during that call.
        setStartFolder(start);
        const ZelkOptionResult result =
            read({QStringLiteral("-R"), QStringLiteral("res"), QStringLiteral("-Foto"), QStringLiteral("bilder"),
                  QStringLiteral("buch.qpt"), QStringLiteral("/abs/karte.qpt"), QStringLiteral("../nebenan.jpg")});
        // The same words as above, again with one program word in front, so that
        // firstPlainArgument fits this list too. It is 4 here: "-R" and "res" are words 1 and 2,
        // "-Foto" is word 3, and "bilder" stays a plain argument although it also names the photo
        // show folder.
        const QStringList words = QCoreApplication::arguments().mid(0, 1)
            + QStringList({QStringLiteral("-R"), QStringLiteral("res"), QStringLiteral("-Foto"), QStringLiteral("bilder"),
                           QStringLiteral("buch.qpt"), QStringLiteral("/abs/karte.qpt"), QStringLiteral("../nebenan.jpg")});
        const QStringList plain = startArguments(words, result.firstPlainArgument);
        // The results are copied before the global settings are put back, and compared only after
        // that. A failing QCOMPARE leaves the function at once and would otherwise hand the
        // changed settings on to the next tests.
        const QString photoShow = ETConfigGeneral::instance()->photoShowFolder();
        const QString resources = ETPlatformIndependent::instance()->resourceDir();
        setStartFolder(QString());
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(writeable));
        ETConfigGeneral::instance()->setPhotoShowFolder(QString());
        QCOMPARE(result.outcome, ZelkOptionResult::Continue);
        QCOMPARE(resources, start + QStringLiteral("/res"));
        QCOMPARE(photoShow, start + QStringLiteral("/bilder"));
        // Relative words get the start folder in front, the absolute one stays as it is, and "../"
        // is resolved: with a start folder /t/start, "../nebenan.jpg" becomes /t/nebenan.jpg.
        QCOMPARE(plain, QStringList({start + QStringLiteral("/bilder"), start + QStringLiteral("/buch.qpt"),
                                     QStringLiteral("/abs/karte.qpt"),
                                     QFileInfo(start).absolutePath() + QStringLiteral("/nebenan.jpg")}));
    }

    void endingOptions()
    {
        ZelkOptionResult result = read({QStringLiteral("-Q")});
        QCOMPARE(result.outcome, ZelkOptionResult::Fatal);
        QCOMPARE(result.fatalMessage, QStringLiteral("Rapid Book is no longer supported"));

        // "-p" ends the reading with status 0 before "-Q" is reached, so the outcome is Exit and
        // not Fatal.
        result = read({QStringLiteral("-p"), QStringLiteral("-Q")});
        QCOMPARE(result.outcome, ZelkOptionResult::Exit);
        QCOMPARE(result.exitStatus, 0);
    }

    // "-O" takes the services' settings from the file; a file that cannot
    // be read ends the start with the reason.
    void servicesFile()
    {
        // Only the folder is made here. The file is not there yet, so the first read fails, and
        // the same path works once the file is written.
        const QString file = ZelkTest::makeTempDir(QStringLiteral("services")) + QStringLiteral("/services.xml");
        ZelkOptionResult result = read({QStringLiteral("-O"), file});
        QCOMPARE(result.outcome, ZelkOptionResult::Fatal);
        QCOMPARE(result.fatalMessage, QStringLiteral("-O: the services file %1 cannot be read").arg(file));
        QVERIFY(ZelkTest::writeFile(file, "<config><useGeonamesService>true</useGeonamesService>"
                                          "<geonames webservice=\"https://127.0.0.1:4711\"/></config>"));
        // The service must still be off at this point; otherwise the check after the second read
        // would not show that the value came from the file.
        QVERIFY(!ETApplicationConfig::instance()->useGeonamesService());
        result = read({QStringLiteral("-O"), file, QStringLiteral("a.qpt")});
        QCOMPARE(result.outcome, ZelkOptionResult::Continue);
        QCOMPARE(result.firstPlainArgument, 3);
        QVERIFY(ETApplicationConfig::instance()->useGeonamesService());
        QCOMPARE(ETApplicationConfig::instance()->getAttribute(QStringLiteral("geonames"), QStringLiteral("webservice")),
                 QStringLiteral("https://127.0.0.1:4711"));
        // The file name is cleared before load(), so that the configuration is read again without
        // the services file and later tests do not meet its settings.
        ETApplicationConfig::instance()->setServicesFile(QString());
        ETApplicationConfig::instance()->load();
    }

    void folderCheck()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("cd"));
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/order.txt"), "order"));
        // The checksum is written after order.txt, so it describes the folder with the content
        // "order". "-c" then answers 0 as long as the folder still matches.
        QVERIFY(ETDirectoryChecksum::writeChecksum(QDir(folder)));

        ZelkOptionResult result = read({QStringLiteral("-c"), folder});
        QCOMPARE(result.outcome, ZelkOptionResult::Exit);
        QCOMPARE(result.exitStatus, 0);

        // Other content under the same name no longer matches the checksum, which gives 255. A
        // folder that does not exist gives the same status below.
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/order.txt"), "changed"));
        result = read({QStringLiteral("-c"), folder});
        QCOMPARE(result.exitStatus, 255);

        result = read({QStringLiteral("-c"), folder + QStringLiteral("/missing")});
        QCOMPARE(result.exitStatus, 255);

        // Without a value the option is skipped like any other.
        QCOMPARE(read({QStringLiteral("-c")}).outcome, ZelkOptionResult::Continue);
    }

    void resourceFolderOption()
    {
        const QString before = ETPlatformIndependent::instance()->resourceDir();
        // "-R" as the last word has no value: the start goes on and the resource folder stays what
        // it was.
        QCOMPARE(read({QStringLiteral("-R")}).outcome, ZelkOptionResult::Continue);
        QCOMPARE(ETPlatformIndependent::instance()->resourceDir(), before);

        const QString other = ZelkTest::makeTempDir(QStringLiteral("other"));
        QCOMPARE(read({QStringLiteral("-R"), other}).outcome, ZelkOptionResult::Continue);
        QCOMPARE(ETPlatformIndependent::instance()->resourceDir(), other);
        // One "-R" moves both folders, so a test that uses it has to think of the writeable folder
        // too.
        QCOMPARE(ETPlatformIndependent::instance()->writeableResourceDir(), other);
        QVERIFY(ETPlatformIndependent::setResourceDir(before));
    }

    // A resource folder that does not exist ends the start, and no empty
    // folder is made in its place.
    void missingResourceFolderEndsTheStart()
    {
        const QString missing = ZelkTest::tempRoot() + QStringLiteral("/keine-ressourcen");
        const QString writeable = ETPlatformIndependent::instance()->writeableResourceDir();
        const ZelkOptionResult result = read({QStringLiteral("-R"), missing, QStringLiteral("-K"), QStringLiteral("5")});
        QCOMPARE(result.outcome, ZelkOptionResult::Fatal);
        QCOMPARE(result.fatalMessage, QStringLiteral("-R: the resource folder %1 does not exist").arg(missing));
        QVERIFY(!QFileInfo::exists(missing));
        // A refused folder must not move the writeable folder either, whereas an accepted one
        // does, as resourceFolderOption() shows.
        QCOMPARE(ETPlatformIndependent::instance()->writeableResourceDir(), writeable);
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
    }

    // The program itself: a start that cannot go on names the reason on the
    // error output and ends with status 1, without an abort.
    void fatalStartEndsTheProgramCleanly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Each text of a row must appear somewhere in the error output. The row for "-R" expects
        // two, one from setting the folder and one from reading the option.
        QTest::addColumn<QStringList>("errors");
        const QString missing = ZelkTest::tempRoot() + QStringLiteral("/keine-ressourcen");
        const QString noServices = ZelkTest::tempRoot() + QStringLiteral("/keine-dienste.xml");
        QTest::newRow("-R missing folder")
            << QStringList({QStringLiteral("-R"), missing})
            << QStringList({QStringLiteral("ETPlatformIndependent::setResourceDir(%1) does not exist").arg(missing),
                            QStringLiteral("-R: the resource folder %1 does not exist").arg(missing)});
        QTest::newRow("-O missing file")
            << QStringList({QStringLiteral("-O"), noServices})
            << QStringList({QStringLiteral("-O: the services file %1 cannot be read").arg(noServices)});
        QTest::newRow("-Q") << QStringList({QStringLiteral("-Q")})
                            << QStringList({QStringLiteral("Rapid Book is no longer supported")});
    }
    void fatalStartEndsTheProgramCleanly()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, errors);
        const QString program = QStringLiteral(ZELK_BINARY_DIR "/bin/zelk");
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        // The child starts with the environment of the test, so that whatever it needs from there
        // is kept, and only ASAN_OPTIONS is replaced.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // An abort would be reported by the sanitizers, not wanted here.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("handle_abort=0:detect_leaks=0"));
        process.setProcessEnvironment(environment);
        process.start();
        // A program that has not ended after 120000 milliseconds is killed, so that a start that
        // hangs does not hold up the test run for good.
        if (!process.waitForFinished(120000))
            process.kill();
        const QString written = QString::fromLocal8Bit(process.readAllStandardError());
        for (const QString& error : std::as_const(errors))
            QVERIFY2(written.contains(error), qPrintable(written));
        // The kind of ending is compared before the code, since exitCode() means something only
        // after a normal exit.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        // Word 1 is the missing folder in the "-R" row, and the program must not have created it.
        if (arguments.constFirst() == QLatin1String("-R"))
            QVERIFY(!QFileInfo::exists(arguments.at(1)));
    }

    void keyAccountOption_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("0,abc adds nothing") << "0,abc" << QList<int>();
        // Entries are judged one by one: the 0 is dropped, while 12 and 34 on either side of it
        // are kept in their order.
        QTest::newRow("12,0,34") << "12,0,34" << QList<int>({12, 34});
        QTest::newRow("abc adds nothing") << "abc" << QList<int>();
        QTest::newRow("1111,abc,2222") << "1111,abc,2222" << QList<int>({1111, 2222});
    }
    void keyAccountOption()
    {
        QFETCH(QString, list);
        QFETCH(QList<int>, numbers);
        ETRequesterController::connectProgramSeams();
        // The scripted requester takes the messages meant for the user, so they can be counted and
        // read without anybody answering a dialog.
        ZelkScriptedRequester scripted;
        QCOMPARE(read({QStringLiteral("-K"), list}).outcome, ZelkOptionResult::Continue);
        ETKeyAccountManager* manager = ETKeyAccountManager::instance();
        // No usable number: the user is told once, although the file names a
        // master key account.
        manager->masterKeyAccount();
        QCOMPARE(scripted.count(), numbers.isEmpty() ? 1 : 0);
        if (numbers.isEmpty())
            QVERIFY(scripted.lastRequest().text.contains(QStringLiteral("keinen Key-Account")));
        // The rows run in one process on the same manager. The list must hold exactly the numbers
        // of this row, so each "-K" has to replace those of the row before.
        QCOMPARE(manager->keyAccountNumbers(), numbers);
        for (int i = 0; i < numbers.size(); ++i) {
            // The group is the place among the accepted numbers, counted from 1. For "12,0,34" the
            // account 12 has group 1 and 34 has group 2, as the dropped 0 takes no place.
            QCOMPARE(manager->group(numbers.at(i)), i + 1);
            QCOMPARE(manager->productType(numbers.at(i)), 1);
        }
    }

    void configurationOptions()
    {
        // Attached and detached values are mixed on purpose of coverage, and the flag "-Y" stands
        // between options with values: it must not swallow the "-L" behind it. "-L" lets the start
        // go on whether or not there is a file for the language.
        const ZelkOptionResult result = read({QStringLiteral("-P"), QStringLiteral("1.8"), QStringLiteral("-Slab.example"),
                                              QStringLiteral("-N"), QStringLiteral("Bildolan"), QStringLiteral("-C"),
                                              QStringLiteral("Partner"), QStringLiteral("-I"), QStringLiteral("99"),
                                              QStringLiteral("-V"), QStringLiteral("2.7.1"), QStringLiteral("-Y"),
                                              QStringLiteral("-L"), QStringLiteral("NL")});
        QCOMPARE(result.outcome, ZelkOptionResult::Continue);
        ETApplicationConfig* config = ETApplicationConfig::instance();
        QCOMPARE(config->protocol(), QStringLiteral("1.8"));
        QCOMPARE(config->server(), QStringLiteral("lab.example"));
        QCOMPARE(config->programName(), QStringLiteral("Bildolan"));
        QCOMPARE(config->keyAccountName(), QStringLiteral("Partner"));
        QCOMPARE(config->clientID(), QStringLiteral("99"));
        QVERIFY(!config->checkCertificates());
        // Each part after the first gets three digits: 2.7.1 gives 2 * 1000000 + 7 * 1000 + 1 =
        // 2007001.
        QCOMPARE(ETVersionConfig::instance()->versionAsNumber(), 2007001);
    }

    void priceUpdateAndNoUserFolder()
    {
        ZelkOptionResult result = read({QStringLiteral("-A")});
        QVERIFY(result.priceUpdate);
        QVERIFY(!ETPlatformIndependent::instance()->useWriteableResourceDir());
        // "-A" has turned the writeable folder off. It is turned on again so that the check after
        // "-D" shows the effect of "-D" itself.
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(true);
        result = read({QStringLiteral("-D")});
        // The price update belongs to the result of one call and is no lasting setting, so the
        // "-A" before leaves no trace in it.
        QVERIFY(!result.priceUpdate);
        QVERIFY(!ETPlatformIndependent::instance()->useWriteableResourceDir());
    }

    void photoShowOption_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("firstPlain");
        // The index tells the two spellings apart. "-Foto" is word 1 and leaves "/pictures" as
        // plain argument 2, while "-F" uses up word 2 and the plain arguments begin at 3.
        QTest::newRow("-Foto keeps the folder word") << QStringList({"-Foto", "/pictures"}) << "/pictures" << 2;
        QTest::newRow("-F consumes the folder word") << QStringList({"-F", "/pictures"}) << "/pictures" << 3;
        // Without a folder word "-Foto" still asks for the photo show and stores this marker in
        // place of a path, whereas "-F" in the next row stores nothing.
        QTest::newRow("-Foto as last word") << QStringList({"-Foto"}) << "NO_FOLDER_SPECIFIED" << 2;
        QTest::newRow("-F as last word is ignored") << QStringList({"-F"}) << "" << 2;
    }
    void photoShowOption()
    {
        QFETCH(QStringList, words);
        QFETCH(QString, folder);
        QFETCH(int, firstPlain);
        ETConfigGeneral* general = ETConfigGeneral::instance();
        // Both settings would otherwise still hold what the row before left, and the row where
        // "-F" is ignored could not be judged.
        general->setPhotoShowFolder(QString());
        general->setShowTipOfTheDay(true);
        const ZelkOptionResult result = read(words);
        QCOMPARE(result.outcome, ZelkOptionResult::Continue);
        QCOMPARE(result.firstPlainArgument, firstPlain);
        QCOMPARE(general->photoShowFolder(), folder);
        // A photo show start suppresses the tip of the day; when no folder was stored the tip
        // stays on.
        QCOMPARE(general->showTipOfTheDay(), folder.isEmpty());
    }

    void startFlags()
    {
        ETConfigGeneral* general = ETConfigGeneral::instance();
        // Both flags must still be off here. No other test passes "-B" or "-M", and nothing in
        // this class turns them off again, so a test that uses them has to come later or reset
        // them.
        QVERIFY(!general->retailStartMode());
        QVERIFY(!general->startScreenLayoutTest());
        const ZelkOptionResult result = read({QStringLiteral("-B"), QStringLiteral("-M"), QStringLiteral("/folder"),
                                              QStringLiteral("11")});
        // "-B" and "-M" are words 1 and 2 and take no value, so "/folder" is the first plain
        // argument and "11" follows it.
        QCOMPARE(result.firstPlainArgument, 3);
        QVERIFY(general->retailStartMode());
        QVERIFY(general->startScreenLayoutTest());
    }

    // "-L" is checked against the translation files there are (the
    // program's own texts are German): a language without a file is named
    // and the start goes on; one without a language ends it like an
    // unknown option.
    void languageOption_data()
    {
        QTest::addColumn<QStringList>("words");
        // The outcome travels as an int, which QtTest can keep in a column without the enumeration
        // being registered as a type.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("warning");
        // The language is named as it was typed, so the rows fill in "XX" and "fr" unchanged.
        const QString notFound = QStringLiteral("-L: language \"%1\" not found (no language file); "
                                                "the program starts in its default language");
        QTest::newRow("no file") << QStringList{"-L", "XX"} << int(ZelkOptionResult::Continue) << notFound.arg("XX");
        QTest::newRow("attached, no file")
            << QStringList{"-Lfr", "a.qpt"} << int(ZelkOptionResult::Continue) << notFound.arg("fr");
        QTest::newRow("German") << QStringList{"-L", "DE"} << int(ZelkOptionResult::Continue) << QString();
        QTest::newRow("a file of the resources")
            << QStringList{"-L", "nl"} << int(ZelkOptionResult::Continue) << QString();
        // "PT" is satisfied by zelk_pt_br.qm: upper or lower case does not matter, and a file for
        // a region serves its language.
        QTest::newRow("a file with a region") << QStringList{"-L", "PT"} << int(ZelkOptionResult::Continue) << QString();
        QTest::newRow("no language") << QStringList{"-Y", "-L"} << int(ZelkOptionResult::Exit)
                                     << QStringLiteral("-L: you need to specify a language as next argument");
    }
    void languageOption()
    {
        QFETCH(QStringList, words);
        QFETCH(int, outcome);
        QFETCH(QString, warning);
        const QString folder = m_resources + QStringLiteral("/international");
        QVERIFY(QDir().mkpath(folder));
        // The files hold no real translation, only the text "qm", so these rows depend on the file
        // names and not on a translation that can be loaded.
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/zelk_demo_nl.qm"), "qm"));
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/zelk_pt_br.qm"), "qm"));
        ZelkTest::MessageRecorder recorder;
        const ZelkOptionResult result = read(words);
        QCOMPARE(int(result.outcome), outcome);
        if (result.outcome == ZelkOptionResult::Exit)
            QCOMPARE(result.exitStatus, 2);
        // With a warning expected the whole text must have been recorded. With none expected the
        // search is for the prefix "-L: ", so that any complaint about the option makes the row
        // fail.
        QVERIFY(recorder.contains(warning.isEmpty() ? QStringLiteral("-L: ") : warning) == !warning.isEmpty());
    }

    void fontTestNeedsAValue()
    {
        ZelkTest::MessageRecorder recorder;
        // A missing font name is only reported; unlike "-L" without a language it does not end the
        // start.
        QCOMPARE(read({QStringLiteral("-X")}).outcome, ZelkOptionResult::Continue);
        QVERIFY(recorder.contains(QStringLiteral("-X: you need to specify a font as next argument")));
    }

    // "-X Fam" puts the family on the bad list of the shipped font file; the
    // good families of the file survive the rewrite.
    void fontOptionAddsABadFamily()
    {
        QCOMPARE(read({QStringLiteral("-X"), QStringLiteral("Fam")}).outcome, ZelkOptionResult::Continue);
        // The changed list is looked for in the writeable folder, which is in use because init()
        // has switched it on.
        const QString written = ETPlatformIndependent::instance()->writeableResourceDir() + QStringLiteral("/fonts-mac.xml");
        QDomDocument document;
        QVERIFY(document.setContent(ZelkTest::readFile(written)));
        const QDomElement root = document.documentElement();
        QStringList good;
        // The walk takes the child elements whatever their tag, in the order of the file, so the
        // lists compared below check the order as well as the names.
        for (QDomElement f = root.firstChildElement(QStringLiteral("good")).firstChildElement(); !f.isNull();
             f = f.nextSiblingElement())
            good << f.text();
        QStringList bad;
        for (QDomElement f = root.firstChildElement(QStringLiteral("bad")).firstChildElement(); !f.isNull();
             f = f.nextSiblingElement())
            bad << f.text();
        // Exactly one entry: the family named by the option, and nothing left by "-X" without a
        // value in the test before.
        QCOMPARE(bad, QStringList({QStringLiteral("Fam")}));
        QCOMPARE(good, QStringList({QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif"),
                                    QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans"),
                                    QStringLiteral("DejaVu Serif")}));
    }
};

ZELK_TEST_MAIN(TestStartOptions)
#include "tst_startoptions.moc"
