/*
 * Checks the network error class and the controller that puts failures to the user. The first
 * tests raise codes and compare class, text, kind and retry question without sending a request,
 * mostly from data tables. The last two run request actions against the local servers in m_labs
 * and compare what arrived there. Those two share the servers, so they clear earlier requests
 * before counting and clear the labs when they finish. Dialogs are answered by a scripted
 * requester, which has to be filled before the call that opens the question.
 */
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include "ETNetworking.h"
#include "ETNetworkingAction.h"
#include "ETNetworkingActionGenericKeyAccount.h"
#include "ETNetworkingController.h"
#include "ETNetworkingError.h"
#include "ETNetworkingFactory.h"
#include "ETOrderXMLBuilder.h"
#include "ETPlatformIndependent.h"

// The network error's classes, messages and retry question, and the
// partner-list request sequence.
class TestNetworkingError : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    // Stays false when the labs could not start; the two server tests then skip themselves, while
    // the tests of codes and texts still run.
    bool m_labsStarted = false;

private slots:
    // A failed check here would keep QtTest from running any test function. The result of the lab
    // start is therefore only stored and not verified.
    void initTestCase()
    {
        // One temporary directory serves both sides: it becomes the program's resource directory
        // and is handed to the labs when they start.
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        // The lab's requests go to the test's own servers.
        m_labsStarted = m_labs.start(resources);
    }

    // Class 0 means "no error", even for nonzero codes such as 85 and 533. The class does not
    // follow from the thousands alone: 5000 is class 5 but 5001 is class 4, and 3006, 3407 and
    // 3503 fall into three different classes.
    void classes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("errorClass");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("up to date") << 85 << 0;
        QTest::newRow("list unchanged") << 533 << 0;
        QTest::newRow("old client") << 1 << 1;
        QTest::newRow("wrong login") << 2 << 3;
        QTest::newRow("wrong data range") << 40 << 3;
        QTest::newRow("program error") << 1234 << 2;
        QTest::newRow("negative") << -5 << 2;
        QTest::newRow("remote system") << 1002 << 4;
        QTest::newRow("no answer on finish") << 5001 << 4;
        QTest::newRow("no connection") << 5000 << 5;
        QTest::newRow("proxy login") << 3407 << 5;
        QTest::newRow("transient") << 3006 << 6;
        QTest::newRow("declaration") << 515 << 7;
        QTest::newRow("web client") << 3503 << 7;
        QTest::newRow("empty reply") << 7777 << 7;
    }

    // isError() has to follow the class and not the code: 85 has class 0, so it is no error, yet
    // its text still ends in " [85]".
    void classes()
    {
        QFETCH(int, code);
        QFETCH(int, errorClass);
        const ETNetworkingError error(code);
        QCOMPARE(error.errorClass(), errorClass);
        QCOMPARE(error.isError(), errorClass != 0);
        QVERIFY(error.text().endsWith(QStringLiteral(" [%1]").arg(code)));
    }

    void messages()
    {
        QCOMPARE(ETNetworkingError(1234).text(),
                 QStringLiteral("Programmfehler! Bitte füllen Sie den Bugreport aus! [1234]"));
        QCOMPARE(ETNetworkingError(3503).text(),
                 QStringLiteral("<qt>Der Servername konnte nicht gefunden werden (ungültiger Servername).</qt> [3503]"));
        // 3404 has no table entry; the sentence is composed from the code, 3404 - 3000 = 404.
        QVERIFY(ETNetworkingError(3404).text().startsWith(QStringLiteral("<qt>HTTP-Fehler 404 bei der Übertragung. ")));
    }

    void tableMessages_data()
    {
        // Taken from the class instead of being spelled out, so a reworded hint does not break the
        // rows that contain it.
        const QString proxyHint = ETNetworkingError::proxyHint();
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("message");
        QTest::newRow("16 country list")
            << 16 << QString()
            << QStringLiteral("<qt>Die Ländereinstellung stimmt nicht. Die Funktion 'Update' korrigiert die Länderliste im "
                              "Zuge eines Preisupdates.</qt> [16]");
        // The detail is set into the middle of the sentence, so this row also covers a path with a
        // blank in it.
        QTest::newRow("5003 names the photo")
            << 5003 << QStringLiteral("/home/anna/Bilder/urlaub 1.jpg")
            << QStringLiteral("<qt>Eines Ihrer Fotos wurde beschädigt (/home/anna/Bilder/urlaub 1.jpg). Die Bestellung wird "
                              "abgebrochen. Bitte versuchen Sie es noch einmal.</qt> [5003]");
        QTest::newRow("3404 HTTP sentence")
            << 3404 << QString()
            << QStringLiteral("<qt>HTTP-Fehler 404 bei der Übertragung. %1</qt> [3404]").arg(proxyHint);
        // The subtraction has no upper limit: 7777 - 3000 gives 4777, which is shown as if it were
        // a status.
        QTest::newRow("7777 never filled")
            << 7777 << QString()
            << QStringLiteral("<qt>HTTP-Fehler 4777 bei der Übertragung. %1</qt> [7777]").arg(proxyHint);
        QTest::newRow("1234 class text")
            << 1234 << QString() << QStringLiteral("Programmfehler! Bitte füllen Sie den Bugreport aus! [1234]");
        // The support sentence is a second rich text block behind the first, and the code follows
        // the last closing tag. The two blocks must not be merged.
        QTest::newRow("804 support sentence apart")
            << 804 << QString()
            << QStringLiteral("<qt>Derzeit ist keine Bestellung per Mailorder möglich (Default Mail Order Location fehlt)</qt>"
                              "<qt>Fehlerhafte Daten vom Server.  Bitte wenden Sie sich an den Support.</qt> [804]");
        // The blank before the first closing tag is part of the expected text; the comparison is
        // exact, so trimming the entry would fail here.
        QTest::newRow("2001 keeps its blank")
            << 2001 << QString()
            << QStringLiteral("<qt>Bearbeitungspauschale falsch gepflegt. </qt>"
                              "<qt>Fehlerhafte Daten vom Server.  Bitte wenden Sie sich an den Support.</qt> [2001]");
        // Here the hint sits inside the same block after a line break, unlike the support sentence
        // of 804, which has a block of its own.
        QTest::newRow("3005 proxy hint inside")
            << 3005 << QString()
            << QStringLiteral("<qt>Proxy nicht erreichbar. Bitte überrüfen Sie Ihre Einstellungen.<br>%1</qt> [3005]")
                   .arg(proxyHint);
        QTest::newRow("3006 network hint inside")
            << 3006 << QString()
            << QStringLiteral("<qt>Konnte Hostnamen nicht ermitteln.<br>Bitte überprüfen Sie die Netzwerkeinstellungen Ihres "
                              "Systems.</qt> [3006]");
        QTest::newRow("1002 plain") << 1002 << QString()
                                    << QStringLiteral("Server lehnt Auftrag aufgrund falschen Formats ab. [1002]");
        QTest::newRow("3407 proxy login")
            << 3407 << QString() << QStringLiteral("<qt>Die Authentifizierung gegenüber den Proxy ist nicht gelungen</qt> [3407]");
        QTest::newRow("3503 downloader") << 3503 << QString()
                                         << QStringLiteral("<qt>Der Servername konnte nicht gefunden werden (ungültiger "
                                                           "Servername).</qt> [3503]");
        QTest::newRow("505 and 508 share")
            << 508 << QString()
            << QStringLiteral("<qt>Das Preismodell hat sich geändert. Bitte starten Sie das Programm neu und bestellen Sie "
                              "noch einmal.</qt> [508]");
    }

    // Raises the code on an error created empty, so code and detail both come from raise() and not
    // from the constructor.
    void tableMessages()
    {
        QFETCH(int, code);
        QFETCH(QString, detail);
        QFETCH(QString, message);
        ETNetworkingError error;
        // Has to exist before raise(), because the message checked at the end is written during
        // that call.
        ZelkTest::MessageRecorder recorder;
        error.raise(code, detail);
        QCOMPARE(error.text(), message);
        // With an empty detail the expected message still has the blank behind the bracket, as in
        // "ETNetworkingError::raise(16) ".
        QVERIFY(recorder.contains(QStringLiteral("ETNetworkingError::raise(%1) %2").arg(code).arg(detail)));
    }

    void codeTable()
    {
        const QList<int> codes = ETNetworkingError::tableCodes();
        // Adding or removing a table entry means changing this number as well.
        QCOMPARE(codes.size(), 107);
        for (int code : codes) {
            const QString text = ETNetworkingError::codeText(code);
            // The bounds are inclusive: 1000 and 1015 must be plain, while an entry at 999 or 1016
            // would have to be rich text.
            QVERIFY2(!text.isEmpty(), qPrintable(QString::number(code)));
            // 1000 to 1015 are plain; every other entry is rich text.
            QCOMPARE(text.startsWith(QLatin1String("<qt>")), code < 1000 || code > 1015);
        }
        // An empty result marks a code without an entry. text() still has a sentence for 3404,
        // because it builds that one from the status.
        QVERIFY(ETNetworkingError::codeText(3404).isEmpty());
        QCOMPARE(ETNetworkingError::toRichText(QStringLiteral("a")), QStringLiteral("<qt>a</qt>"));
        QCOMPARE(ETNetworkingError::codeText(3052), ETNetworkingError::codeText(3056));
    }

    // A status is stored as status + 3000, so 500 becomes 3500. From 500 on these numbers meet the
    // downloader's own codes, and only the kind kept beside the code decides which text is shown.
    void httpStatusFrom500IsShownAsStatus()
    {
        ETNetworkingError error;
        error.raiseHttpStatus(500);
        QCOMPARE(error.code(), 3500);
        QCOMPARE(error.text(), QStringLiteral("<qt>HTTP-Fehler 500 bei der Übertragung. %1</qt> [3500]")
                                   .arg(ETNetworkingError::proxyHint()));
        // The proxy login is the exception: 407 becomes 3407 and shows its table entry, although
        // it was raised as a status. The same object is used on purpose, so each raise must
        // replace the one before.
        error.raiseHttpStatus(407);
        QCOMPARE(error.text(), QStringLiteral("<qt>Die Authentifizierung gegenüber den Proxy ist nicht gelungen</qt> [3407]"));
        // A copy keeps the kind; the downloader's 3503 keeps its entry.
        error.raiseHttpStatus(503);
        // If copying lost the kind, the copy would show the server name sentence that belongs to
        // 3503.
        const ETNetworkingError copy = error;
        QVERIFY(copy.text().startsWith(QStringLiteral("<qt>HTTP-Fehler 503 bei")));
        QCOMPARE(ETNetworkingError(3503).text(),
                 QStringLiteral("<qt>Der Servername konnte nicht gefunden werden (ungültiger Servername).</qt> [3503]"));
        // A second raise overwrites code, detail and kind.
        error.raise(5003, QStringLiteral("x.jpg"));
        QCOMPARE(error.detail(), QStringLiteral("x.jpg"));
        QVERIFY(!error.isHttpStatus());
        // After clear() the object has to count as "no error" again, although it held 5003 just
        // before.
        error.clear();
        QCOMPARE(error.code(), 0);
        QVERIFY(!error.isError());
    }

    // A connection that failed or broke is told from what the lab said: the
    // TLS handshake with a lab gone behind a forwarder, a reset, an empty
    // answer, a time-out; not an HTTP status, not a lab code.
    void connectionFailures_data()
    {
        // The httpStatus column selects how the code is raised, since the same number can stand
        // for a status or for a failure of the transfer.
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("httpStatus");
        QTest::addColumn<bool>("connection");
        for (int code : {3005, 3006, 3007, 3018, 3028, 3035, 3052, 3055, 3056})
            QTest::addRow("%d", code) << code << false << true;
        // The rows from here on must give false. 3060 lies close above 3056, and 3504 is a timeout
        // by name, so neither a plain range check nor the wording of a text would do.
        QTest::newRow("lab code") << 27 << false << false;
        QTest::newRow("no error") << 0 << false << false;
        QTest::newRow("certificate") << 3060 << false << false;
        QTest::newRow("proxy login") << 3407 << false << false;
        QTest::newRow("downloader's timeout") << 3504 << false << false;
        QTest::newRow("server error status") << 3502 << true << false;
    }

    void connectionFailures()
    {
        QFETCH(int, code);
        QFETCH(bool, httpStatus);
        QFETCH(bool, connection);
        ETNetworkingError error;
        // raiseHttpStatus() adds 3000 itself, so it is taken off first: 3502 is raised as 502 and
        // ends up as 3502 again.
        if (httpStatus)
            error.raiseHttpStatus(code - 3000);
        else
            error.raise(code, QString());
        QCOMPARE(error.isConnectionFailure(), connection);
    }

    void askRetry_data()
    {
        // Button texts are listed in the order the dialog reports them and without shortcut marks.
        // The icon is stored as int because the enum has no test column type of its own here.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("retry");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("icon");
        const QStringList settings{QStringLiteral("Netzwerkeinstellungen ändern"), QStringLiteral("Noch einmal versuchen"),
                                   QStringLiteral("Abbrechen")};
        const QStringList remote{QStringLiteral("Noch einmal versuchen"), QStringLiteral("Abbrechen")};
        QTest::newRow("remote system, retry") << 1000 << int(QMessageBox::Retry) << true << remote << int(QMessageBox::Warning);
        QTest::newRow("remote system, cancel") << 1000 << int(QMessageBox::Cancel) << false << remote << int(QMessageBox::Warning);
        // Code 0 is no error, but the question is still asked, with all three buttons. The answer
        // No is neither Retry nor Cancel and must also return true.
        QTest::newRow("code 0 asks for the settings, retry") << 0 << int(QMessageBox::No) << true << settings
                                                             << int(QMessageBox::Warning);
        QTest::newRow("transient, cancel") << 3006 << int(QMessageBox::Cancel) << false << settings << int(QMessageBox::Warning);
        QTest::newRow("wrong login: no retry") << 2 << int(QMessageBox::Cancel) << false << QStringList{QStringLiteral("Cancel")}
                                               << int(QMessageBox::Warning);
        // Only the icon differs from the wrong login row: class 7 is shown as critical, class 3 as
        // a warning. Both offer a single button, so no answer can lead to a retry.
        QTest::newRow("web client: no retry") << 3503 << int(QMessageBox::Cancel) << false
                                              << QStringList{QStringLiteral("Cancel")} << int(QMessageBox::Critical);
    }

    void askRetry()
    {
        QFETCH(int, code);
        QFETCH(int, answer);
        QFETCH(bool, retry);
        QFETCH(QStringList, buttons);
        QFETCH(int, icon);
        ZelkScriptedRequester scripted;
        // The answer must be queued first, because askRetry() does not return before the question
        // is answered.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::StandardButton(answer));
        QCOMPARE(ETNetworkingError(code).askRetry(nullptr), retry);
        QCOMPARE(scripted.count(), 1);
        const ZelkScriptedRequester::Request asked = scripted.lastRequest();
        QCOMPARE(asked.title, QStringLiteral("Ein Fehler ist aufgetreten"));
        QCOMPARE(int(asked.icon), icon);
        QStringList texts = asked.buttonTexts;
        // Qt marks a button's shortcut letter with an ampersand. It is removed so that only the
        // wording is compared.
        for (QString& text : texts)
            text.remove(QLatin1Char('&'));
        QCOMPARE(texts, buttons);
        QVERIFY(scripted.errors().isEmpty());
    }

    // Two runs in one test: the first stores the partner list, and the second fails at its first
    // request and must leave that stored list alone.
    void partnerListSequence()
    {
        if (!m_labsStarted)
            QSKIP("no openssl command or no TLS backend");
        ZelkHttpServer& lab = m_labs.lab(0);
        lab.clearRequests();
        // The server choice answers with the address of lab 0 itself, so the requests behind it
        // arrive at the same server and appear in its list.
        lab.setXtciRoute("xtci2_request", ZelkLabXtci::serverChoice(m_labs.controllerUrl(0).toUtf8(), "http://127.0.0.1/dtd"));
        lab.setXtciRoute("session_request", ZelkLabXtci::session("G1"));
        lab.setXtciRoute("generickeyaccounts_request",
                         ZelkLabXtci::list("generickeyaccounts_request", "<keyaccount id=\"7\"/>", "2026-01-02T03:04:05"));
        ETNetworkingFactory factory;
        const QList<ETNetworkingAction*> actions = factory.createGenericKeyAccountsActions();
        // Index 2 is the list request; before it come the server choice and the session, behind it
        // the end of the session.
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions.at(2)->progressText(), QStringLiteral("Download der Liste der Partner..."));
        ETNetworkingController networking(actions);
        QVERIFY(networking.execute());
        QStringList sent;
        for (const ZelkHttpServer::Request& request : lab.requests())
            sent << QString::fromLatin1(request.root);
        // The order matters as much as the names: the session must be open before the list is
        // asked for and closed after it.
        QCOMPARE(sent, (QStringList{QStringLiteral("xtci2_request"), QStringLiteral("session_request"),
                                    QStringLiteral("generickeyaccounts_request"), QStringLiteral("endsession_request")}));
        QVERIFY(lab.requests().at(1).body.contains("<keyacc_id>5898</keyacc_id>"));
        // G1 comes from the scripted session reply, so finding it here shows that the session id
        // was carried over into the next request.
        QVERIFY(lab.requests().at(2).body.contains("<ocsid>G1</ocsid>"));
        const QString target = ETNetworkingActionGenericKeyAccount::targetPath();
        QVERIFY(target.startsWith(ETPlatformIndependent::instance()->writeableResourceDir()));
        // Keeps the file's bytes for the second run, which compares the whole file with them.
        const QByteArray list = ZelkTest::readFile(target);
        QVERIFY(list.contains("<keyaccount id=\"7\"/>"));
        QVERIFY(list.contains("timestamp=\"2026-01-02T03:04:05\""));

        // A failed request leaves the last list; the user is told, and the
        // requests behind it are not sent.
        lab.clearRequests();
        // Both labs get the fault, so turning to the other server does not help. The last argument
        // is the number of failing replies; 100 is far more than this run uses up.
        for (int index : {0, 1})
            m_labs.lab(index).setXtciFault("xtci2_request", ZelkHttpServer::Reply{503, "down", 0, "text/plain"}, 1, 100);
        ETNetworkingController failing(factory.createGenericKeyAccountsActions());
        {
            // The block ends the scripted requester's life before the results are checked.
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::escapeKey();
            QVERIFY(!failing.execute());
            QCOMPARE(scripted.count(), 1);
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Ein Fehler ist aufgetreten"));
        }
        // The status 503 does not come through as 3503: once no server could be chosen, the run
        // reports 5000.
        QCOMPARE(failing.lastResult().errorCode(), 5000);
        // This counts lab 0 only: one server choice and nothing behind it.
        QCOMPARE(lab.requests().size(), 1);
        QCOMPARE(ZelkTest::readFile(target), list);
        // Removes the faults still waiting, which would otherwise hit the next test.
        m_labs.clear();
    }

    // A failing request shows its error and is sent again while the user
    // asks for it; one that fails for good stops the run. Without a user
    // nothing is shown and the first failure ends the run.
    void controllerAsksAboutFailures_data()
    {
        // The sent column counts the requests that reach lab 0, repeats included. Each failure
        // shown to the user takes one answer, so questions equals the number of answers.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("failures");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("withUser");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("sent");
        QTest::newRow("all well") << 0 << 0 << QStringList() << true << true << 0 << 2;
        QTest::newRow("program error: told, no retry") << 7 << 1 << QStringList{QStringLiteral("escape")} << true
                                                       << false << 1 << 1;
        // Three requests: the version request fails, is sent again and succeeds, then the end of
        // the session follows.
        QTest::newRow("timeout: tried again, then well")
            << 28 << 1 << QStringList{QStringLiteral("Noch einmal versuchen")} << true << true << 1 << 3;
        // Two requests, both the version request; after the user gives up, the end of the session
        // is not sent.
        QTest::newRow("timeout twice: given up")
            << 28 << 2 << QStringList{QStringLiteral("Noch einmal versuchen"), QStringLiteral("Abbrechen")} << true
            << false << 2 << 2;
        QTest::newRow("no user: nothing shown") << 28 << 1 << QStringList() << false << false << 0 << 1;
    }
    void controllerAsksAboutFailures()
    {
        QFETCH(int, code);
        QFETCH(int, failures);
        QFETCH(QStringList, answers);
        QFETCH(bool, withUser);
        QFETCH(bool, succeeds);
        QFETCH(int, questions);
        QFETCH(int, sent);
        if (!m_labsStarted)
            QSKIP("no openssl command or no TLS backend");
        m_labs.clear();
        // This run has no server choice among its actions, so lab 0 is made the current server by
        // hand.
        m_labs.makeCurrent(0);
        // The first replies, as many as failures says, carry the error code; after that the lab
        // answers normally, which lets a retry succeed.
        if (failures > 0)
            m_labs.lab(0).setXtciFault("version_request", ZelkLabXtci::reply("version_request", code, QByteArray(), QByteArray()),
                                       1, failures);
        ETOrderXMLBuilder builder;
        ETNetworkingController networking(
            {new ETNetworkingAction(0, QStringLiteral("version_request"), builder.buildVersionRequest(), QString()),
             new ETNetworkingAction(0, QStringLiteral("endsession_request"),
                                    builder.buildEndSessionRequest(QStringLiteral("normal")), QString())});
        ZelkScriptedRequester scripted;
        for (const QString& answer : answers) {
            // The word "escape" stands for the key; any other entry is taken as the label of the
            // button to press.
            if (answer == QLatin1String("escape"))
                scripted << ZelkScriptedRequester::Answer::escapeKey();
            else
                scripted << ZelkScriptedRequester::Answer::buttonText(answer);
        }
        QCOMPARE(withUser ? networking.execute() : networking.executeWithoutUser(), succeeds);
        // Read before m_labs.clear(), since the number is compared only after the labs have been
        // cleared.
        const int sentCount = int(m_labs.lab(0).requests().size());
        m_labs.clear();
        QCOMPARE(scripted.count(), questions);
        for (const ZelkScriptedRequester::Request& request : scripted.requests())
            QCOMPARE(request.title, QStringLiteral("Ein Fehler ist aufgetreten"));
        QCOMPARE(sentCount, sent);
        QVERIFY(scripted.errors().isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it.
ZELK_TEST_MAIN(TestNetworkingError)
#include "tst_networkingerror.moc"
