/*
 * Plays program starts with the tip-of-the-day dialog and checks which tip comes up, how the
 * next-tip button moves on and what the preference store holds afterwards. A dialog takes up the
 * stored counters when it is made, moves through the tips in memory and writes the counters back
 * only when it ends through "Beenden". The tests share three things: the edition with its product
 * lines, the store and the dialog's static random generator. These are reset before each test, so
 * a test presets counters or narrows the edition before it makes a dialog.
 */
#include "PreferencesTestSupport.h"
#include "ZelkTest.h"

#include "ETShowTipOfTheDayDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>

using namespace PreferencesTestSupport;

// The tip of the day: general tips first, then drawn category tips of the
// product lines on sale, counters carried over through "Beenden".
class TestTipOfTheDay : public QObject
{
    Q_OBJECT

    static const QStringList& generalTips()
    {
        static const QStringList tips = {
            QStringLiteral("zuerst alle allgemeine Tips angezeigt werden ?"),
            QStringLiteral("Ihnen verschiedene Kontextmenues zur Verfügung stehen ?"),
            QStringLiteral("Sie Bilder direkt aus dem Dateibrowser auf die Seiten Ihres Produkts ziehen können ?")};
        return tips;
    }

    // The first tip of each category, by the category's counter name.
    static const QMap<QString, QString>& firstCategoryTips()
    {
        static const QMap<QString, QString> tips = {
            {QStringLiteral("premiumfoto"), QStringLiteral("mit PRODUCT_FOTO Premiumfotos gemeint sind ?")},
            {QStringLiteral("fun"), QStringLiteral("mit PRODUCT_GIFT Geschenke gemeint sind ?")},
            {QStringLiteral("printfun"), QStringLiteral("mit PRODUCT_CALENDAR Kalender gemeint sind ?")},
            {QStringLiteral("book"), QStringLiteral("mit PRODUCT_FOTOBOOK Fotobücher gemeint sind ?")},
            {QStringLiteral("poster"), QStringLiteral("mit PRODUCT_POSTER Poster gemeint sind ?")},
            {QStringLiteral("foto"), QStringLiteral("mit PRODUCT_BUDGET_FOTO Standardfotos gemeint sind ?")},
            {QStringLiteral("canvas"), QStringLiteral("mit PRODUCT_CANVAS Leinwände gemeint sind ?")}};
        return tips;
    }

    // Gives the stored text, not a number, so tests compare with strings such as "1". The counter
    // says how many tips of the group have been shown, which is also the index of the next: after
    // general tips 0 and 1, COMMON is "2".
    static QString counter(const QString& name)
    {
        return stored(QStringLiteral("last.%1.tip.number").arg(name));
    }

    // One program start that shows one tip and ends with "Beenden".
    static QString runOnce()
    {
        // Making the dialog already picks a tip, so one run without a click on the next-tip button
        // uses up exactly one. The tip is read before the click that ends the dialog and stores
        // the counters.
        ETShowTipOfTheDayDialog dialog;
        const QString tip = dialog.currentTip();
        dialog.finishButton()->click();
        return tip;
    }

private slots:
    void initTestCase() { QVERIFY(!useDemoResources().isEmpty()); }

    // Runs before each test. The fixed seed makes the drawing of category tips repeatable, and the
    // empty store makes each test begin at general tip 0.
    void init()
    {
        useEdition(allProductLines());
        emptyStore();
        ETShowTipOfTheDayDialog::seedRandomGenerator(4711);
    }

    void window()
    {
        ETShowTipOfTheDayDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Tipp des Tages ..."));
        QVERIFY(dialog.isModal());
        QVERIFY(dialog.minimumWidth() >= 500);
        QVERIFY(dialog.minimumHeight() >= 300);
        // tipText() is the tip set in its heading and markup, while currentTip() gives the bare
        // sentence that the other tests compare.
        QCOMPARE(dialog.tipText(), QStringLiteral("<qt><h2>Wussten Sie schon, dass ...</h2><hr><h3>")
                                       + generalTips().at(0) + QStringLiteral("</h3></qt>"));
        QCOMPARE(dialog.nextTipButton()->text(), QStringLiteral("nächster Tipp"));
        QVERIFY(dialog.nextTipButton()->isDefault());
        QCOMPARE(dialog.finishButton()->text(), QStringLiteral("Beenden"));
        // With neither autoDefault nor keyboard focus, this button does not take Return away from
        // the next-tip button, which is the default.
        QVERIFY(!dialog.finishButton()->autoDefault());
        QCOMPARE(dialog.finishButton()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(dialog.doNotShowBox()->text(), QStringLiteral("Tipps bei nächstem Programmstart nicht mehr anzeigen."));
        QVERIFY(!dialog.doNotShowBox()->isChecked());
        QVERIFY(dialog.showAgain());
    }

    void threeStartsShowTheGeneralTipsThenACategoryTip()
    {
        QCOMPARE(runOnce(), generalTips().at(0));
        QCOMPARE(counter(QStringLiteral("COMMON")), QStringLiteral("1"));
        QCOMPARE(runOnce(), generalTips().at(1));
        QCOMPARE(runOnce(), generalTips().at(2));
        const QString fourth = runOnce();
        // The category is drawn, so it is looked up backwards from the tip. key() gives an empty
        // string when the fourth tip is not the first one of any category.
        const QString category = firstCategoryTips().key(fourth);
        QVERIFY2(!category.isEmpty(), qPrintable(fourth));
        QCOMPARE(counter(QStringLiteral("COMMON")), QStringLiteral("3"));
        // Only the drawn category has moved on. The others read "0", and COMMON stays at 3 because
        // the general tips are used up.
        for (const QString& name : firstCategoryTips().keys())
            QCOMPARE(counter(name), name == category ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // One cycle shows every tip of the categories on sale once, each ending
    // the heading's sentence; then general tip 0 comes again.
    void aCycleShowsEveryTipOnce()
    {
        ETShowTipOfTheDayDialog dialog;
        QStringList shown {dialog.currentTip()};
        // Three general tips and two for each of seven categories make 17. The constructor shows
        // the first, so 16 clicks bring up the rest.
        for (int i = 0; i < 3 + 2 * 7 - 1; ++i) {
            dialog.nextTipButton()->click();
            shown << dialog.currentTip();
        }
        // A set drops duplicates, so equal sizes mean that no tip came twice.
        QCOMPARE(QSet<QString>(shown.cbegin(), shown.cend()).size(), shown.size());
        QCOMPARE(shown.mid(0, 3), generalTips());
        for (const QString& tip : firstCategoryTips())
            QVERIFY2(shown.contains(tip), qPrintable(tip));
        for (const QString& tip : shown)
            QVERIFY2(tip.endsWith(QStringLiteral(" ?")) && tip.size() > 20, qPrintable(tip));
        dialog.nextTipButton()->click();
        QCOMPARE(dialog.currentTip(), generalTips().at(0));
        QVERIFY(dialog.tipText().contains(generalTips().at(0)));
    }

    void aCategoryWithoutKeyAccountNeverShows()
    {
        useEdition({1, 2, 4, 8, 128});
        // A preset of 1 tells an untouched counter from one put back to 0 when a cycle starts
        // again.
        store(QStringLiteral("last.canvas.tip.number"), QStringLiteral("1"));
        ETShowTipOfTheDayDialog dialog;
        QStringList shown {dialog.currentTip()};
        // Without canvas and poster a cycle has at most 3 + 2 * 5 = 13 tips, so the 31 collected
        // here span two full cycles and would also show a tip that slips in after the restart.
        for (int i = 0; i < 30; ++i) {
            dialog.nextTipButton()->click();
            shown << dialog.currentTip();
        }
        for (const QString& tip : shown) {
            QVERIFY2(!tip.contains(QStringLiteral("PRODUCT_CANVAS")) && !tip.contains(QStringLiteral("PRODUCT_POSTER")),
                     qPrintable(tip));
        }
        QVERIFY(shown.contains(firstCategoryTips().value(QStringLiteral("book"))));
        dialog.finishButton()->click();
        QCOMPARE(counter(QStringLiteral("canvas")), QStringLiteral("1"));
        QCOMPARE(counter(QStringLiteral("poster")), QStringLiteral("0"));
    }

    void afterTheFullCycleGeneralTipZeroComesAgain()
    {
        useEdition({1, 8, 128});
        // COMMON at 3 and the categories at 2 mean that every tip has been shown. The next start
        // has to begin a new cycle: the categories on sale go back to 0, and COMMON ends at 1
        // because general tip 0 is shown at once.
        store(QStringLiteral("last.COMMON.tip.number"), QStringLiteral("3"));
        for (const QString& name : firstCategoryTips().keys())
            store(QStringLiteral("last.%1.tip.number").arg(name), QStringLiteral("2"));
        QCOMPARE(runOnce(), generalTips().at(0));
        QCOMPARE(counter(QStringLiteral("COMMON")), QStringLiteral("1"));
        for (const QString& name : {QStringLiteral("premiumfoto"), QStringLiteral("book"), QStringLiteral("foto")})
            QCOMPARE(counter(name), QStringLiteral("0"));
        // Categories not on sale keep their counters.
        QCOMPARE(counter(QStringLiteral("canvas")), QStringLiteral("2"));
    }

    void closingOtherwiseStoresNothing_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("close box") << 0;
        QTest::newRow("Escape") << 1;
    }
    void closingOtherwiseStoresNothing()
    {
        QFETCH(int, way);
        // The raw bytes are compared, so a write under any name would be noticed, not just a
        // changed counter.
        const QByteArray before = storeFile();
        {
            // The inner block destroys the dialog before the store is compared, so a write from
            // its destructor would be caught too.
            ETShowTipOfTheDayDialog dialog;
            dialog.show();
            dialog.nextTipButton()->click();
            if (way == 0)
                dialog.close();
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QVERIFY(!dialog.isVisible());
        }
        QCOMPARE(storeFile(), before);
        // Two tips were seen in the closed dialog, yet the next start begins at general tip 0
        // again.
        QCOMPARE(runOnce(), generalTips().at(0));
    }

    void theTickedBoxStillStoresTheCounters()
    {
        ETShowTipOfTheDayDialog dialog;
        dialog.doNotShowBox()->setChecked(true);
        dialog.nextTipButton()->click();
        dialog.finishButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.showAgain());
        // Two tips were shown, one by the constructor and one by the click. Ticking the box
        // changes showAgain() but does not hold back the counters.
        QCOMPARE(counter(QStringLiteral("COMMON")), QStringLiteral("2"));
        QCOMPARE(counter(QStringLiteral("book")), QStringLiteral("0"));
    }

    void theSameSeedDrawsTheSameTips()
    {
        // With the general tips used up, each tip comes from the random draw; otherwise the first
        // three would be equal whatever the seed.
        store(QStringLiteral("last.COMMON.tip.number"), QStringLiteral("3"));
        QStringList first;
        QStringList second;
        for (QStringList* run : {&first, &second}) {
            // The generator is shared by all dialogs and moves on with each draw, so it is seeded
            // again for each run. Neither run ends with "Beenden", so both start from the same
            // stored counters.
            ETShowTipOfTheDayDialog::seedRandomGenerator(99);
            ETShowTipOfTheDayDialog dialog;
            *run << dialog.currentTip();
            // Seven tips per run stay within the 14 category tips, so no new cycle begins.
            for (int i = 0; i < 6; ++i) {
                dialog.nextTipButton()->click();
                *run << dialog.currentTip();
            }
        }
        QCOMPARE(first, second);
    }
};

ZELK_TEST_MAIN(TestTipOfTheDay)
#include "tst_tipoftheday.moc"
