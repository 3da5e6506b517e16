// The editor's small dialogs built in code: leaving the editor, the frame
// and shadow of a frame, the text field's margin and outline, and the order
// way with the newsletter subscription.
#include "ETAppearanceConfig.h"
#include "ETColorEdit.h"
#include "ETImage.h"
#include "ETLineEditWithValidator.h"
#include "ETGenericKeyAccountController.h"
#include "ETNetworkingAction.h"
#include "ETNetworkingFactory.h"
#include "ETOrderSource.h"
#include "ETPhotoFunDialogFactory.h"
#include "ETPlatformIndependent.h"
#include "ETShadowConfig.h"
#include "ETShadowPreview.h"
#include "ETSunDial.h"
#include "ETTextOutline.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDomDocument>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Searches the whole child tree of the dialog, nested widgets included, and compares the text
// exactly, so an added space or line break makes it miss. It returns the first match, or nullptr
// when there is none; most callers dereference the result at once, so a changed caption shows up
// as a crash rather than a failed comparison.
template <typename T>
T* childWithText(QDialog* dialog, const QString& text)
{
    const QList<T*> children = dialog->findChildren<T*>();
    for (T* child : children) {
        if (child->text() == text)
            return child;
    }
    return nullptr;
}

// A QGroupBox has title() instead of text(), so childWithText cannot serve it.
QGroupBox* groupWithTitle(QDialog* dialog, const QString& title)
{
    const QList<QGroupBox*> groups = dialog->findChildren<QGroupBox*>();
    for (QGroupBox* group : groups) {
        if (group->title() == title)
            return group;
    }
    return nullptr;
}

// The spin box beside the label with the text, in the label's layout.
QSpinBox* boxBeside(QDialog* dialog, const QString& labelText)
{
    QLabel* label = childWithText<QLabel>(dialog, labelText);
    if (!label)
        return nullptr;
    // The grid must be the layout set on the label's parent widget itself. If that layout is of
    // another kind, the cast fails and the caller gets nullptr.
    auto* grid = qobject_cast<QGridLayout*>(label->parentWidget()->layout());
    if (!grid)
        return nullptr;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // The spans are asked for only because getItemPosition wants all four pointers; row and column
    // are what counts.
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    // Takes the cell directly to the right of the label, so a dialog that puts its box below the
    // label or leaves a column between them is not served. An empty cell gives a null item, and a
    // widget that is no QSpinBox gives nullptr from the cast.
    QLayoutItem* item = grid->itemAtPosition(row, column + 1);
    return item ? qobject_cast<QSpinBox*>(item->widget()) : nullptr;
}

const QString leaveHint = QStringLiteral("Gespeicherte Produkte können Sie über die Schaltfläche \"Öffnen\" wieder laden.");
// The line break belongs to the caption. The tests find the check box by this exact string, so it
// must match the dialog's text down to the break.
const QString newsletterText = QStringLiteral(
    "Ich möchte den Newsletter abonnieren, um mich über alle Neuigkeiten\nzum ZELK FOTOBUCH zu informieren.");

} // namespace

// QtTest runs the private slots: initTestCase once, init before each test and again before each
// data row, and a slot ending in _data to fill the table of the test with the same name. The
// helpers stay outside the slots section so that they are not run as tests.
class TestPhotoFunDialogs : public QObject
{
    Q_OBJECT

private:
    // The resource directory set in initTestCase. useAppearance writes appearance.xml into it, so
    // the two must keep to the same path.
    QString m_resources;
    QString m_picture;

    // Replaces the whole appearance file and lets the shared configuration read it again. The
    // setting outlives the test, so a test that depends on it must call this itself. Empty content
    // gives a bare root element, which is how the row with the missing checkSave is made. A
    // failing QVERIFY in here leaves only this helper, not the calling test.
    void useAppearance(const QByteArray& content)
    {
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/appearance.xml"),
                                    "<?xml version=\"1.0\"?>\n<appearance>" + content + "</appearance>\n"));
        ETAppearanceConfig::instance()->load();
    }

    ZelkTestLab m_labs;
    // Stays false when the lab could not be started. Only the test that expects a request to
    // arrive looks at it and skips itself.
    bool m_labsStarted = false;

    // The lab requests the test's lab got, by root element.
    QStringList labRequests()
    {
        QStringList roots;
        for (const ZelkHttpServer::Request& request : m_labs.lab(0).requests())
            roots << QString::fromLatin1(request.root);
        return roots;
    }

private slots:
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        // A directory of its own, apart from the resources, so that the tests write into temporary
        // directories rather than a user's real data.
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        m_picture = ZelkTest::makeTempDir(QStringLiteral("pictures")) + QStringLiteral("/frame.png");
        QImage picture(600, 400, QImage::Format_RGB32);
        picture.fill(QColor(90, 140, 200));
        QVERIFY(picture.save(m_picture));
        // The newsletter goes to the test's lab.
        m_labsStarted = m_labs.start(m_resources);
    }

    // Forgets the requests of the test before, so labRequests() lists only what the current test
    // or data row caused.
    void init()
    {
        m_labs.clear();
    }

    // Leaving the editor.

    void leavingOffersSavingByItsSituation_data()
    {
        QTest::addColumn<bool>("offerSave");
        QTest::addColumn<bool>("alreadySaved");
        QTest::addColumn<QByteArray>("appearance");
        // The text of the second row. It is looked for among the check boxes when saving is
        // offered and among the plain labels when it is not.
        QTest::addColumn<QString>("row2");
        QTest::addColumn<bool>("saveChecked");
        QTest::newRow("offered, checkSave set") << true << false << QByteArray("<leaveEditorDialog checkSave=\"true\"/>")
                                                << QStringLiteral("speichern") << true;
        // alreadySaved is true here as well, yet the check box is expected: offerSave decides
        // first, and alreadySaved only picks between the two explanations when nothing is offered.
        QTest::newRow("offered, checkSave missing") << true << true << QByteArray() << QStringLiteral("speichern") << false;
        // checkSave is set on purpose: without a check box it must have no effect, and the save
        // flag must still come back false.
        QTest::newRow("already saved") << false << true << QByteArray("<leaveEditorDialog checkSave=\"true\"/>")
                                       << QStringLiteral("<b>Das Produkt ist im aktuellen Zustand bereits gespeichert.</b>")
                                       << false;
        QTest::newRow("not changed") << false << false << QByteArray()
                                     << QStringLiteral("<b>Das Produkt wurde nicht verändert, und braucht deshalb nicht "
                                                       "gespeichert zu werden.</b>")
                                     << false;
    }
    void leavingOffersSavingByItsSituation()
    {
        QFETCH(bool, offerSave);
        QFETCH(bool, alreadySaved);
        QFETCH(QByteArray, appearance);
        QFETCH(QString, row2);
        QFETCH(bool, saveChecked);
        useAppearance(appearance);
        ZelkScriptedRequester scripted;
        // Stays false when the dialog has no such check box, which is what the rows without an
        // offer expect.
        bool shownChecked = false;
        QStringList buttonOrder;
        int heightOverHint = 0;
        // The checks on the live widgets have to happen in this hook, while the dialog is open.
        // The title and the texts are read afterwards from the recorded request.
        scripted.setOnDialog([&](QDialog* dialog) {
            if (QCheckBox* save = childWithText<QCheckBox>(dialog, QStringLiteral("speichern")))
                shownChecked = save->isChecked();
            auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
            // The buttons sit in grid row 5, columns 1 and 2. Reading them by column gives their
            // order on screen, so an added row in the dialog needs a new number here.
            for (int column = 1; column <= 2; ++column)
                buttonOrder << qobject_cast<QPushButton*>(grid->itemAtPosition(5, column)->widget())->text();
            heightOverHint = dialog->height() - dialog->sizeHint().height();
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        bool addToCart = true;
        // Starts as true although most rows expect false, so a false afterwards can only have been
        // written by the dialog.
        bool save = true;
        QVERIFY(ETPhotoFunDialogFactory::instance()->endEditingDialog(&addToCart, &save, offerSave, alreadySaved));
        QVERIFY(scripted.errors().isEmpty());
        const ZelkScriptedRequester::Request asked = scripted.lastRequest();
        QCOMPARE(asked.title, QStringLiteral("Bearbeitung beenden"));
        QVERIFY(asked.labels.contains(QStringLiteral("<qt>Sie können das Produkt jetzt</qt>")));
        QVERIFY(asked.labels.contains(leaveHint));
        if (offerSave)
            QVERIFY(asked.checkBoxTexts.contains(row2));
        else
            QVERIFY(asked.labels.contains(row2));
        QCOMPARE(shownChecked, saveChecked);
        QCOMPARE(buttonOrder, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("OK")}));
        QCOMPARE(heightOverHint, 30);
        QVERIFY(addToCart);
        // Without the box nothing asks for saving.
        QCOMPARE(save, saveChecked && offerSave);
    }

    // Unlike the other dialogs here, this one writes both flags even when it is cancelled and
    // returns false. addToCart turns true through the hook, save through the preset from
    // checkSave. A caller must therefore look at the return value before it acts on the flags.
    void cancelledLeavingStillWritesTheBoxes()
    {
        useAppearance("<leaveEditorDialog checkSave=\"true\"/>");
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([](QDialog* dialog) {
            childWithText<QCheckBox>(dialog, QStringLiteral("in den Warenkorb legen"))->setChecked(true);
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Abbrechen"));
        bool addToCart = false;
        bool save = false;
        QVERIFY(!ETPhotoFunDialogFactory::instance()->endEditingDialog(&addToCart, &save, true, false));
        QVERIFY(scripted.errors().isEmpty());
        QVERIFY(addToCart);
        QVERIFY(save);
    }

    // The frame dialog.

    void borderShowsTheShadowInWholeUnits()
    {
        ZelkScriptedRequester scripted;
        int distance = 0, intensity = 0, angle = 0;
        bool enabled = false;
        scripted.setOnDialog([&](QDialog* dialog) {
            // The dialog works in whole millimetres and whole percent, while the shadow holds
            // tenths of a millimetre and an intensity up to 255. A distance of 55 is shown as 5,
            // and an intensity of 96 is 37.6 percent, shown as 37.
            distance = boxBeside(dialog, QStringLiteral("Abstand in mm:"))->value();
            intensity = boxBeside(dialog, QStringLiteral("Intensität (Prozent):"))->value();
            angle = dialog->findChild<ETSunDial*>()->value();
            enabled = childWithText<QCheckBox>(dialog, QStringLiteral("Schatten aktivieren"))->isChecked();
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        int width = 12;
        QColor colour(10, 20, 30);
        // The arguments are enabled, distance, angle and intensity, in that order. 55 and 96 are
        // picked because neither survives the rounding to whole units.
        ETShadowConfig shadow(1, 55, 135, 96);
        // No valid choice, so the 0 expected later proves that the dialog wrote its preselected
        // scope.
        int scope = -1;
        // The braces matter: with round brackets this line would declare a function instead of an
        // object.
        ETImage image{QFileInfo(m_picture)};
        QVERIFY(ETPhotoFunDialogFactory::instance()->borderDialog(&width, &colour, &shadow, &image, &scope));
        QVERIFY(scripted.errors().isEmpty());
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Rahmen einstellen"));
        QCOMPARE(distance, 5);
        QCOMPARE(intensity, 37);
        QCOMPARE(angle, 135);
        QVERIFY(enabled);
        // What the dialog showed is what comes back.
        QCOMPARE(shadow, ETShadowConfig(1, 50, 135, 95));
        QCOMPARE(width, 12);
        QCOMPARE(colour, QColor(10, 20, 30));
        QCOMPARE(scope, 0);
    }

    // Distances from 10 to 19 are the exception to the rounding: 14 must come back as 14, not as
    // 10, while the test above turns 55 into 50.
    void borderKeepsDistancesOfTheFirstMillimetre_data()
    {
        QTest::addColumn<int>("distance");
        for (int distance = 10; distance <= 19; ++distance)
            QTest::addRow("%d", distance) << distance;
    }
    void borderKeepsDistancesOfTheFirstMillimetre()
    {
        QFETCH(int, distance);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        int width = 0;
        QColor colour(Qt::black);
        // An intensity of 255 is exactly 100 percent and survives the conversion both ways, so the
        // comparison of the whole shadow fails only through the distance.
        ETShadowConfig shadow(1, distance, 90, 255);
        int scope = 0;
        QVERIFY(ETPhotoFunDialogFactory::instance()->borderDialog(&width, &colour, &shadow, nullptr, &scope));
        QCOMPARE(shadow, ETShadowConfig(1, distance, 90, 255));
    }

    void borderReturnsTheUsersChoices_data()
    {
        QTest::addColumn<QString>("scopeText");
        QTest::addColumn<int>("scope");
        QTest::newRow("this picture") << QStringLiteral("Nur dieses Bild") << 0;
        QTest::newRow("this page") << QStringLiteral("Alle Bilder auf dieser Seite") << 1;
        QTest::newRow("all pages") << QStringLiteral("Alle Bilder auf allen Seiten") << 2;
    }
    void borderReturnsTheUsersChoices()
    {
        QFETCH(QString, scopeText);
        QFETCH(int, scope);
        ZelkScriptedRequester scripted;
        // The hook is called for each dialog that opens, the colour dialog included. It must tell
        // them apart first, because the lookups below would find nothing in a colour dialog and
        // return null pointers.
        scripted.setOnDialog([&](QDialog* dialog) {
            if (qobject_cast<QColorDialog*>(dialog)) {
                static_cast<QColorDialog*>(dialog)->setCurrentColor(QColor(255, 128, 0));
                return;
            }
            // The disabled shadow: its controls wait for the check box.
            auto* dial = dialog->findChild<ETSunDial*>();
            QSpinBox* distance = boxBeside(dialog, QStringLiteral("Abstand in mm:"));
            QSpinBox* intensity = boxBeside(dialog, QStringLiteral("Intensität (Prozent):"));
            // A failing QVERIFY inside the lambda is recorded but leaves only the lambda; the test
            // function itself goes on.
            QVERIFY(!dial->isEnabled());
            QVERIFY(!distance->isEnabled());
            QVERIFY(!intensity->isEnabled());
            // Has to come before the dial is used, since a disabled widget takes neither focus nor
            // keys.
            childWithText<QCheckBox>(dialog, QStringLiteral("Schatten aktivieren"))->setChecked(true);
            QVERIFY(dial->isEnabled());
            QVERIFY(distance->isEnabled());
            QVERIFY(intensity->isEnabled());
            // The preview must follow the check box at once, not only after OK.
            QVERIFY(dialog->findChild<ETShadowPreview*>()->shadowConfig().enabled());
            // 7 mm must come back as a distance of 70, and 100 percent as an intensity of 255.
            distance->setValue(7);
            intensity->setValue(100);
            // A turn by the keyboard reaches the returned angle.
            dial->setFocus();
            QTest::keyClick(dial, Qt::Key_Up);
            boxBeside(dialog, QStringLiteral("Breite in 1/10 mm:"))->setValue(25);
            childWithText<QRadioButton>(dialog, scopeText)->setChecked(true);
            // Opens the colour dialog while the border dialog is still up, so this hook is entered
            // a second time and takes the branch at its top.
            dialog->findChild<ETColorEdit*>()->click();
        });
        // The border dialog takes the first answer, the colour dialog opened
        // inside it the second.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK")) << ZelkScriptedRequester::Answer::returnKey();
        int width = 0;
        QColor colour(Qt::black);
        ETShadowConfig shadow(0, 30, 200, 128);
        int chosenScope = -1;
        QVERIFY(ETPhotoFunDialogFactory::instance()->borderDialog(&width, &colour, &shadow, nullptr, &chosenScope));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(width, 25);
        QCOMPARE(colour, QColor(255, 128, 0));
        QCOMPARE(chosenScope, scope);
        QCOMPARE(shadow.enabled(), 1);
        QCOMPARE(shadow.distance(), 70);
        QCOMPARE(shadow.intensity(), 255);
        // Only a change from the starting angle is asked for, so the test does not depend on the
        // step of the dial.
        QVERIFY(shadow.angle() != 200);
    }

    // Cancelling must leave all four values alone, even the rounding: the shadow keeps 55 and 96,
    // where OK would have made them 50 and 95.
    void cancelledBorderWritesNothing()
    {
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([](QDialog* dialog) {
            boxBeside(dialog, QStringLiteral("Breite in 1/10 mm:"))->setValue(99);
            childWithText<QRadioButton>(dialog, QStringLiteral("Alle Bilder auf allen Seiten"))->setChecked(true);
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Abbrechen"));
        int width = 5;
        QColor colour(Qt::blue);
        ETShadowConfig shadow(1, 55, 135, 96);
        // Neither the preselected 0 nor the 2 chosen in the hook, so writing back either of them
        // would be noticed.
        int scope = 1;
        QVERIFY(!ETPhotoFunDialogFactory::instance()->borderDialog(&width, &colour, &shadow, nullptr, &scope));
        QCOMPARE(width, 5);
        QCOMPARE(colour, QColor(Qt::blue));
        QCOMPARE(shadow, ETShadowConfig(1, 55, 135, 96));
        QCOMPARE(scope, 1);
    }

    // The text field dialog.

    void textFieldRoundTrips()
    {
        ZelkScriptedRequester scripted;
        int shownMargin = -1;
        bool shownEnabled = false;
        int shownWidth = 0;
        scripted.setOnDialog([&](QDialog* dialog) {
            if (auto* colours = qobject_cast<QColorDialog*>(dialog)) {
                colours->setCurrentColor(QColor(0, 0, 128));
                return;
            }
            // The margin is a double but the box holds whole numbers. 25.7 is shown as 25, cut off
            // and not rounded to 26.
            shownMargin = boxBeside(dialog, QStringLiteral("Breite in 1/10 mm:"))->value();
            shownEnabled = groupWithTitle(dialog, QStringLiteral("Farbige Buchstabenränder aktivieren"))->isChecked();
            shownWidth = boxBeside(dialog, QStringLiteral("Breite in Pixeln:"))->value();
            boxBeside(dialog, QStringLiteral("Breite in Pixeln:"))->setValue(7);
            // The button is found by its object name, which the dialog must keep. The click opens
            // the colour dialog, which uses up the second scripted answer.
            dialog->findChild<QPushButton*>(QStringLiteral("outlineColorButton"))->click();
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"))
                 << ZelkScriptedRequester::Answer::returnKey();
        double margin = 25.7;
        ETTextOutline outline(true, QColor(200, 0, 0), 3);
        QVERIFY(ETPhotoFunDialogFactory::instance()->textAreaDialog(&margin, &outline));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        // The first request is the text field dialog; the last one would be the colour dialog.
        QCOMPARE(scripted.requests().first().title, QStringLiteral("Eigenschaften des Textfeldes"));
        QCOMPARE(shownMargin, 25);
        QVERIFY(shownEnabled);
        QCOMPARE(shownWidth, 3);
        // The user did not touch the margin, yet OK writes back the shown 25, so the fraction is
        // lost.
        QCOMPARE(margin, 25.0);
        QVERIFY(outline.isEnabled());
        QCOMPARE(outline.width(), 7);
        QCOMPARE(outline.color(), QColor(0, 0, 128));
    }

    // Two runs share one requester and the same variables. The first switches the outline off and
    // must still keep its colour and width; the second starts from that result, changes both
    // groups and cancels, so the margin of 4.0 and the disabled outline have to remain.
    void textFieldUncheckedOutlineAndCancel()
    {
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([](QDialog* dialog) {
            groupWithTitle(dialog, QStringLiteral("Farbige Buchstabenränder aktivieren"))->setChecked(false);
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        double margin = 4.0;
        ETTextOutline outline(true, QColor(1, 2, 3), 2);
        QVERIFY(ETPhotoFunDialogFactory::instance()->textAreaDialog(&margin, &outline));
        QVERIFY(!outline.isEnabled());
        QCOMPARE(outline.color(), QColor(1, 2, 3));
        QCOMPARE(outline.width(), 2);

        // Replaces the hook of the first run, whose answer is already used up; the next one is
        // queued below.
        scripted.setOnDialog([](QDialog* dialog) {
            boxBeside(dialog, QStringLiteral("Breite in 1/10 mm:"))->setValue(300);
            groupWithTitle(dialog, QStringLiteral("Farbige Buchstabenränder aktivieren"))->setChecked(true);
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Abbrechen"));
        QVERIFY(!ETPhotoFunDialogFactory::instance()->textAreaDialog(&margin, &outline));
        QCOMPARE(margin, 4.0);
        QVERIFY(!outline.isEnabled());
    }

    // The order way.

    void orderWayGivesTheChosenSource_data()
    {
        // The radio button maps to a pair of numbers: the CD is input source 1, both online ways
        // are 0, and delivery type 1 stands for post only.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("inputSource");
        QTest::addColumn<int>("deliveryType");
        QTest::newRow("CD at the shop") << QStringLiteral("CD brennen und in Ihrem Geschäft abgeben") << 1 << 0;
        QTest::newRow("online, pick-up") << QStringLiteral("Online bestellen und Produkte in Ihrem Geschäft abholen") << 0 << 0;
        QTest::newRow("online, by post") << QStringLiteral("Online bestellen und Produkte per Post erhalten") << 0 << 1;
    }
    void orderWayGivesTheChosenSource()
    {
        QFETCH(QString, choice);
        QFETCH(int, inputSource);
        QFETCH(int, deliveryType);
        ZelkScriptedRequester scripted;
        QSize size;
        scripted.setOnDialog([&](QDialog* dialog) {
            size = dialog->size();
            childWithText<QRadioButton>(dialog, choice)->setChecked(true);
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        // Neither 7 occurs in the table, so both fields must have been written by the dialog. The
        // newsletter flag starts as true for the same reason, as its box stays unchecked.
        ETOrderSource source{7, 7};
        bool newsletter = true;
        QVERIFY(ETPhotoFunDialogFactory::instance()->orderWayDialog(&source, &newsletter));
        QVERIFY(scripted.errors().isEmpty());
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Bitte wählen Sie Ihren Bestellweg"));
        QCOMPARE(size, QSize(500, 235));
        QCOMPARE(source, (ETOrderSource{inputSource, deliveryType}));
        QVERIFY(!newsletter);
        // An OK without the newsletter must not contact the lab at all.
        QVERIFY(labRequests().isEmpty());
    }

    void newsletterNeedsAnAddressAndIsSentOnOk()
    {
        if (!m_labsStarted)
            QSKIP("no openssl command or no TLS backend");
        ZelkScriptedRequester scripted;
        QList<bool> okStates;
        // Records the state of the OK button after each step: free at first, blocked with an empty
        // address, blocked with "anna", free once the box is unchecked, blocked when it is checked
        // again, and free with the full address.
        scripted.setOnDialog([&](QDialog* dialog) {
            QCheckBox* box = childWithText<QCheckBox>(dialog, newsletterText);
            auto* mail = dialog->findChild<ETLineEditWithValidator*>();
            QPushButton* ok = childWithText<QPushButton>(dialog, QStringLiteral("OK"));
            QVERIFY(!mail->isEnabled());
            okStates << ok->isEnabled();
            box->setChecked(true);
            QVERIFY(mail->isEnabled());
            okStates << ok->isEnabled(); // empty address
            QTest::keyClicks(mail, QStringLiteral("anna"));
            okStates << ok->isEnabled();
            // Unchecking the box lets the order go on without the address.
            box->setChecked(false);
            okStates << ok->isEnabled();
            // The typed "anna" has to survive the unchecking, because the next keys only add the
            // rest of the address.
            box->setChecked(true);
            okStates << ok->isEnabled();
            QTest::keyClicks(mail, QStringLiteral("@example.org"));
            okStates << ok->isEnabled();
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        ETOrderSource source;
        bool newsletter = false;
        QVERIFY(ETPhotoFunDialogFactory::instance()->orderWayDialog(&source, &newsletter));
        QVERIFY(scripted.errors().isEmpty());
        QCOMPARE(okStates, (QList<bool>{true, false, false, true, false, true}));
        QVERIFY(newsletter);
        // Nothing here waits for the network, so the request must have reached the lab by the time
        // orderWayDialog returns. The list comparison also rules out a second request.
        QCOMPARE(labRequests(), QStringList{QStringLiteral("genericnewsletter_request")});
        QByteArray body = m_labs.lab(0).requests().first().body;
        // Cuts off whatever stands before the root element, so that the XML parser starts at the
        // request itself.
        body = body.mid(body.indexOf("<genericnewsletter_request"));
        QDomDocument sent;
        QVERIFY(sent.setContent(body));
        const QDomElement subscription = sent.documentElement().firstChildElement(QStringLiteral("subscription"));
        QCOMPARE(subscription.attribute(QStringLiteral("email")), QStringLiteral("anna@example.org"));
        QCOMPARE(subscription.attribute(QStringLiteral("subscribe")), QStringLiteral("1"));
        QCOMPARE(subscription.attribute(QStringLiteral("referrer")), QStringLiteral("kvb multikunden"));
        // The subscription goes out under the generic master number as its key account.
        QCOMPARE(sent.documentElement().firstChildElement(QStringLiteral("keyacc_id")).text(),
                 QString::number(ETGenericKeyAccountController::genericMasterNumber()));
    }

    // The hook fills in a complete, valid subscription, so it is the Escape key alone that keeps
    // the values from being written and the request from being sent.
    void escapeWritesAndSendsNothing()
    {
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([](QDialog* dialog) {
            childWithText<QRadioButton>(dialog, QStringLiteral("Online bestellen und Produkte per Post erhalten"))
                ->setChecked(true);
            // Must come before the typing, as the address field is disabled until the box is
            // checked.
            childWithText<QCheckBox>(dialog, newsletterText)->setChecked(true);
            QTest::keyClicks(dialog->findChild<ETLineEditWithValidator*>(), QStringLiteral("anna@example.org"));
        });
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        // Differs from the chosen way by post, which is 0 and 1, in both fields.
        ETOrderSource source{1, 0};
        bool newsletter = false;
        QVERIFY(!ETPhotoFunDialogFactory::instance()->orderWayDialog(&source, &newsletter));
        QCOMPARE(source, (ETOrderSource{1, 0}));
        QVERIFY(!newsletter);
        QVERIFY(labRequests().isEmpty());
    }

    void newsletterActionCarriesFlagAndAddress_data()
    {
        QTest::addColumn<bool>("subscribe");
        QTest::addColumn<QString>("flag");
        QTest::newRow("subscribe") << true << QStringLiteral("1");
        QTest::newRow("cancel") << false << QStringLiteral("0");
    }
    // Builds the action directly and only reads its parts, so this test needs neither a dialog nor
    // the running lab.
    void newsletterActionCarriesFlagAndAddress()
    {
        QFETCH(bool, subscribe);
        QFETCH(QString, flag);
        ETNetworkingFactory factory;
        // The caller owns the created action, hence the unique_ptr. The ampersand in the address
        // checks the escaping: left raw, it would make the XML below unreadable for setContent.
        std::unique_ptr<ETNetworkingAction> action(factory.createNewsletterAction(subscribe, QStringLiteral("a&b@c.de")));
        QCOMPARE(action->requestName(), QStringLiteral("genericnewsletter_request"));
        QCOMPARE(action->progressText(), QStringLiteral("Zelk Newsletter anfordern"));
        QDomDocument sent;
        QVERIFY(sent.setContent(action->requestXml()));
        const QDomElement root = sent.documentElement();
        // The account in the XML must be the one the action itself reports.
        QCOMPARE(root.firstChildElement(QStringLiteral("keyacc_id")).text(), QString::number(action->keyAccount()));
        // A missing child comes back as a null element, so this asserts that the request carries
        // no ocsid.
        QVERIFY(root.firstChildElement(QStringLiteral("ocsid")).isNull());
        const QDomElement subscription = root.firstChildElement(QStringLiteral("subscription"));
        QCOMPARE(subscription.attribute(QStringLiteral("email")), QStringLiteral("a&b@c.de"));
        QCOMPARE(subscription.attribute(QStringLiteral("subscribe")), flag);
    }
};

ZELK_TEST_MAIN(TestPhotoFunDialogs)
#include "tst_photofundialogs.moc"
