/*
 * Checks the program update controller, its two dialogs and the price update wizard against two
 * local servers: the test lab answers the version and price requests, a small HTTP server delivers
 * the files. A test sets the lab's offer with setVersionReply(), runs exec() or autoUpdate(), and
 * reads the outcome from the lab's requests, the recorded dialogs and the download folder. A
 * dialog runner records the controller's dialogs and returns m_dialogAnswer, while message boxes
 * go to a scripted requester. init() resets the shared state before each test, so a test makes its
 * own settings afterwards.
 */
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "AppTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTestLab.h"

#include "ETAppearanceConfig.h"
#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETPlatformIndependent.h"
#include "ETProductUpdateWizard.h"
#include "ETProgramUpdateController.h"
#include "ETProgramUpdateDescriptionDialog.h"
#include "ETProgramUpdateDialog.h"
#include "ETVersionConfig.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>
#include <QThread>

namespace {

// A small HTTP server on 127.0.0.1, on its own thread (the download blocks
// the test's thread): "/ok/<name>" answers 200 with a body, "/missing/..."
// 404 and "/broken/..." 500.
class DownloadServer : public QTcpServer
{
public:
    // Twelve bytes repeated 2000 times make 24000 bytes. Being static, it can be compared from the
    // test's thread without touching the server object.
    static QByteArray body() { return QByteArray("ZELK-UPDATE-").repeated(2000); }

protected:
    // Runs on the server's thread, so the socket is created where it is used. Nothing is added to
    // the queue of pending connections; each socket is answered right here.
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        // The socket is also the context object, so the answer runs on its thread and the
        // connection ends with it.
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            const QByteArray request = socket->readAll();
            // The second word of the request line is the path: "GET /ok/a.bin HTTP/1.1" gives
            // "/ok/a.bin". value() returns an empty array if there is no second word.
            const QByteArray path = request.split(' ').value(1);
            // The default for every path without one of the two failing prefixes.
            QByteArray status = "200 OK";
            QByteArray content = body();
            if (path.startsWith("/missing/")) {
                status = "404 Not Found";
                content = "not here";
            } else if (path.startsWith("/broken/")) {
                status = "500 Internal Server Error";
                content = "broken";
            }
            socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(content.size())
                          + "\r\nConnection: close\r\n\r\n" + content);
            // Closes only after the written bytes have been sent, so the body is not cut off.
            socket->disconnectFromHost();
        });
        // Deleted later rather than at once, as the socket is still emitting its signal here.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};

} // namespace

// The program update: the start-up question, the version check, the found
// update and its download; the price update of "-A".
class TestProgramUpdate : public QObject
{
    Q_OBJECT

    QString m_resources;
    // Has to be stopped and waited for before the test object goes, since a QThread must not be
    // destroyed while it runs.
    QThread m_serverThread;
    // Has no parent; it is deleted when its thread finishes.
    DownloadServer* m_server = nullptr;
    ZelkTestLab m_labs;
    // Used only for counting. What a dialog showed is copied to m_dialogTexts while it exists, so
    // no test needs to follow these pointers.
    QList<QDialog*> m_dialogs;
    QStringList m_dialogTexts;
    // The result the runner reports for a dialog; Accepted stands for a click on its update
    // button.
    int m_dialogAnswer = QDialog::Rejected;

    // Writes the whole file anew, so the lab's servers have to be put in each time for requests to
    // keep reaching the lab. The configuration is then loaded again, as the running program has
    // already read the old file.
    void writeDefaultXml(const QByteArray& orderWays)
    {
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"),
                                    "<default><orderways>" + orderWays + "</orderways>" + m_labs.labServers()
                                        + "</default>"));
        ETApplicationConfig::instance()->load();
    }

    // The path starts with a slash. The port is picked when the server starts to listen, so this
    // works only after initTestCase().
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path);
    }

    // The lab's answer to the version check.
    void setVersionReply(bool deprecated, const QList<QPair<QString, QString>>& updates, const QString& version)
    {
        // Each pair holds the link and then the description. All updates get the same version and
        // keep their order; an empty list means that nothing is offered.
        QList<ZelkLabXtci::Update> offered;
        for (const auto& update : updates)
            offered.append({version.toUtf8(), update.first.toUtf8(), update.second.toUtf8()});
        m_labs.lab(0).setXtciRoute("version_request", ZelkLabXtci::version(deprecated, offered));
    }

    // The lab requests the test's lab got, by root element.
    QStringList labRequests()
    {
        // All of the first lab's requests come before the second's, so the list tells what was
        // asked, not in which order across the labs.
        QStringList roots;
        for (int index : {0, 1}) {
            for (const ZelkHttpServer::Request& request : m_labs.lab(index).requests())
                roots << QString::fromLatin1(request.root);
        }
        return roots;
    }

    // Every request after the server choice fails with the code 7.
    void failRequests()
    {
        // The server choice is left out on purpose: it still succeeds, so the failure hits the
        // request that follows it.
        for (const char* root : {"session_request", "version_request", "pricelist_request"})
            m_labs.lab(0).setXtciFault(root, ZelkLabXtci::reply(root, 7, QByteArray(), QByteArray()), 1, 100);
    }

private slots:
    void initTestCase()
    {
        m_resources = AppTest::setUpResources();
        QVERIFY(!m_resources.isEmpty());
        // The lab has to run before default.xml is written, because that file takes its server
        // entries from it.
        QVERIFY(m_labs.start(m_resources));
        // The server choice points the program back at the first lab, where the replies and faults
        // of the tests are set.
        m_labs.lab(0).setXtciRoute("xtci2_request", ZelkLabXtci::serverChoice(m_labs.controllerUrl(0).toUtf8(),
                                                                              "http://127.0.0.1/xtci2.1/dtd"));
        writeDefaultXml("both");

        // Created without a parent, since an object with a parent cannot be moved to another
        // thread.
        m_server = new DownloadServer;
        // Listens before the move, so a failure shows here and the port is fixed before the other
        // thread runs. No port is given: the system picks a free one.
        QVERIFY(m_server->listen(QHostAddress::LocalHost));
        m_server->moveToThread(&m_serverThread);
        // Qt still carries out deferred deletions when a thread finishes, so the server is deleted
        // on its own thread.
        connect(&m_serverThread, &QThread::finished, m_server, &QObject::deleteLater);
        m_serverThread.start();

        // Takes the place of showing the dialog, which would block the test. The texts of labels
        // and browsers are collected now, as the dialog may be gone after the call.
        ETProgramUpdateController::setDialogRunner([this](QDialog* dialog) {
            m_dialogs.append(dialog);
            QStringList texts;
            for (QLabel* label : dialog->findChildren<QLabel*>())
                texts.append(label->text());
            for (QTextBrowser* browser : dialog->findChildren<QTextBrowser*>())
                texts.append(browser->toHtml());
            m_dialogTexts.append(texts.join(QLatin1Char('\n')));
            return m_dialogAnswer;
        });
    }

    void cleanupTestCase()
    {
        // quit() only asks the event loop to end; wait() makes sure the thread is over before the
        // test object is destroyed.
        m_serverThread.quit();
        m_serverThread.wait();
        // The runner captures this test object and must not outlive it.
        ETProgramUpdateController::setDialogRunner({});
    }

    void init()
    {
        ZelkTest::failOnDeadConnections();
        m_labs.clear();
        m_dialogs.clear();
        m_dialogTexts.clear();
        // Declining is the default, so a test that expects no download gets none unless it asks
        // for it.
        m_dialogAnswer = QDialog::Rejected;
        ETProductUpdateWizard::instance()->setAutomatic(false);
        writeDefaultXml("both");
    }

    // Price update.

    void cdOnlyEditionUpdatesOnlyWithOptionA()
    {
        // With "cd" as the order way, exec() reports success without asking the lab or announcing
        // new products. Only setAutomatic(true), the state "-A" stands for, makes the same call
        // fetch anything.
        writeDefaultXml("cd");
        ETProductUpdateWizard* wizard = ETProductUpdateWizard::instance();
        // Set up before the first run, so the count covers both runs: 0 after the first, 1 after
        // the second.
        QSignalSpy updated(wizard, &ETProductUpdateWizard::productsUpdated);
        QVERIFY(wizard->exec());
        QVERIFY(labRequests().isEmpty());
        QCOMPARE(updated.count(), 0);
        wizard->setAutomatic(true);
        QVERIFY(wizard->exec());
        // The edition configures no key account of its own: the update
        // fetches the master's ordering details.
        QVERIFY(labRequests().contains(QStringLiteral("orderingdetails_request")));
        QCOMPARE(updated.count(), 1);
    }

    void failedPriceUpdate()
    {
        failRequests();
        ETProductUpdateWizard* wizard = ETProductUpdateWizard::instance();
        {
            // The request's error first, then the update's own message.
            ZelkScriptedRequester scripted;
            // The answers are used in this order: Escape for the request's error, Ok for the
            // update's message.
            scripted << ZelkScriptedRequester::Answer::escapeKey() << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            QVERIFY(!wizard->exec());
            QCOMPARE(scripted.count(), 2);
            QCOMPARE(scripted.requests().first().title, QStringLiteral("Ein Fehler ist aufgetreten"));
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Fehler"));
            QCOMPARE(scripted.lastRequest().text, QStringLiteral("Das Programm konnte die Preisliste nicht updaten."));
        }
        // With "-A" nobody would close a box: no box.
        wizard->setAutomatic(true);
        // A fresh requester without answers; the first one ended with its block, so only the
        // second run is counted.
        ZelkScriptedRequester scripted;
        QVERIFY(!wizard->exec());
        QCOMPARE(scripted.count(), 0);
    }

    // Start-up question.

    void overdueAfterTwentyEightDays_data()
    {
        QTest::addColumn<int>("daysBack");
        QTest::addColumn<int>("step");
        QTest::newRow("28 days: tip of the day") << 28 << int(ETProgramUpdateController::ShowTipOfTheDay);
        QTest::newRow("29 days: the question") << 29 << int(ETProgramUpdateController::AskForUpdate);
    }
    void overdueAfterTwentyEightDays()
    {
        QFETCH(int, daysBack);
        QFETCH(int, step);
        ETConfigGeneral* general = ETConfigGeneral::instance();
        // With the tip switched on, a start that owes no update has a visible next step to compare
        // with.
        general->setShowTipOfTheDay(true);
        // Counted back from today, so the limit holds on whatever day the test runs: 28 days are
        // still in time, 29 are overdue.
        general->setDateOfLastUpdate(QDate::currentDate().addDays(-daysBack));
        QCOMPARE(int(ETProgramUpdateController::instance()->autoUpdateStep()), step);
    }

    void laterStoresTodayOnlyWithTheBoxUnchecked_data()
    {
        // The first column is the state of the box, the second tells whether the update button is
        // clicked instead of the later button.
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("now");
        QTest::newRow("unchecked, later: today stored") << false << false;
        QTest::newRow("checked, later: nothing stored") << true << false;
        QTest::newRow("unchecked, update: today stored") << false << true;
    }
    void laterStoresTodayOnlyWithTheBoxUnchecked()
    {
        QFETCH(bool, checked);
        QFETCH(bool, now);
        ETConfigGeneral* general = ETConfigGeneral::instance();
        // Forty days back cannot be mistaken for today, so the last check can tell a stored date
        // from an untouched one.
        const QDate old = QDate::currentDate().addDays(-40);
        general->setDateOfLastUpdate(old);
        general->save();
        ETProgramUpdateDialog dialog;
        QVERIFY(dialog.automaticCheckBox()->isChecked());
        dialog.automaticCheckBox()->setChecked(checked);
        (now ? dialog.updateButton() : dialog.laterButton())->click();
        QCOMPARE(dialog.result(), now ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // In these rows the box decides, not the button: unchecked, both buttons store today;
        // checked, the date from 40 days ago stays.
        QCOMPARE(general->dateOfLastUpdate(), checked ? old : QDate::currentDate());
    }

    void askedUpdateRunsTheCheck()
    {
        // Thirty days are past the limit of 28, so autoUpdate() puts the question.
        ETConfigGeneral::instance()->setDateOfLastUpdate(QDate::currentDate().addDays(-30));
        // No update and the running version: the check ends with the message that the program is
        // up to date.
        setVersionReply(false, {}, ETVersionConfig::instance()->version());
        m_dialogAnswer = QDialog::Accepted;
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETProgramUpdateController::instance()->autoUpdate();
        // The one dialog is the question; the result of the check comes as a message box and goes
        // to the requester.
        QCOMPARE(m_dialogs.size(), 1);
        QVERIFY(labRequests().contains(QStringLiteral("version_request")));
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Fertig"));
        QCOMPARE(scripted.lastRequest().text,
                 QStringLiteral("Die Software befindet sich auf dem neuesten Stand.<br>Es folgt eine Preisaktualisierung."));
    }

    // Version check.

    void failedCheckReportsFailure()
    {
        failRequests();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        QVERIFY(!ETProgramUpdateController::instance()->exec(true));
        QVERIFY(m_dialogs.isEmpty());
        // The user is told that the server could not be asked.
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Ein Fehler ist aufgetreten"));
        // The lab's code 7 from failRequests() stands in brackets at the end of the text.
        QVERIFY(scripted.lastRequest().text.endsWith(QStringLiteral("[7]")));
    }

    void upToDateInCdEditionWithoutPriceLine()
    {
        writeDefaultXml("cd");
        setVersionReply(false, {}, ETVersionConfig::instance()->version());
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QVERIFY(ETProgramUpdateController::instance()->exec(true));
        // The sentence about a following price update, which the "both" setting brings, is missing
        // here.
        QCOMPARE(scripted.lastRequest().text, QStringLiteral("Die Software befindet sich auf dem neuesten Stand."));
        QVERIFY(m_dialogs.isEmpty());
    }

    void deprecatedSameVersionShowsTheDescription()
    {
        const QString running = ETVersionConfig::instance()->version();
        // The offered version is the running one, so it is the deprecated mark that must bring up
        // the description. The dialog is declined, yet exec() reports success and no message box
        // follows.
        setVersionReply(true, {{url(QStringLiteral("/ok/same.bin")), QStringLiteral("Fehler behoben")}},
                                      running);
        ZelkScriptedRequester scripted;
        QVERIFY(ETProgramUpdateController::instance()->exec(false));
        QCOMPARE(m_dialogs.size(), 1);
        QVERIFY(m_dialogTexts.first().contains(QStringLiteral("Fehler behoben")));
        QCOMPARE(scripted.count(), 0);
    }

    void twoUpdatesBothListedFirstDownloaded()
    {
        setVersionReply(false,
                                      {{url(QStringLiteral("/ok/zelk-9.1.tar.gz")), QStringLiteral("Neue Kalender")},
                                       {url(QStringLiteral("/ok/other.tar.gz")), QStringLiteral("Schnellerer Export")}},
                                      QStringLiteral("9.1"));
        m_dialogAnswer = QDialog::Accepted;
        ZelkScriptedRequester scripted;
        // One Ok, for the message after the finished download.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETProgramUpdateController* update = ETProgramUpdateController::instance();
        QVERIFY(update->exec(true));
        const QString description = update->buildUpdateDescription();
        // Both descriptions become list items in the order the lab offered them.
        QVERIFY(description.contains(QStringLiteral("<li>Neue Kalender</li>\n<li>Schnellerer Export</li>")));
        QVERIFY(description.contains(QStringLiteral("auf die Version 9.1 aktualisieren")));
        // The recorded text comes from toHtml(), which writes its own markup, so only the words
        // are looked for and not the list tags.
        QVERIFY(m_dialogTexts.first().contains(QStringLiteral("Schnellerer Export")));
        // The file is named after the last part of the first link.
        const QString file = ETProgramUpdateController::downloadFolder() + QStringLiteral("/zelk-9.1.tar.gz");
        QCOMPARE(update->downloadedFile(), file);
        // Compares all 24000 bytes, so a shortened download would fail.
        QCOMPARE(ZelkTest::readFile(file), DownloadServer::body());
        QVERIFY(!QFileInfo::exists(ETProgramUpdateController::downloadFolder() + QStringLiteral("/other.tar.gz")));
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Update download erfolgreich"));
        QVERIFY(scripted.lastRequest().text.contains(QStringLiteral("zelk-9.1.tar.gz")));
        QVERIFY(scripted.errors().isEmpty());
    }

    void failedDownloadsLeaveNoFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("404") << "/missing/gone.bin";
        QTest::newRow("500") << "/broken/crash.bin";
        QTest::newRow("not http") << "ftp";
    }
    void failedDownloadsLeaveNoFile()
    {
        QFETCH(QString, path);
        // "ftp" is only a marker for a link that does not use HTTP; the other rows are paths on
        // the local server.
        const QString link = path == QLatin1String("ftp") ? QStringLiteral("ftp://127.0.0.1/ftp.bin") : url(path);
        setVersionReply(false, {{link, QStringLiteral("Kaputt")}}, QStringLiteral("9.2"));
        m_dialogAnswer = QDialog::Accepted;
        ZelkScriptedRequester scripted;
        ETProgramUpdateController* update = ETProgramUpdateController::instance();
        // The result tells that the version check worked. That the download failed shows in the
        // empty downloadedFile().
        QVERIFY(update->exec(true));
        QVERIFY(update->downloadedFile().isEmpty());
        const QString target = ETProgramUpdateController::downloadFolder() + QLatin1Char('/')
            + ETProgramUpdateController::downloadFileName(link);
        QVERIFY2(!QFileInfo::exists(target), qPrintable(target));
        QDir folder(ETProgramUpdateController::downloadFolder());
        // Also finds leftovers whose name merely contains the file's, such as "gone.bin" with a
        // suffix for a partial download.
        for (const QString& name : folder.entryList(QDir::Files))
            QVERIFY2(!name.contains(QStringLiteral("gone")) && !name.contains(QStringLiteral("crash")), qPrintable(name));
        QCOMPARE(scripted.count(), 0);
    }

    void downloadNamesAreCleaned_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "https://example.org/a/zelk-2.0.tar.gz" << "zelk-2.0.tar.gz";
        // %2F is decoded before the last part is taken: "..%2F..%2Fevil.sh" becomes
        // "../../evil.sh" and leaves "evil.sh".
        QTest::newRow("encoded slash") << "https://example.org/a/..%2F..%2Fevil.sh" << "evil.sh";
        // A backslash separates like a slash, so only "win.exe" is left.
        QTest::newRow("backslash") << "https://example.org/a\\..\\win.exe" << "win.exe";
        // Nothing usable remains of "..", so the fixed name steps in, as it does for an empty last
        // part.
        QTest::newRow("dot dot") << "https://example.org/a/.." << "update.bin";
        QTest::newRow("empty") << "https://example.org/" << "update.bin";
        // The leading dot is dropped, so the download does not become a hidden file.
        QTest::newRow("hidden") << "https://example.org/.bashrc" << "bashrc";
        // %20 becomes a blank and stays. %C3%9C is one letter in UTF-8, so it turns into one
        // underscore.
        QTest::newRow("umlaut and blank") << "https://example.org/Zelk%20%C3%9Cber.zip" << "Zelk _ber.zip";
        // 150 letters are cut to 100.
        QTest::newRow("long") << "https://example.org/" + QString(150, QLatin1Char('a')) << QString(100, QLatin1Char('a'));
    }
    void downloadNamesAreCleaned()
    {
        QFETCH(QString, link);
        QFETCH(QString, name);
        const QString cleaned = ETProgramUpdateController::downloadFileName(link);
        QCOMPARE(cleaned, name);
        // The name is appended to the download folder; without a slash the file stays directly in
        // it.
        QVERIFY(!cleaned.contains(QLatin1Char('/')));
    }

    void dialogsAreLargeEnoughAndGerman()
    {
        ETProgramUpdateDialog question;
        QVERIFY(question.minimumWidth() >= 500 && question.minimumHeight() >= 300);
        QCOMPARE(question.updateButton()->text(), QStringLiteral("Update"));
        QCOMPARE(question.laterButton()->text(), QStringLiteral("Später"));
        ETProgramUpdateDescriptionDialog description(nullptr, QStringLiteral("<ul><li>Neu</li></ul>"));
        QCOMPARE(description.windowTitle(), QStringLiteral("Aktualisierung gefunden"));
        QVERIFY(description.minimumWidth() >= 500 && description.minimumHeight() >= 300);
        QCOMPARE(description.loadButton()->text(), QStringLiteral("Update laden"));
        // Read back as plain text, which shows that the list was taken as HTML.
        QVERIFY(description.browser()->toPlainText().contains(QStringLiteral("Neu")));
        // For a look at them under a real display: ZELK_SCREENSHOTS names a folder.
        const QString shots = ZelkTest::screenshotFolder();
        if (!shots.isEmpty()) {
            // The casts give both pointers one type, without which the list in braces could not be
            // deduced.
            for (QDialog* dialog : {static_cast<QDialog*>(&question), static_cast<QDialog*>(&description)}) {
                dialog->show();
                // The window has to be on the screen before it is grabbed; the short wait after it
                // leaves time for painting.
                QVERIFY(QTest::qWaitForWindowExposed(dialog));
                QTest::qWait(200);
                // The picture is named after the dialog's class, as in ETProgramUpdateDialog.png.
                QVERIFY(dialog->grab().save(shots + QLatin1Char('/') + QLatin1String(dialog->metaObject()->className())
                                            + QStringLiteral(".png")));
            }
        }
    }
};

ZELK_TEST_MAIN(TestProgramUpdate)
#include "tst_programupdate.moc"
