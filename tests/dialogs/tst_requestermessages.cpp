// Every message of the requester: title, text with its arguments, icon,
// buttons with their texts, default button and the answer it gives.
#include "ETConfigEditor.h"
#include "ETEnumRegistryTypes.h"
#include "ETLogger.h"
#include "ETPlatformIndependent.h"
#include "ETRequesterController.h"
#include "ETTheme.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include <QPushButton>
#include <QTranslator>

#include <functional>

using Answer = ZelkScriptedRequester::Answer;
using Request = ZelkScriptedRequester::Request;
using SB = QMessageBox::StandardButton;

namespace {

// Fetches the shared instance anew at each use. The lambdas in the table call this only when a row
// runs, so building the table does not touch the controller.
ETRequesterController* requester()
{
    return ETRequesterController::instance();
}

// Spells a bool the same way on both sides of the comparison, so that rows of every return type
// can share one QString result. An operation with an out parameter joins two of these, for example
// "true save false".
QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// For operations that answer with a code instead of a bool. A StandardButton converts to int on
// the way in, so number(SB::Cancel) can be compared with the code an operation returns.
QString number(int value)
{
    return QString::number(value);
}

// One message: how it is raised and answered, and what it must show.
struct MessageRow
{
    // Becomes the QtTest data tag, so keep it distinct: it is what a failure report shows and what
    // selects a single row on the command line.
    QByteArray name;
    // Runs in message(), long after the function that built the row has returned. Whatever it
    // captures must therefore be held by value.
    std::function<QString()> call;
    // Empty: the operation must answer without any window.
    QList<Answer> answers;
    // Must equal what call returns. A notice returns a null string, which matches this field left
    // at its default.
    QString result;
    // Compared for every window, and also part of the expected log line.
    QString title;
    // A message box must show exactly this text. For a dialog of its own, one of its labels must
    // equal it.
    QString text;
    // Compared only when className is QMessageBox; rows for dialogs leave it at NoIcon.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Standard buttons in code order; for dialogs of their own, empty.
    QList<SB> buttons;
    // The texts shown on the buttons (a null text: the button's standard
    // text); for dialogs the texts of their push buttons in order.
    QStringList buttonTexts;
    // NoButton is an expectation too: the box must then report no standard button as its default.
    // It is compared for every message box row.
    SB defaultButton = SB::NoButton;
    // For a default button that has no standard code and can only be told by its label. Left
    // empty, it is not compared.
    QString defaultButtonText;
    // Selects the set of checks in message(): icon, button codes, default button and window flags
    // for a QMessageBox, labels and push button texts for any other class.
    QString className = QStringLiteral("QMessageBox");
    // Whether the central box writes its log line.
    bool logged = true;
};

// Takes the text from a real QMessageBox that is never shown, so the expectation follows the
// style, platform and language of the run instead of a fixed word. SB::NoButton yields no button
// to read from, so a row that uses it has to supply its own label.
QString standardText(SB button)
{
    QMessageBox reference;
    return reference.addButton(button)->text();
}

// Builds the whole table in one pass. The helper lambdas below append to the local list through a
// reference, so they are usable only inside this function, while the operations they store are
// copied or moved into the rows and live on with them.
QList<MessageRow> messageRows()
{
    QList<MessageRow> rows;
    const QString attention = QStringLiteral("Achtung");
    // The button lists are compared with their order. They ascend by the value of the enum
    // constants, so Abort stands before Retry and Retry before Cancel, whatever order the platform
    // shows them in.
    const QList<SB> ok {SB::Ok};
    const QList<SB> yesNoButtons {SB::Yes, SB::No};
    const QList<SB> yesNoCancel {SB::Yes, SB::No, SB::Cancel};

    // A notice: one Ok button, no answer.
    auto notice = [&](const QByteArray& name, std::function<void()> call, const QString& title, const QString& text,
                      QMessageBox::Icon icon) {
        MessageRow row;
        row.name = name;
        // Wraps an operation without a return value so that it fits the QString signature. The
        // null string equals the unset result, which leaves a notice to be judged by its window
        // and its log line.
        row.call = [call] {
            call();
            return QString();
        };
        row.answers = {Answer::button(SB::Ok)};
        row.title = title;
        row.text = text;
        row.icon = icon;
        row.buttons = ok;
        // One entry holding a null string, not an empty list: it asks for one button with its
        // standard text. The number of entries must match the number of buttons shown.
        row.buttonTexts = {QString()};
        rows << row;
    };
    // A yes/no question with No as default, answered with Yes and with Return.
    auto question = [&](const QByteArray& name, std::function<bool()> call, const QString& title, const QString& text,
                        QMessageBox::Icon icon = QMessageBox::Question) {
        // Each question yields two rows. With yes true, Yes is pressed and "true" expected. With
        // yes false, Return is pressed and "false" expected, which shows that the No default
        // really takes effect and is not merely reported by the box.
        for (const bool yes : {true, false}) {
            MessageRow row;
            row.name = name + (yes ? " Yes" : " Return");
            // Copies the std::function into the row, since the parameter is gone once the helper
            // returns and the loop needs it for both rows.
            row.call = [call] { return yesNo(call()); };
            row.answers = {yes ? Answer::button(SB::Yes) : Answer::returnKey()};
            row.result = yesNo(yes);
            row.title = title;
            row.text = text;
            row.icon = icon;
            row.buttons = yesNoButtons;
            row.buttonTexts = {QString(), QString()};
            row.defaultButton = SB::No;
            rows << row;
        }
    };
    // A yes/no question whose Yes keeps what the user has (the default),
    // answered with No and with Return.
    auto keepingQuestion = [&](const QByteArray& name, std::function<bool()> call, const QString& title,
                               const QString& text) {
        // Mirrors question(): No pressed must give "false", Return must give "true". Use this
        // helper where an unthinking Return should preserve something, and question() where it
        // should change nothing.
        for (const bool no : {true, false}) {
            MessageRow row;
            row.name = name + (no ? " No" : " Return");
            row.call = [call] { return yesNo(call()); };
            row.answers = {no ? Answer::button(SB::No) : Answer::returnKey()};
            // The loop variable says whether No is pressed, so the expected answer is its
            // negation: no = true gives "false", and Return with no = false gives "true".
            row.result = yesNo(!no);
            row.title = title;
            row.text = text;
            row.icon = QMessageBox::Question;
            row.buttons = yesNoButtons;
            row.buttonTexts = {QString(), QString()};
            row.defaultButton = SB::Yes;
            rows << row;
        }
    };
    // A box with buttons labelled by the operation.
    auto labelled = [&](const QByteArray& name, std::function<QString()> call, const Answer& answer,
                        const QString& result, const QString& title, const QString& text, QMessageBox::Icon icon,
                        const QList<SB>& buttons, const QStringList& texts, SB defaultButton = SB::NoButton) {
        // Makes a single row for one answer, so a box with three buttons is listed once for each
        // answer to be tested. Without the last argument the box is expected to have no standard
        // default button.
        MessageRow row;
        row.name = name;
        // The parameter is used just this once, so it can be moved; the yes/no helpers have to
        // copy because they store it twice.
        row.call = std::move(call);
        row.answers = {answer};
        row.result = result;
        row.title = title;
        row.text = text;
        row.icon = icon;
        row.buttons = buttons;
        row.buttonTexts = texts;
        row.defaultButton = defaultButton;
        rows << row;
    };
    // A dialog of the requester's own (quality seal, first steps, decision).
    auto dialog = [&](const QByteArray& name, std::function<QString()> call, const Answer& answer,
                      const QString& result, const QString& className, const QString& title, const QString& text,
                      const QStringList& buttonTexts) {
        // Leaves icon, buttons and default button unset, because message() does not compare them
        // for a window that is not a QMessageBox.
        MessageRow row;
        row.name = name;
        row.call = std::move(call);
        row.answers = {answer};
        row.result = result;
        row.className = className;
        row.title = title;
        row.text = text;
        row.buttonTexts = buttonTexts;
        // These windows do not pass through the central box. message() then demands that no line
        // of that box appears in the log at all.
        row.logged = false;
        rows << row;
    };
    // Leaves the answers empty, which makes message() stop once the result is right and no window
    // was recorded. Title, text and the logged flag of such a row are not looked at.
    auto withoutWindow = [&](const QByteArray& name, std::function<QString()> call, const QString& result) {
        MessageRow row;
        row.name = name;
        row.call = std::move(call);
        row.result = result;
        rows << row;
    };

    // --- application core ---
    notice("operatingSystemTooOld", [] { requester()->operatingSystemTooOld(); },
           QStringLiteral("Programm kann nicht gestartet werden"),
           QStringLiteral("Diese Applikation läuft nur auf Mac OS X 10.5 oder höher."), QMessageBox::Warning);
    // Compared character for character, markup and spacing included, so any change of wording in
    // the requester has to be repeated here. The same holds for the other texts in this table.
    const QString premiumText = QStringLiteral(
        "<qt><h1><nobr>Zur Premium-Qualität wechseln?</nobr></h1>Herzlichen Glückwunsch! - Sie haben sich für ein "
        "Premium-Produkt entschieden!<p>Allerdings befinden sich im Warenkorb Bilder in Standard-Qualität. Diese "
        "beiden Produktgruppen sind nicht zusammen bestellbar.<p>Wir empfehlen Ihnen jetzt die Bilder automatisch in "
        "Premium-Qualität umzuwandeln:</qt>");
    const QStringList premiumButtons {QStringLiteral("Ja zu meiner Premium-Qualität"), QStringLiteral("Nein")};
    // The buttons of such a dialog are pressed by their label, and the same labels are compared as
    // a list in order. The first one accepts, the second one rejects.
    dialog("askSwitchToPremium accepted", [] { return yesNo(requester()->askSwitchToPremium()); },
           Answer::buttonText(premiumButtons[0]), QStringLiteral("true"), QStringLiteral("QDialog"),
           QStringLiteral("Hinweis"), premiumText, premiumButtons);
    dialog("askSwitchToPremium rejected", [] { return yesNo(requester()->askSwitchToPremium()); },
           Answer::buttonText(QStringLiteral("Nein")), QStringLiteral("false"), QStringLiteral("QDialog"),
           QStringLiteral("Hinweis"), premiumText, premiumButtons);
    const QString standardQualityText = QStringLiteral(
        "<qt><h1><nobr>Premiumqualität abändern?</nobr></h1>Leider können Bilder in Standardqualität nicht zusammen "
        "mit Bildern in Premiumqualität bestellt werden. <b>Wir empfehlen Ihnen, diese Bestellung erst "
        "abzuschließen.</b><p>Hinweis: Wenn Sie Standardqualität wählen, können in Ihrer Bestellung ausgewählte "
        "Formate verloren gehen.");
    const QStringList standardButtons {QStringLiteral("Premiumqualität"), QStringLiteral("Standardqualität")};
    // Here the second button is the one that gives true: the operation asks about switching to
    // standard quality, and the first button keeps premium quality. This is the reverse of the
    // positions in askSwitchToPremium.
    dialog("askSwitchToStandard Standardqualität", [] { return yesNo(requester()->askSwitchToStandard()); },
           Answer::buttonText(QStringLiteral("Standardqualität")), QStringLiteral("true"), QStringLiteral("QDialog"),
           QStringLiteral("Hinweis"), standardQualityText, standardButtons);
    dialog("askSwitchToStandard Premiumqualität", [] { return yesNo(requester()->askSwitchToStandard()); },
           Answer::buttonText(QStringLiteral("Premiumqualität")), QStringLiteral("false"), QStringLiteral("QDialog"),
           QStringLiteral("Hinweis"), standardQualityText, standardButtons);
    notice("priceListUpdateFailed", [] { requester()->priceListUpdateFailed(); }, QStringLiteral("Fehler"),
           QStringLiteral("Das Programm konnte die Preisliste nicht updaten."), QMessageBox::Warning);
    question("askQuitForUpdate", [] { return requester()->askQuitForUpdate(); },
             QStringLiteral("Update download erfolgreich"),
             QStringLiteral("<qt>Um das Update zu starten, muß das Programm beendet werden.  Der Update-Installer "
                            "wird dann automatisch gestartet.  Wollen Sie das  Programm jetzt beenden?</qt>"));
    notice("updatesInstalled", [] { requester()->updatesInstalled(); }, QStringLiteral("Fertig"),
           QStringLiteral("Alle Aktualisierungen wurden erfolgreich eingespielt."), QMessageBox::Information);
    // The argument true adds the sentence about prices behind a <br>; with false, in the next row,
    // the first sentence stands alone under the same title.
    notice("softwareUpToDate, price update follows", [] { requester()->softwareUpToDate(true); },
           QStringLiteral("Fertig"),
           QStringLiteral("Die Software befindet sich auf dem neuesten Stand.<br>Es folgt eine Preisaktualisierung."),
           QMessageBox::Information);
    notice("softwareUpToDate", [] { requester()->softwareUpToDate(false); }, QStringLiteral("Fertig"),
           QStringLiteral("Die Software befindet sich auf dem neuesten Stand."), QMessageBox::Information);
    notice("updateCancelled", [] { requester()->updateCancelled(); }, QStringLiteral("Fertig"),
           QStringLiteral("Die Aktualisierung wurde abgebrochen."), QMessageBox::Information);
    // Four different arguments show that none of them is swapped: the path comes first, then 3 as
    // the line, 7 as the column, and last the parser's own message.
    notice("xmlParseError",
           [] { requester()->xmlParseError(QStringLiteral("/r/a.xml"), 3, 7, QStringLiteral("unexpected end")); },
           QStringLiteral("Warnung"),
           QStringLiteral("Die Datei /r/a.xml hat an Zeile 3, Spalte 7 folgenden Fehler: unexpected end"),
           QMessageBox::Warning);
    notice("browserNotStarted", [] { requester()->browserNotStarted(QStringLiteral("https://example.invalid/a")); },
           QStringLiteral("Hinweis"),
           QStringLiteral("Ihr Internetbrowser konnte nicht gestartet werden.\nBitte starten Sie Ihren Browser und "
                          "geben Sie folgende Adresse ein:\nhttps://example.invalid/a"),
           QMessageBox::Information);
    notice("noKeyAccounts", [] { requester()->noKeyAccounts(); }, attention,
           QStringLiteral("<qt>Die Programmkonfiguration enthält keinen Key-Account.<br>Ohne Key-Account können "
                          "weder Preise angezeigt noch Bestellungen aufgegeben werden. Bitte installieren Sie das "
                          "Programm erneut.</qt>"),
           QMessageBox::Warning);

    // --- application shell ---
    const QString quitText = QStringLiteral(
        "<qt>Es befinden sich noch Produkte im Warenkorb... Wenn Sie das Programm jetzt verlassen wollen, können Sie "
        "den aktuellen Warenkorb speichern. Er wird dann beim nächsten Programmstart wieder hergestellt.</qt>");
    const QStringList quitButtons {QStringLiteral("Warenkorb speichern"), QStringLiteral("Warenkorb verwerfen"),
                                   QStringLiteral("Programm nicht beenden")};
    // The operation answers twice, by its return value (quit or stay) and through the pointer
    // (save the cart or not). Both go into one string, so a single comparison covers them: Yes
    // gives "true save true", No "true save false" and Cancel "false save false".
    auto quitWithCart = [] {
        bool save = false;
        const bool quit = requester()->askQuitWithCart(&save);
        return yesNo(quit) + QStringLiteral(" save ") + yesNo(save);
    };
    // The buttons keep their standard codes but carry labels of their own. The row presses by code
    // and compares the labels separately, which ties "Warenkorb speichern" to Yes. No default is
    // passed, so the box must not report one.
    labelled("askQuitWithCart Yes", quitWithCart, Answer::button(SB::Yes), QStringLiteral("true save true"), attention,
             quitText, QMessageBox::Question, yesNoCancel, quitButtons);
    labelled("askQuitWithCart No", quitWithCart, Answer::button(SB::No), QStringLiteral("true save false"), attention,
             quitText, QMessageBox::Question, yesNoCancel, quitButtons);
    labelled("askQuitWithCart Cancel", quitWithCart, Answer::button(SB::Cancel), QStringLiteral("false save false"),
             attention, quitText, QMessageBox::Question, yesNoCancel, quitButtons);

    // --- product catalogue ---
    question("askCoverChange(false, false, 24)", [] { return requester()->askCoverChange(false, false, 24); },
             QStringLiteral("Änderung des Einbandes"),
             QStringLiteral("<qt>Die Änderung des Einbandes hat Auswirkungen auf folgende Bereiche Ihres "
                            "Fotobuches:<p><ul><li>Buchumschlag (Cover)</li> </ul><p>Bitte kontrollieren Sie die "
                            "Größe, Anzahl und Positionierung von Bildern und Texten.<p><p>Möchten Sie "
                            "fortfahren?</qt>"));
    // With both flags true the list gains "Innenseiten", and the hint with the page limit appears,
    // filled with the 24 from the third argument.
    question("askCoverChange(true, true, 24)", [] { return requester()->askCoverChange(true, true, 24); },
             QStringLiteral("Änderung des Einbandes"),
             QStringLiteral("<qt>Die Änderung des Einbandes hat Auswirkungen auf folgende Bereiche Ihres "
                            "Fotobuches:<p><ul><li>Buchumschlag (Cover)</li> <li>Innenseiten</li></ul><p>Bitte "
                            "kontrollieren Sie die Größe, Anzahl und Positionierung von Bildern und Texten.<p>Hinweis: "
                            "Das Fotoheft kann max. 24 Seiten umfassen.<p>Möchten Sie fortfahren?</qt>"));

    // --- images ---
    const QStringList decisionButtons {QStringLiteral("Ja"), QStringLiteral("Nein")};
    dialog("askABKForEditedImage",
           [] {
               // Written right before the call and inside the lambda, so the row does not depend
               // on what an earlier row or an earlier run left in this setting.
               ETConfigEditor::instance()->setSwitchOfABKForPhotoShop(0);
               // Called with two null pointers, and the dialog must still appear. The answer is an
               // integer code, not a bool: "Ja" is expected to give 1.
               return number(requester()->askABKForEditedImage(nullptr, nullptr));
           },
           Answer::buttonText(QStringLiteral("Ja")), QStringLiteral("1"), QStringLiteral("ETDecisionDialog"),
           QStringLiteral("Frage"),
           QStringLiteral("Dieses Bild wurde mit einem Bildbearbeitungsprogramm bearbeitet. Falls Sie an Ihren Bildern "
                          "Farbanpassungen vorgenommen haben, schalten Sie bitte die automatische Bildkorrektur aus. "
                          "Möchten Sie die automatische Bildkorrektur ausschalten?"),
           decisionButtons);

    // --- document model ---
    notice("imagesAlreadyInAlbum", [] { requester()->imagesAlreadyInAlbum(4); }, QStringLiteral("Bilder vorhanden"),
           QStringLiteral("<qt>4 Bilder wurden nicht eingefügt, weil sie im Album vorhanden oder defekt waren.</qt>"),
           QMessageBox::Information);
    const QString retrySaveText = QStringLiteral(
        "Ihr Fotobuch konnte an der angegebenen Stelle nicht gespeichert werden.\nWollen Sie es nocheinmal versuchen?");
    // The answer runs against the button: Yes, which means another attempt, gives false, and No
    // gives true. That is why these two rows are written with labelled(), as question() would
    // expect "true" for Yes.
    labelled("askRetrySaveFotoBook Yes: try again", [] { return yesNo(requester()->askRetrySaveFotoBook()); },
             Answer::button(SB::Yes), QStringLiteral("false"), attention, retrySaveText, QMessageBox::Question,
             yesNoButtons, {QString(), QString()}, SB::No);
    labelled("askRetrySaveFotoBook No: give up", [] { return yesNo(requester()->askRetrySaveFotoBook()); },
             Answer::button(SB::No), QStringLiteral("true"), attention, retrySaveText, QMessageBox::Question,
             yesNoButtons, {QString(), QString()}, SB::No);
    notice("fotoBookNotSaved", [] { requester()->fotoBookNotSaved(); }, QStringLiteral("Speichern fehlgeschlagen"),
           QStringLiteral("Das Fotobuch konnte nicht gespeichert werden!<p>Bitte stellen Sie sicher, dass die Datei "
                          "nicht schreibgeschützt ist und nicht bereits von einer weiteren Instanz dieses Programms "
                          "geöffnet ist.</p><p>Vergewissern Sie sich ferner, dass in dem Verzeichnis bzw. auf dem "
                          "Medium, wo Sie die Datei speichern möchten, genügend freier Speicher vorhanden ist und "
                          "Schreibrechte vorhanden sind.</p>"),
           QMessageBox::Warning);

    // --- project files ---
    notice("fotoBookLoadFailed", [] { requester()->fotoBookLoadFailed(QStringLiteral("Datei defekt")); },
           QStringLiteral("Fotobuch laden"), QStringLiteral("Datei defekt"), QMessageBox::Warning);
    notice("themeBookExpired",
           [] {
               // A local object is enough, because the operation returns only after its window has
               // been answered. The text shows the second constructor argument, "Hochzeit", and
               // not the first one.
               ETTheme theme(QStringLiteral("hochzeit"), QStringLiteral("Hochzeit"));
               requester()->themeBookExpired(&theme);
           },
           QStringLiteral("Themenbuch abgelaufen"),
           QStringLiteral("Themenbücher \"Hochzeit\" können nicht mehr bestellt werden!"), QMessageBox::Warning);
    notice("olderVersionFotoBook", [] { requester()->olderVersionFotoBook(); },
           QStringLiteral("Warnung - Bitte Darstellung des Buches im Editor kontrollieren!"),
           QStringLiteral("Dieses Fotobuch wurde mit einer <b>älteren Version</b> der Software erstellt. Die "
                          "Darstellung von Texten kann in der aktuellen Programmversion möglicherweise geringfügig von "
                          "der Darstellung in der älteren Version abweichen. Ferner können auch einige Bilder "
                          "unterschiedlich gedreht sein.<p>Bitte kontrollieren Sie daher vor der Bestellung des "
                          "Fotobuches, ob die <b>Darstellung der Textfelder</b> und die <b>Rotation der Bilder</b> "
                          "Ihren Wünschen entsprechen!</p>"),
           QMessageBox::Warning);

    // --- editor ---
    auto askSave = [] {
        bool notCancelled = false;
        const bool save = requester()->askSave(&notCancelled);
        return yesNo(save) + QStringLiteral(" go on ") + yesNo(notCancelled);
    };
    const QString saveText = QStringLiteral("<qt>Wollen Sie Ihre Änderungen speichern?</qt>");
    // Null strings, not empty ones: message() tests isNull() and then compares with the button's
    // standard text. A string that is empty but not null would be taken as the expected label
    // itself.
    const QStringList standardThree {QString(), QString(), QString()};
    // Return keeps the work: Yes is the default.
    labelled("askSave No", askSave, Answer::button(SB::No), QStringLiteral("false go on true"), attention, saveText,
             QMessageBox::Question, yesNoCancel, standardThree, SB::Yes);
    labelled("askSave Return", askSave, Answer::returnKey(), QStringLiteral("true go on true"), attention, saveText,
             QMessageBox::Question, yesNoCancel, standardThree, SB::Yes);
    labelled("askSave Cancel", askSave, Answer::button(SB::Cancel), QStringLiteral("false go on false"), attention,
             saveText, QMessageBox::Question, yesNoCancel, standardThree, SB::Yes);
    // Follows the same contract as askSave: the return value says whether to put the product into
    // the cart, the flag whether leaving the editor goes on.
    auto putIntoCart = [] {
        bool notCancelled = false;
        const bool put = requester()->askPutIntoCart(&notCancelled);
        return yesNo(put) + QStringLiteral(" go on ") + yesNo(notCancelled);
    };
    const QString cartText = QStringLiteral("<qt>Wollen Sie das Produkt in den Warenkorb legen?</qt>");
    // Return keeps the product: Yes is the default.
    labelled("askPutIntoCart Yes", putIntoCart, Answer::button(SB::Yes), QStringLiteral("true go on true"),
             QStringLiteral("Verlassen des Editors"), cartText, QMessageBox::Question, yesNoCancel, standardThree,
             SB::Yes);
    labelled("askPutIntoCart Return", putIntoCart, Answer::returnKey(), QStringLiteral("true go on true"),
             QStringLiteral("Verlassen des Editors"), cartText, QMessageBox::Question, yesNoCancel, standardThree,
             SB::Yes);
    labelled("askPutIntoCart No", putIntoCart, Answer::button(SB::No), QStringLiteral("false go on true"),
             QStringLiteral("Verlassen des Editors"), cartText, QMessageBox::Question, yesNoCancel, standardThree,
             SB::Yes);
    labelled("askPutIntoCart Cancel", putIntoCart, Answer::button(SB::Cancel), QStringLiteral("false go on false"),
             QStringLiteral("Verlassen des Editors"), cartText, QMessageBox::Question, yesNoCancel, standardThree,
             SB::Yes);
    // The argument selects the message. The rows for 1, 2 and 3 each expect their own text, and 2
    // also has a different title.
    question("askOrderIncompleteProduct(1)", [] { return requester()->askOrderIncompleteProduct(1); },
             QStringLiteral("Leere Platzhalter"),
             QStringLiteral("Sie haben einige Platzhalter für Bilder nicht gefüllt,\nmöchten Sie das Produkt dennoch "
                            "bestellen?"));
    question("askOrderIncompleteProduct(2)", [] { return requester()->askOrderIncompleteProduct(2); }, attention,
             QStringLiteral("Das Deckblatt des Kalenders besitzt einen leeren Rahmen für ein Bild.\nDadurch kann das "
                            "Deckblatt sehr leer erscheinen.\nMöchten Sie das Produkt trotzdem bestellen?"));
    question("askOrderIncompleteProduct(3)", [] { return requester()->askOrderIncompleteProduct(3); },
             QStringLiteral("Keine Fotos"),
             QStringLiteral("Das Produkt enthält keine Fotos.\nMöchten Sie das Produkt dennoch bestellen?"));
    // 0 and 4 lie just outside the range that has messages. Both must let the order go on,
    // answering true without a window.
    withoutWindow("askOrderIncompleteProduct(0)", [] { return yesNo(requester()->askOrderIncompleteProduct(0)); },
                  QStringLiteral("true"));
    withoutWindow("askOrderIncompleteProduct(4)", [] { return yesNo(requester()->askOrderIncompleteProduct(4)); },
                  QStringLiteral("true"));
    // Has nothing to return, so the lambda supplies the null string that the row expects as its
    // result.
    dialog("showFirstStepsDialog", [] {
               requester()->showFirstStepsDialog();
               return QString();
           },
           Answer::buttonText(QStringLiteral("Ok")), QString(), QStringLiteral("QDialog"),
           QStringLiteral("Automatisches Layout"),
           QStringLiteral("<qt><h2>Erste Schritte zur <nobr>ZELK FOTOBUCH-Erstellung</nobr>:</h2> <ol> <li> Einband "
                          "auswählen </li> <br> <li> Fotos auswählen und mit der Maus oder per Doppelklick im Buch "
                          "platzieren<br> Tipp: Mit der Layoutfunktion werden Ihre Bilder automatisch angeordnet. "
                          "</li> <br> <li> Hintergründe auswählen<br> Tipp: Sie haben die Möglichkeit, eigene Bilder "
                          "als Hintergrund zu verwenden. </li> <br> <li> Texte einfügen </li> <br> <li> Bestellen "
                          "</li> </ol></qt>"),
           {QStringLiteral("Ok")});
    // Begins with a space because it is appended directly to the sentence for each area type.
    const QString moveQuestion
        = QStringLiteral(" Wollen Sie den Bereich automatisch so verschieben lassen, dass keine Ränder entstehen können?");
    // Pairs each area type with its own first sentence. The loop below puts the full text together
    // as "<qt>", sentence, question and "</qt>".
    const QList<QPair<int, QString>> areaSentences {
        {TEXTAREA, QStringLiteral("Bitte schieben Sie den Text nicht so nah an den Rand. Produktionsbedingt können "
                                  "sonst ungewollte Ränder entstehen.")},
        {CALENDARIUMAREA, QStringLiteral("Bitte schieben Sie das Kalendarium nicht so nah an den Rand. "
                                         "Produktionsbedingt können sonst ungewollte Ränder entstehen.")},
        {IMAGEAREA, QStringLiteral("Das Bild könnte durch die Produktion angeschnitten werden, weil es zu nah am Rand "
                                   "liegt. Wenn Sie ein Vollbild erzeugen möchten, benutzen Sie bitte die \"Bild in den "
                                   "Hintergrund\"-funktion über die rechte Maustaste. Produktionsbedingt können sonst "
                                   "ungewollte Ränder entstehen.")},
        {CLIPARTAREA, QStringLiteral("Bitte schieben Sie den Bereich nicht so nah an den Rand. Produktionsbedingt "
                                     "können sonst ungewollte Ränder entstehen.")}};
    for (const auto& [areaType, sentence] : areaSentences) {
        // A plain copy for the lambda to capture, since C++ before C++20 does not allow capturing
        // a structured binding. It is taken by value because the row runs long after the loop has
        // ended.
        const int type = areaType;
        // The type goes into the name so that the four rows stay apart in the test report.
        dialog("askMoveAreaFromBorder(" + QByteArray::number(type) + ")",
               [type] {
                   // Reset before every one of these calls, so that each row meets the same
                   // setting regardless of the order in which the rows run.
                   ETConfigEditor::instance()->setObjectCatcherOption(0);
                   return number(requester()->askMoveAreaFromBorder(type));
               },
               Answer::buttonText(QStringLiteral("Nein")), QStringLiteral("2"), QStringLiteral("ETDecisionDialog"),
               QStringLiteral("Frage"), QStringLiteral("<qt>") + sentence + moveQuestion + QStringLiteral("</qt>"),
               decisionButtons);
    }
    // A single page has its own wording, "auf dieser Seite", without a number. The following row
    // with 3 expects the plural form, "auf den folgenden 3 Seiten".
    question("askOverwritePages(1)", [] { return requester()->askOverwritePages(1); }, attention,
             QStringLiteral("Der ausgewählte Inhalt überschreibt alle Bilder und Texte\nauf dieser Seite.\n\nMöchten "
                            "Sie fortfahren?"));
    question("askOverwritePages(3)", [] { return requester()->askOverwritePages(3); }, attention,
             QStringLiteral("Der ausgewählte Inhalt überschreibt alle Bilder und Texte\nauf den folgenden 3 "
                            "Seiten.\n\nMöchten Sie fortfahren?"));
    question("askDeletePagesWithContent", [] { return requester()->askDeletePagesWithContent(); }, attention,
             QStringLiteral("<qt>Es werden Seiten gelöscht, auf denen sich Inhalte befinden. Möchten Sie die "
                            "Seitenzahl Ihres Fotobuches wirklich ändern?</qt>"));
    question("askAddPagesForImages", [] { return requester()->askAddPagesForImages(); }, attention,
             QStringLiteral("<qt>Das Fotobuch hat nicht genügend Seiten, um alle diese Bilder aufzunehmen.  Sollen "
                            "weitere Seiten hinzugefügt werden?</qt>"));
    notice("imagesSkipped", [] { requester()->imagesSkipped(5); }, attention,
           QStringLiteral("<qt>Das Produkt kann nicht alle diese Bilder aufnehmen. Die letzten 5 Bilder werden "
                          "übergangen.</qt>"),
           QMessageBox::Information);
    question("askAddMorePages", [] { return requester()->askAddMorePages(); }, attention,
             QStringLiteral("<qt>Sollen weitere Seiten hinzugefügt werden?</qt>"));

    // --- automatic layout ---
    auto bookContent = [] {
        bool overwrite = false;
        const bool start = requester()->askAssistantWithBookContent(&overwrite);
        return yesNo(start) + QStringLiteral(" overwrite ") + yesNo(overwrite);
    };
    const QString bookText = QStringLiteral("Im aktuellen Buch befinden sich Inhalte. Was wollen Sie tun?");
    const QStringList bookButtons {QStringLiteral("Inhalte überschreiben"), QStringLiteral("Neue Inhalte anhängen"),
                                   QStringLiteral("Assistent nicht starten")};
    labelled("askAssistantWithBookContent Yes", bookContent, Answer::button(SB::Yes),
             QStringLiteral("true overwrite true"), QStringLiteral("Frage"), bookText, QMessageBox::Question,
             yesNoCancel, bookButtons);
    labelled("askAssistantWithBookContent No", bookContent, Answer::button(SB::No),
             QStringLiteral("true overwrite false"), QStringLiteral("Frage"), bookText, QMessageBox::Question,
             yesNoCancel, bookButtons);
    labelled("askAssistantWithBookContent Cancel", bookContent, Answer::button(SB::Cancel),
             QStringLiteral("false overwrite false"), QStringLiteral("Frage"), bookText, QMessageBox::Question,
             yesNoCancel, bookButtons);
    auto calendarContent = [] {
        bool overwrite = false;
        const bool start = requester()->askAssistantWithCalendarContent(&overwrite);
        return yesNo(start) + QStringLiteral(" overwrite ") + yesNo(overwrite);
    };
    // A calendar has no choice to append, so No is absent and the box has two buttons. The label
    // for Cancel is the same as in the book question.
    labelled("askAssistantWithCalendarContent Yes", calendarContent, Answer::button(SB::Yes),
             QStringLiteral("true overwrite true"), QStringLiteral("Frage"),
             QStringLiteral("Im Kalender befinden sich Inhalte. Was wollen Sie tun?"), QMessageBox::Question,
             {SB::Yes, SB::Cancel}, {QStringLiteral("Inhalte überschreiben"), QStringLiteral("Assistent nicht starten")});
    // The following pieces are joined according to the first two arguments of noMatchingLayout().
    // The first argument adds the normal layout and its Retry button, the second adds the collage
    // and its Yes button. When both are true, the sentence about lost texts stands between the
    // two.
    const QString noLayoutPage
        = QStringLiteral("Es gibt leider kein Layout, auf dem die Inhalte dieser Seite angeordnet werden können.<br>");
    const QString collage = QStringLiteral("Sie haben die Möglichkeit, eine Collage der Bilder zu erzeugen.");
    const QString textsLost = QStringLiteral("In diesem Fall gehen alle Texte verloren<br>");
    const QString normal = QStringLiteral("Sie können ein normales Layout verwenden, bei dem einige Texte und eventuell "
                                          "auch Bilder verloren gehen. Es wird aber versucht, so viele Texte und Bilder "
                                          "zu retten.");
    // With neither way out on offer the box is a plain message: its only button is labelled "Ok"
    // but has the code Cancel, and that code is what the operation must return.
    labelled("noMatchingLayout, one button",
             [] { return number(requester()->noMatchingLayout(false, false, QString())); }, Answer::button(SB::Cancel),
             number(SB::Cancel), QStringLiteral("Kein passendes Layout gefunden"), noLayoutPage, QMessageBox::Question,
             {SB::Cancel}, {QStringLiteral("Ok")});
    labelled("noMatchingLayout, collage only",
             [] { return number(requester()->noMatchingLayout(false, true, QString())); }, Answer::button(SB::Yes),
             number(SB::Yes), QStringLiteral("Kein passendes Layout gefunden"), noLayoutPage + collage,
             QMessageBox::Question, {SB::Yes, SB::Cancel},
             {QStringLiteral("Collage generieren"), QStringLiteral("Ok")});
    // The third argument replaces the words "dieser Seite": "der Seite 4" gives "die Inhalte der
    // Seite 4 angeordnet". The rows that pass a null string expect the standard wording.
    labelled("noMatchingLayout, normal layout only",
             [] { return number(requester()->noMatchingLayout(true, false, QStringLiteral("der Seite 4"))); },
             Answer::button(SB::Retry), number(SB::Retry), QStringLiteral("Kein passendes Layout gefunden"),
             QStringLiteral("Es gibt leider kein Layout, auf dem die Inhalte der Seite 4 angeordnet werden "
                            "können.<br>")
                 + normal,
             QMessageBox::Question, {SB::Retry, SB::Cancel},
             {QStringLiteral("Einige Texte opfern"), QStringLiteral("Ok")});
    // With both ways out available the Cancel button reads "Nichts tun" instead of "Ok". It is
    // pressed by that label, and the result must be Cancel, which proves that label and code
    // belong to the same button.
    labelled("noMatchingLayout, three buttons",
             [] { return number(requester()->noMatchingLayout(true, true, QString())); },
             Answer::buttonText(QStringLiteral("Nichts tun")), number(SB::Cancel),
             QStringLiteral("Kein passendes Layout gefunden"), noLayoutPage + collage + textsLost + normal,
             QMessageBox::Question, {SB::Yes, SB::Retry, SB::Cancel},
             {QStringLiteral("Collage generieren"), QStringLiteral("Einige Texte opfern"), QStringLiteral("Nichts tun")});
    question("askCreateEmptyFotoBook", [] { return requester()->askCreateEmptyFotoBook(); }, attention,
             QStringLiteral("<qt>Es wird ein leeres Fotobuch generiert, weil Sie keine Bilder in das Album gelegt "
                            "haben. Wollen Sie fortfahren?</qt>"));
    notice("contentDoesNotFit", [] { requester()->contentDoesNotFit(); }, attention,
           QStringLiteral("Der ausgewählte Inhalt passt nicht in das Buch. Bitte löschen Sie Inhalte aus Ihrer "
                          "Auswahl."),
           QMessageBox::Warning);

    // --- cart ---
    notice("removableMediumRemoved", [] { requester()->removableMediumRemoved(); },
           QStringLiteral("Kopieren fehlgeschlagen"),
           QStringLiteral("<qt>Produkte konnen nicht bestellt werden, weil sie sich auf einem Wechselmedium (CD, "
                          "Speicherkarte...) befinden, die entfernt wurde.</qt>"),
           QMessageBox::Warning);
    question("askRemoveAllImagesFromOrder", [] { return requester()->askRemoveAllImagesFromOrder(); }, attention,
             QStringLiteral("<qt>Wollen Sie wirklich alle Bilder aus der Bestellung entfernen?</qt>"));
    question("askRemoveProductFromOrder", [] { return requester()->askRemoveProductFromOrder(); }, attention,
             QStringLiteral("<qt>Wollen Sie das Produkt wirklich aus der Bestellung entfernen?</qt>"));
    // Yes is the default here, because Return should bring the saved cart back rather than give it
    // up.
    keepingQuestion("askRestoreCart", [] { return requester()->askRestoreCart(); }, attention,
                    QStringLiteral("<qt>Soll der gespeicherte Warenkorb wiederhergestellt werden?</qt>"));

    // --- order processing ---
    notice("directoryNotWritable", [] { requester()->directoryNotWritable(QStringLiteral("/media/cd/order")); },
           QStringLiteral("Schreibfehler"),
           QStringLiteral("<qt>In das Verzeichnis /media/cd/order konnte nicht geschrieben werden.</qt>"),
           QMessageBox::Warning);
    notice("fileNotCreated", [] { requester()->fileNotCreated(QStringLiteral("/media/cd/order.txt")); },
           QStringLiteral("Schreibfehler"),
           QStringLiteral("<qt>Die Datei /media/cd/order.txt konnte nicht angelegt werden</qt>"), QMessageBox::Warning);
    notice("diskWriteFailed", [] { requester()->diskWriteFailed(); }, QStringLiteral("Schreibfehler"),
           QStringLiteral("<qt>Das Schreiben von Daten auf die Festplatte ist fehlgeschlagen.<br>Bitte prüfen Sie, ob "
                          "die Festplatte voll ist!</qt>"),
           QMessageBox::Warning);
    notice("imageFileUnreadable", [] { requester()->imageFileUnreadable(QStringLiteral("/p/img 1.jpg")); },
           QStringLiteral("Warnung"),
           QStringLiteral("Die Datei /p/img 1.jpg konnte nicht gelesen werden.\nWahrscheinlich ist die Bildinformation "
                          "defekt."),
           QMessageBox::Warning);

    // --- order wizard ---
    for (const bool retry : {true, false}) {
        MessageRow row;
        row.name = retry ? "askRetryPayment Return" : "askRetryPayment Abort";
        row.call = [] { return yesNo(requester()->askRetryPayment()); };
        row.answers = {retry ? Answer::returnKey() : Answer::button(SB::Abort)};
        row.result = yesNo(retry);
        row.title = QStringLiteral("Vorgang abbrechen");
        row.text = QStringLiteral("Die Zahlung wurde abgebrochen. Wollen Sie es noch einmal versuchen?");
        row.icon = QMessageBox::Warning;
        // Abort has the lower code and therefore comes first, although Retry is the default.
        row.buttons = {SB::Abort, SB::Retry};
        row.buttonTexts = {QString(), QString()};
        row.defaultButton = SB::Retry;
        row.logged = false;
        rows << row;
    }
    notice("isoImageFailed", [] { requester()->isoImageFailed(); }, QStringLiteral("CD IsoImage"),
           QStringLiteral("Anlegen des IsoImage fehlgeschlagen"), QMessageBox::Warning);
    // Neither button is named as the default, so the box must report none. Ok and Cancel keep
    // their standard texts, as the null strings say.
    labelled("askInsertBlankCd Ok", [] { return yesNo(requester()->askInsertBlankCd()); }, Answer::button(SB::Ok),
             QStringLiteral("true"), QStringLiteral("CD einlegen"), QStringLiteral("Bitte legen Sie einen CD-Rohling ein"),
             QMessageBox::Information, {SB::Ok, SB::Cancel}, {QString(), QString()});
    labelled("askInsertBlankCd Cancel", [] { return yesNo(requester()->askInsertBlankCd()); },
             Answer::button(SB::Cancel), QStringLiteral("false"), QStringLiteral("CD einlegen"),
             QStringLiteral("Bitte legen Sie einen CD-Rohling ein"), QMessageBox::Information, {SB::Ok, SB::Cancel},
             {QString(), QString()});
    notice("dataTooLargeForCd", [] { requester()->dataTooLargeForCd(); }, QStringLiteral("Zu viele Daten"),
           QStringLiteral("Die Daten passen nicht auf eine CD, bitte benutzen Sie einen DVD-Rohling."),
           QMessageBox::Information);
    notice("pricesUpdated", [] { requester()->pricesUpdated(); }, QStringLiteral("Die Preise haben sich geändert"),
           QStringLiteral("<qt>Die Preise wurden aktualisiert.</qt>"), QMessageBox::Information);

    // --- photo show, prints and DVD ---
    question("askCopyImagesToDvd", [] { return requester()->askCopyImagesToDvd(12); }, attention,
             QStringLiteral("<qt>Es befinden sich 12 Bilder in anderen Bestellungen. Wollen Sie diese auf die DVD "
                            "kopieren?"));
    question("askCopyImagesToDvd one", [] { return requester()->askCopyImagesToDvd(1); }, attention,
             QStringLiteral("<qt>Es befindet sich 1 Bild in einer anderen Bestellung. Wollen Sie es auf die DVD "
                            "kopieren?"));
    const QString dvdText = QStringLiteral(
        "<qt>Bitte beachten Sie, dass Ihre Bilder beim Abspielen der DVD genauso erscheinen, wie jetzt auf dem "
        "Bildschirm.<br>Sollten Ihre Bilder noch gedreht werden, dann markieren Sie  bitte Ihr Bild und klicken "
        "hierfür auf \"Drehen\".<br>Für ein optimales Erlebnis empfehlen wir eine Mindestanzahl von 30 Bildern.<p><b>"
        "Meine Bilder sind richtig gedreht und ich möchte mit der Bestellung fortfahren.</b>");
    const QStringList dvdButtons {QStringLiteral("Ja, DVD in den Warenkorb legen"),
                                  QStringLiteral("Nein, DVD nicht bestellen"),
                                  QStringLiteral("Abbrechen, DVD weiter bearbeiten")};
    // Pressed by label while the result is compared as a code, so the row fails if a label ends up
    // on the wrong button.
    labelled("askOrderDvd Cancel", [] { return number(requester()->askOrderDvd()); },
             Answer::buttonText(QStringLiteral("Abbrechen, DVD weiter bearbeiten")), number(SB::Cancel), attention,
             dvdText, QMessageBox::Question, yesNoCancel, dvdButtons);
    labelled("askOrderDvd No", [] { return number(requester()->askOrderDvd()); },
             Answer::buttonText(QStringLiteral("Nein, DVD nicht bestellen")), number(SB::No), attention, dvdText,
             QMessageBox::Question, yesNoCancel, dvdButtons);
    question("askDvdPlayingTimeExceeded", [] { return requester()->askDvdPlayingTimeExceeded(); }, attention,
             QStringLiteral("<qt>Die Spielzeit der DVD ist überschritten. Bitte reduzieren Sie die Bilder oder die "
                            "Anzeigedauer pro Bild. Falls sie die Einstellungen beibehalten, kann das Labor die DVD "
                            "gegebenenfalls kürzen, indem die Anzeigezeit pro Bild und/oder die Bilder reduziert "
                            "werden.<br>Möchten Sie mit der Bestellung fortfahren?</qt>"));
    question("askSaveImageChanges", [] { return requester()->askSaveImageChanges(); }, attention,
             QStringLiteral("<qt>Wollen Sie Ihre Änderungen speichern?</qt>"));
    // Another box outside the central one, this time with two buttons that have no standard code.
    // Pressing "Auch im Original" gives "true". Return gives "false", so the careless answer
    // leaves the file on disk alone.
    for (const bool original : {true, false}) {
        MessageRow row;
        row.name = original ? "askSaveImageChangesToOriginal Auch im Original"
                            : "askSaveImageChangesToOriginal Return";
        row.call = [] { return yesNo(requester()->askSaveImageChangesToOriginal()); };
        row.answers = {original ? Answer::buttonText(QStringLiteral("Auch im Original")) : Answer::returnKey()};
        row.result = yesNo(original);
        row.title = QStringLiteral("Frage");
        row.text = QStringLiteral("Sollen die Änderungen an diesem Bild nur für diese Bestellung verwendet werden oder "
                                  "auch im Original auf Ihrer Festplatte gespeichert werden?");
        row.icon = QMessageBox::Question;
        // Two NoButton entries mean that two buttons are there and neither is a standard one. Both
        // labels must be spelled out below, as there is no standard text to fall back on.
        row.buttons = {SB::NoButton, SB::NoButton};
        row.buttonTexts = {QStringLiteral("Nur für diese Bestellung"), QStringLiteral("Auch im Original")};
        // defaultButton stays at NoButton for this row, so the label is the only way to pin down
        // which button Return will press.
        row.defaultButtonText = QStringLiteral("Nur für diese Bestellung");
        row.logged = false;
        rows << row;
    }
    // Passes the icon explicitly, as question() would otherwise expect the question mark.
    question("askSaveAsJpeg", [] { return requester()->askSaveAsJpeg(); }, attention,
             QStringLiteral("Um die Informationen speichern zu können, muss das Bild als JPEG gespeichert werden. "
                            "Möchten Sie fortfahren?"),
             QMessageBox::Warning);
    question("askSaveUnderOtherName", [] { return requester()->askSaveUnderOtherName(); }, attention,
             QStringLiteral("Ihre Originaldatei ist schreibgeschützt. Möchten Sie die Datei unter einem anderen "
                            "Dateinamen speichern?"),
             QMessageBox::Warning);
    return rows;
}

// message_data() hands out positions in this list and message() looks them up again, so both must
// see the same rows in the same order.
const QList<MessageRow>& allMessageRows()
{
    // Built on the first call and kept until the program ends, which also keeps references to its
    // rows valid for the length of a test.
    static const QList<MessageRow> rows = messageRows();
    return rows;
}

// Translates only the texts it knows, in the contexts it is given.
class ContextTranslator : public QTranslator
{
public:
    // Gives a translation only when both the context and the German source match. Otherwise it
    // returns a null string, upon which Qt shows the source text. A message looked up in another
    // context thus stays German, and translationContexts() notices.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // The source text arrives as UTF-8 bytes and has to be decoded before the comparison,
        // since one of the known texts contains an umlaut.
        const QString source = QString::fromUtf8(sourceText);
        if (qstrcmp(context, "QObject") == 0 && source == QStringLiteral("Themenbuch abgelaufen"))
            return QStringLiteral("Theme book expired");
        // The key is the pattern with its %1 still in place, because translation comes before the
        // name is filled in. The translated text must keep the %1 as well, or the name would have
        // nowhere to go.
        if (qstrcmp(context, "QObject") == 0
            && source == QStringLiteral("Themenbücher \"%1\" können nicht mehr bestellt werden!"))
            return QStringLiteral("Theme books \"%1\" can no longer be ordered!");
        if (qstrcmp(context, "ETRequesterController") == 0 && source == QStringLiteral("Keine Fotos"))
            return QStringLiteral("No photos");
        return QString();
    }
    // A QTranslator without a loaded file counts as empty, and installTranslator() returns false
    // for an empty one. Without this override the check after installing it would fail.
    bool isEmpty() const override { return false; }
};

} // namespace

// Feeds the table through one generic check, then tests two things the table cannot express: the
// log line that records an answer, and the context in which a text is translated. QtTest calls
// each slot ending in _data first to supply rows for the slot of the same name. Every test creates
// its own scripted requester, while the controller and its settings are shared by all of them.
class TestRequesterMessages : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before the other slots. The directories are set before any row calls the
    // controller, and a failure here keeps the remaining tests from running.
    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        // Builds the table and guards against a large part of it getting lost, for instance
        // through a helper that no longer appends its row. It is a lower bound, so adding rows
        // does not require a change.
        QVERIFY(allMessageRows().size() > 80);
    }

    void message_data()
    {
        // Only the position passes through QtTest's table. Storing a MessageRow there would
        // require registering it as a metatype.
        QTest::addColumn<int>("row");
        const QList<MessageRow>& rows = allMessageRows();
        for (int i = 0; i < rows.size(); ++i)
            QTest::newRow(rows[i].name.constData()) << i;
    }
    // Queues the answers, runs the operation, and then compares what the window looked like while
    // it was open. Each check returns from the function when it fails, so later ones can rely on
    // the earlier ones.
    void message()
    {
        QFETCH(int, row);
        const MessageRow& expected = allMessageRows().at(row);
        // Must exist and hold its answers before the operation starts, because the operation does
        // not return until its window has been answered.
        ZelkScriptedRequester scripted;
        for (const Answer& answer : expected.answers)
            scripted << answer;
        // Created before the call as well, so that it catches the line the box writes during the
        // call.
        ZelkTest::MessageRecorder log;

        // This is where the operation runs. The macro evaluates the expression once, so the window
        // opens only once per row.
        QCOMPARE(expected.call(), expected.result);
        // Checked right after the result, so that a problem the script ran into is reported in its
        // own words rather than as a mismatch further down.
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(u'\n')));
        // An answer left over would mean that fewer windows opened than the row expects.
        QCOMPARE(scripted.pendingAnswers(), 0);
        if (expected.answers.isEmpty()) {
            QCOMPARE(scripted.count(), 0);
            return;
        }
        // Exactly one window per row: a second one would be a surplus message, and without the
        // first there would be no request to look at.
        QCOMPARE(scripted.count(), 1);
        const Request asked = scripted.lastRequest();
        QCOMPARE(asked.className, expected.className);
        QCOMPARE(asked.title, expected.title);
        // Every window in the table has to be modal and, by the next check, without a parent.
        QVERIFY(asked.modal);
        QCOMPARE(asked.parent, nullptr);
        if (expected.className == QLatin1String("QMessageBox")) {
            QCOMPARE(asked.text, expected.text);
            QCOMPARE(asked.icon, expected.icon);
            QCOMPARE(asked.buttons, expected.buttons);
            // Comes before the loop on purpose: a difference in length ends the test here instead
            // of letting the loop index past the end of the shorter list.
            QCOMPARE(asked.buttonTexts.size(), expected.buttonTexts.size());
            for (int i = 0; i < expected.buttonTexts.size(); ++i) {
                // The two expected lists run in step, so a null text at position i is replaced by
                // the standard text of the button at position i. For {Yes, No} with two null
                // texts, both labels come from the reference box.
                const QString shown = expected.buttonTexts[i].isNull() ? standardText(expected.buttons[i])
                                                                       : expected.buttonTexts[i];
                QCOMPARE(asked.buttonTexts[i], shown);
            }
            QCOMPARE(asked.defaultButton, expected.defaultButton);
            if (!expected.defaultButtonText.isEmpty())
                QCOMPARE(asked.defaultButtonText, expected.defaultButtonText);
            // Each message box must carry the flag for a dialog frame of fixed size; the other
            // dialogs are not tested for it.
            QVERIFY(asked.windowFlags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
        } else {
            // A dialog may have several labels, and one of them has to equal the whole text. On
            // failure all the labels found are printed.
            QVERIFY2(asked.labels.contains(expected.text), qPrintable(asked.labels.join(u'\n')));
            QCOMPARE(asked.buttonTexts, expected.buttonTexts);
        }
        // Title and text are filled in by a single arg() call, so a percent sign followed by a
        // digit in either of them would not be taken for another placeholder.
        const QString logLine = QStringLiteral("ETRequesterController::messageBox(%1,%2)   [+ZKINFO+]")
                                    .arg(expected.title, expected.text);
        // Works in both directions: the line must be there when the row is logged and must be
        // absent when it is not.
        QCOMPARE(log.contains(logLine), expected.logged);
        // Stricter than the comparison above for rows that are not logged: no line of the central
        // box may appear, not even one with another title or text.
        if (!expected.logged)
            QVERIFY(!log.contains(QStringLiteral("ETRequesterController::messageBox(")));
    }

    void askSaveAndPutIntoCartLogTheAnswer_data()
    {
        QTest::addColumn<bool>("cart");
        QTest::addColumn<int>("press");
        // The log distinguishes only Yes from everything else, so No and Cancel share one wording.
        QTest::addColumn<QString>("word");
        QTest::newRow("askSave Yes") << false << int(SB::Yes) << QStringLiteral("YES");
        QTest::newRow("askSave No") << false << int(SB::No) << QStringLiteral("no or Cancel");
        QTest::newRow("askSave Cancel") << false << int(SB::Cancel) << QStringLiteral("no or Cancel");
        QTest::newRow("askPutIntoCart Yes") << true << int(SB::Yes) << QStringLiteral("YES");
        QTest::newRow("askPutIntoCart Cancel") << true << int(SB::Cancel) << QStringLiteral("no or Cancel");
    }
    // Checks that the answer itself is logged, that this happens after the box was opened, and
    // that the line reaches the log file.
    void askSaveAndPutIntoCartLogTheAnswer()
    {
        QFETCH(bool, cart);
        QFETCH(int, press);
        QFETCH(QString, word);
        ZelkScriptedRequester scripted;
        ZelkTest::MessageRecorder log;
        // Takes the number of messages recorded at the moment the window is reported. It stays at
        // -1 if that never happens.
        int boxLogged = -1;
        scripted.setOnRequest([&](const Request&) { boxLogged = int(log.messages().size()); });
        scripted << Answer::button(static_cast<SB>(press));
        // Both operations are called with a null pointer for the flag here and have to cope
        // without it.
        if (cart)
            requester()->askPutIntoCart(nullptr);
        else
            requester()->askSave(nullptr);
        // For askSave answered with Yes this gives "ETRequesterController::askSave() answer=YES".
        const QString line = QStringLiteral("ETRequesterController::%1() answer=%2")
                                 .arg(cart ? QStringLiteral("askPutIntoCart") : QStringLiteral("askSave"), word);
        QVERIFY(log.contains(line));
        // Written after the box closed.
        const QStringList messages = log.messages();
        // Messages with an index below boxLogged were there before the answer. If that number is
        // 2, entries 0 and 1 must not contain the line, and as the line was found above, it must
        // have come at index 2 or later.
        for (int i = 0; i < boxLogged; ++i)
            QVERIFY(!messages[i].contains(line));
        // ... and into the program log.
        ETLogger::instance()->close();
        // The bytes in the file are stored inverted, so they go through invert() before the
        // search. Closing the logger first makes sure that everything written is in the file when
        // it is read.
        const QByteArray logFile = ETLogger::invert(ZelkTest::readFile(ETLogger::defaultPath()));
        QVERIFY(logFile.contains(line.toLatin1()));
    }

    // Raises one message from each of the two contexts the translator knows. If a text were moved
    // to another context, it would appear in German here and existing translations would no longer
    // apply to it.
    void translationContexts()
    {
        ContextTranslator translator;
        // Has to be installed before the messages are raised, because their texts are looked up at
        // that point.
        QVERIFY(QCoreApplication::installTranslator(&translator));
        ZelkScriptedRequester scripted;
        // The answers are used up in the order of the calls: Ok closes the notice about the theme
        // book, No answers the question about the missing photos.
        scripted << Answer::button(SB::Ok) << Answer::button(SB::No);
        ETTheme theme(QStringLiteral("t"), QStringLiteral("Winter"));
        requester()->themeBookExpired(&theme);
        requester()->askOrderIncompleteProduct(3);
        // Removed before the comparisons, since a failing one leaves the function at once, and the
        // translation should not outlast the two calls that need it.
        QCoreApplication::removeTranslator(&translator);
        const QList<Request> asked = scripted.requests();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].title, QStringLiteral("Theme book expired"));
        // Shows that the name is put into the translated pattern: "Winter" replaces the %1 of the
        // English sentence.
        QCOMPARE(asked[0].text, QStringLiteral("Theme books \"Winter\" can no longer be ordered!"));
        // Found only under the controller's own class name as context, unlike the theme book
        // texts, which are looked up under QObject.
        QCOMPARE(asked[1].title, QStringLiteral("No photos"));
    }
};

ZELK_TEST_MAIN(TestRequesterMessages)
#include "tst_requestermessages.moc"
