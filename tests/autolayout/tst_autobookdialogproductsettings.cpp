// The photo book's product settings: the proposed page count and average,
// the filling degree and the text that explains the user's choice, on a book
// whose page counts run from 26 upwards in steps of 8.
#include "AutoBookDialogTestSupport.h"
#include "ZelkTest.h"

#include "ETAutoBookDialogProductSettings.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>

#include <memory>

namespace {
// A book of 26 to 98 pages in steps of 8, averages 1 to 5 pictures a page.
std::unique_ptr<ETAutoBookDialogProductSettings> tstBookSettingsMake(const ETProductType& type, int existingPages = 0,
                                                                     bool startFromScratch = true)
{
    auto settings = std::make_unique<ETAutoBookDialogProductSettings>(nullptr, nullptr, type, existingPages,
                                                                      startFromScratch);
    settings->setPageRange(26, 98, 8);
    settings->setImagesPerPageRange(1, 5);
    return settings;
}

QString tstBookSettingsLastText(const QSignalSpy& spy)
{
    return spy.isEmpty() ? QString() : spy.constLast().constFirst().toString();
}
} // namespace

class TestAutoBookDialogProductSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(AutoBookDialogTest::useResources()); }

    void poolProposesPagesAndAverage_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("pages");
        QTest::addColumn<double>("average");
        // At 2.5 a page: 16 pages, below the smallest book.
        QTest::newRow("40") << 40 << 26 << 1.6;
        QTest::newRow("60") << 60 << 26 << 2.4;
        QTest::newRow("61") << 61 << 26 << 2.4;
        // 32 pages rise to the next book 8 pages up.
        QTest::newRow("80") << 80 << 34 << 2.4;
        QTest::newRow("200 capped") << 200 << 82 << 2.5;
        QTest::newRow("1000 the largest") << 1000 << 98 << 5.0;
    }
    void poolProposesPagesAndAverage()
    {
        QFETCH(int, pictures);
        QFETCH(int, pages);
        QFETCH(double, average);
        auto settings = tstBookSettingsMake(AutoBookDialogTest::book());
        QSignalSpy degree(settings.get(), &ETAutoBookDialogProductSettings::fillingDegreeChanged);
        settings->bookContentChanges(pictures, 0);
        QCOMPARE(settings->pageCount(), pages);
        QCOMPARE(settings->imagesPerPage(), average);
        QCOMPARE(settings->findChild<QSpinBox*>(QStringLiteral("pagecount"))->value(), pages);
        QCOMPARE(settings->lastChange(), int(ETAutoBookDialogProductSettings::PoolOrOverwrite));
        QVERIFY(!degree.isEmpty());
        QCOMPARE(settings->imageCapacity(), int(pages * average));
    }

    void suggestedAverage_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<double>("average");
        QTest::newRow("20 on 10") << 10 << 20 << 2.0;
        // The remainder of the pictures rounds up, not the one of their tenfold.
        QTest::newRow("25 on 10") << 10 << 25 << 2.6;
        QTest::newRow("25 on 12") << 12 << 25 << 2.1;
        QTest::newRow("5 on 10") << 10 << 5 << 1.0;
        QTest::newRow("no pages") << 0 << 7 << 3.0;
    }
    void suggestedAverage()
    {
        QFETCH(int, pages);
        QFETCH(int, pictures);
        QFETCH(double, average);
        QCOMPARE(ETAutoBookDialogProductSettings::suggestedImagesPerPage(pages, pictures), average);
    }

    // The book's kept pages leave fewer free pages, and the text says so.
    void keptPagesReduceTheFreePages()
    {
        auto settings = tstBookSettingsMake(AutoBookDialogTest::book(), 12, false);
        auto* overwrite = settings->findChild<QCheckBox*>(QStringLiteral("startfromscratch"));
        QVERIFY(overwrite);
        QVERIFY(!overwrite->isChecked());
        QSignalSpy text(settings.get(), &ETAutoBookDialogProductSettings::textualDescriptionOfContentChanged);
        settings->bookContentChanges(40, 0);
        QVERIFY(!settings->startFromScratch());
        QCOMPARE(settings->contentPages(true), 12);
        QCOMPARE(settings->freePages(), settings->pageCount() - 12);
        QVERIFY2(tstBookSettingsLastText(text).endsWith(
                     QStringLiteral("<br><b>Die bereits vorhandenen Inhalte belegen 12 Seiten.</b>")),
                 qPrintable(tstBookSettingsLastText(text)));

        // Ticking the box gives the pages back.
        overwrite->setChecked(true);
        QCOMPARE(settings->contentPages(true), 0);
        QVERIFY(!tstBookSettingsLastText(text).contains(QStringLiteral("vorhandenen Inhalte")));

        // Without pages of its own the book has no box and starts afresh.
        auto fresh = tstBookSettingsMake(AutoBookDialogTest::book(), 0, false);
        QVERIFY(!fresh->findChild<QCheckBox*>(QStringLiteral("startfromscratch")));
        QVERIFY(fresh->startFromScratch());
    }

    // The book type with an extra content page counts it, the text does not.
    void contentPagesOfTheExtraPageBook()
    {
        auto settings = tstBookSettingsMake(AutoBookDialogTest::bookWithExtraContentPage());
        QSignalSpy text(settings.get(), &ETAutoBookDialogProductSettings::textualDescriptionOfContentChanged);
        settings->bookContentChanges(40, 4);
        QCOMPARE(settings->contentPages(true), 5);
        QCOMPARE(settings->contentPages(false), 4);
        QVERIFY(tstBookSettingsLastText(text).endsWith(
            QStringLiteral("<br><b>Die redaktionellen Inhalte belegen 4 Seiten.</b>")));
        auto other = tstBookSettingsMake(AutoBookDialogTest::book());
        other->bookContentChanges(40, 4);
        QCOMPARE(other->contentPages(true), 4);
    }

    // A lower average than the pool needs: the red count is what does not fit.
    void picturesThatDoNotFit()
    {
        auto settings = tstBookSettingsMake(AutoBookDialogTest::book());
        settings->bookContentChanges(40, 0);
        QSignalSpy text(settings.get(), &ETAutoBookDialogProductSettings::textualDescriptionOfContentChanged);
        QSignalSpy degree(settings.get(), &ETAutoBookDialogProductSettings::fillingDegreeChanged);
        auto* slider = settings->findChild<QSlider*>(QStringLiteral("imagesperpage"));
        slider->setValue(12);
        QCOMPARE(settings->lastChange(), int(ETAutoBookDialogProductSettings::PicturesPerPage));
        // 40 − trunc(26 × 1.2) = 9.
        const QString last = tstBookSettingsLastText(text);
        QVERIFY2(last.contains(QStringLiteral("<font color=\"green\">31</font> Bilder werden auf 26 Seiten verteilt "
                                              "(Ø 1.2 Bilder/Seite), <b><font color=\"red\">9</font></b> nicht. ")),
                 qPrintable(last));
        QVERIFY(last.startsWith(QStringLiteral("<b>Empfehlung:</b> 40 Bilder werden auf 26 Seiten verteilt "
                                               "(Ø 1.6 Bilder/Seite).<br>")));
        QVERIFY(last.contains(QStringLiteral("href=\"goto-grouping\"")));
        QCOMPARE(degree.constLast().constFirst().toDouble(), (40.0 / 26) / 1.2);

        // A higher average leaves pages empty.
        slider->setValue(30);
        QCOMPARE(settings->emptyPages(), 26 - int(40 / 3.0));
        QVERIFY(tstBookSettingsLastText(text).contains(
            QStringLiteral("<font color=\"green\">40</font> Bilder werden auf 13 von 26 Seiten verteilt "
                           "(Ø 3.0 Bilder/Seite).")));
        // Within a tenth of a picture per page the book counts as full.
        settings->bookContentChanges(41, 0);
        slider->setValue(15);
        slider->setValue(16);
        QCOMPARE(degree.constLast().constFirst().toDouble(), 1.0);
        QCOMPARE(tstBookSettingsLastText(text),
                 QStringLiteral("<b>Ihre Einstellung:</b> Das Buch ist genau gefüllt."));
    }

    void emptyPoolAndFullBook()
    {
        auto settings = tstBookSettingsMake(AutoBookDialogTest::book());
        QSignalSpy text(settings.get(), &ETAutoBookDialogProductSettings::textualDescriptionOfContentChanged);
        QSignalSpy degree(settings.get(), &ETAutoBookDialogProductSettings::fillingDegreeChanged);
        settings->bookContentChanges(3, 0);
        settings->bookContentChanges(0, 0);
        QCOMPARE(tstBookSettingsLastText(text),
                 QStringLiteral("<b>Ziehen Sie einfach Dateien oder Ordner aus dem linken Bereich nach rechts!</b>"));
        QCOMPARE(degree.constLast().constFirst().toDouble(), 0.0);
        // Contents that leave fewer than two pages.
        settings->bookContentChanges(10, 97);
        QVERIFY(tstBookSettingsLastText(text).startsWith(
            QStringLiteral("<b><i>Die gewählten Inhalte passen nicht in das Buch.")));
    }

    void pageCountRange()
    {
        auto settings = tstBookSettingsMake(AutoBookDialogTest::book());
        auto* pages = settings->findChild<QSpinBox*>(QStringLiteral("pagecount"));
        QVERIFY(pages->isEnabled());
        QCOMPARE(pages->singleStep(), 8);
        // A user's page count moves the average to the pool.
        settings->bookContentChanges(40, 0);
        pages->setValue(42);
        QCOMPARE(settings->lastChange(), int(ETAutoBookDialogProductSettings::Pages));
        QCOMPARE(settings->imagesPerPage(), 1.0);
        settings->setPageRange(24, 24, 0);
        QVERIFY(!pages->isEnabled());
    }
};

ZELK_TEST_MAIN(TestAutoBookDialogProductSettings)
#include "tst_autobookdialogproductsettings.moc"
