/*
 * Checks how the editor preferences get their values from the store, the appearance and the
 * configuration files, and when changes go back to the store. The tests share one ETConfigEditor
 * instance, so they start by bringing the store into a known state and calling load(). Some
 * setters write at once while others only change the value in memory until save(), and the tests
 * keep the two kinds apart. The appearance source is global as well and is reset after each test.
 */
#include "ConfigTestSupport.h"
#include "ETAppearanceDefaults.h"
#include "ETConfigEditor.h"
#include "PreferenceTestSupport.h"
#include "ZelkTest.h"

#include <QSignalSpy>

namespace PTS = PreferenceTestSupport;

using IntSet = QSet<int>;

class TestEditorPreferences : public QObject
{
    Q_OBJECT

private:
    ETConfigEditor* config() { return ETConfigEditor::instance(); }

    // Empties the store before filling it, so that keys left by an earlier test cannot count as
    // stored values. The shared instance lives on between tests, hence load() is needed to replace
    // what it holds in memory; an empty list therefore yields the pure defaults.
    void loadWith(const QList<QPair<QString, QVariant>>& values)
    {
        PTS::clear();
        for (const auto& value : values)
            PTS::put(value.first, value.second);
        config()->load();
    }

    // Installs a function that hands out these appearance values. It captures copies, because it
    // is called after this helper has returned. It must be set before load(), which is when the
    // preferences take their defaults from it.
    static void useAppearance(const QStringList& menued, bool canStartOnHelp = true, int useAbk = 0, int redEye = 0)
    {
        ETAppearanceDefaults::setSource([=] {
            ETAppearanceDefaults values;
            values.menuedActions = menued;
            values.canStartOnHelp = canStartOnHelp;
            values.useAbkIfPhotoShop = useAbk;
            values.correctRedEyesIfFlash = redEye;
            return values;
        });
    }

private slots:
    void initTestCase()
    {
        // default.xml turns help lines on, the optimisation and the photo
        // mode's entry dialog off.
        QVERIFY(!ConfigTestSupport::useResources(QStringLiteral("preferences")).isEmpty());
    }

    // QtTest calls this after each test function and each data row, also after a failed one, so an
    // appearance set in one test does not reach the next.
    void cleanup()
    {
        ETAppearanceDefaults::setSource({});
    }

    void defaultsFromTheConfigurationFiles()
    {
        // These values differ from what holds without a source (true, 0 and 0, see
        // appearanceDefaultsWithoutASource()), so finding them again proves that they came from
        // the appearance.
        useAppearance({QStringLiteral("edit")}, false, 1, 2);
        loadWith({});
        ETConfigEditor* c = config();
        QCOMPARE(c->helplinesInEditor(), true);
        QCOMPARE(c->defaultOptimization(), false);
        QCOMPARE(c->showFotoModeEnterDialog(), false);
        QCOMPARE(c->autoBookWizardStartOnHelp(), false);
        QCOMPARE(c->switchOfABKForPhotoShop(), 1);
        QCOMPARE(c->removeRedEye(), 2);
        QCOMPARE(c->snapToGrid(), true);
        QCOMPARE(c->gridSpacing(), 5);
        QCOMPARE(c->showBestShowEnterDialog(), true);
        QCOMPARE(c->enableAssistant(), true);
        QCOMPARE(c->spellChecker(), true);
        QCOMPARE(c->showPositioningAid(), false);
        QCOMPARE(c->autoLayoutFlags(), 7);
        QCOMPARE(c->autoBackgroundFlags(), 33);
        QCOMPARE(c->autoFilterFlags(), 7);
        QCOMPARE(c->autoClusteringFlags(), 0);
        QCOMPARE(c->defaultBorderColor(), QColor(QStringLiteral("#bbbbbb")));
        QCOMPARE(c->defaultBorderWidth(), 0);
        QCOMPARE(c->defaultShadow(), ETShadowConfig(0, 30, 135, 96));
        QCOMPARE(c->menuedActions(), IntSet {28});
    }

    // Relies on cleanup() having removed the source. All four actions are then menued, whereas an
    // appearance naming only "edit" gives just 28.
    void appearanceDefaultsWithoutASource()
    {
        loadWith({});
        QCOMPARE(config()->autoBookWizardStartOnHelp(), true);
        QCOMPARE(config()->switchOfABKForPhotoShop(), 0);
        QCOMPARE(config()->removeRedEye(), 0);
        QCOMPARE(config()->menuedActions(), (IntSet {28, 29, 30, 31}));
    }

    // The appearance counts only while nothing is stored. Its entries are names, such as "edit"
    // for 28 or "frame" for 29, while the store holds the numbers themselves. Names are compared
    // with their case, so "Image" is ignored.
    void menuedActions_data()
    {
        QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
        QTest::addColumn<QStringList>("appearance");
        QTest::addColumn<IntSet>("expected");
        const QStringList imageAndText {QStringLiteral("image"), QStringLiteral("text")};
        QTest::newRow("nothing stored") << QVariant() << imageAndText << IntSet {30, 31};
        QTest::newRow("unknown names ignored")
            << QVariant() << QStringList {QStringLiteral("frame"), QStringLiteral("Image"), QStringLiteral("x")}
            << IntSet {29};
        // An empty string is a stored choice of no actions, which differs from a missing key: the
        // appearance must not fill it in again.
        QTest::newRow("stored empty") << QVariant(QString()) << imageAndText << IntSet {};
        QTest::newRow("stored comma") << QVariant(QStringLiteral(",")) << imageAndText << IntSet {};
        QTest::newRow("stored numbers") << QVariant(QStringLiteral("28,31")) << imageAndText << IntSet {28, 31};
        QTest::newRow("empty parts dropped") << QVariant(QStringLiteral(",29,,30,")) << imageAndText << IntSet {29, 30};
        // Text that is no number is kept as 0 and not dropped, so "abc,30" gives two entries, 0
        // and 30.
        QTest::newRow("not a number is 0") << QVariant(QStringLiteral("abc,30")) << imageAndText << IntSet {0, 30};
        // As the whole value, "nope" counts as nothing stored and the appearance decides, unlike
        // "abc" above, which becomes an entry of 0.
        QTest::newRow("stored nope") << QVariant(QStringLiteral("nope")) << imageAndText << IntSet {30, 31};
    }
    void menuedActions()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, appearance);
        QFETCH(IntSet, expected);
        useAppearance(appearance);
        // An invalid variant means that the key is left out altogether; storing it would test a
        // present key instead of a missing one.
        if (stored.isValid())
            loadWith({{QStringLiteral("MenuedActions"), stored}});
        else
            loadWith({});
        QCOMPARE(config()->menuedActions(), expected);
    }

    void menuedActionsAreSavedJoined()
    {
        useAppearance({QStringLiteral("image"), QStringLiteral("text")});
        loadWith({});
        config()->save();
        QCOMPARE(PTS::stored(QStringLiteral("MenuedActions")).toString(), QStringLiteral("30,31"));
        // A later run reads them back, not the appearance.
        useAppearance({QStringLiteral("edit")});
        config()->load();
        QCOMPARE(config()->menuedActions(), (IntSet {30, 31}));

        // The appearance still names "edit" here. If the empty set were not stored as a value of
        // its own, loading would fall back to the appearance and 28 would return.
        config()->setMenuedActions({});
        config()->save();
        config()->load();
        QVERIFY(config()->menuedActions().isEmpty());
        QVERIFY(!config()->isMenued(28));
    }

    // In Qt's INI format an unquoted comma separates the items of a list, so this value can arrive
    // as a string list. The "28,31" row above stores a single string, and both forms have to give
    // a set of numbers.
    void handEditedMenuedActions()
    {
        QVERIFY(PTS::writeFile("[General]\nMenuedActions=29,31\n"));
        config()->load();
        QCOMPARE(config()->menuedActions(), (IntSet {29, 31}));
    }

    // These setters write straight to the store, except for one value each: 256 for layout,
    // background and filter, 1 for clustering. That value changes the member only.
    void assistantFlagsStoredAtOnce_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("skipped");
        QTest::newRow("layout") << QStringLiteral("autolayoutflags") << 256;
        QTest::newRow("background") << QStringLiteral("autobackgroundflags") << 256;
        QTest::newRow("filter") << QStringLiteral("autofilterflags") << 256;
        QTest::newRow("clustering") << QStringLiteral("autoclusteringflags") << 1;
    }
    void assistantFlagsStoredAtOnce()
    {
        QFETCH(QString, key);
        QFETCH(int, skipped);
        loadWith({});
        // Picks the setter by key, so that one test body covers all four flags; member() below
        // does the same for the getters. A key that is not among the first three falls through to
        // clustering.
        auto set = [&](int value) {
            if (key == QLatin1String("autolayoutflags"))
                config()->setAutoLayoutFlags(value);
            else if (key == QLatin1String("autobackgroundflags"))
                config()->setAutoBackgroundFlags(value);
            else if (key == QLatin1String("autofilterflags"))
                config()->setAutoFilterFlags(value);
            else
                config()->setAutoClusteringFlags(value);
        };
        auto member = [&] {
            if (key == QLatin1String("autolayoutflags"))
                return config()->autoLayoutFlags();
            if (key == QLatin1String("autobackgroundflags"))
                return config()->autoBackgroundFlags();
            if (key == QLatin1String("autofilterflags"))
                return config()->autoFilterFlags();
            return config()->autoClusteringFlags();
        };
        set(5);
        QCOMPARE(member(), 5);
        QCOMPARE(PTS::stored(key), QVariant(QStringLiteral("5")));
        set(skipped);
        QCOMPARE(member(), skipped);
        // The store still has the 5 from the first call although the member has moved on. With
        // "autolayoutflags", setting 5 and then 256 leaves 256 in memory and "5" in the store.
        QCOMPARE(PTS::stored(key), QVariant(QStringLiteral("5")));
        // No save() has run yet, so the setters have to close the settings themselves.
        QVERIFY(!config()->isSettingsOpen());
        // save() does not write them.
        PTS::drop(key);
        // The key has just been removed, so it could be present afterwards only if save() had
        // written it.
        config()->save();
        QVERIFY(!PTS::has(key));
    }

    // These four switches are on for the stored text "1" alone. Other numbers and even "true" mean
    // off, so they must not be read with a general conversion to bool, which would take "2" and
    // "true" as on.
    void fittingFlagsOnlyWhenOne_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << QStringLiteral("1") << true;
        QTest::newRow("0") << QStringLiteral("0") << false;
        QTest::newRow("2") << QStringLiteral("2") << false;
        QTest::newRow("true") << QStringLiteral("true") << false;
        QTest::newRow("abc") << QStringLiteral("abc") << false;
    }
    void fittingFlagsOnlyWhenOne()
    {
        QFETCH(QString, stored);
        QFETCH(bool, expected);
        loadWith({{QStringLiteral("adjustBoxesToFotosInEditor"), stored},
                  {QStringLiteral("adjustBoxesToCalendarInEditor"), stored},
                  {QStringLiteral("adjustBoxesToGiftsInEditor"), stored},
                  {QStringLiteral("autoBookWizardStartOnHelp"), stored}});
        QCOMPARE(config()->adjustBoxesToFotosInEditor(), expected);
        QCOMPARE(config()->adjustBoxesToCalendarInEditor(), expected);
        QCOMPARE(config()->adjustBoxesToGiftsInEditor(), expected);
        QCOMPARE(config()->autoBookWizardStartOnHelp(), expected);
    }

    // Nearly all values set here differ from the defaults, for example a grid spacing of 12
    // instead of 5. A key that save() omits or load() reads under another name therefore shows up
    // as a default in the second half.
    void saveAndLoadRoundTrip()
    {
        loadWith({});
        ETConfigEditor* c = config();
        c->setHelplinesInEditor(false);
        c->setSnapToGrid(false);
        c->setGridSpacing(12);
        c->setAdjustBoxesToFotosInEditor(true);
        c->setAdjustBoxesToGiftsInEditor(true);
        c->setDefaultOptimization(true);
        c->setSpellChecker(false);
        c->setDefaultBorderColor(QColor(QStringLiteral("#102030")));
        c->setDefaultBorderWidth(4);
        c->setDefaultShadow(ETShadowConfig(1, 50, 90, 128));
        c->setSwitchOfABKForPhotoShop(ETConfigEditor::AlwaysNo);
        c->setRemoveRedEye(ETConfigEditor::AlwaysYes);
        c->setShowBestShowEnterDialog(false);
        c->save();
        QVERIFY(!c->isSettingsOpen());
        // Switches are stored as the text "1", which is the form fittingFlagsOnlyWhenOne()
        // requires for reading them as on.
        QCOMPARE(PTS::stored(QStringLiteral("adjustBoxesToFotosInEditor")), QVariant(QStringLiteral("1")));
        QCOMPARE(PTS::stored(QStringLiteral("defaultBorderColor")), QVariant(QStringLiteral("#102030")));
        QCOMPARE(PTS::stored(QStringLiteral("shadowEnabled")), QVariant(QStringLiteral("1")));

        c->load();
        QCOMPARE(c->helplinesInEditor(), false);
        QCOMPARE(c->snapToGrid(), false);
        QCOMPARE(c->gridSpacing(), 12);
        QCOMPARE(c->adjustBoxesToFotosInEditor(), true);
        // Left untouched above on purpose of comparison: its two neighbours are on, so a mix-up of
        // the three keys would be noticed.
        QCOMPARE(c->adjustBoxesToCalendarInEditor(), false);
        QCOMPARE(c->adjustBoxesToGiftsInEditor(), true);
        QCOMPARE(c->defaultOptimization(), true);
        QCOMPARE(c->spellChecker(), false);
        QCOMPARE(c->defaultBorderColor(), QColor(QStringLiteral("#102030")));
        QCOMPARE(c->defaultBorderWidth(), 4);
        QCOMPARE(c->defaultShadow(), ETShadowConfig(1, 50, 90, 128));
        // The enum values are what gets stored: AlwaysNo is 2 and AlwaysYes, checked in the next
        // line, is 1.
        QCOMPARE(c->switchOfABKForPhotoShop(), 2);
        QCOMPARE(c->removeRedEye(), 1);
        QCOMPARE(c->showBestShowEnterDialog(), false);
    }

    // The edited-picture choice is kept as the options page shows it (1 "ABK
    // einschalten", 2 "ABK ausschalten") with a mark beside it; a value
    // without the mark is an earlier version's answer to "…ausschalten?" (1
    // yes, 2 no) and is read as it was meant.
    void editedPictureChoiceOfAnEarlierVersion_data()
    {
        QTest::addColumn<QString>("storedValue");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<int>("choice");
        // Without a mark the two answers swap: an unmarked "1" loads as the same choice as a
        // marked "2", and an unmarked "2" as a marked "1".
        QTest::newRow("earlier: switched off") << "1" << QString() << int(ETConfigEditor::EditedPicturesUncorrected);
        QTest::newRow("earlier: kept on") << "2" << QString() << int(ETConfigEditor::EditedPicturesCorrected);
        QTest::newRow("earlier: ask") << "0" << QString() << 0;
        // Values other than 1 and 2 have no meaning in the earlier form and become 0, as "7" does
        // here.
        QTest::newRow("earlier: other value asks") << "7" << QString() << 0;
        QTest::newRow("marked: ABK einschalten") << "1" << "2" << int(ETConfigEditor::EditedPicturesCorrected);
        QTest::newRow("marked: ABK ausschalten") << "2" << "2" << int(ETConfigEditor::EditedPicturesUncorrected);
    }
    void editedPictureChoiceOfAnEarlierVersion()
    {
        QFETCH(QString, storedValue);
        QFETCH(QString, mark);
        QFETCH(int, choice);
        QList<QPair<QString, QVariant>> values {{QStringLiteral("SwitchOfABKForPhotoShop"), storedValue}};
        // An empty mark leaves the key out, which is how a store of the earlier version looks.
        if (!mark.isEmpty())
            values.append({QStringLiteral("SwitchOfABKForPhotoShopVersion"), mark});
        loadWith(values);
        QCOMPARE(config()->switchOfABKForPhotoShop(), choice);
        // Saved with its mark, it reads the same again.
        config()->save();
        // The converted choice and the mark have to be written together. If the number were saved
        // without its mark, the next load() would take it for an earlier answer and swap it once
        // more.
        QCOMPARE(PTS::stored(QStringLiteral("SwitchOfABKForPhotoShop")), QVariant(QString::number(choice)));
        QCOMPARE(PTS::stored(QStringLiteral("SwitchOfABKForPhotoShopVersion")), QVariant(QStringLiteral("2")));
        config()->load();
        QCOMPARE(config()->switchOfABKForPhotoShop(), choice);
    }

    // Unreadable text gives an invalid QColor and not the default #bbbbbb. The invalid state also
    // has to survive saving, so a stored value must not turn into the default on the way.
    void borderColourThatIsNoColour()
    {
        loadWith({{QStringLiteral("defaultBorderColor"), QStringLiteral("not-a-colour")}});
        QVERIFY(!config()->defaultBorderColor().isValid());
        config()->save();
        config()->load();
        QVERIFY(!config()->defaultBorderColor().isValid());
    }

    // This setter changes memory only, unlike the assistant flags and objectCatcherOption(), so
    // the key must be missing until save() runs.
    void redEyeAnswerReachesTheStoreWithSave()
    {
        loadWith({});
        config()->setRemoveRedEye(ETConfigEditor::AlwaysNo);
        QVERIFY(!PTS::has(QStringLiteral("RemoveRedEye")));
        config()->save();
        QCOMPARE(PTS::stored(QStringLiteral("RemoveRedEye")), QVariant(QStringLiteral("2")));
    }

    void objectCatcherOption()
    {
        loadWith({});
        // With an empty store the option is 0; the setter then writes without save() and closes
        // the settings again.
        QCOMPARE(config()->objectCatcherOption(), 0);
        config()->setObjectCatcherOption(1);
        QCOMPARE(PTS::stored(QStringLiteral("objectCatcherOption")), QVariant(QStringLiteral("1")));
        QCOMPARE(config()->objectCatcherOption(), 1);
        QVERIFY(!config()->isSettingsOpen());
    }

    // The name ends in an underscore because Qt defines "signals" as a macro. The two setters
    // differ: the help lines signal is sent on each call, even for an unchanged value, while the
    // optimisation signal is sent only when the value changes.
    void signals_()
    {
        loadWith({{QStringLiteral("ABK"), QStringLiteral("1")}});
        QSignalSpy helpLines(config(), &ETConfigEditor::helpLinesChanged);
        QSignalSpy optimisation(config(), &ETConfigEditor::defaultOptimizationChanged);
        config()->setHelplinesInEditor(true);
        config()->setHelplinesInEditor(true);
        QCOMPARE(helpLines.count(), 2);
        QCOMPARE(helpLines.last().first().toBool(), true);
        // The stored "1" under "ABK" has already turned the optimisation on, so this call changes
        // nothing and must stay silent.
        config()->setDefaultOptimization(true);
        QCOMPARE(optimisation.count(), 0);
        config()->setDefaultOptimization(false);
        QCOMPARE(optimisation.count(), 1);
        QCOMPARE(optimisation.last().first().toBool(), false);
        // Neither is saved.
        QVERIFY(!PTS::has(QStringLiteral("helplinesInEditor")));
        QCOMPARE(PTS::stored(QStringLiteral("ABK")), QVariant(QStringLiteral("1")));
    }
};

ZELK_TEST_MAIN(TestEditorPreferences)
#include "tst_editorpreferences.moc"
