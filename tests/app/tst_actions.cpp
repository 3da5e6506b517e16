/*
 * Makes actions by number, triggers them and compares what they are and do with fixed
 * expectations. The factory answers for one number at a time (text, slot, receiver, shortcuts),
 * while the registry keeps the actions it made and sorts them into groups for menus and tool bars.
 * Both read program-wide singletons, so the tests set a preference, mode, model or appearance file
 * first and then ask. initTestCase() prepares the directories once, and init() gives each test
 * function an empty list of menued actions and a fresh probe that records the editor's commands.
 * Tests that change the mode, the model, the appearance or the search services set them back at
 * their end.
 */
#include "ZelkTest.h"
#include "ZelkEditorCommandProbe.h"

#include "ETActionFactory.h"
#include "ETActionRegistry.h"
#include "ETAppearanceConfig.h"
#include "ETApplicationActionContext.h"
#include "ETApplicationController.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETGeonamesAPI.h"
#include "ETKeyAccountTexts.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerCommands.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPlatformIndependent.h"
#include "ETPreferencesDialog.h"
#include "ETPreferencesDialogLauncher.h"
#include "ETSearchImageController.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QMenu>
#include <QMetaObject>
#include <QToolBar>
#include <QWidgetAction>

#include <algorithm>
#include <memory>

namespace {

// A separator becomes "-", so an expected list also fixes where the separators stand. The other
// actions are named "A" and their number, such as "A17" for 17.
QStringList objectNames(const QList<QAction*>& actions)
{
    QStringList names;
    for (QAction* action : actions)
        names.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return names;
}

// Whether a signal of the action reaches one of the command receivers
// (disconnecting tells); the program log may listen as well.
bool disconnectAll(QAction* action, const char* signal)
{
    // The check uses up what it finds: after a true answer the action no longer reaches that
    // receiver through this signal. Call it last on an action that still has to be triggered.
    bool connected = false;
    // The disconnect stands left of the ||, so it runs for all three receivers even when an
    // earlier one was connected. The null slot matches every slot of the receiver.
    for (QObject* receiver : {static_cast<QObject*>(ETPhotoFunController::instance()),
                              static_cast<QObject*>(ETPhotoFunController::instance()->commands()),
                              static_cast<QObject*>(ETApplicationController::instance())})
        connected = QObject::disconnect(action, signal, receiver, nullptr) || connected;
    return connected;
}

} // namespace

// The action table and the registry's groups: every command reaches its
// receiver, the groups follow the preferences and the editor's selection.
class TestActions : public QObject
{
    Q_OBJECT

    QString m_resources;
    // What the editor received since the test function began.
    std::unique_ptr<ZelkEditorCommandProbe> m_probe;

    // The argument is the XML put inside the root element. Each call replaces the whole file, so
    // options of an earlier call are gone, and an empty array leaves a file without options.
    void writeAppearance(const QByteArray& assistant)
    {
        // QVERIFY returns from this helper only: when writing fails, load() is skipped and the
        // calling test function goes on to its next line.
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/appearance.xml"),
                                    "<appearance>" + assistant + "</appearance>"));
        ETAppearanceConfig::instance()->load();
    }

private slots:
    // Qt Test runs this once before the first test function. m_resources has to be set before
    // writeAppearance(), which builds its path from it.
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        writeAppearance(QByteArray());
        ETApplicationActionContext::install();
    }

    // Qt Test runs this before every test function, and before every row of a test with data.
    void init()
    {
        ZelkTest::failOnDeadConnections();
        // The drop-down test sets this list; clearing it here keeps a test that stopped half-way
        // from changing the groups of the next one.
        ETConfigEditor::instance()->setMenuedActions({});
        // The new probe is built before the assignment destroys the old one, so for a moment both
        // exist.
        m_probe = std::make_unique<ZelkEditorCommandProbe>();
    }

    void separatorHasNoNameAndNoConnection()
    {
        ETActionFactory factory;
        // Number 0 stands for a separator. The test owns what createAction() returns and deletes
        // it through the smart pointer.
        std::unique_ptr<QAction> separator(factory.createAction(0));
        QVERIFY(separator->isSeparator());
        QVERIFY(separator->objectName().isEmpty());
        QVERIFY(!disconnectAll(separator.get(), SIGNAL(triggered())));
    }

    void boldTogglesAndSaveTriggers()
    {
        ETActionFactory factory;
        std::unique_ptr<QAction> bold(factory.createAction(17));
        QVERIFY(bold->isCheckable());
        QCOMPARE(bold->objectName(), QStringLiteral("A17"));
        // The step from unchecked to checked is what emits toggled. Its bool arrives at the editor
        // as the 1 in "toggleTextBold(1)".
        bold->setChecked(true);
        std::unique_ptr<QAction> save(factory.createAction(29));
        save->trigger();
        // Comparing the whole list checks the order too, and that neither action sent a second
        // command.
        QCOMPARE(m_probe->commands(),
                 QStringList({QStringLiteral("toggleTextBold(1)"), QStringLiteral("save")}));
    }

    void initialCheckStates()
    {
        ETActionFactory factory;
        // Of the four, 13 alone starts checked.
        for (int type = 13; type <= 16; ++type) {
            std::unique_ptr<QAction> action(factory.createAction(type));
            QCOMPARE(action->isChecked(), type == 13);
        }
        // Both values are tried, so a fixed default cannot pass. The actions are made inside the
        // loop because the check state is expected to come from the preference at the moment of
        // creation.
        for (bool on : {true, false}) {
            ETConfigEditor::instance()->setHelplinesInEditor(on);
            ETConfigGeneral::instance()->setShowFilenamesInBrowser(on);
            std::unique_ptr<QAction> grid(factory.createAction(67));
            std::unique_ptr<QAction> names(factory.createAction(77));
            QCOMPARE(grid->isChecked(), on);
            QCOMPARE(names->isChecked(), on);
        }
    }

    void assistantTextFollowsModeAndProduct()
    {
        // One factory answers throughout: the text must be worked out at each call from the
        // current mode and model, not kept from the first one.
        ETActionFactory factory;
        ETApplicationController* controller = ETApplicationController::instance();
        QVERIFY(controller->changeTo(ProgramModeStartPage));
        QCOMPARE(factory.text(41), QStringLiteral("Fotoauswahl Assistenten starten ..."));
        QCOMPARE(factory.toolTip(41), QStringLiteral("Fotoauswahl Assistenten starten ..."));
        // A calendar (product kind 2) open in the editor.
        ETPhotoFunController::instance()->setModel(ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(106)));
        QVERIFY(controller->changeTo(ProgramModeEditor));
        QCOMPARE(factory.text(41), ETKeyAccountTexts::instance()->text(14) + QStringLiteral("..."));
        // Only the model changes here, the mode stays the editor; the text must move from entry 14
        // to entry 4 of the account texts by that alone.
        ETPhotoFunController::instance()->setModel(ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(6)));
        QCOMPARE(factory.text(41), ETKeyAccountTexts::instance()->text(4) + QStringLiteral("..."));
        // The editor mode is left before its model is taken away, and later tests find the start
        // page and no model.
        QVERIFY(controller->changeTo(ProgramModeStartPage));
        ETPhotoFunController::instance()->setModel(nullptr);
    }

    void shortCartButtonEqualsCartAction()
    {
        ETActionFactory factory;
        std::unique_ptr<QAction> cart(factory.createAction(39));
        std::unique_ptr<QAction> button(factory.createAction(160));
        QCOMPARE(button->text(), cart->text());
        QCOMPARE(button->toolTip(), cart->toolTip());
        QCOMPARE(factory.iconName(160), factory.iconName(39));
        QCOMPARE(factory.slot(160), factory.slot(39));
        QCOMPARE(factory.receiver(160), factory.receiver(39));
        // The button must be a plain action, not one that carries a widget of its own.
        QVERIFY(!qobject_cast<QWidgetAction*>(button.get()));
        // Equal slots and receivers do not show that the connection works; the changed program
        // mode does.
        button->trigger();
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        QVERIFY(ETApplicationController::instance()->changeTo(ProgramModeStartPage));
    }

    void ownerlessPictureListCommands()
    {
        // The null pointer is the factory's owner. Commands 84 to 94 go to that owner, so here
        // they have no receiver and must stay unconnected, without a failed connect.
        ETActionFactory factory(nullptr);
        for (int type = 84; type <= 94; ++type) {
            QCOMPARE(factory.receiver(type), nullptr);
            std::unique_ptr<QAction> action(factory.createAction(type));
            QVERIFY2(!disconnectAll(action.get(), SIGNAL(triggered())), qPrintable(action->objectName()));
        }
        // The neighbouring numbers 78 to 83 do not depend on an owner: they go to the editor's
        // command object, which the trigger of 79 then shows with the probe.
        for (int type = 78; type <= 83; ++type)
            QCOMPARE(factory.receiver(type), ETPhotoFunController::instance()->commands());
        std::unique_ptr<QAction> left(factory.createAction(79));
        left->trigger();
        QCOMPARE(m_probe->commands(),
                 QStringList {QStringLiteral("currentImage2BackgroundLeft")});
    }

    // Every command of the action table that goes to the editor, and each
    // colour button's command with its colour, finds its slot on the
    // editor's command object.
    void editorCommandsFindTheirSlots()
    {
        ETActionFactory factory;
        QObject* commands = ETPhotoFunController::instance()->commands();
        // These three take a colour and are listed by hand; the loop below adds the commands it
        // finds in the table.
        QList<QByteArray> signatures {"textColorButtonTriggered(QColor*)", "textBGColorButtonTriggered(QColor*)",
                                      "textboxColorButtonTriggered(QColor*)"};
        for (int type = 1; type <= 160; ++type) {
            // slot() answers in the form of Qt's SLOT and SIGNAL macros, with a digit in front: 1
            // for a slot, 2 for a signal. mid(1) drops it, so "1save()" would become "save()".
            if (factory.receiver(type) == commands)
                signatures.append(factory.slot(type).mid(1));
        }
        // Keeps the test from passing on a nearly empty list. With three signatures given
        // beforehand, at least 58 must have come from the table.
        QVERIFY2(signatures.size() > 60, qPrintable(QString::number(signatures.size())));
        for (const QByteArray& slot : signatures) {
            // indexOfSlot() compares the exact text, so the signature is first brought into the
            // form the meta object uses. It answers -1 when there is no such slot.
            QVERIFY2(commands->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(slot.constData())) >= 0,
                     slot.constData());
        }
    }

    void shortcuts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<QKeySequence>>("keys");
        QTest::newRow("7 with and without Ctrl")
            << 7 << QList<QKeySequence> {QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::Key_R)};
        QTest::newRow("8 with and without Ctrl")
            << 8 << QList<QKeySequence> {QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(Qt::Key_L)};
        // A list with one empty sequence is not an empty list: this row has length 1, the row for
        // 26 length 0, and the comparison tells them apart.
        QTest::newRow("72 one empty sequence") << 72 << QList<QKeySequence> {QKeySequence()};
        QTest::newRow("112 Open then empty")
            << 112 << QList<QKeySequence> {QKeySequence(QKeySequence::Open), QKeySequence()};
        QTest::newRow("154 Ctrl+Q") << 154 << QList<QKeySequence> {QKeySequence(Qt::CTRL | Qt::Key_Q)};
        QTest::newRow("26 none") << 26 << QList<QKeySequence> {};
    }
    void shortcuts()
    {
        QFETCH(int, type);
        QFETCH(QList<QKeySequence>, keys);
        QCOMPARE(ETActionFactory().shortcuts(type), keys);
    }

    void sortAndViewActionsAgreeWithTheirSlots_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QByteArray>("slot");
        QTest::newRow("97") << 97 << "Dateiname" << "Sortiert die Bilder nach Dateiname"
                            << QByteArray("1sortRHSByFilename()");
        QTest::newRow("98") << 98 << "Aufnahmezeitpunkt" << "Sortiert die Bilder nach Aufnahmezeitpunkt"
                            << QByteArray("1sortRHSByDate()");
        QTest::newRow("35") << 35 << "Ansicht gegen den Uhrzeigersinn drehen"
                            << "Ansicht gegen den Uhrzeigersinn drehen" << QByteArray("1rotateDisplayLeft()");
        // The leading 2 makes the action's signal set off another signal of the receiver instead
        // of calling a slot.
        QTest::newRow("90 is a signal") << 90 << "Sortieren nach Dateiname" << "Sortieren nach Dateiname"
                                        << QByteArray("2sortModelByName()");
    }
    void sortAndViewActionsAgreeWithTheirSlots()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        QFETCH(QByteArray, slot);
        ETActionFactory factory;
        QCOMPARE(factory.text(type), text);
        QCOMPARE(factory.toolTip(type), toolTip);
        QCOMPARE(factory.slot(type), slot);
    }

    // Only numbers that stand for no action are reported; the actions the
    // program makes (the cart buttons, the colour buttons, keyboard-only
    // commands) are answered quietly.
    void checkableLookupReportsUnknownTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("reported");
        QTest::newRow("cart button") << 160 << false << false;
        QTest::newRow("cart") << 39 << false << false;
        QTest::newRow("text background colour") << 131 << false << false;
        QTest::newRow("text box colour") << 132 << false << false;
        QTest::newRow("matching sizes") << 139 << false << false;
        QTest::newRow("snap to grid") << 145 << false << false;
        QTest::newRow("auto layout") << 102 << true << false;
        QTest::newRow("save") << 29 << false << false;
        // 45 and 155 are gaps inside the range 1 to 160, while the two rows after them lie outside
        // it.
        QTest::newRow("no action 45") << 45 << false << true;
        QTest::newRow("no action 155") << 155 << false << true;
        QTest::newRow("beyond the last") << 161 << false << true;
        QTest::newRow("negative") << -1 << false << true;
    }
    void checkableLookupReportsUnknownTypes()
    {
        QFETCH(int, type);
        QFETCH(bool, checkable);
        QFETCH(bool, reported);
        // The recorder has to exist before the lookup, or the message would be missed.
        ZelkTest::MessageRecorder recorder;
        ETActionFactory factory;
        QCOMPARE(factory.isCheckable(type), checkable);
        // An unknown number is reported exactly once for one lookup, and its answer is still
        // false.
        QCOMPARE(recorder.count(QStringLiteral("No such action type: ")), reported ? 1 : 0);
    }

    // The options entry reaches a launcher: filling the menus at start-up
    // builds no options dialog (with its nine pages).
    void optionsEntryBuildsNoDialog()
    {
        ETActionRegistry registry(nullptr);
        QAction* options = registry.getAction(156);
        QVERIFY(options);
        // allWidgets() also lists hidden widgets and those without a parent, so a dialog that was
        // built but not shown would be found.
        const QWidgetList widgets = QApplication::allWidgets();
        QVERIFY(std::none_of(widgets.cbegin(), widgets.cend(),
                             [](QWidget* widget) { return qobject_cast<ETPreferencesDialog*>(widget); }));
        // disconnect() answers true only if the connection existed, which proves that the entry
        // leads to the launcher. It is cut afterwards, but the registry ends with this function.
        QVERIFY(QObject::disconnect(options, SIGNAL(triggered()), ETPreferencesDialogLauncher::instance(),
                                    SLOT(exec())));
    }

    void everyActionOfTheTableConnects()
    {
        // failOnDeadConnections turns any failed connect into a failure.
        ETActionRegistry registry(nullptr);
        // The range includes 45 and 155, which the lookup above reports as no action; getAction()
        // must still answer with an object for them.
        for (int type = 1; type <= 160; ++type)
            QVERIFY(registry.getAction(type));
    }

    // Registry.

    void actionsAreMadeOnce()
    {
        ETActionRegistry registry;
        QCOMPARE(registry.getAction(29), registry.getAction(29));
        // Separators are the exception: each call makes a new one. Declared after the registry,
        // the two pointers delete theirs before the registry goes.
        std::unique_ptr<QAction> first(registry.getAction(0));
        std::unique_ptr<QAction> second(registry.getAction(0));
        QVERIFY(first.get() != second.get());
    }

    void menuedEditGroupEndsInDropDown()
    {
        // Menuing 28 alone takes 2, 3 and 4 along: the group 26, 27, 0, 5, 6, 2, 3, 4, 28 shrinks
        // to 26, 27, 0, 5, 6 and the drop-down 146, whose menu holds the four after a separator.
        ETConfigEditor::instance()->setMenuedActions({28});
        ETActionRegistry registry;
        QCOMPARE(registry.actionTypes(1), QList<int>({26, 27, 0, 5, 6, 146}));
        QMenu* menu = registry.getAction(146)->menu();
        QVERIFY(menu);
        QCOMPARE(objectNames(menu->actions()), QStringList({"-", "A2", "A3", "A4", "A28"}));
        // The same registry must answer with the full group again, so groups are worked out from
        // the preference at each call.
        ETConfigEditor::instance()->setMenuedActions({});
        QCOMPARE(registry.actionTypes(1), QList<int>({26, 27, 0, 5, 6, 2, 3, 4, 28}));
    }

    void appearanceRemovesAssistantAndSaveLayout()
    {
        ETActionRegistry registry;
        QVERIFY(registry.actionTypes(24).contains(41));
        QVERIFY(registry.actionTypes(2).contains(40));
        // This option takes 41 out of groups 10 and 24 and leaves 40 in group 33.
        writeAppearance("<assistant whiteLabelAssistant=\"yes\"/>");
        QCOMPARE(registry.actionTypes(10), QList<int>({72, 73}));
        QVERIFY(!registry.actionTypes(24).contains(41));
        QVERIFY(registry.actionTypes(33).contains(40));
        // The new file no longer has the first option, so 41 returns to the end of group 10, while
        // 40 leaves both groups 2 and 33.
        writeAppearance("<assistant suppressSaveLayout=\"yes\"/>");
        QVERIFY(!registry.actionTypes(2).contains(40));
        QVERIFY(!registry.actionTypes(33).contains(40));
        QCOMPARE(registry.actionTypes(10), QList<int>({72, 73, 41}));
        writeAppearance(QByteArray());
    }

    void searchActionOnlyWithASearchService()
    {
        ETActionRegistry registry;
        // Starts from no service at all, whatever was registered before; a single service is then
        // enough to bring 95 into the group.
        ETSearchImageController::instance()->setAllServices({});
        QVERIFY(!registry.actionTypes(2).contains(95));
        ETSearchImageController::instance()->setAllServices({ETGeonamesAPI::instance()});
        QVERIFY(registry.actionTypes(2).contains(95));
        ETSearchImageController::instance()->setAllServices({});
    }

    void setCheckedEmitsNothing()
    {
        ETActionRegistry registry;
        QAction* bold = registry.getAction(17);
        QSignalSpy toggled(bold, &QAction::toggled);
        // Set through the registry, the check mark changes silently. Set on the action itself, as
        // in boldTogglesAndSaveTriggers(), the same change would send toggleTextBold(1) to the
        // editor.
        registry.setChecked(17, true);
        QVERIFY(bold->isChecked());
        QCOMPARE(toggled.count(), 0);
        QVERIFY(m_probe->commands().isEmpty());
        // 29 is not checkable, so the request must leave it unchecked.
        registry.setChecked(29, true);
        QVERIFY(!registry.getAction(29)->isChecked());
    }

    void fillMenuSkipsSpacerAndWidgetActions()
    {
        ETActionRegistry registry;
        QMenu menu;
        // Of the four numbers, 1 and 105 leave no entry in a menu; the separator and 29 remain in
        // their order.
        registry.fillMenu({0, 1, 105, 29}, &menu);
        QCOMPARE(objectNames(menu.actions()), QStringList({"-", "A29"}));
    }

    void frameToolBarShowsRotationLast()
    {
        ETActionRegistry registry;
        QToolBar bar;
        registry.fillToolBar(3, &bar);
        // The whole list is compared, so an action added to the group or moved in it fails here.
        QCOMPARE(objectNames(bar.actions()), QStringList({"-", "A8", "A71", "A70", "A7", "A142"}));
        QToolBar text;
        registry.fillToolBar(5, &text);
        QVERIFY(!objectNames(text.actions()).contains(QStringLiteral("A106")));
    }

    void editorGroupsFollowTheSelection_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("picturesMayTurn");
        QTest::addColumn<bool>("allImages");
        // The groups expected to show; all others must be hidden. The order of the numbers does
        // not matter, as the test only asks whether a group is contained.
        QTest::addColumn<QList<int>>("visible");
        using F = ETEditorSelectionFacts;
        QTest::newRow("nothing") << 0 << int(F::NoArea) << false << false << QList<int> {7};
        QTest::newRow("calendar") << 1 << int(F::CalendarArea) << false << false << QList<int> {6, 3};
        QTest::newRow("text") << 1 << int(F::TextArea) << false << false << QList<int> {5, 3};
        QTest::newRow("image, turnable") << 1 << int(F::ImageArea) << true << true << QList<int> {3, 4};
        QTest::newRow("clipart, fixed") << 1 << int(F::ClipartArea) << false << false << QList<int> {3};
        QTest::newRow("other kind") << 1 << int(F::OtherArea) << false << false << QList<int> {};
        QTest::newRow("several images") << 3 << int(F::NoArea) << true << true << QList<int> {7, 3, 4};
        // Differs from the row above in that not all areas are images: group 4 must go although
        // the pictures may turn.
        QTest::newRow("several mixed") << 2 << int(F::NoArea) << true << false << QList<int> {7, 3};
    }
    void editorGroupsFollowTheSelection()
    {
        QFETCH(int, count);
        QFETCH(int, kind);
        QFETCH(bool, picturesMayTurn);
        QFETCH(bool, allImages);
        QFETCH(QList<int>, visible);
        ETActionRegistry registry;
        QWidget parent;
        QMap<int, QWidget*> widgets;
        // The parent deletes the widgets. It is declared after the registry, so they are gone
        // before the registry is destroyed.
        for (int group : {7, 4, 5, 6, 3}) {
            widgets[group] = new QWidget(&parent);
            registry.setGroupWidget(widgets[group], group);
        }
        // The registry is given plain facts instead of a real selection, so no page or area has to
        // be built.
        ETEditorSelectionFacts facts;
        facts.selectedCount = count;
        facts.singleKind = kind;
        facts.picturesMayTurn = picturesMayTurn;
        facts.allImageAreas = allImages;
        registry.updateEditorActions(facts);
        // The parent is never shown, so isVisible() would be false for every widget; isHidden()
        // tells whether the widget itself was hidden. The check passes when exactly one of
        // "hidden" and "expected" is true.
        for (int group : {7, 4, 5, 6, 3})
            QVERIFY2(widgets[group]->isHidden() != visible.contains(group), qPrintable(QString::number(group)));
        // A hidden action counts as disabled; the frame group shows 8 always enabled.
        QCOMPARE(registry.getAction(3)->isEnabled(), count > 0);
        QCOMPARE(registry.getAction(8)->isEnabled(), visible.contains(3));
        // Asked only where group 4 shows, because an action hidden with its group is disabled
        // anyway.
        if (visible.contains(4))
            QCOMPARE(registry.getAction(9)->isEnabled(), count > 0 && picturesMayTurn);
    }

    void disallowedTypeStaysHiddenWithItsGroup()
    {
        ETActionRegistry registry;
        ETEditorSelectionFacts facts;
        facts.singleSidedProduct = true;
        // The facts come first and the group is shown afterwards: showing the group must bring
        // back 55, 61 and 89 but not 82, which these facts do not allow.
        registry.updateEditorActions(facts);
        registry.setGroupVisible(21, true);
        QVERIFY(registry.getAction(55)->isVisible());
        QVERIFY(registry.getAction(61)->isVisible());
        QVERIFY(registry.getAction(89)->isVisible());
        QVERIFY(!registry.getAction(82)->isVisible());
    }

    void shortcutsAreTakenAwayAndGivenBack()
    {
        ETActionRegistry registry;
        QAction* cut = registry.getAction(2);
        const QList<QKeySequence> keys = cut->shortcuts();
        // Without a shortcut to begin with, taking away and giving back would compare empty lists
        // and prove nothing.
        QVERIFY(!keys.isEmpty());
        registry.disableShortcuts();
        QVERIFY(cut->shortcuts().isEmpty());
        QVERIFY(!registry.shortcutsOn());
        registry.enableShortcuts();
        QCOMPARE(cut->shortcuts(), keys);
    }

    void alignmentActionsAreExclusive()
    {
        ETActionRegistry registry;
        QAction* left = registry.getAction(13);
        QAction* right = registry.getAction(14);
        QVERIFY(left->isChecked());
        // trigger() checks the action as a user's click does; 13 must lose its mark without being
        // touched itself.
        right->trigger();
        QVERIFY(right->isChecked());
        QVERIFY(!left->isChecked());
    }
};

// The test class with its Q_OBJECT is defined in a source file, so its moc output has to be
// included below it; without that the program would not link.
ZELK_TEST_MAIN(TestActions)
#include "tst_actions.moc"
