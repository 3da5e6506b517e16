/*
 * Checks a tabbed dialog base class from the outside: which widgets its button row holds for given
 * flags, when the buttons are enabled, and which result and signals each way of ending gives. The
 * tests build their dialogs on the stack through a small subclass that adds the tabs, makes
 * inherited widgets reachable and answers the content check with a fixed value. Widget state is
 * mostly read without showing a window; where an ending or visibility matters, the dialog is run
 * or shown. The resources are shared by the whole run, so a test that switches them has to switch
 * back.
 */
#include "ETTabDialog.h"
#include "WidgetTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// A dialog as the program's dialogs make one: tabs added, then the controls
// checked once.
class TabDialogUnderTest : public ETTabDialog
{
public:
    // The defaults give a dialog whose content check passes, so a test names okText or valid only
    // when it is about them. The value of valid stays the answer of isContentValid() for the
    // dialog's whole life.
    TabDialogUnderTest(int tabs, int flags, const QString& okText = QStringLiteral("Ok"), bool valid = true)
        : ETTabDialog(nullptr, QString(), okText, flags, QStringLiteral("icons/head/programlogo.png"))
        , m_valid(valid)
    {
        for (int i = 0; i < tabs; ++i)
            addTab(new QLabel(QStringLiteral("Seite %1").arg(i + 1)), QStringLiteral("Tab %1").arg(i + 1));
        // Called from this constructor's body, when m_valid is set and the object already has this
        // class's type, so the virtual isContentValid() resolves to the override below. It has to
        // follow the loop because the navigation buttons depend on the number of tabs.
        checkWindowControls();
    }

    // Searches the children at any depth for the exact text and gives the first match, or null
    // when there is none. Tests use the null to prove that a button is absent. Check boxes are not
    // found, as they are not QPushButtons.
    QPushButton* button(const QString& text) const
    {
        const QList<QPushButton*> buttons = findChildren<QPushButton*>();
        for (QPushButton* candidate : buttons) {
            if (candidate->text() == text)
                return candidate;
        }
        return nullptr;
    }
    QTabWidget* tabs() const { return tabWidget(); }
    QPushButton* ok() const { return okButton(); }
    // The cast is unchecked and holds only while the button row is laid out by a QHBoxLayout.
    // Tests address the items by index, so the order in which the dialog fills this layout is part
    // of what they check.
    QHBoxLayout* row() const { return static_cast<QHBoxLayout*>(buttonRow()->layout()); }

protected:
    bool isContentValid() override { return m_valid; }

private:
    bool m_valid;
};

} // namespace

class TestTabDialog : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this once before the other slots. The arrow icon test needs the shipped pictures
    // in place.
    void initTestCase() { QVERIFY(WidgetTestSupport::useShippedResources()); }

    void frame()
    {
        TabDialogUnderTest dialog(2, 0);
        QVERIFY(dialog.isModal());
        QVERIFY(!dialog.isSizeGripEnabled());
        // The mask leaves just the flags asked about, so further window flags do not make the
        // comparison fail.
        QCOMPARE(dialog.windowFlags() & (Qt::Dialog | Qt::WindowTitleHint), Qt::Dialog | Qt::WindowTitleHint);
        QVERIFY(dialog.ok()->isDefault());
        QVERIFY(!dialog.button(QStringLiteral("Weiter >")));
        QVERIFY(!dialog.findChild<QCheckBox*>());
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("applybutton")));
        // Cancel stands before OK, both at the right edge.
        QHBoxLayout* row = dialog.row();
        // With flags 0 the row is one spacer and two buttons. An extra item would shift the
        // indexes used below.
        QCOMPARE(row->count(), 3);
        QVERIFY(row->itemAt(0)->spacerItem());
        QCOMPARE(row->itemAt(1)->widget(), dialog.button(QStringLiteral("Abbrechen")));
        QCOMPARE(row->itemAt(2)->widget(), dialog.ok());
    }

    void oneTabDisablesBothNavigationButtons()
    {
        // With a single tab, index 0 is both the first and the last, so neither direction has a
        // target.
        TabDialogUnderTest dialog(1, ETTabDialog::NavigationButtons);
        QVERIFY(!dialog.button(QStringLiteral("< Zurück"))->isEnabled());
        QVERIFY(!dialog.button(QStringLiteral("Weiter >"))->isEnabled());
        QVERIFY(dialog.ok()->isEnabled());
    }

    void navigationFollowsTheCurrentTab()
    {
        TabDialogUnderTest dialog(3, ETTabDialog::NavigationButtons);
        QPushButton* previous = dialog.button(QStringLiteral("< Zurück"));
        QPushButton* next = dialog.button(QStringLiteral("Weiter >"));
        QVERIFY(!previous->isEnabled());
        QVERIFY(next->isEnabled());
        // The slot is called directly because click() does nothing on a disabled button. This
        // shows that the slot itself stops at index 0.
        dialog.previousPressed();
        QCOMPARE(dialog.tabs()->currentIndex(), 0);
        next->click();
        QCOMPARE(dialog.tabs()->currentIndex(), 1);
        QVERIFY(previous->isEnabled());
        QVERIFY(next->isEnabled());
        dialog.nextPressed();
        QCOMPARE(dialog.tabs()->currentIndex(), 2);
        QVERIFY(!next->isEnabled());
        // Index 2 is the last of three tabs; a further step must neither wrap to 0 nor run past
        // the end.
        dialog.nextPressed();
        QCOMPARE(dialog.tabs()->currentIndex(), 2);
        previous->click();
        QCOMPARE(dialog.tabs()->currentIndex(), 1);
    }

    void okFollowsTheContentCheck()
    {
        // No signal or tab change follows here, so OK's state comes from the check made in the
        // constructor.
        TabDialogUnderTest dialog(2, 0, QStringLiteral("Ok"), false);
        QVERIFY(!dialog.ok()->isEnabled());
    }

    // The content's own signal switches OK and apply-now together; the next
    // tab change asks the content check again for OK only.
    void contentValidSwitchesOkAndApplyNow()
    {
        TabDialogUnderTest dialog(2, ETTabDialog::ApplyNowButton);
        QPushButton* apply = dialog.findChild<QPushButton*>(QStringLiteral("applybutton"));
        QVERIFY(apply);
        dialog.contentValid(false);
        QVERIFY(!dialog.ok()->isEnabled());
        QVERIFY(!apply->isEnabled());
        dialog.contentValid(true);
        QVERIFY(dialog.ok()->isEnabled());
        QVERIFY(apply->isEnabled());
        dialog.contentValid(false);
        // isContentValid() still answers true for this dialog, so the tab change overrides the
        // false passed just before and OK comes back.
        dialog.tabs()->setCurrentIndex(1);
        QVERIFY(dialog.ok()->isEnabled());
        QVERIFY(!apply->isEnabled());
        // Without apply-now only OK follows.
        TabDialogUnderTest plain(1, 0);
        plain.contentValid(false);
        QVERIFY(!plain.ok()->isEnabled());
    }

    void longOkTextGetsTheArrow_data()
    {
        // The limit lies between 10 and 11 characters, with an umlaut counting as one:
        // "Übernehmen" has 10 and stays plain, "Bild öffnen" has 11 including the space and gets
        // the icon.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("icon");
        QTest::newRow("10 characters") << QStringLiteral("Übernehmen") << false;
        QTest::newRow("11 characters") << QStringLiteral("Bild öffnen") << true;
        QTest::newRow("Ok") << QStringLiteral("Ok") << false;
    }
    void longOkTextGetsTheArrow()
    {
        QFETCH(QString, text);
        QFETCH(bool, icon);
        TabDialogUnderTest dialog(1, 0, text);
        QCOMPARE(dialog.ok()->text(), text);
        QCOMPARE(!dialog.ok()->icon().isNull(), icon);
    }

    void arrowMissingGivesNoIcon()
    {
        // The text below is well over 10 characters and would get the arrow, so a null icon can
        // only come from the picture not being found in the new resources.
        QVERIFY(!WidgetTestSupport::useNewResources().isEmpty());
        TabDialogUnderTest dialog(1, 0, QStringLiteral("Bestellung abschicken"));
        QVERIFY(dialog.ok()->icon().isNull());
        // Needed for the tests that follow, since initTestCase() does not run again.
        QVERIFY(WidgetTestSupport::useShippedResources());
    }

    void noCancelButtonKeepsAPlaceholder()
    {
        TabDialogUnderTest dialog(1, ETTabDialog::NoCancelButton);
        QVERIFY(!dialog.button(QStringLiteral("Abbrechen")));
        QHBoxLayout* row = dialog.row();
        QCOMPARE(row->count(), 3);
        QWidget* placeholder = row->itemAt(1)->widget();
        QVERIFY(placeholder);
        // Comparing the meta-objects asks for a plain QWidget, not a subclass such as a button.
        // The placeholder keeps the row at three items, with OK still at index 2.
        QCOMPARE(placeholder->metaObject(), &QWidget::staticMetaObject);
        QCOMPARE(row->itemAt(2)->widget(), dialog.ok());
    }

    void checkBoxesAndApplyNow()
    {
        TabDialogUnderTest dialog(1, ETTabDialog::ForAllPagesCheckBox | ETTabDialog::ForAllOfSameTypeCheckBox
                                         | ETTabDialog::ApplyNowButton | ETTabDialog::NavigationButtons);
        const QList<QCheckBox*> boxes = dialog.findChildren<QCheckBox*>();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0)->text(), QStringLiteral("Für alle Seiten."));
        QCOMPARE(boxes.at(1)->text(), QStringLiteral("Für Kalendarien des gleichen Typs."));
        QVERIFY(!dialog.forAllPages());
        boxes.at(0)->setChecked(true);
        QVERIFY(dialog.forAllPages());
        QVERIFY(!dialog.forAllOfSameType());
        boxes.at(1)->setChecked(true);
        QVERIFY(dialog.forAllOfSameType());

        auto* applyNow = dialog.findChild<QPushButton*>(QStringLiteral("applybutton"));
        QVERIFY(applyNow);
        QCOMPARE(applyNow->text(), QStringLiteral("Gruppierung anzeigen"));
        QSignalSpy applied(&dialog, &ETTabDialog::applyNowButtonPressed);
        applyNow->click();
        QCOMPARE(applied.count(), 1);

        // Left to right: navigation, check boxes, apply now, Cancel, OK.
        QHBoxLayout* row = dialog.row();
        QStringList order;
        // Starts at 1 to skip the spacer, whose widget() is null. QAbstractButton covers push
        // buttons and check boxes alike; any other widget in the row is left out of the list by
        // the cast.
        for (int i = 1; i < row->count(); ++i) {
            QWidget* widget = row->itemAt(i)->widget();
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                order << button->text();
        }
        QCOMPARE(order, QStringList({QStringLiteral("< Zurück"), QStringLiteral("Weiter >"),
                                     QStringLiteral("Für alle Seiten."),
                                     QStringLiteral("Für Kalendarien des gleichen Typs."),
                                     QStringLiteral("Gruppierung anzeigen"), QStringLiteral("Abbrechen"),
                                     QStringLiteral("Ok")}));
    }

    void withoutCheckBoxesNothingIsTicked()
    {
        // Both getters have to answer false when their check boxes were not made, so a caller may
        // ask without knowing the flags.
        TabDialogUnderTest dialog(1, 0);
        QVERIFY(!dialog.forAllPages());
        QVERIFY(!dialog.forAllOfSameType());
    }

    void endings_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        // The trailing underscore keeps the name clear of Qt's signals macro; QFETCH needs the
        // variable and the column to have the same name.
        QTest::addColumn<QStringList>("signals_");
        QTest::newRow("Ok") << 0 << int(QDialog::Accepted)
                            << QStringList({QStringLiteral("apply"), QStringLiteral("finished")});
        QTest::newRow("Return") << 1 << int(QDialog::Accepted)
                                << QStringList({QStringLiteral("apply"), QStringLiteral("finished")});
        // Cancel reports dialogFinished but not applyButtonPressed. Escape and the close box,
        // tested further down, emit neither.
        QTest::newRow("Abbrechen") << 2 << int(QDialog::Rejected) << QStringList({QStringLiteral("finished")});
    }
    void endings()
    {
        QFETCH(int, answer);
        QFETCH(int, result);
        QFETCH(QStringList, signals_);
        TabDialogUnderTest dialog(2, 0);
        QStringList emitted;
        connect(&dialog, &ETTabDialog::applyButtonPressed, this, [&emitted] { emitted << QStringLiteral("apply"); });
        connect(&dialog, &ETTabDialog::dialogFinished, this, [&emitted] { emitted << QStringLiteral("finished"); });
        // The answer is queued before execDialog(), which hands back the result only once the
        // dialog has ended.
        ZelkScriptedRequester scripted;
        scripted << (answer == 0 ? ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                         : answer == 1 ? ZelkScriptedRequester::Answer::returnKey()
                                       : ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Abbrechen")));
        QCOMPARE(scripted.execDialog(&dialog), result);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        // OK being the default button is what lets Return end the dialog with the same result and
        // signals as a click on it.
        QCOMPARE(scripted.lastRequest().defaultButtonText, QStringLiteral("Ok"));
        QCOMPARE(emitted, signals_);
    }

    void escapeAndCloseRejectSilently_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close box") << false;
    }
    void escapeAndCloseRejectSilently()
    {
        QFETCH(bool, escape);
        TabDialogUnderTest dialog(2, 0);
        QSignalSpy applied(&dialog, &ETTabDialog::applyButtonPressed);
        QSignalSpy finished(&dialog, &ETTabDialog::dialogFinished);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        // Rejected is 0, which is also the result of a dialog that has not ended yet, so this
        // visibility check is what proves that it closed.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(applied.count(), 0);
        QCOMPARE(finished.count(), 0);
    }

    void pagesAndButtonRow()
    {
        TabDialogUnderTest dialog(1, 0);
        auto* own = new QLabel(QStringLiteral("Eigene Seite"));
        dialog.addPage(own);
        auto* stack = dialog.findChild<QStackedWidget*>();
        // Page 0 is the dialog's own and holds the tab widget; addPage() appends, so the page
        // added here gets index 1.
        QCOMPARE(stack->count(), 2);
        dialog.setCurrentPage(1);
        QCOMPARE(stack->currentWidget(), own);
        dialog.setCurrentPage(0);
        QVERIFY(stack->currentWidget()->isAncestorOf(dialog.tabs()));
        // isVisible() is false for every child while the window is hidden, so the button row
        // checks need the dialog on screen.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.setButtonRowVisible(false);
        QVERIFY(!dialog.ok()->isVisible());
        dialog.setButtonRowVisible(true);
        QVERIFY(dialog.ok()->isVisible());
    }
};

// The test class has Q_OBJECT in a source file, so its moc file has to be included here, after the
// class definition.
ZELK_TEST_MAIN(TestTabDialog)
#include "tst_tabdialog.moc"
