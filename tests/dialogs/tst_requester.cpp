/*
 * Drives ETRequesterController through message boxes, remembered questions, file choosers, the
 * About text and calls from worker threads, with nobody at the screen. A ZelkScriptedRequester
 * answers the windows while it lives: a test queues its Answer objects first, calls the requester,
 * then inspects the recorded Request objects and the errors. The requester, the configuration
 * singletons and the installed handlers outlive a single test, so tests set the folders and
 * options they depend on and take replaced handlers out again. The resources edited in
 * initTestCase() decide what the About and up-to-date texts must say.
 */
#include "ETConfig.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETEditImageManipulator.h"
#include "ETEnumRegistryTypes.h"
#include "ETImage.h"
#include "ETKeyAccountManager.h"
#include "ETPlatformIndependent.h"
#include "ETProgressDialogController.h"
#include "ETRequesterController.h"
#include "ETThreadSanitizer.h"
#include "ETXMLFileReaders.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>

#include <curl/curl.h>
#include <openssl/crypto.h>
#include <zlib.h>

using Answer = ZelkScriptedRequester::Answer;
using Request = ZelkScriptedRequester::Request;

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the rows for the slot of the same name, which then runs once per row. Values kept in the
// configuration singletons, such as the last data directory, carry over from one slot to the next.
class TestRequester : public QObject
{
    Q_OBJECT

    ETRequesterController* requester() { return ETRequesterController::instance(); }

    // Asks the toolkit for the label of a standard button, so the expected texts follow the style
    // and translation in use instead of being fixed here. The string is returned by value and
    // outlives the box and its button.
    static QString standardText(QMessageBox::StandardButton button)
    {
        QMessageBox reference;
        return reference.addButton(button)->text();
    }

    // Opens its own QSettings under the program's names, so a test sees what has reached the
    // settings store and not what a configuration object holds in memory. A key that is not set
    // gives an empty string.
    static QString storedSetting(const QString& key)
    {
        QSettings settings(QString::fromLatin1(ETConfig::OrganisationName),
                           QString::fromLatin1(ETConfig::ApplicationName));
        return settings.value(key).toString();
    }

    // Replaces every occurrence of the text, reading and writing the file as UTF-8. It returns
    // false when the text is not found, so an entry of default.xml that no longer reads as
    // expected stops initTestCase() instead of making a later test fail for no visible reason.
    static bool replaceInFile(const QString& path, const QString& from, const QString& to)
    {
        QString text = QString::fromUtf8(ZelkTest::readFile(path));
        if (!text.contains(from))
            return false;
        text.replace(from, to);
        return ZelkTest::writeFile(path, text.toUtf8());
    }

private slots:
    void initTestCase()
    {
        // The program's resources, with support addresses of one character,
        // none and a real one, and orders on CD only.
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        // Works on a copy because default.xml is edited below; the source resources stay as they
        // are.
        QVERIFY(ZelkTest::copyTree(ZelkTest::sourceResourcesDir(), resources));
        const QString defaults = resources + QStringLiteral("/default.xml");
        // The About test relies on this one-character address and on the empty photo book address
        // below: neither may produce a support line.
        QVERIFY(replaceInFile(defaults, QStringLiteral("<supportmail>service@zelk-color.example</supportmail>"),
                              QStringLiteral("<supportmail>x</supportmail>")));
        QVERIFY(replaceInFile(defaults,
                              QStringLiteral("<supportmail-photobook>fotobuch@zelk-color.example</supportmail-photobook>"),
                              QStringLiteral("<supportmail-photobook></supportmail-photobook>")));
        // upToDateOnCdOnlyEditionNamesNoPriceUpdate() relies on this edit.
        QVERIFY(replaceInFile(defaults, QStringLiteral("<orderways>both</orderways>"),
                              QStringLiteral("<orderways>cd</orderways>")));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
    }

    // Runs after each test function and each data row. The write test is static: a lambda left in
    // place that accepts every folder would also answer in writeTestNeverEmptiesAFile() and
    // aMissingFolderIsNamedNotItsRights(), which need the requester's own check.
    void cleanup() { ETRequesterController::setWriteTest({}); }

    // --- central box and generic boxes --------------------------------------

    void messageBoxButtonTexts_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("shown1");
        // text1 is the label for the second button, No. A null string stands for "no label of its
        // own", so the expected label is whatever the toolkit gives that button.
        QTest::newRow("empty text keeps the standard text") << QString() << standardText(QMessageBox::No);
        QTest::newRow("a text replaces it") << QStringLiteral("Nicht jetzt") << QStringLiteral("Nicht jetzt");
    }
    void messageBoxButtonTexts()
    {
        QFETCH(QString, text1);
        QFETCH(QString, shown1);
        ZelkScriptedRequester scripted;
        ZelkTest::MessageRecorder log;
        // Answers have to be queued before the call, because messageBox() returns only after the
        // box has been answered.
        scripted << Answer::button(QMessageBox::No);
        // The 0 in the place of a third button adds none, and the null string before text1 leaves
        // Yes with its standard label. Only the label of No changes between the rows.
        const int answer = requester()->messageBox(QStringLiteral("Titel"), QStringLiteral("Text"),
                                                   QMessageBox::Warning, QMessageBox::Yes, QMessageBox::No, 0,
                                                   nullptr, QString(), text1);
        QCOMPARE(answer, int(QMessageBox::No));
        const Request asked = scripted.lastRequest();
        QCOMPARE(asked.title, QStringLiteral("Titel"));
        QCOMPARE(asked.text, QStringLiteral("Text"));
        QCOMPARE(asked.icon, QMessageBox::Warning);
        QCOMPARE(asked.buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
        QCOMPARE(asked.textOf(QMessageBox::Yes), standardText(QMessageBox::Yes));
        QCOMPARE(asked.textOf(QMessageBox::No), shown1);
        QCOMPARE(asked.parent, nullptr);
        QVERIFY(asked.modal);
        QVERIFY(asked.windowFlags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
        QVERIFY(log.contains(QStringLiteral("ETRequesterController::messageBox(Titel,Text)   [+ZKINFO+]")));
        // The collected errors are joined into the failure message, so a failing check prints what
        // went wrong in the script.
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(u'\n')));
    }

    void questionAnsweredWithReturn_data()
    {
        QTest::addColumn<bool>("defaultYes");
        QTest::newRow("default No") << false;
        QTest::newRow("default Yes") << true;
    }
    void questionAnsweredWithReturn()
    {
        QFETCH(bool, defaultYes);
        ZelkScriptedRequester scripted;
        scripted << Answer::returnKey();
        // Return presses the default button, so the result must equal defaultYes: with No as
        // default the question gives false, with Yes it gives true.
        QCOMPARE(requester()->question(QStringLiteral("Frage?"), QStringLiteral("Wirklich?"), defaultYes), defaultYes);
        const Request asked = scripted.lastRequest();
        QCOMPARE(asked.icon, QMessageBox::Question);
        QCOMPARE(asked.defaultButton, defaultYes ? QMessageBox::Yes : QMessageBox::No);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(u'\n')));
    }

    void genericBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QList<QMessageBox::StandardButton>>("buttons");
        // The lists are compared with their order. For this box it is Ok, Abort, Retry, which is
        // not the order in the method's name.
        const QList<QMessageBox::StandardButton> okRetryAbort{QMessageBox::Ok, QMessageBox::Abort, QMessageBox::Retry};
        const QList<QMessageBox::StandardButton> okCancel{QMessageBox::Ok, QMessageBox::Cancel};
        const QList<QMessageBox::StandardButton> retryCancel{QMessageBox::Retry, QMessageBox::Cancel};
        // The result codes depend on the box. warningOkRetryAbort() gives 0 for Ok, 1 for Retry
        // and 2 for Abort, while the boxes with two buttons give 1 for Ok or Retry and 0 for
        // Cancel. A 0 therefore means consent from the first box and refusal from the others, and
        // callers cannot share one check for both.
        QTest::newRow("OkRetryAbort Ok") << "warningOkRetryAbort" << int(QMessageBox::Ok) << 0
                                         << int(QMessageBox::Warning) << okRetryAbort;
        QTest::newRow("OkRetryAbort Retry") << "warningOkRetryAbort" << int(QMessageBox::Retry) << 1
                                            << int(QMessageBox::Warning) << okRetryAbort;
        QTest::newRow("OkRetryAbort Abort") << "warningOkRetryAbort" << int(QMessageBox::Abort) << 2
                                            << int(QMessageBox::Warning) << okRetryAbort;
        QTest::newRow("informationOkCancel Ok") << "informationOkCancel" << int(QMessageBox::Ok) << 1
                                                << int(QMessageBox::Information) << okCancel;
        QTest::newRow("informationOkCancel Cancel") << "informationOkCancel" << int(QMessageBox::Cancel) << 0
                                                    << int(QMessageBox::Information) << okCancel;
        QTest::newRow("warningOkCancel Ok") << "warningOkCancel" << int(QMessageBox::Ok) << 1
                                            << int(QMessageBox::Warning) << okCancel;
        QTest::newRow("warningRetryCancel Retry") << "warningRetryCancel" << int(QMessageBox::Retry) << 1
                                                  << int(QMessageBox::Warning) << retryCancel;
        QTest::newRow("warningRetryCancel Cancel") << "warningRetryCancel" << int(QMessageBox::Cancel) << 0
                                                   << int(QMessageBox::Warning) << retryCancel;
        QTest::newRow("information") << "information" << int(QMessageBox::Ok) << 0 << int(QMessageBox::Information)
                                     << QList<QMessageBox::StandardButton>{QMessageBox::Ok};
        QTest::newRow("warning") << "warning" << int(QMessageBox::Ok) << 0 << int(QMessageBox::Warning)
                                 << QList<QMessageBox::StandardButton>{QMessageBox::Ok};
    }
    void genericBoxes()
    {
        QFETCH(QString, box);
        QFETCH(int, press);
        QFETCH(int, expected);
        QFETCH(int, icon);
        QFETCH(QList<QMessageBox::StandardButton>, buttons);
        ZelkScriptedRequester scripted;
        scripted << Answer::button(static_cast<QMessageBox::StandardButton>(press));
        const QString title = QStringLiteral("T");
        const QString text = QStringLiteral("X");
        // information() and warning() assign nothing here, so the 0 expected in their rows is only
        // this starting value. What those rows really check is the number of boxes, the icon and
        // the buttons.
        int result = 0;
        // Chooses the method by the name in the data row. A name not listed falls through to
        // warning(), so a new box needs a branch here as well as its rows.
        if (box == QLatin1String("warningOkRetryAbort"))
            result = requester()->warningOkRetryAbort(title, text);
        else if (box == QLatin1String("informationOkCancel"))
            result = requester()->informationOkCancel(title, text);
        else if (box == QLatin1String("warningOkCancel"))
            result = requester()->warningOkCancel(title, text);
        else if (box == QLatin1String("warningRetryCancel"))
            result = requester()->warningRetryCancel(title, text);
        else if (box == QLatin1String("information"))
            requester()->information(title, text);
        else
            requester()->warning(title, text);
        QCOMPARE(result, expected);
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(int(scripted.lastRequest().icon), icon);
        QCOMPARE(scripted.lastRequest().buttons, buttons);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(u'\n')));
    }

    void networkingBoxesAlwaysSetTheirTexts_data()
    {
        QTest::addColumn<bool>("remoteSystem");
        QTest::addColumn<QStringList>("texts");
        // The error box has three labels and the remote system box has two. The order in each list
        // is that of the button codes in the test, because they are matched by index.
        QTest::newRow("error box, empty texts") << false << QStringList{QString(), QString(), QString()};
        QTest::newRow("error box, texts") << false
                                          << QStringList{QStringLiteral("Netzwerkeinstellungen ändern"),
                                                         QStringLiteral("Noch einmal versuchen"),
                                                         QStringLiteral("Abbrechen")};
        QTest::newRow("remote system, empty texts") << true << QStringList{QString(), QString()};
        QTest::newRow("remote system, texts")
            << true << QStringList{QStringLiteral("Noch einmal versuchen"), QStringLiteral("Abbrechen")};
    }
    // These boxes differ from messageBox(), where an empty text keeps the standard label: here the
    // given text is set even when it is empty, and textOf() must then return the empty text.
    void networkingBoxesAlwaysSetTheirTexts()
    {
        QFETCH(bool, remoteSystem);
        QFETCH(QStringList, texts);
        ZelkScriptedRequester scripted;
        ZelkTest::MessageRecorder log;
        QWidget parent;
        // Return takes the default button, which is the first of each box: Yes for
        // networkingErrorBox() and Retry for networkingErrorBoxRemoteSystem(). Callers of the two
        // therefore compare with different codes for "try again" style answers.
        scripted << Answer::returnKey();
        const QString title = QStringLiteral("Ein Fehler ist aufgetreten");
        const QString text = QStringLiteral("Keine Verbindung");
        int answer = 0;
        if (remoteSystem) {
            answer = requester()->networkingErrorBoxRemoteSystem(title, text, QMessageBox::Warning, texts[0], texts[1],
                                                                 &parent);
            QCOMPARE(answer, int(QMessageBox::Retry));
            QVERIFY(log.contains(QStringLiteral(
                "ETRequesterController::networkingErrorBoxRemoteSystem(Ein Fehler ist aufgetreten,Keine Verbindung)")));
        } else {
            answer = requester()->networkingErrorBox(title, text, QMessageBox::Warning, texts[0], texts[1], texts[2],
                                                     &parent);
            QCOMPARE(answer, int(QMessageBox::Yes));
            QVERIFY(log.contains(QStringLiteral(
                "ETRequesterController::networkingErrorBox(Ein Fehler ist aufgetreten,Keine Verbindung)")));
        }
        const Request asked = scripted.lastRequest();
        QCOMPARE(asked.parent, &parent);
        // Same order as texts, so that codes[i] belongs to texts[i]; the first code is also the
        // default button.
        const QList<QMessageBox::StandardButton> codes = remoteSystem
            ? QList<QMessageBox::StandardButton>{QMessageBox::Retry, QMessageBox::Cancel}
            : QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        for (int i = 0; i < codes.size(); ++i)
            QCOMPARE(asked.textOf(codes[i]), texts[i]);
        QCOMPARE(asked.defaultButton, codes.first());
    }

    // --- remembered questions ----------------------------------------------

    void rememberedQuestions_data()
    {
        QTest::addColumn<bool>("moveArea");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("expectedStored");
        // Each question gets the same seven rows. The expected answer is 1 for Ja, 2 for Nein and
        // 0 for a window closed without either. The option changes only when a button was pressed
        // with the box ticked: "Ja not ticked" answers 1 but leaves the option at 0, and "closed,
        // ticked" answers 0 and stores nothing.
        for (const bool moveArea : {true, false}) {
            const QByteArray which = moveArea ? "move area: " : "edited picture: ";
            // The edited-picture choice is kept as the options page shows it:
            // 1 "ABK einschalten" answers "Nein" to "…ausschalten?", 2 "ABK
            // ausschalten" answers "Ja".
            const int yes = moveArea ? 1 : 2;
            // The stored number equals the answer for the move area question and is swapped for
            // the edited picture. Nein with the box ticked returns 2 in both cases, but stores 2
            // for the move area and 1 for the edited picture. In the same way a stored 2 answers 2
            // for the former and 1 for the latter.
            const int no = moveArea ? 2 : 1;
            QTest::newRow(which + "stored yes, no window") << moveArea << yes << QString() << false << 1 << yes;
            QTest::newRow(which + "stored no, no window") << moveArea << no << QString() << false << 2 << no;
            QTest::newRow(which + "Nein ticked") << moveArea << 0 << QStringLiteral("Nein") << true << 2 << no;
            QTest::newRow(which + "Ja ticked") << moveArea << 0 << QStringLiteral("Ja") << true << 1 << yes;
            QTest::newRow(which + "Ja not ticked") << moveArea << 0 << QStringLiteral("Ja") << false << 1 << 0;
            QTest::newRow(which + "Nein not ticked") << moveArea << 0 << QStringLiteral("Nein") << false << 2 << 0;
            QTest::newRow(which + "closed, ticked") << moveArea << 0 << QString() << true << 0 << 0;
        }
        // Any other remembered choice asks.
        QTest::newRow("edited picture: stored 7, Ja ticked") << false << 7 << QStringLiteral("Ja") << true << 1 << 2;
    }
    void rememberedQuestions()
    {
        QFETCH(bool, moveArea);
        QFETCH(int, stored);
        QFETCH(QString, press);
        QFETCH(bool, tick);
        QFETCH(int, expected);
        QFETCH(int, expectedStored);
        ETConfigEditor* editor = ETConfigEditor::instance();
        // Read before the option is set, so the comparison at the end shows that neither the
        // setter nor the question has written this key.
        const QString abkBefore = storedSetting(QStringLiteral("SwitchOfABKForPhotoShop"));
        if (moveArea)
            editor->setObjectCatcherOption(stored);
        else
            editor->setSwitchOfABKForPhotoShop(stored);

        ZelkScriptedRequester scripted;
        // Only 1 and 2 count as a remembered choice. Both 0 and the 7 of the last row bring up the
        // window.
        const bool asks = stored != 1 && stored != 2;
        if (asks) {
            // An empty press stands for closing the window with Escape, which must give 0 and must
            // not be remembered, even with the box ticked.
            Answer answer = press.isEmpty() ? Answer::escapeKey() : Answer::buttonText(press);
            if (tick)
                answer.tick(QStringLiteral("Alle weiteren Bilder genauso behandeln."));
            scripted << answer;
        }
        const int result = moveArea ? requester()->askMoveAreaFromBorder(TEXTAREA)
                                    : requester()->askABKForEditedImage(nullptr, nullptr);
        QCOMPARE(result, expected);
        // With a remembered choice the count has to stay 0: the right answer alone would not prove
        // that no window was shown.
        QCOMPARE(scripted.count(), asks ? 1 : 0);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(u'\n')));
        // Without a window there is no request to look at, so the checks of its contents apply
        // only to the rows that ask.
        if (asks) {
            const Request asked = scripted.lastRequest();
            QCOMPARE(asked.className, QStringLiteral("ETDecisionDialog"));
            QCOMPARE(asked.title, QStringLiteral("Frage"));
            QCOMPARE(asked.buttonTexts, (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}));
            QCOMPARE(asked.checkBoxTexts, QStringList{QStringLiteral("Alle weiteren Bilder genauso behandeln.")});
            QVERIFY(asked.labels.contains(
                QStringLiteral("(Sie können diese Einstellung jederzeit unter 'Optionen' wieder ändern.)")));
        }
        if (moveArea) {
            // Written to the settings store at once.
            QCOMPARE(storedSetting(QStringLiteral("objectCatcherOption")).toInt(), expectedStored);
            QCOMPARE(editor->objectCatcherOption(), expectedStored);
        } else {
            // Kept in memory until the editor preferences are saved.
            QCOMPARE(editor->switchOfABKForPhotoShop(), expectedStored);
            QCOMPARE(storedSetting(QStringLiteral("SwitchOfABKForPhotoShop")), abkBefore);
        }
    }

    void decisionClosesAndReopensTheProgressWindow()
    {
        ZelkScriptedRequester scripted;
        ETProgressDialogController progress;
        // Starts at step 4 of 10, values that are easily told from the defaults of a new window
        // when the reopened one is checked below.
        progress.start(QStringLiteral("Bilder untersuchen"), 10, 4);
        progress.setCancelButtonText(QStringLiteral("Stopp"));
        QVERIFY(progress.dialog());
        bool closedDuringQuestion = false;
        // The callback runs while the question is up, which is the only moment at which the closed
        // progress window can be observed. After askDecision() returns it is open again.
        scripted.setOnRequest([&](const Request&) { closedDuringQuestion = progress.dialog() == nullptr; });
        scripted << Answer::buttonText(QStringLiteral("Ja"));
        const ETDecision decision = requester()->askDecision(QStringLiteral("Weiter?"), &progress, nullptr);
        // Ja gives 1. The box was not ticked, so remember stays 0.
        QCOMPARE(decision.answer, 1);
        QCOMPARE(decision.remember, 0);
        QVERIFY(closedDuringQuestion);
        QVERIFY(progress.dialog());
        QCOMPARE(progress.dialog()->labelText(), QStringLiteral("Bilder untersuchen"));
        QCOMPARE(progress.dialog()->maximum(), 10);
        QCOMPARE(progress.dialog()->value(), 4);
        const QList<QPushButton*> buttons = progress.dialog()->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        // The reopened window takes over label, maximum and value, but not the label of the
        // button: "Stopp" was set on the earlier window, and the new one shows "Abbrechen". A
        // caller that wants its own label has to set it again after a question.
        QCOMPARE(buttons.first()->text(), QStringLiteral("Abbrechen"));
        // Closes the window, so that the second question starts with a controller that has none
        // and must not open one afterwards.
        progress.finish(0);

        // A progress controller without a window stays closed.
        scripted << Answer::buttonText(QStringLiteral("Nein"));
        QCOMPARE(requester()->askDecision(QStringLiteral("Weiter?"), &progress, nullptr).answer, 2);
        QVERIFY(!progress.dialog());
    }

    // --- file and folder choosers ------------------------------------------

    void saveFileNameSuffix_data()
    {
        // The suffix is taken from the proposed name, so "*.qpt" asks for qpt. It is appended
        // unless the typed name already ends in it, whatever the case: "X.QPT" stays, "album"
        // becomes "album.qpt" and "album.bak" becomes "album.bak.qpt". "Mein Album" has no suffix,
        // so the typed name is returned unchanged.
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expectedName");
        QTest::newRow("typed without suffix") << QStringLiteral("*.qpt") << QStringLiteral("album")
                                              << QStringLiteral("album.qpt");
        QTest::newRow("suffix in capitals") << QStringLiteral("*.qpt") << QStringLiteral("X.QPT")
                                            << QStringLiteral("X.QPT");
        QTest::newRow("other suffix gets it appended") << QStringLiteral("*.qpt") << QStringLiteral("album.bak")
                                                       << QStringLiteral("album.bak.qpt");
        QTest::newRow("proposal without suffix") << QStringLiteral("Mein Album") << QStringLiteral("album")
                                                 << QStringLiteral("album");
    }
    void saveFileNameSuffix()
    {
        QFETCH(QString, proposed);
        QFETCH(QString, typed);
        QFETCH(QString, expectedName);
        const QString remembered = ZelkTest::makeTempDir(QStringLiteral("remembered"));
        // Gives the relative proposal a known base folder. It differs from target, so the change
        // of the remembered folder can be seen afterwards.
        ETConfigGeneral::instance()->setLastDataDirectory(remembered);
        const QString target = ZelkTest::makeTempDir(QStringLiteral("target"));
        // Accepts every folder, which leaves the name as the only thing these rows depend on.
        ETRequesterController::setWriteTest([](const QFileInfo&) { return true; });
        ZelkScriptedRequester scripted;
        scripted << Answer::file(target + QLatin1Char('/') + typed);
        const QString chosen = requester()->getSaveFileName(QStringLiteral("Projekte (*.qpt)"),
                                                            QStringLiteral("Speichern unter"), proposed);
        QCOMPARE(chosen, target + QLatin1Char('/') + expectedName);
        const Request asked = scripted.lastRequest();
        QCOMPARE(asked.kind, Request::SaveFile);
        QCOMPARE(asked.title, QStringLiteral("Speichern unter"));
        QCOMPARE(asked.filter, QStringLiteral("Projekte (*.qpt)"));
        // A relative proposal lies in the remembered folder.
        QCOMPARE(asked.selectedFile, remembered + QLatin1Char('/') + proposed);
        // For "*.qpt" this is qpt, for "Mein Album" it is empty and the chooser gets no default
        // suffix.
        QCOMPARE(asked.defaultSuffix, QFileInfo(proposed).suffix());
        // The folder of the chosen file replaces the remembered one.
        QCOMPARE(ETConfigGeneral::instance()->lastDataDirectory(), target);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(u'\n')));
    }

    void saveFileNameAsksBeforeReplacingAfterAppending_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("replace") << true;
        QTest::newRow("keep, choose again") << false;
    }
    void saveFileNameAsksBeforeReplacingAfterAppending()
    {
        QFETCH(bool, replace);
        const QString target = ZelkTest::makeTempDir(QStringLiteral("replace"));
        QVERIFY(ZelkTest::writeFile(target + QStringLiteral("/album.bak.qpt"), "old"));
        ETRequesterController::setWriteTest([](const QFileInfo&) { return true; });
        ZelkScriptedRequester scripted;
        // The chooser returns album.bak, and only the appended suffix turns it into the existing
        // album.bak.qpt. The chooser itself saw a name that did not exist, so the requester has to
        // ask about replacing. Yes returns the name after two windows. No brings the chooser up
        // again, where the third answer cancels, so three windows are recorded and the result is
        // empty. In the Yes row that last answer is not used.
        scripted << Answer::file(target + QStringLiteral("/album.bak"))
                 << Answer::button(replace ? QMessageBox::Yes : QMessageBox::No) << Answer::cancel();
        const QString chosen = requester()->getSaveFileName(QString(), QString(), target + QStringLiteral("/*.qpt"));
        QCOMPARE(chosen, replace ? target + QStringLiteral("/album.bak.qpt") : QString());
        const QList<Request> asked = scripted.requests();
        QCOMPARE(asked.size(), replace ? 2 : 3);
        QCOMPARE(asked[1].kind, Request::MessageBox);
        QVERIFY(asked[1].text.contains(target + QStringLiteral("/album.bak.qpt")));
        // No is the default, so a hasty Return does not agree to the replacement.
        QCOMPARE(asked[1].defaultButton, QMessageBox::No);
        // getSaveFileName() only settles the name. Even after Yes the old contents are still
        // there, and writing the file is left to the caller.
        QCOMPARE(ZelkTest::readFile(target + QStringLiteral("/album.bak.qpt")), QByteArray("old"));
    }

    void saveFileNameRefusesAnUnwritableFolder()
    {
        const QString readOnly = ZelkTest::makeTempDir(QStringLiteral("readonly"));
        const QString writable = ZelkTest::makeTempDir(QStringLiteral("writable"));
        // The rights are really taken away although the write test below decides about the
        // refusal, because the report describes the rights of owner, group and all users as the
        // folder has them.
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        // Root may write anywhere: the write test decides by folder here.
        ETRequesterController::setWriteTest(
            [readOnly](const QFileInfo& file) { return file.absolutePath() != readOnly; });
        ZelkScriptedRequester scripted;
        ZelkTest::MessageRecorder log;
        // The script follows the expected course: a file in the refused folder, Ok on the failure
        // box, then a file in the writable folder. The second name is typed as "b" and gets its
        // suffix from the proposal "Album.qpt".
        scripted << Answer::file(readOnly + QStringLiteral("/a.qpt")) << Answer::button(QMessageBox::Ok)
                 << Answer::file(writable + QStringLiteral("/b"));
        const QString chosen
            = requester()->getSaveFileName(QString(), QStringLiteral("Speichern"), QStringLiteral("Album.qpt"));
        QCOMPARE(chosen, writable + QStringLiteral("/b.qpt"));
        const QList<Request> asked = scripted.requests();
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked[1].title, QStringLiteral("Fehler beim Speichern der Datei"));
        QCOMPARE(asked[1].icon, QMessageBox::Information);
        QCOMPARE(asked[1].buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QCOMPARE(asked[1].defaultButton, QMessageBox::Ok);
        const QFileInfo folder(readOnly);
        // Owner and group are read from the folder, since their names depend on the account and
        // machine that run the test. The rest of the report, tabs and line breaks included, has to
        // match exactly.
        const QString report = QStringLiteral("In das Verzeichnis ") + readOnly
            + QStringLiteral(" kann nicht geschrieben werden.\nZugriffsinformationen : \nEigentümer\t:\t")
            + folder.owner() + QStringLiteral("\tIst nicht schreibberechtigt\nGruppe\t:\t") + folder.group()
            + QStringLiteral("\tIst nicht schreibberechtigt\nAlle Nutzer\t:\tSind nicht schreibberechtigt\n");
        QCOMPARE(asked[1].text, report);
        // The chooser is offered again with the same proposal.
        QCOMPARE(asked[2].kind, Request::SaveFile);
        // The refused folder must not slip into the proposal of the second chooser.
        QCOMPARE(asked[2].selectedFile, asked[0].selectedFile);
        // The failure box is the toolkit's plain one: no log line.
        QVERIFY(!log.contains(QStringLiteral("messageBox(Fehler beim Speichern der Datei")));
        // Gives the owner the right to write back; the restricted rights were needed only for the
        // report.
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void saveFileNameUsesTheIsoFolder()
    {
        const QString iso = ZelkTest::makeTempDir(QStringLiteral("iso"));
        const QString chosenFolder = ZelkTest::makeTempDir(QStringLiteral("isochosen"));
        ETConfigGeneral::instance()->setLastIsoDirectory(iso);
        // Kept for the comparison below: choosing an ISO file must leave the folder for project
        // files alone.
        const QString dataBefore = ETConfigGeneral::instance()->lastDataDirectory();
        ETRequesterController::setWriteTest([](const QFileInfo&) { return true; });
        ZelkScriptedRequester scripted;
        scripted << Answer::file(chosenFolder + QStringLiteral("/order"));
        // The last argument switches from the remembered data folder to the remembered ISO folder,
        // both for the start of the chooser and for what is remembered afterwards. The suffix rule
        // still applies: "order" becomes "order.iso".
        QCOMPARE(requester()->getSaveFileName(QString(), QString(), QStringLiteral("order.iso"), true),
                 chosenFolder + QStringLiteral("/order.iso"));
        QCOMPARE(scripted.lastRequest().directory, iso);
        QCOMPARE(ETConfigGeneral::instance()->lastIsoDirectory(), chosenFolder);
        QCOMPARE(ETConfigGeneral::instance()->lastDataDirectory(), dataBefore);
        // The new ISO folder is already in the settings store, without any separate call to save.
        QCOMPARE(storedSetting(QStringLiteral("lastIsoDirectory")), chosenFolder);
    }

    void cancelledChoosersRememberNothing()
    {
        const QString remembered = ZelkTest::makeTempDir(QStringLiteral("kept"));
        ETConfigGeneral::instance()->setLastDataDirectory(remembered);
        ZelkScriptedRequester scripted;
        // One cancel for the save chooser and one for the open chooser. Both must return an empty
        // name and leave the remembered folder as it was.
        scripted << Answer::cancel() << Answer::cancel();
        QCOMPARE(requester()->getSaveFileName(QString(), QString(), QStringLiteral("a.qpt")), QString());
        QCOMPARE(requester()->getOpenFileName(QString(), QString()), QString());
        QCOMPARE(ETConfigGeneral::instance()->lastDataDirectory(), remembered);
        QCOMPARE(scripted.count(), 2);
    }

    void openFileNameStartsInTheRememberedFolder()
    {
        const QString remembered = ZelkTest::makeTempDir(QStringLiteral("openstart"));
        const QString other = ZelkTest::makeTempDir(QStringLiteral("openother"));
        // The file is created so that the open chooser is given one that exists.
        QVERIFY(ZelkTest::writeFile(other + QStringLiteral("/p.qpt"), "x"));
        // Two different folders show both halves of the rule: the chooser starts in the remembered
        // one, and the folder of the chosen file is remembered from then on.
        ETConfigGeneral::instance()->setLastDataDirectory(remembered);
        ZelkScriptedRequester scripted;
        scripted << Answer::file(other + QStringLiteral("/p.qpt"));
        QCOMPARE(requester()->getOpenFileName(QStringLiteral("*.qpt"), QStringLiteral("Öffnen")),
                 other + QStringLiteral("/p.qpt"));
        const Request asked = scripted.lastRequest();
        QCOMPARE(asked.kind, Request::OpenFile);
        QCOMPARE(asked.directory, remembered);
        QCOMPARE(asked.title, QStringLiteral("Öffnen"));
        QCOMPARE(ETConfigGeneral::instance()->lastDataDirectory(), other);
    }

    void existingDirectory_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("dirsOnly");
        QTest::addColumn<QString>("shownCaption");
        QTest::addColumn<int>("options");
        // A null caption asks for the default prompt. A caption that is empty but not null counts
        // as given by the caller and is passed on.
        QTest::newRow("null caption") << QString() << true << QStringLiteral("Bitte wählen Sie ein Verzeichnis")
                                      << int(QFileDialog::ShowDirsOnly);
        QTest::newRow("empty caption stays") << QStringLiteral("") << true << QStringLiteral("")
                                             << int(QFileDialog::ShowDirsOnly);
        // With dirsOnly false the options are DontResolveSymlinks in place of ShowDirsOnly, not in
        // addition to it.
        QTest::newRow("not only folders") << QStringLiteral("Ordner") << false << QStringLiteral("Ordner")
                                          << int(QFileDialog::DontResolveSymlinks);
    }
    void existingDirectory()
    {
        QFETCH(QString, caption);
        QFETCH(bool, dirsOnly);
        QFETCH(QString, shownCaption);
        QFETCH(int, options);
        const QString start = ZelkTest::makeTempDir(QStringLiteral("dirstart"));
        const QString chosen = ZelkTest::makeTempDir(QStringLiteral("dirchosen"));
        // Unlike the choosers for files, this one neither starts from the remembered folder nor
        // changes it; the start folder comes from the caller.
        const QString rememberedBefore = ETConfigGeneral::instance()->lastDataDirectory();
        QWidget page;
        ZelkScriptedRequester scripted;
        scripted << Answer::file(chosen);
        QCOMPARE(ETRequesterController::getExistingDirectory(start, dirsOnly, caption, &page), chosen);
        const Request asked = scripted.lastRequest();
        QCOMPARE(asked.kind, Request::ExistingDirectory);
        QCOMPARE(asked.title, shownCaption);
        // Comparing strings treats null and empty as equal, so the title has to be checked for
        // null separately.
        QCOMPARE(asked.title.isNull(), false);
        QCOMPARE(asked.directory, start);
        QCOMPARE(int(asked.options), options);
        QCOMPARE(asked.parent, &page);
        QCOMPARE(ETConfigGeneral::instance()->lastDataDirectory(), rememberedBefore);
    }

    void writeTestNeverEmptiesAFile()
    {
        const QString file = ZelkTest::makeTempDir(QStringLiteral("keep")) + QStringLiteral("/project.qpt");
        QVERIFY(ZelkTest::writeFile(file, "content"));
        // Starts with an old text to show that a successful check clears the message instead of
        // leaving an earlier failure in it.
        QString message = QStringLiteral("old");
        // The file already has contents. A check that opened it for writing with truncation would
        // pass and still destroy the project, hence the comparison of the contents afterwards.
        QVERIFY(requester()->isWritable(QFileInfo(file), message));
        QVERIFY(message.isEmpty());
        QCOMPARE(ZelkTest::readFile(file), QByteArray("content"));
    }

    void aMissingFolderIsNamedNotItsRights()
    {
        // The parent folder exists and "nichtda" does not, so the message must name the folder in
        // native notation and say nothing about rights.
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("there")) + QStringLiteral("/nichtda");
        QString message;
        QVERIFY(!requester()->isWritable(QFileInfo(folder + QStringLiteral("/cd.iso")), message));
        QCOMPARE(message, QStringLiteral("Das Verzeichnis %1 gibt es nicht. Bitte wählen Sie ein vorhandenes "
                                         "Verzeichnis.")
                              .arg(QDir::toNativeSeparators(folder)));
        // The check must not create the folder it was asked about.
        QVERIFY(!QFileInfo::exists(folder));
    }

    // --- About text ---------------------------------------------------------

    void aboutShowsTheLinkedLibraries()
    {
        QWidget parent;
        // The label is a child of the local parent widget, which deletes it at the end of the
        // test; deleting it here as well would be wrong.
        auto* label = qobject_cast<QLabel*>(requester()->about(&parent));
        QVERIFY(label);
        QCOMPARE(label->parentWidget(), &parent);
        QVERIFY(label->wordWrap());
        const QString text = label->text();
        QVERIFY(text.startsWith(QStringLiteral("<qt>Version: 1.0.0 erstellt am ")));
        QVERIFY(text.endsWith(QStringLiteral("</qt>")));
        QVERIFY(text.contains(QStringLiteral("Zelk Bildolan<br>FINAL-VERSION<br><br>")));
        QVERIFY(text.contains(QStringLiteral("Qt %1:").arg(QString::fromLatin1(qVersion()))));
        // The expected versions of Qt, libcurl, OpenSSL and zlib come from calls into the
        // libraries at run time. The text therefore has to name what the program is running with,
        // and the test keeps working after a library is updated.
        QVERIFY(text.contains(
            QStringLiteral("libcurl %1:").arg(QString::fromLatin1(curl_version_info(CURLVERSION_NOW)->version))));
        QVERIFY(text.contains(
            QStringLiteral("OpenSSL %1:").arg(QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION_STRING)))));
        QVERIFY(text.contains(QStringLiteral("zlib %1:").arg(QString::fromLatin1(zlibVersion()))));
        // Only the form of the number is checked for QuaZip, a major and a minor part, not its
        // value.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("QuaZip \\d+\\.\\d+"))));
        // No fixed version numbers, no libraries this build does not use.
        for (const char* absent : {"7.16.3", "1.2.3", "1.01e", "SSLeay", "ImgSource"})
            QVERIFY2(!text.contains(QLatin1String(absent)), absent);
        // Support addresses of one character or none are left out.
        QVERIFY(!text.contains(QStringLiteral("Support: ")));
        QVERIFY(!text.contains(QStringLiteral("Support Fotobücher: ")));
        // This address was not edited in initTestCase(), so it is the one support line left, and
        // it closes the text.
        QVERIFY(text.contains(QStringLiteral("<br>Support Fotos: fotos@zelk-color.example</qt>")));
    }

    void aboutShowsTheSpellChecker()
    {
        // about() takes the name of the spell checker from this callback, so no real checker is
        // needed for the test.
        ETRequesterController::setSpellCheckerName([] { return QStringLiteral("Hunspell"); });
        QWidget parent;
        auto* label = qobject_cast<QLabel*>(requester()->about(&parent));
        // Reset before the checks, because a failing QVERIFY leaves the function at once and the
        // static callback would stay set for later tests. The label has its text by then and does
        // not need the callback any more.
        ETRequesterController::setSpellCheckerName({});
        QVERIFY(label->text().contains(QStringLiteral("<br>Hunspell<br>")));
    }

    void upToDateOnCdOnlyEditionNamesNoPriceUpdate()
    {
        ZelkScriptedRequester scripted;
        // The notice must consist of this one sentence. The edition takes orders on CD only, set
        // up in initTestCase(), so nothing about prices may follow.
        scripted << Answer::button(QMessageBox::Ok);
        requester()->softwareUpToDate(true);
        QCOMPARE(scripted.lastRequest().text, QStringLiteral("Die Software befindet sich auf dem neuesten Stand."));
    }

    // --- threads ------------------------------------------------------------

    void questionFromAWorkerIsShownOnTheGuiThread()
    {
        ZelkScriptedRequester scripted;
        scripted << Answer::button(QMessageBox::Yes);
        bool answer = false;
        // The worker calls the requester as any other code would. It has to wait for the result,
        // while the box itself belongs on the GUI thread.
        QThread* worker = ETThreadSanitizer::createThread([&answer] { answer = ETRequesterController::instance()->askRestoreCart(); });
        worker->start();
        // Keeps the event loop running while it waits. Blocking the GUI thread here would stop the
        // box from being shown, and the worker would wait for an answer that could not come.
        QTRY_VERIFY(worker->isFinished());
        // The lambda writes to a local variable of this function, so the worker has to be finished
        // for certain before answer is read and the thread is deleted.
        ETThreadSanitizer::wait(worker);
        delete worker;
        QVERIFY(answer);
        QCOMPARE(scripted.count(), 1);
        QVERIFY(scripted.lastRequest().onGuiThread);
    }

    void noticeFromAWorkerDoesNotWait()
    {
        ZelkScriptedRequester scripted;
        scripted << Answer::button(QMessageBox::Ok);
        // A notice has no answer to return, so the worker hands it over and goes on. That is the
        // difference from the question in the test before.
        QThread* worker = ETThreadSanitizer::createThread([] { ETRequesterController::instance()->diskWriteFailed(); });
        worker->start();
        // The worker ends without anybody answering on the GUI thread.
        QVERIFY(ETThreadSanitizer::wait(worker, 10000));
        delete worker;
        // The worker is done, but the notice is still waiting for the event loop of the GUI
        // thread, so no window has been recorded yet.
        QCOMPARE(scripted.count(), 0);
        // QTRY_COMPARE processes events until the notice has been shown and answered.
        QTRY_COMPARE(scripted.count(), 1);
        QVERIFY(scripted.lastRequest().onGuiThread);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Schreibfehler"));
    }

    // A test's answers for one click inside the answers for a whole run: when
    // the inner answers end, the windows go back to the outer ones (a window
    // shown then must not wait for a user), whatever order they end in.
    void nestedScriptedAnswersGiveTheWindowsBack()
    {
        auto* requester = ETRequesterController::instance();
        ZelkScriptedRequester outer;
        // One answer for each of the two warnings titled "aussen". The boxes in between must take
        // their answers from the other scripts, or these would run out early.
        outer << Answer::button(QMessageBox::Ok) << Answer::button(QMessageBox::Ok);
        {
            ZelkScriptedRequester inner;
            inner << Answer::button(QMessageBox::Ok);
            requester->warning(QStringLiteral("innen"), QStringLiteral("eins"));
            QCOMPARE(inner.count(), 1);
        }
        // inner has gone out of scope, so this warning must reach outer and use up the first of
        // its two answers.
        requester->warning(QStringLiteral("aussen"), QStringLiteral("zwei"));
        QCOMPARE(outer.count(), 1);
        QCOMPARE(outer.lastRequest().title, QStringLiteral("aussen"));

        // The outer one ends first: the inner one answers until it ends too.
        auto first = std::make_unique<ZelkScriptedRequester>();
        // Created after first, so second is the one in charge of the windows, and only it is given
        // an answer.
        auto second = std::make_unique<ZelkScriptedRequester>();
        *second << Answer::button(QMessageBox::Ok);
        first.reset();
        requester->warning(QStringLiteral("zweite"), QStringLiteral("drei"));
        QCOMPARE(second->count(), 1);
        second.reset();
        // With second gone the windows must go back to outer and not to first, which was destroyed
        // earlier. outer then uses its second answer.
        requester->warning(QStringLiteral("aussen"), QStringLiteral("vier"));
        QCOMPARE(outer.count(), 2);
        QVERIFY2(outer.errors().isEmpty(), qPrintable(outer.errors().join(QLatin1Char('\n'))));
    }

    // --- seams of other parts ----------------------------------------------

    void programSeamsReachTheRequester()
    {
        // Connects handlers of other classes to the requester, so that they can report or ask
        // without calling it themselves. Each block below sets off one of them from its own side
        // and looks for the window that results.
        ETRequesterController::connectProgramSeams();
        ZelkScriptedRequester scripted;

        // The browser could not be opened.
        scripted << Answer::button(QMessageBox::Ok);
        // An opener that reports failure makes startBrowser() take its failure path without
        // starting a browser. The address must stand at the end of the notice, so the user can
        // still copy it.
        ETPlatformIndependent::setUrlOpener([](const QUrl&) { return false; });
        ETPlatformIndependent::startBrowser(QUrl(QStringLiteral("https://example.invalid/hilfe")));
        ETPlatformIndependent::setUrlOpener({});
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Hinweis"));
        QVERIFY(scripted.lastRequest().text.endsWith(QStringLiteral("\nhttps://example.invalid/hilfe")));

        // A file that is not well-formed XML.
        const QString broken = ZelkTest::makeTempDir(QStringLiteral("xml")) + QStringLiteral("/broken.xml");
        // The end tag on the second line does not match the open one, which fixes the line in the
        // message at 2. The column is left open in the check below.
        QVERIFY(ZelkTest::writeFile(broken, "<root>\n<a></b>\n</root>\n"));
        scripted << Answer::button(QMessageBox::Ok);
        readXmlDocument(QFileInfo(broken));
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Warnung"));
        QVERIFY(scripted.lastRequest().text.startsWith(QStringLiteral("Die Datei %1 hat an Zeile 2, Spalte ").arg(broken)));

        // An edited picture, with the progress of the check.
        ETConfigEditor::instance()->setSwitchOfABKForPhotoShop(0);
        ETImage edited {QFileInfo(ZelkTest::fixture(QStringLiteral("images/camera/edited.jpg")))};
        QVERIFY(edited.isEditedByPhotoEditor());
        ETProgressDialogController progress;
        progress.start(QStringLiteral("Bilder prüfen"), 5, 0);
        scripted << Answer::buttonText(QStringLiteral("Ja"));
        // Ja agrees to switching ABK off, so the picture must not use it afterwards. The single
        // picture in the list moves the progress from 0 to 1, and the progress window closed for
        // the question must be open again.
        ETEditImageManipulator::switchOffABKForEditedImages({&edited}, &progress);
        QVERIFY(!edited.useABK());
        QCOMPARE(scripted.lastRequest().className, QStringLiteral("ETDecisionDialog"));
        QCOMPARE(progress.value(), 1);
        QVERIFY(progress.dialog());
        progress.finish(0);

        // An edition without key accounts: told once.
        ETKeyAccountManager empty(QStringLiteral("no-such-keyaccount-file.xml"));
        scripted << Answer::button(QMessageBox::Ok);
        QCOMPARE(empty.masterKeyAccount(), 0);
        // The second call must give 0 again without another warning; only one answer was queued
        // for the two calls.
        QCOMPARE(empty.masterKeyAccount(), 0);
        // Four windows in all: the browser notice, the XML warning, the question about the picture
        // and the one warning about key accounts.
        QCOMPARE(scripted.count(), 4);
        QCOMPARE(scripted.lastRequest().icon, QMessageBox::Warning);
        QVERIFY(scripted.lastRequest().text.contains(QStringLiteral("keinen Key-Account")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(u'\n')));

        // The handlers are static and would stay connected to the requester for the rest of the
        // process, so each one touched in this test is taken out again.
        ETPlatformIndependent::setBrowserFailureHandler({});
        setXmlParseErrorHandler({});
        ETEditImageManipulator::setEditedImageQuestion({});
        ETEditImageManipulator::setProgressStep({});
        ETKeyAccountManager::setNoKeyAccountsHandler({});
    }
};

ZELK_TEST_MAIN(TestRequester)
#include "tst_requester.moc"
