/*
 * Checks the input widgets of the shell one by one: amount field, price display, check box bound
 * to an action, combo box, font size box and validated line edit. Each test builds its own widget,
 * drives it by setters or simulated keys and clicks, and reads the result from the widget's
 * properties or from a QSignalSpy. What the tests share is the pair of resource folders set once
 * in initTestCase(). Many of them count signals exactly, so one emission too many fails just as a
 * missing one does.
 */
#include "ZelkTest.h"

#include "ETAmountLineEdit.h"
#include "ETCheckBox.h"
#include "ETComboBox.h"
#include "ETCurrencyConfig.h"
#include "ETFontSizeBox.h"
#include "ETLineEditWithValidator.h"
#include "ETPlatformIndependent.h"
#include "ETPriceDisplay.h"

#include <QAction>
#include <QFontDatabase>
#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

class TestInputWidgets : public QObject
{
    Q_OBJECT

    static QList<int> sizesOf(const QComboBox& box)
    {
        // An entry that is not a number becomes 0 here and so shows up as a wrong size in the
        // comparison.
        QList<int> sizes;
        for (int i = 0; i < box.count(); ++i)
            sizes << box.itemText(i).toInt();
        return sizes;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        // Resources are read from the source tree, while the writable folder is a temporary one,
        // so that what is written there stays out of the sources.
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
    }

    void amountStaysInItsRange()
    {
        ETAmountLineEdit amount(999, nullptr);
        QCOMPARE(amount.minimum(), 1);
        QCOMPARE(amount.maximum(), 999);
        QCOMPARE(amount.singleStep(), 1);
        QVERIFY(!amount.acceptDrops());
        // Values beyond either end are moved to the nearest bound, not refused: 0 becomes 1 and
        // 1200 becomes 999.
        amount.setValue(0);
        QCOMPARE(amount.value(), 1);
        amount.setValue(1200);
        QCOMPARE(amount.value(), 999);
    }

    void amountFollowsEveryKeyRelease()
    {
        QWidget window;
        auto* amount = new ETAmountLineEdit(999, &window);
        amount->setValue(5);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy changed(amount, &ETAmountLineEdit::amountChanged);
        // The press steps 5 up to 6 and reports the change; the release then reports the current
        // value again, whether or not it changed.
        QTest::keyClick(amount, Qt::Key_Up);
        // Once for the change, once more for the release.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toInt(), 6);
        QCOMPARE(changed.at(1).at(0).toInt(), 6);

        // At the maximum only the release reports.
        amount->setValue(999);
        // Setting 999 has itself sent a signal, which must be dropped before the key is counted.
        changed.clear();
        QTest::keyClick(amount, Qt::Key_Up);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 999);

        // A value set by the program reports once.
        changed.clear();
        amount->setValue(3);
        QCOMPARE(changed.count(), 1);
    }

    void priceDisplay_data()
    {
        QTest::addColumn<int>("cents");
        QTest::addColumn<bool>("shown");
        QTest::newRow("zero") << 0 << false;
        QTest::newRow("negative") << -250 << false;
        QTest::newRow("one cent") << 1 << true;
        QTest::newRow("19.99") << 1999 << true;
    }
    // A price of zero or less leaves the display empty and disabled; only a positive one is shown.
    void priceDisplay()
    {
        QFETCH(int, cents);
        QFETCH(bool, shown);
        ETPriceDisplay display(nullptr, QStringLiteral("preis"));
        QCOMPARE(display.objectName(), QStringLiteral("preis"));
        QVERIFY(display.isReadOnly());
        QCOMPARE(display.focusPolicy(), Qt::NoFocus);
        QVERIFY(display.alignment().testFlag(Qt::AlignRight));
        // A valid price goes in first, so that an empty, disabled display proves setPrice()
        // cleared it and is not just the state after construction.
        display.setPrice(250);
        display.setPrice(cents);
        QCOMPARE(display.isEnabled(), shown);
        // The expected text comes from the same formatter the application uses, so this holds for
        // any currency setting; the digits themselves are checked in the next test.
        if (shown)
            QCOMPARE(display.text(), ETCurrencyConfig::instance()->formatPrice(cents, false));
        else
            QVERIFY(display.text().isEmpty());
    }

    void priceDisplayUsesTheCurrencyFormat()
    {
        ETPriceDisplay display(nullptr, QStringLiteral("preis"));
        display.setPrice(1999);
        // Either decimal separator is accepted, since it depends on the currency setting.
        QVERIFY2(display.text().contains(QStringLiteral("19,99")) || display.text().contains(QStringLiteral("19.99")),
                 qPrintable(display.text()));
    }

    void checkBoxWithFixedText()
    {
        QAction action(QStringLiteral("Optimieren"));
        action.setToolTip(QStringLiteral("Bilder automatisch optimieren"));
        // A text given at construction takes precedence over the action: neither binding the
        // action nor renaming it later replaces the text, and the action's tool tip is not taken
        // over either.
        ETCheckBox box(QStringLiteral("Eigener Text"), nullptr);
        box.setAction(&action);
        QCOMPARE(box.text(), QStringLiteral("Eigener Text"));
        QVERIFY(box.toolTip().isEmpty());
        action.setText(QStringLiteral("Neu"));
        QCOMPARE(box.text(), QStringLiteral("Eigener Text"));
    }

    void checkBoxFollowsItsAction()
    {
        QAction action(QStringLiteral("Optimieren"));
        action.setToolTip(QStringLiteral("Bilder automatisch optimieren"));
        action.setCheckable(true);
        // Without a text of its own the box mirrors the action's text, tool tip, enabled state and
        // check state. The check state runs both ways, as the last step shows.
        ETCheckBox box(nullptr, &action);
        QCOMPARE(box.text(), QStringLiteral("Optimieren"));
        QCOMPARE(box.toolTip(), QStringLiteral("Bilder automatisch optimieren"));
        action.setText(QStringLiteral("Auto"));
        QCOMPARE(box.text(), QStringLiteral("Auto"));
        action.setEnabled(false);
        QVERIFY(!box.isEnabled());
        action.setEnabled(true);
        action.setChecked(true);
        QVERIFY(box.isChecked());
        // Checking the box by program checks the action.
        box.setChecked(false);
        QVERIFY(!action.isChecked());
    }

    void clickTriggersACheckableActionOnce()
    {
        QAction action(QStringLiteral("Optimieren"));
        action.setCheckable(true);
        QWidget window;
        auto* box = new ETCheckBox(&window, &action);
        QSignalSpy triggered(&action, &QAction::triggered);
        QSignalSpy toggled(&action, &QAction::toggled);
        // QAction::trigger() flips a checkable action by itself. If the box also copied its new
        // state to the action, one click could flip it twice, so box and action must agree and
        // each signal must arrive exactly once.
        box->click();
        QVERIFY(box->isChecked());
        QVERIFY(action.isChecked());
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(triggered.at(0).at(0).toBool(), true);
        QCOMPARE(toggled.count(), 1);
        box->click();
        QVERIFY(!box->isChecked());
        QVERIFY(!action.isChecked());
        QCOMPARE(triggered.count(), 2);
        QCOMPARE(triggered.at(1).at(0).toBool(), false);
    }

    void clickTriggersAPlainAction()
    {
        QAction action(QStringLiteral("Ausführen"));
        ETCheckBox box(nullptr, &action);
        QSignalSpy triggered(&action, &QAction::triggered);
        // An action that is not checkable has no state to synchronise, but the click still has to
        // trigger it, and only once.
        box.click();
        QCOMPARE(triggered.count(), 1);
    }

    void secondActionDetachesTheFirst()
    {
        QAction first(QStringLiteral("Erste"));
        QAction second(QStringLiteral("Zweite"));
        first.setCheckable(true);
        second.setCheckable(true);
        ETCheckBox box(nullptr, &first);
        box.setAction(&second);
        // QWidget keeps a list of its actions; the first one has to leave it when the second is
        // bound, or the box would go on belonging to both.
        QCOMPARE(box.actions(), QList<QAction*> {&second});
        QCOMPARE(box.text(), QStringLiteral("Zweite"));
        QSignalSpy firstTriggered(&first, &QAction::triggered);
        box.click();
        QCOMPARE(firstTriggered.count(), 0);
        QVERIFY(!first.isChecked());
        QVERIFY(second.isChecked());
        // The old action's changes refresh from the bound one only.
        first.setText(QStringLiteral("Anders"));
        QCOMPARE(box.text(), QStringLiteral("Zweite"));
    }

    void comboBoxReportsTextAndData()
    {
        QWidget window;
        auto* box = new ETComboBox(&window);
        box->addItem(QStringLiteral("10 x 15"), 11);
        box->addItem(QStringLiteral("13 x 18"), 12);
        // qOverload picks the signal that carries text and data and keeps it apart from
        // QComboBox's own activated(int).
        QSignalSpy activated(box, qOverload<const QString&, const QVariant&>(&ETComboBox::activated));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->setFocus();
        // The first item added to an empty combo box becomes current, so one step down lands on
        // the second, with the data 12.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).toString(), QStringLiteral("13 x 18"));
        QCOMPARE(activated.at(0).at(1), QVariant(12));
        // A change by the program is no activation.
        box->setCurrentIndex(0);
        QCOMPARE(activated.count(), 1);
    }

    void fontSizeList()
    {
        ETFontSizeBox box(nullptr);
        QVERIFY(box.isEditable());
        // A click gives it the keyboard; the tab chain passes it by.
        QVERIFY(!box.lineEdit()->isReadOnly());
        QCOMPARE(box.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(box.insertPolicy(), QComboBox::NoInsert);
        QList<int> expected = QFontDatabase::standardSizes();
        // Qt's standard sizes end at 72; the box continues the list with these larger ones.
        expected << 96 << 108 << 120 << 144 << 172 << 200 << 220 << 248 << 288;
        QCOMPARE(sizesOf(box), expected);
        QCOMPARE(sizesOf(box).last(), 288);
        const auto* validator = qobject_cast<const QIntValidator*>(box.validator());
        QVERIFY(validator);
        QCOMPARE(validator->bottom(), 6);
        // The validator allows more than the list offers: 300 can be typed although the last entry
        // is 288.
        QCOMPARE(validator->top(), 300);
    }

    void fontSizesInInternalUnits_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("internal");
        // The rows fit a factor of about 2.36 with the fraction dropped. 10 points give 23.6 and
        // are stored as 23, where rounding would give 24; 12 points give 28.32 and are stored as
        // 28.
        QTest::newRow("12") << 12 << 28;
        QTest::newRow("10") << 10 << 23;
        QTest::newRow("72") << 72 << 169;
        QTest::newRow("200") << 200 << 472;
    }
    void fontSizesInInternalUnits()
    {
        QFETCH(int, points);
        QFETCH(int, internal);
        ETFontSizeBox box(nullptr);
        const int index = box.findText(QString::number(points));
        QVERIFY(index >= 0);
        QCOMPARE(box.itemData(index).toInt(), internal);
    }

    void internalRange()
    {
        ETFontSizeBox box(nullptr);
        // The limits come in internal units but list and validator work in points. 28 / 2.36 is
        // about 11.86 and must still lead back to 12, so merely cutting off the fraction on the
        // way back would lose a point.
        box.setRangeInternalSizes(28, 472);
        const QList<int> sizes = sizesOf(box);
        QCOMPARE(sizes.first(), 12);
        QCOMPARE(sizes.last(), 200);
        const auto* validator = qobject_cast<const QIntValidator*>(box.validator());
        QCOMPARE(validator->bottom(), 12);
        QCOMPARE(validator->top(), 200);
        // This limit is in points, unlike the one above. It lowers the upper end and leaves the
        // lower end at 12.
        box.setMaximumSize(72);
        QCOMPARE(sizesOf(box).first(), 12);
        QCOMPARE(sizesOf(box).last(), 72);
    }

    void fontSizeOutsideTheList()
    {
        ETFontSizeBox box(nullptr);
        box.setCurrentIndex(box.findText(QStringLiteral("12")));
        // 13 is not in the list, so it appears in the edit field only and the current index stays
        // on 12. Code that wants the size in use must read the text, not the index.
        box.setFontSize(13);
        QCOMPARE(box.lineEdit()->text(), QStringLiteral("13"));
        QCOMPARE(box.itemText(box.currentIndex()), QStringLiteral("12"));
    }

    void typedFontSizeWithReturn_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("between listed sizes") << 300 << QStringLiteral("25") << QStringLiteral("25");
        QTest::newRow("above the range") << 300 << QStringLiteral("500") << QStringLiteral("300");
        QTest::newRow("above a cover text's range") << 24 << QStringLiteral("26") << QStringLiteral("24");
        QTest::newRow("below the range") << 300 << QStringLiteral("3") << QStringLiteral("6");
    }

    // A size typed into the field and confirmed with Return is chosen; one
    // beyond the range becomes the nearest size within it, shown in the field.
    void typedFontSizeWithReturn()
    {
        QFETCH(int, maximum);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        ETFontSizeBox box(nullptr);
        box.setMaximumSize(maximum);
        QSignalSpy sizes(&box, &ETFontSizeBox::sizeChosen);
        // Emptied first, or the typed digits would be added to the text already there.
        box.lineEdit()->clear();
        QTest::keyClicks(box.lineEdit(), typed);
        // QIntValidator treats a number with no more digits than the maximum as unfinished, not as
        // invalid. So 500 can be typed under a limit of 300, and it is Return that has to bring it
        // into range.
        QCOMPARE(box.lineEdit()->text(), typed);
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
        QCOMPARE(sizes.count(), 1);
        QCOMPARE(sizes.at(0).at(0).toString(), chosen);
        QCOMPARE(box.lineEdit()->text(), chosen);
    }

    void validatorLineEdit()
    {
        QWidget dialog;
        // The pattern wants exactly one @ with at least one other character on each side.
        auto* edit = new ETLineEditWithValidator(QStringLiteral("[^@]+@[^@]+"), &dialog);
        QSignalSpy acceptable(edit, &ETLineEditWithValidator::acceptableChanged);
        edit->setText(QStringLiteral("kunde@example.org"));
        QCOMPARE(acceptable.last().at(0).toBool(), true);
        edit->setText(QStringLiteral("kunde"));
        QCOMPARE(acceptable.last().at(0).toBool(), false);
        // The whole text has to match.
        edit->setText(QStringLiteral("a@b@c"));
        // A search within the text would be content with the "a@b" at its start.
        QCOMPARE(acceptable.last().at(0).toBool(), false);
        edit->clear();
        QCOMPARE(acceptable.last().at(0).toBool(), false);
        // Four texts gave four reports although the last three verdicts were all false: the signal
        // follows each change of the text, not just a change of the verdict.
        QCOMPARE(acceptable.count(), 4);

        edit->setEnabled(false);
        edit->setText(QStringLiteral("x"));
        // A disabled field counts as acceptable whatever it holds; neither "x" nor the empty text
        // matches the pattern.
        QCOMPARE(acceptable.last().at(0).toBool(), true);
        edit->setText(QString());
        QCOMPARE(acceptable.last().at(0).toBool(), true);

        // A field hidden on purpose does not hold its dialog back.
        edit->setEnabled(true);
        // The dialog is never shown, so the field was not visible in the earlier steps either and
        // still reported false. What counts is the explicit hide(), not mere invisibility.
        edit->hide();
        edit->setText(QStringLiteral("y"));
        QCOMPARE(acceptable.last().at(0).toBool(), true);
    }

    void validatorLineEditWithAValidator()
    {
        QWidget dialog;
        // The dialog is parent of both validator and field and deletes them at the end of the
        // test.
        auto* edit = new ETLineEditWithValidator(new QIntValidator(1, 99, &dialog), &dialog);
        QSignalSpy acceptable(edit, &ETLineEditWithValidator::acceptableChanged);
        edit->setText(QStringLiteral("42"));
        QCOMPARE(acceptable.last().at(0).toBool(), true);
        // setText() does not filter through the validator, so 0 does get in. For a range of 1 to
        // 99 it is unfinished input, and that must not be reported as acceptable.
        edit->setText(QStringLiteral("0"));
        QCOMPARE(acceptable.last().at(0).toBool(), false);
    }
};

ZELK_TEST_MAIN(TestInputWidgets)
#include "tst_inputwidgets.moc"
