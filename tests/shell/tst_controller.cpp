#include "ZelkTest.h"

#include "ETAmountLineEdit.h"
#include "ETApplicationController.h"
#include "ETController.h"
#include "ETPlatformIndependent.h"
#include "ETPriceDisplay.h"
#include "ETProgramMode.h"
#include "ETUndoManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using Items = QList<QPair<QString, QVariant>>;

// A combo box subclass counts as a combo box.
class OwnCombo : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

namespace {

// Stands for the picture subsystem's quality light: the controller finds it
// by its class name and shows a level through its slot.
class ETQualityLight : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
    // Stays at -1 until a level arrives, so a light that was never reached can be told from one
    // that was given level 0.
    int shown = -1;
public slots:
    // Only stores the level, for the test to compare.
    void displayQuality(int level) { shown = level; }
};

} // namespace

// Exposes the helpers for subclasses.
class PlainController : public ETController
{
    Q_OBJECT
public:
    // Passes flags 0 and a name, which neutralDefaults() reads back. ThemedController covers the
    // other case with flags 7 and no name.
    PlainController()
        : ETController(0, nullptr, "plain")
    {
    }
    using ETController::isCartMode;
    using ETController::leaveNeedsNoCheck;
    using ETController::undoStack;
};

// Returns whatever theme the test has put into the public member, so hasNormalTheme() can be tried
// with different themes without loading one.
class ThemedController : public ETController
{
    Q_OBJECT
public:
    ETTheme current;
    ThemedController()
        : ETController(7, nullptr, nullptr)
    {
    }
    // hasNormalTheme() has to ask this virtual method for the rows of normalTheme() to make a
    // difference.
    ETTheme theme() override { return current; }
};

class TestController : public QObject
{
    Q_OBJECT

    static QStringList entries(const QComboBox& box)
    {
        // Copies all item texts in box order, so that one comparison covers content, order and
        // count.
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts << box.itemText(i);
        return texts;
    }

private slots:
    void initTestCase()
    {
        // The resources are read from the source folder, while everything writeable goes to a
        // temporary one, so a run leaves the sources unchanged.
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
    }

    void neutralDefaults()
    {
        // A controller that overrides nothing must give usable answers: it may be left, has no
        // area, no page and product type 0, and names its theme "unbekannt".
        PlainController controller;
        QCOMPARE(controller.objectName(), QStringLiteral("plain"));
        QCOMPARE(controller.flags(), 0);
        QVERIFY(controller.mayLeave(ProgramModeNone));
        QVERIFY(controller.mayLeave(ETApplicationController::instance()->programMode(ProgramModeCart)->id()));
        QCOMPARE(controller.currentProductType().id(), 0);
        QVERIFY(!controller.currentArea());
        QVERIFY(!controller.activePage());
        QVERIFY(controller.currentPages().isEmpty());
        QVERIFY(!controller.adjustBoxesToFotos());
        QCOMPARE(controller.countImageAreasOfActivePage(), 0);
        QCOMPARE(controller.theme().id(), QStringLiteral("unbekannt"));
        QVERIFY(!controller.hasNormalTheme());
        QCOMPARE(PlainController::undoStack(), ETUndoManager::instance()->undoStack());
        // The comparison above would also hold for two null pointers, so the stack itself is
        // checked too.
        QVERIFY(PlainController::undoStack());

        ThemedController themed;
        // A null name leaves the object name empty.
        QVERIFY(themed.objectName().isEmpty());
        QCOMPARE(themed.flags(), 7);
    }

    void normalTheme_data()
    {
        // A normal theme needs both the name and a product type. The name with product type 0 is
        // not enough, and neither is another theme's name with product type 6.
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("productType");
        QTest::addColumn<bool>("normal");
        QTest::newRow("Normal with a product type") << "Normal" << 6 << true;
        QTest::newRow("normal without product type") << "normal" << 0 << false;
        QTest::newRow("a theme book") << "hochzeit" << 6 << false;
    }
    void normalTheme()
    {
        QFETCH(QString, id);
        QFETCH(int, productType);
        QFETCH(bool, normal);
        ThemedController controller;
        controller.current.setId(id, productType);
        QCOMPARE(controller.hasNormalTheme(), normal);
    }

    void leaveHelpers()
    {
        ETApplicationController* application = ETApplicationController::instance();
        // The helpers are called on the class, without a controller object. They take a mode id,
        // and for the neutral mode both the constant and the id from the application controller
        // must be accepted.
        QVERIFY(PlainController::leaveNeedsNoCheck(ProgramModeNone));
        QVERIFY(PlainController::leaveNeedsNoCheck(application->programMode(ProgramModeNone)->id()));
        QVERIFY(!PlainController::leaveNeedsNoCheck(application->programMode(ProgramModeEditor)->id()));
        QVERIFY(PlainController::isCartMode(application->programMode(ProgramModeCart)->id()));
        QVERIFY(!PlainController::isCartMode(application->programMode(ProgramModeFoto)->id()));
        QVERIFY(!PlainController::isCartMode(ProgramModeNone));
        // The application controller keeps one mode per id.
        QCOMPARE(application->programMode(ProgramModeCart), application->programMode(ProgramModeCart));
    }

    void unknownRoleIsEmpty()
    {
        PlainController controller;
        // Asking for a role that was never registered is allowed: pointers come back null and text
        // comes back empty.
        QVERIFY(!controller.findWidget(42));
        QVERIFY(controller.text(42).isEmpty());
        // The value of an empty role is a QVariant holding an empty string, not an invalid
        // QVariant.
        QCOMPARE(controller.value(42), QVariant(QString()));
        QVERIFY(!controller.pushButton(42));
        // The lookup created the role's group; registering adds to it.
        QWidget parent;
        // The parent widget owns the label. It is declared after the controller and so is
        // destroyed first, which means the controller outlives the widgets registered with it. The
        // other tests are built the same way.
        auto* label = new QLabel(&parent);
        controller.addWidget(42, label);
        QCOMPARE(controller.findWidget(42), label);
        // Operations on roles without matching widgets do nothing.
        controller.setComboItems(42, QStringList {QStringLiteral("a")});
        // Role 42 now holds a label, which none of these setters can use, while 43 and 44 were
        // never registered. Nothing is compared afterwards; getting through the calls is the
        // check.
        controller.setPrice(42, 100);
        controller.setAmount(43, 5);
        controller.setChecked(44, true);
    }

    void labelAndLineEditRules()
    {
        PlainController controller;
        QWidget parent;
        auto* label = new QLabel(QStringLiteral("Format"), &parent);
        auto* edit = new QLineEdit(QStringLiteral("Rom"), &parent);
        // The label is registered first, so findWidget() returns it. text() and value() pass over
        // it and read the line edit, because a label is a caption and not an input.
        controller.addWidgets(1, {label, edit});
        QCOMPARE(controller.findWidget(1), label);
        QCOMPARE(controller.text(1), QStringLiteral("Rom"));
        QCOMPARE(controller.value(1), QVariant(QStringLiteral("Rom")));
        // Each setter touches its own kind of widget: the label changes here while the line edit
        // keeps "Rom", and the next call does the reverse.
        controller.setLabelText(1, QStringLiteral("Größe"));
        QCOMPARE(label->text(), QStringLiteral("Größe"));
        QCOMPARE(edit->text(), QStringLiteral("Rom"));
        controller.setLineEditText(1, QStringLiteral("Paris"));
        QCOMPARE(edit->text(), QStringLiteral("Paris"));
        QCOMPARE(label->text(), QStringLiteral("Größe"));

        // No line edit: a warning, nothing else.
        controller.addWidget(2, new QLabel(&parent));
        // The recorder starts just before the call under test, so earlier messages cannot satisfy
        // the check.
        ZelkTest::MessageRecorder log;
        controller.setLineEditText(2, QStringLiteral("x"));
        QVERIFY(log.contains(QStringLiteral("Kein TextEdit gefunden")));
    }

    void textAndValueOfTheFirstComboOrLineEdit()
    {
        PlainController controller;
        QWidget parent;
        // An object of the subclass shows that the lookup goes by inheritance and not by the exact
        // class name.
        auto* combo = new OwnCombo(&parent);
        combo->addItem(QStringLiteral("A4"), 6);
        combo->addItem(QStringLiteral("A3"), 7);
        combo->setCurrentIndex(1);
        // The group holds a label, a combo box and a line edit, in that order. The label is
        // skipped, the combo box is the first match, and the line edit after it is never read.
        controller.addWidget(3, new QLabel(QStringLiteral("nicht"), &parent));
        controller.addWidget(3, combo);
        controller.addWidget(3, new QLineEdit(QStringLiteral("später"), &parent));
        QCOMPARE(controller.text(3), QStringLiteral("A3"));
        // For a combo box the value is the data of the current item, here 7, and not its text
        // "A3".
        QCOMPARE(controller.value(3), QVariant(7));
    }

    void comboItemsEnableFromTwoEntries()
    {
        PlainController controller;
        QWidget parent;
        auto* combo = new QComboBox(&parent);
        controller.addWidget(4, combo);
        controller.setComboItems(4, QStringList {QStringLiteral("24")});
        QCOMPARE(entries(*combo), QStringList {QStringLiteral("24")});
        // A single entry leaves nothing to choose, so the box is filled but disabled. From two
        // entries on it is enabled.
        QVERIFY(!combo->isEnabled());
        controller.setComboItems(4, QStringList {QStringLiteral("24"), QStringLiteral("36")}, QStringLiteral("36"));
        QVERIFY(combo->isEnabled());
        QCOMPARE(combo->currentText(), QStringLiteral("36"));
        // The same items with another current text: only the selection moves.
        combo->setEnabled(false);
        // The box was disabled by hand as a marker. Refilling it with two entries would enable it
        // again, so a box that is still disabled shows that the items were left alone.
        controller.setComboItems(4, QStringList {QStringLiteral("24"), QStringLiteral("36")}, QStringLiteral("24"));
        QCOMPARE(combo->currentText(), QStringLiteral("24"));
        QVERIFY(!combo->isEnabled());
        // A text that is not there selects nothing.
        controller.setComboItems(4, QStringList {QStringLiteral("24"), QStringLiteral("36")}, QStringLiteral("48"));
        // The former choice "24" is not kept as a fallback; the selection is cleared.
        QCOMPARE(combo->currentIndex(), -1);
    }

    // Filling goes through the boxes in registration order and ends at the first one that already
    // shows the wanted items and the wanted text. Boxes behind it are then not updated, even if
    // they hold something else.
    void comboItemsEndAtACurrentBox()
    {
        PlainController controller;
        QWidget parent;
        auto* first = new QComboBox(&parent);
        auto* second = new QComboBox(&parent);
        // The first box is prepared to match the coming call exactly, while the second holds "alt"
        // so that any visit to it would show.
        first->addItems({QStringLiteral("Hardcover"), QStringLiteral("Softcover")});
        first->setCurrentIndex(1);
        second->addItem(QStringLiteral("alt"));
        controller.addWidgets(5, {first, second});
        controller.setComboItems(5, QStringList {QStringLiteral("Hardcover"), QStringLiteral("Softcover")},
                                 QStringLiteral("Softcover"));
        // The first box showed items and text already: the second stays.
        QCOMPARE(entries(*second), QStringList {QStringLiteral("alt")});
        // With another current text both are visited.
        controller.setComboItems(5, QStringList {QStringLiteral("Hardcover"), QStringLiteral("Softcover")},
                                 QStringLiteral("Hardcover"));
        // The first box has the right items but the wrong text, so only its selection moves and
        // the walk goes on. The second box is then refilled completely.
        QCOMPARE(first->currentText(), QStringLiteral("Hardcover"));
        QCOMPARE(entries(*second), (QStringList {QStringLiteral("Hardcover"), QStringLiteral("Softcover")}));
        QCOMPARE(second->currentText(), QStringLiteral("Hardcover"));
    }

    void comboItemsWithValuesCompareExactly()
    {
        PlainController controller;
        QWidget parent;
        auto* combo = new QComboBox(&parent);
        controller.addWidget(6, combo);
        // This form takes pairs of text and value, and picks the current entry by value: 36 is
        // found at index 1.
        controller.setComboItems(6, Items {{QStringLiteral("24 Seiten"), 24}, {QStringLiteral("36 Seiten"), 36}},
                                 QVariant(36));
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(combo->itemData(0), QVariant(24));
        QVERIFY(combo->isEnabled());

        // Values of another type are other values: the box is refilled and
        // "36" (a text) selects no entry holding the number 36.
        controller.setComboItems(6,
                                 Items {{QStringLiteral("24 Seiten"), QStringLiteral("24")},
                                        {QStringLiteral("36 Seiten"), QStringLiteral("36")}},
                                 QVariant(36));
        QCOMPARE(combo->itemData(1), QVariant(QStringLiteral("36")));
        // The type is checked as well as the value, so a number left over from the first filling
        // cannot pass for the text "36".
        QCOMPARE(combo->itemData(1).metaType(), QMetaType::fromType<QString>());
        QCOMPARE(combo->currentIndex(), -1);
        // The items are the same as before, but the current value is now a text, so it matches the
        // entry at index 1.
        controller.setComboItems(6,
                                 Items {{QStringLiteral("24 Seiten"), QStringLiteral("24")},
                                        {QStringLiteral("36 Seiten"), QStringLiteral("36")}},
                                 QVariant(QStringLiteral("36")));
        QCOMPARE(combo->currentIndex(), 1);
        // A null current value leaves the selection.
        controller.setComboItems(6,
                                 Items {{QStringLiteral("24 Seiten"), QStringLiteral("24")},
                                        {QStringLiteral("36 Seiten"), QStringLiteral("36")}},
                                 QVariant());
        // A null value means "keep the choice". That differs from a value without a match, which
        // cleared the selection above.
        QCOMPARE(combo->currentIndex(), 1);
    }

    void comboIndexAndText()
    {
        PlainController controller;
        QWidget parent;
        auto* combo = new QComboBox(&parent);
        combo->addItems({QStringLiteral("Matt"), QStringLiteral("Glanz")});
        controller.addWidget(7, combo);
        controller.setComboIndex(7, 1);
        QCOMPARE(combo->currentText(), QStringLiteral("Glanz"));
        controller.setComboText(7, QStringLiteral("Matt"));
        QCOMPARE(combo->currentIndex(), 0);
        // The text must match exactly, including case: "glanz" does not find "Glanz", and the
        // selection is cleared instead of staying on "Matt".
        controller.setComboText(7, QStringLiteral("glanz"));
        QCOMPARE(combo->currentIndex(), -1);
    }

    void partialStateIsShownTristateThenTwoState()
    {
        PlainController controller;
        QWidget parent;
        auto* first = new QCheckBox(&parent);
        auto* second = new QCheckBox(&parent);
        controller.addWidgets(8, {first, second});
        // A two-state box could not offer the partial state, so setting it has to make both boxes
        // tristate.
        controller.setCheckState(8, Qt::PartiallyChecked);
        for (QCheckBox* box : {first, second}) {
            QVERIFY(box->isTristate());
            QCOMPARE(box->checkState(), Qt::PartiallyChecked);
        }
        // A plain checked or unchecked value has to switch tristate off again. Otherwise a user's
        // click could bring back the partial state, which is meant to come from the program.
        controller.setChecked(8, true);
        for (QCheckBox* box : {first, second}) {
            QVERIFY(!box->isTristate());
            QCOMPARE(box->checkState(), Qt::Checked);
        }
        controller.setChecked(8, false);
        QCOMPARE(first->checkState(), Qt::Unchecked);
    }

    void buttonsAndOtherGroups()
    {
        PlainController controller;
        QWidget parent;
        auto* push = new QPushButton(&parent);
        auto* radio = new QRadioButton(&parent);
        auto* plain = new QPushButton(&parent);
        // Two of the three buttons are checkable. The third, plain, stays an ordinary push button,
        // so that checking the group must leave it unchecked.
        push->setCheckable(true);
        radio->setCheckable(true);
        controller.addWidgets(9, {new QLabel(&parent), push, radio, plain});
        controller.setButtonsChecked(9, true);
        QVERIFY(push->isChecked());
        QVERIFY(radio->isChecked());
        QVERIFY(!plain->isChecked());
        // The label comes first in the group, but the lookup passes over it and returns the first
        // push button, not the later one.
        QCOMPARE(controller.pushButton(9), push);

        controller.setEnabled(9, false);
        QVERIFY(!push->isEnabled() && !radio->isEnabled() && !plain->isEnabled());
        controller.setFixedHeight(9, 33);
        // A fixed height sets the minimum and the maximum alike, so reading one of them is enough.
        // The last widget of the group is read to show that the setter got that far.
        QCOMPARE(plain->maximumHeight(), 33);

        auto* tabs = new QTabWidget(&parent);
        tabs->addTab(new QWidget, QStringLiteral("eins"));
        controller.addWidget(10, tabs);
        controller.setTabText(10, 0, QStringLiteral("Bilder"));
        // Index 1 lies behind the only tab. The call must neither rename tab 0 nor add a new one.
        controller.setTabText(10, 1, QStringLiteral("nichts"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Bilder"));
        QCOMPARE(tabs->count(), 1);
    }

    void qualityReachesTheLightsOfItsRole()
    {
        PlainController controller;
        QWidget parent;
        auto* toolBarLight = new ETQualityLight(&parent);
        auto* panelLight = new ETQualityLight(&parent);
        auto* otherRole = new ETQualityLight(&parent);
        // The label in front has no quality slot. It must be passed over without keeping the level
        // from the two lights behind it.
        controller.addWidgets(ETController::QualityRole, {new QLabel(&parent), toolBarLight, panelLight});
        controller.addWidget(16, otherRole);
        // setQuality() takes no role: it serves the lights under QualityRole. The light under role
        // 16 is there to show that others are left out.
        controller.setQuality(2);
        QCOMPARE(toolBarLight->shown, 2);
        QCOMPARE(panelLight->shown, 2);
        QCOMPARE(otherRole->shown, -1);
    }

    void amountsAndPrices()
    {
        PlainController controller;
        QWidget parent;
        auto* first = new ETAmountLineEdit(999, &parent);
        auto* second = new ETAmountLineEdit(999, &parent);
        controller.addWidgets(20, {first, second});
        // The spy is set up before the first amount. Setting 7 twice must give one signal, because
        // the second call changes nothing.
        QSignalSpy changed(first, &ETAmountLineEdit::amountChanged);
        controller.setAmount(20, 7);
        QCOMPARE(first->value(), 7);
        QCOMPARE(second->value(), 7);
        controller.setAmount(20, 7);
        QCOMPARE(changed.count(), 1);

        auto* price = new ETPriceDisplay(&parent, QStringLiteral("preis"));
        auto* other = new ETPriceDisplay(&parent, QStringLiteral("zweiter"));
        controller.addWidgets(21, {price, other});
        // Prices differ from amounts here: setAmount() reached both fields, while setPrice() fills
        // the first display of the role and leaves the second empty.
        controller.setPrice(21, 1999);
        QVERIFY(!price->text().isEmpty());
        QVERIFY(other->text().isEmpty());
    }
};

ZELK_TEST_MAIN(TestController)
#include "tst_controller.moc"
