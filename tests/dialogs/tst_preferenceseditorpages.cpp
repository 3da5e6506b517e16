/*
 * Checks how single options pages turn stored settings into controls and back, without the dialog
 * around them. Most tests put values into the store, call reloadGroups(), build a page without
 * parent, and then call readSettings(), change controls, call writeSettings() and look at the
 * stored text. The pages share the configuration singletons and the resource folder, so a test
 * that edits a resource file puts it back and loads the configuration again. Edition and store are
 * reset before each test. What a page offers depends on the edition and configuration in force
 * when it is constructed, so these are set up first.
 */
#include "PreferencesTestSupport.h"
#include "ZelkTest.h"

#include "ETColorEdit.h"
#include "ETPreferencesABK.h"
#include "ETPreferencesAssistants.h"
#include "ETPreferencesBorderAndShadow.h"
#include "ETPreferencesEditor.h"
#include "ETShadowPreview.h"
#include "ETSunDial.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QSignalSpy>
#include <QSpinBox>

using namespace PreferencesTestSupport;

// The options pages of the editor group: "Bilder", "Assistenten", "Editor"
// and "Rahmen und Schatten".
class TestPreferencesEditorPages : public QObject
{
    Q_OBJECT

    QString m_resources;

private slots:
    void initTestCase()
    {
        m_resources = useDemoResources();
        QVERIFY(!m_resources.isEmpty());
    }

    void init()
    {
        // Some tests narrow the edition, so the full one is restored before each test and not just
        // once at the start.
        useEdition(allProductLines());
        emptyStore();
    }

    void insertionChoicesOnlyForProductsOnSale_data()
    {
        QTest::addColumn<QList<int>>("edition");
        QTest::addColumn<QList<int>>("offered");
        QTest::newRow("every product") << allProductLines() << QList<int>{8, 4, 2};
        QTest::newRow("no calendars or gifts") << QList<int>{1, 8, 128} << QList<int>{8};
        QTest::newRow("no photo books") << QList<int>{2, 4} << QList<int>{4, 2};
    }
    // A product the edition does not sell shows no choice, and OK keeps its
    // stored value.
    void insertionChoicesOnlyForProductsOnSale()
    {
        QFETCH(QList<int>, edition);
        QFETCH(QList<int>, offered);
        // All three keys start at "1", so a key that is still "1" after OK was kept and a "0" was
        // written from a choice.
        store(QStringLiteral("adjustBoxesToFotosInEditor"), QStringLiteral("1"));
        store(QStringLiteral("adjustBoxesToCalendarInEditor"), QStringLiteral("1"));
        store(QStringLiteral("adjustBoxesToGiftsInEditor"), QStringLiteral("1"));
        // reloadGroups() has to follow store(), so that the configuration groups the page reads
        // from hold the new values.
        reloadGroups();
        useEdition(edition);
        ETPreferencesEditor page(nullptr);
        page.readSettings();
        const QList<QPair<int, QString>> keys = {{8, QStringLiteral("adjustBoxesToFotosInEditor")},
                                                 {4, QStringLiteral("adjustBoxesToCalendarInEditor")},
                                                 {2, QStringLiteral("adjustBoxesToGiftsInEditor")}};
        for (const auto& [flag, key] : keys) {
            // The page answers null for a product that is not offered.
            QComboBox* choice = page.insertionChoice(flag);
            QCOMPARE(choice != nullptr, offered.contains(flag));
            if (choice) {
                QCOMPARE(choice->currentIndex(), 1);
                choice->setCurrentIndex(0);
            }
        }
        // With the edition {1, 8, 128} the photo key becomes "0", while the calendar and gift keys
        // stay "1".
        page.writeSettings();
        for (const auto& [flag, key] : keys)
            QCOMPARE(stored(key), offered.contains(flag) ? QStringLiteral("0") : QStringLiteral("1"));
    }

    void assistantOptions_data()
    {
        QTest::addColumn<QList<int>>("edition");
        QTest::addColumn<bool>("whiteLabel");
        QTest::addColumn<int>("boxes");
        QTest::newRow("books and premium prints") << allProductLines() << false << 3;
        QTest::newRow("books only") << QList<int>{8} << false << 2;
        QTest::newRow("premium prints only") << QList<int>{1} << false << 1;
        QTest::newRow("neither") << QList<int>{2, 4, 128} << false << 0;
        QTest::newRow("white-label assistant") << allProductLines() << true << 0;
    }
    // Without options the page is empty, and OK still stores the editor
    // group.
    void assistantOptions()
    {
        QFETCH(QList<int>, edition);
        QFETCH(bool, whiteLabel);
        QFETCH(int, boxes);
        if (whiteLabel) {
            // The page takes this setting at construction. The file is edited and loaded before,
            // then put back right after, ahead of the checks, so that a failing check leaves no
            // changed file to later tests.
            QVERIFY(editResource(m_resources, QStringLiteral("appearance.xml"), "whiteLabelAssistant=\"no\"",
                                 "whiteLabelAssistant=\"yes\""));
            ETAppearanceConfig::instance()->load();
        }
        useEdition(edition);
        ETPreferencesAssistants page(nullptr);
        if (whiteLabel) {
            QVERIFY(editResource(m_resources, QStringLiteral("appearance.xml"), "whiteLabelAssistant=\"yes\"",
                                 "whiteLabelAssistant=\"no\""));
            ETAppearanceConfig::instance()->load();
        }
        QCOMPARE(page.findChildren<QCheckBox*>().size(), boxes);
        page.readSettings();
        for (QCheckBox* box : page.findChildren<QCheckBox*>())
            box->setChecked(false);
        // This page has no control for the grid spacing. The 17 reaches the store only if
        // writeSettings() saves the whole editor group, even with no box on the page.
        ETConfigEditor::instance()->setGridSpacing(17);
        page.writeSettings();
        QCOMPARE(stored(QStringLiteral("gridspacing")), QStringLiteral("17"));
        // Two or three boxes include those for the books, whose unchecking stores "0". With fewer,
        // the default "1" is written.
        QCOMPARE(stored(QStringLiteral("enableAssistant")), boxes >= 2 ? QStringLiteral("0") : QStringLiteral("1"));
        // An odd count, 1 or 3, includes the box for premium prints. With 0 or 2 boxes the default
        // "1" is written.
        QCOMPARE(stored(QStringLiteral("showFotoModeEnterDialog")),
                 boxes % 2 == 1 ? QStringLiteral("0") : QStringLiteral("1"));
    }

    void borderOnWithWidthZeroStoresNoBorder()
    {
        store(QStringLiteral("defaultBorderWidth"), QStringLiteral("12"));
        reloadGroups();
        ETPreferencesBorderAndShadow page(nullptr);
        page.readSettings();
        QVERIFY(page.borderBox()->isChecked());
        QCOMPARE(page.borderWidthBox()->value(), 12);
        QVERIFY(page.borderColorButton()->isEnabled());
        // Width 0 only disables the colour button. The border box stays checked until the settings
        // are read again.
        page.borderWidthBox()->setValue(0);
        QVERIFY(page.borderBox()->isChecked());
        QVERIFY(!page.borderColorButton()->isEnabled());
        page.writeSettings();
        QCOMPARE(stored(QStringLiteral("defaultBorderWidth")), QStringLiteral("0"));
        page.readSettings();
        // The stored width decides whether the border is shown as on: 12 checked the box above,
        // and the 0 just written clears it.
        QVERIFY(!page.borderBox()->isChecked());
        QVERIFY(!page.borderWidthBox()->isEnabled());
    }

    void borderOffStoresWidthZeroAndTheColour()
    {
        ETPreferencesBorderAndShadow page(nullptr);
        page.readSettings();
        // With an empty store the page shows the default colour.
        QCOMPARE(page.borderColorButton()->color(), QColor(QStringLiteral("#bbbbbb")));
        page.borderBox()->setChecked(true);
        page.borderWidthBox()->setValue(25);
        page.borderColorButton()->setColor(QColor(QStringLiteral("#102030")));
        // Switching the border off drops the width of 25 in favour of 0, but the chosen colour is
        // still stored for the next time.
        page.borderBox()->setChecked(false);
        page.writeSettings();
        QCOMPARE(stored(QStringLiteral("defaultBorderWidth")), QStringLiteral("0"));
        QCOMPARE(stored(QStringLiteral("defaultBorderColor")), QStringLiteral("#102030"));
    }

    // Whole millimetres and percent, both cut off; a reading that changes a
    // spin box moves the preview, the source of the stored shadow.
    void shadowUnits_data()
    {
        QTest::addColumn<int>("storedDistance");
        QTest::addColumn<int>("storedIntensity");
        QTest::addColumn<int>("userPercent");
        QTest::addColumn<int>("shownMillimetres");
        QTest::addColumn<int>("shownPercent");
        QTest::addColumn<int>("storesDistance");
        QTest::addColumn<int>("storesIntensity");
        // Distances are stored in tenths of a millimetre: 35 is 3.5 mm, shown as 3 and stored back
        // as 3 * 10 = 30.
        QTest::newRow("3.5 mm shows 3 and stores 30") << 35 << 96 << -1 << 3 << 37 << 30 << 96;
        // 96 of 255 is 37.6 percent, shown as 37. Nobody touches the box, and the exact 96 is
        // kept.
        QTest::newRow("intensity 96 shows 37 percent") << 30 << 96 << -1 << 3 << 37 << 30 << 96;
        // The stored 200 shows as 78, so choosing 37 is a real change; from 96 the box would
        // already show 37 and setValue() would signal nothing. 95 is the smallest intensity that
        // reads as 37 again, since 94 of 255 is only 36.9 percent.
        QTest::newRow("37 percent chosen stores 95") << 30 << 200 << 37 << 3 << 78 << 30 << 95;
        QTest::newRow("100 percent stores 255") << 30 << 96 << 100 << 3 << 37 << 30 << 255;
    }
    void shadowUnits()
    {
        QFETCH(int, storedDistance);
        QFETCH(int, storedIntensity);
        QFETCH(int, userPercent);
        QFETCH(int, shownMillimetres);
        QFETCH(int, shownPercent);
        QFETCH(int, storesDistance);
        QFETCH(int, storesIntensity);
        store(QStringLiteral("shadowEnabled"), QStringLiteral("1"));
        store(QStringLiteral("shadowDistance"), QString::number(storedDistance));
        store(QStringLiteral("shadowIntensity"), QString::number(storedIntensity));
        store(QStringLiteral("shadowAngle"), QStringLiteral("200"));
        reloadGroups();
        ETPreferencesBorderAndShadow page(nullptr);
        page.readSettings();
        QVERIFY(page.shadowBox()->isChecked());
        QVERIFY(page.distanceBox()->isEnabled());
        QCOMPARE(page.distanceBox()->value(), shownMillimetres);
        QCOMPARE(page.intensityBox()->value(), shownPercent);
        // The angle needs no conversion: the dial shows the stored 200.
        QCOMPARE(page.angleDial()->value(), 200);
        // -1 in the data means that the user leaves the intensity alone.
        if (userPercent > 0)
            page.intensityBox()->setValue(userPercent);
        page.writeSettings();
        QCOMPARE(stored(QStringLiteral("shadowDistance")), QString::number(storesDistance));
        QCOMPARE(stored(QStringLiteral("shadowIntensity")), QString::number(storesIntensity));
        QCOMPARE(stored(QStringLiteral("shadowAngle")), QStringLiteral("200"));
        QCOMPARE(stored(QStringLiteral("shadowEnabled")), QStringLiteral("1"));
    }

    // The angle chosen with the keys reaches the store as well as one
    // chosen with the mouse.
    void shadowAngleFromTheKeyboardIsStored()
    {
        ETPreferencesBorderAndShadow page(nullptr);
        page.readSettings();
        // The dial is disabled while the shadow is off, and a disabled widget ignores keys, so the
        // shadow is switched on first.
        page.shadowBox()->setChecked(true);
        const int before = page.angleDial()->value();
        QTest::keyClick(page.angleDial(), Qt::Key_Up);
        // The value has to move; otherwise the comparisons below would hold without the key having
        // done anything.
        QVERIFY(page.angleDial()->value() != before);
        // The preview supplies the stored shadow, so the dial's new angle must have arrived there
        // before writeSettings().
        QCOMPARE(page.preview()->shadowConfig().angle(), page.angleDial()->value());
        page.writeSettings();
        QCOMPARE(stored(QStringLiteral("shadowAngle")), QString::number(page.angleDial()->value()));
    }

    void shadowOffDisablesItsControls()
    {
        ETPreferencesBorderAndShadow page(nullptr);
        page.readSettings();
        // With an empty store the shadow is off, which gives the disabled state without any click.
        QVERIFY(!page.shadowBox()->isChecked());
        QVERIFY(!page.angleDial()->isEnabled());
        QVERIFY(!page.intensityBox()->isEnabled());
        page.shadowBox()->setChecked(true);
        QVERIFY(page.angleDial()->isEnabled());
        QVERIFY(page.distanceBox()->isEnabled());
        QCOMPARE(page.preview()->shadowConfig().enabled(), 1);
    }

    void helpLinesAnnouncedOnEveryOk()
    {
        ETPreferencesEditor page(nullptr);
        // The spy watches the shared configuration object and starts before readSettings(), so a
        // signal sent while reading would raise the count as well.
        QSignalSpy helpLines(ETConfigEditor::instance(), &ETConfigEditor::helpLinesChanged);
        page.readSettings();
        page.writeSettings();
        // Nothing was changed, and still the first write announces the help lines once.
        QCOMPARE(helpLines.count(), 1);
        page.gridBox()->setChecked(!page.gridBox()->isChecked());
        page.writeSettings();
        QCOMPARE(helpLines.count(), 2);
        // The signal carries the new state of the grid box.
        QCOMPARE(helpLines.last().first().toBool(), page.gridBox()->isChecked());
    }

    void gridBoxEnablesItsControls()
    {
        ETPreferencesEditor page(nullptr);
        page.readSettings();
        // Off comes first and on second, so the controls are seen following the box in both
        // directions whatever the default is.
        page.gridBox()->setChecked(false);
        QVERIFY(!page.snapBox()->isEnabled());
        QVERIFY(!page.gridSpacingBox()->isEnabled());
        page.gridBox()->setChecked(true);
        QVERIFY(page.snapBox()->isEnabled());
        QVERIFY(page.gridSpacingBox()->isEnabled());
        page.gridSpacingBox()->setValue(12);
        page.writeSettings();
        QCOMPARE(stored(QStringLiteral("gridspacing")), QStringLiteral("12"));
        // The grid box itself is stored under this key.
        QCOMPARE(stored(QStringLiteral("helplinesInEditor")), QStringLiteral("1"));
    }

    void optimizationAnnouncedOnlyOnAChange_data()
    {
        QTest::addColumn<bool>("change");
        QTest::newRow("unchanged") << false;
        QTest::newRow("changed") << true;
    }
    void optimizationAnnouncedOnlyOnAChange()
    {
        QFETCH(bool, change);
        ETPreferencesABK page(nullptr);
        page.readSettings();
        const bool before = page.correctionBox()->isChecked();
        if (change)
            page.correctionBox()->setChecked(!before);
        // The spy starts only after the box was changed, so it counts what writeSettings() sends
        // and nothing earlier.
        QSignalSpy optimization(ETConfigEditor::instance(), &ETConfigEditor::defaultOptimizationChanged);
        page.writeSettings();
        QCOMPARE(optimization.count(), change ? 1 : 0);
        // Stored by the page itself, whichever page is written next.
        const bool after = change ? !before : before;
        QCOMPARE(stored(QStringLiteral("ABK")), after ? QStringLiteral("1") : QStringLiteral("0"));
        // The configuration object in memory must agree with the stored text.
        QCOMPARE(ETConfigEditor::instance()->defaultOptimization(), after);
    }

    void rememberedAnswers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("storedValue");
        QTest::addColumn<int>("shownIndex");
        // Stored 5 is neither 1 nor 2, so index 0 is shown, and 0 then replaces the 5 in the
        // store.
        QTest::newRow("object catcher 5 asks") << QStringLiteral("objectCatcherOption") << 5 << 0;
        QTest::newRow("object catcher yes") << QStringLiteral("objectCatcherOption") << 1 << 1;
        QTest::newRow("edited pictures 7 asks") << QStringLiteral("SwitchOfABKForPhotoShop") << 7 << 0;
        QTest::newRow("red eyes never") << QStringLiteral("RemoveRedEye") << 2 << 2;
    }
    // A stored value other than 1 or 2 shows "ask each time" and is stored
    // as 0.
    void rememberedAnswers()
    {
        QFETCH(QString, key);
        QFETCH(int, storedValue);
        QFETCH(int, shownIndex);
        store(key, QString::number(storedValue));
        reloadGroups();
        // The keys belong to two pages, so both are built and read for each data row, and the key
        // picks the combo box to look at.
        ETPreferencesABK images(nullptr);
        ETPreferencesEditor editor(nullptr);
        images.readSettings();
        editor.readSettings();
        QComboBox* choice = key == QLatin1String("objectCatcherOption") ? editor.objectCatcherChoice()
            : key == QLatin1String("RemoveRedEye")                      ? images.redEyeChoice()
                                                                        : images.editedPictureChoice();
        QCOMPARE(choice->currentIndex(), shownIndex);
        // Only this choice has its texts checked; its data rows cover the indexes 0 and 1.
        if (key == QLatin1String("objectCatcherOption"))
            QCOMPARE(choice->currentText(), shownIndex == 0 ? QStringLiteral("Jedesmal nachfragen")
                                                            : QStringLiteral("Ja, Bilder am Rand einfangen"));
        // The picture page goes first, as in the dialog, where id 0 is written before id 6. The
        // editor page stores the whole group and must find the picture page's values already set.
        images.writeSettings();
        editor.writeSettings();
        // No choice was touched, so a plain OK is enough to turn a stored 7 into 0.
        QCOMPARE(stored(key), QString::number(shownIndex));
    }

    void spellCheckOnlyWithADictionary_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("dictionary");
        QTest::addColumn<bool>("shown");
        QTest::newRow("on with a dictionary") << true << true << true;
        QTest::newRow("on without a dictionary") << true << false << false;
        QTest::newRow("off with a dictionary") << false << true << false;
    }
    void spellCheckOnlyWithADictionary()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, dictionary);
        QFETCH(bool, shown);
        const QString dic = m_resources + QStringLiteral("/international/de_DE.dic");
        // A minimal Hunspell dictionary: the number of words on the first line, then the one word.
        if (dictionary)
            QVERIFY(ZelkTest::writeFile(dic, "1\nHaus\n"));
        if (!enabled)
            QVERIFY(editResource(m_resources, QStringLiteral("default.xml"), "<hunspell enabled=\"yes\"/>",
                                 "<hunspell enabled=\"no\"/>"));
        // The configuration is loaded after both files are in place, and the page is built from
        // that state.
        ETApplicationConfig::instance()->load();
        ETPreferencesEditor page(nullptr);
        // The page has decided about its box by now, so dictionary and configuration go back to
        // normal before the first check can end the test. For the row without a dictionary there
        // is nothing to remove, and the result is ignored.
        QFile::remove(dic);
        if (!enabled)
            QVERIFY(editResource(m_resources, QStringLiteral("default.xml"), "<hunspell enabled=\"no\"/>",
                                 "<hunspell enabled=\"yes\"/>"));
        ETApplicationConfig::instance()->load();
        // Both conditions are needed: spell checking enabled in the configuration and a dictionary
        // present. If either fails, the box is null and must not be used below.
        QCOMPARE(page.spellCheckBox() != nullptr, shown);
        page.readSettings();
        if (shown)
            page.spellCheckBox()->setChecked(false);
        page.writeSettings();
        // Without a box the user cannot switch the checker off, and the write leaves "1" in the
        // store.
        QCOMPARE(stored(QStringLiteral("spellChecker")), shown ? QStringLiteral("0") : QStringLiteral("1"));
    }
};

ZELK_TEST_MAIN(TestPreferencesEditorPages)
#include "tst_preferenceseditorpages.moc"
