/*
 * Checks how clusters become page records: how the photos are spread, which pages get a layout,
 * headline or background, and what a title says. Most tests build a cluster of small photos, pass
 * it with a template chooser and a background pool to createPages(), and read the returned
 * records; two go through the list's createPages(), which also decides the side of the first page
 * and reports progress. The records belong to the caller, so each test deletes them. Country,
 * default locale and template registry are shared by the whole process, so a test that changes the
 * country or the locale puts it back.
 */
#include "ZelkTest.h"

#include "../support/ZelkPhotoGenerator.h"
#include "../support/ZelkScriptedProgress.h"

#include "ETApplicationConfig.h"
#include "ETAutoBackgroundPool.h"
#include "ETAutoBookSettings.h"
#include "ETAutoTemplateChooser.h"
#include "ETCluster.h"
#include "ETClusterItem.h"
#include "ETClusterList.h"
#include "ETEnumRegistryTypes.h"
#include "ETImage.h"
#include "ETImageLoader.h"
#include "ETPhotoFunPageModification.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateAreaList.h"
#include "ETTemplateLayoutInfo.h"
#include "ETTemplateRegistry.h"

#include <QLocale>

namespace {

using TstClusterPagesInts = QList<int>;
using TstClusterPagesTexts = QStringList;

// One number for each record in page order; a page without photos counts as 0 and is not skipped.
QList<int> tstClusterPagesCounts(const QList<ETPhotoFunPageModification*>& records)
{
    QList<int> counts;
    for (const ETPhotoFunPageModification* record : records)
        counts << int(record->images.size());
    return counts;
}

} // namespace

class TestClusterPages : public QObject
{
    Q_OBJECT

private:
    QString m_folder;
    // Shared by cluster() and germanTitles() and never reset, so file names stay unique across
    // tests and rows.
    int m_count = 0;

    // A cluster of tagged photos a minute apart; the first one landscape or
    // portrait, the others landscape.
    ETCluster* cluster(ETClusterList& list, int tagged, bool landscapeFirst = true, int month = -1)
    {
        auto* made = new ETCluster(&list);
        made->month = month;
        for (int i = 0; i < tagged; ++i) {
            // Just the first photo can be portrait, as it is the one that createPages() may use as
            // a background.
            const QSize size = i == 0 && !landscapeFirst ? ZelkPhotoGenerator::Portrait : ZelkPhotoGenerator::Landscape;
            // A tenth of the size keeps the orientation, which is what matters here, and makes
            // small files.
            ETImage* image = ZelkPhotoGenerator::write(
                m_folder, QStringLiteral("c%1.jpg").arg(++m_count), ZelkPhotoGenerator::solid(size / 10, Qt::gray),
                QDateTime(QDate(2009, 6, 3), QTime(10, 0)).addSecs(60 * i));
            (new ETClusterItem(image, made))->setTagged(true);
        }
        return made;
    }

    // The edition's country as the configuration file names it (7 the
    // British edition, 82 the German one).
    static void useCountry(int code)
    {
        // Each call writes its own directory with a new default.xml. The new resource directory
        // must be set before load(), which reads the file from there. The change lasts for the
        // whole process until the next call.
        const QString edition = ZelkTest::makeTempDir(QStringLiteral("edition"));
        ZelkTest::writeFile(edition + QStringLiteral("/default.xml"),
                            QStringLiteral("<config><country>%1</country></config>").arg(code).toUtf8());
        ETPlatformIndependent::setResourceDir(edition);
        ETApplicationConfig::instance()->load();
    }

    static ETTemplate* background(const QString& name)
    {
        // Nothing but the name is set, so whatever the code derives from such a template can come
        // from the name alone. The caller owns it.
        auto* templ = new ETTemplate();
        templ->setName(name);
        return templ;
    }

    static void fillPool(ETAutoBackgroundPool& pool, ETTemplate* templ)
    {
        // Puts the same template under all twelve keys from 0 to 330, so the result does not
        // depend on which of these groups the pool picks. The pool gets a plain pointer; the
        // template stays with the test.
        for (int key = 0; key < 360; key += 30)
            pool.groups[key] << templ;
    }

private slots:
    void initTestCase()
    {
        ETImageLoader::installServices();
        m_folder = ZelkTest::makeTempDir(QStringLiteral("pages"));
    }

    void photosAreSpreadEvenly_data()
    {
        QTest::addColumn<int>("tagged");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("month");
        QTest::addColumn<TstClusterPagesInts>("counts");
        // The counts differ by one at most, and the larger one need not come first: 10 on 3 is 3 +
        // 4 + 3, and 5 on 2 is 2 + 3.
        QTest::newRow("10 on 3") << 10 << 3 << -1 << TstClusterPagesInts{3, 4, 3};
        QTest::newRow("9 on 3") << 9 << 3 << -1 << TstClusterPagesInts{3, 3, 3};
        QTest::newRow("5 on 2") << 5 << 2 << -1 << TstClusterPagesInts{2, 3};
        QTest::newRow("4 on 1") << 4 << 1 << -1 << TstClusterPagesInts{4};
        // The requested 5 pages are ignored: the first record is the title page without photos,
        // the second holds the photo.
        QTest::newRow("a month always takes two pages") << 1 << 5 << 3 << TstClusterPagesInts{0, 1};
        QTest::newRow("no tagged photos, no page") << 0 << 2 << -1 << TstClusterPagesInts{};
    }
    void photosAreSpreadEvenly()
    {
        QFETCH(int, tagged);
        QFETCH(int, pages);
        QFETCH(int, month);
        QFETCH(TstClusterPagesInts, counts);
        // The list must be in mode 1 for a month, as createPages() is given the list's mode below.
        ETClusterList list(month > 0 ? 1 : 0);
        ETCluster* made = cluster(list, tagged, true, month);
        // Without layouts the chooser has nothing to offer, so the counts come from the spreading
        // alone.
        ETAutoTemplateChooser chooser(QList<ETTemplateLayoutInfo*>{}, 0, 0);
        ETAutoBackgroundPool pool(0);
        const QList<ETPhotoFunPageModification*> records = made->createPages(pages, &chooser, &pool, false, list.mode);
        QCOMPARE(tstClusterPagesCounts(records), counts);
        ETImageList placed;
        for (const ETPhotoFunPageModification* record : records) {
            placed += record->images;
            QCOMPARE(record->templateMode, 1);
            QCOMPARE(record->imageMode, 1);
            QCOMPARE(record->value3, 1);
            QCOMPARE(record->value4, 0);
            QCOMPARE(record->value5, 1);
            QCOMPARE(int(record->pageType), 16);
        }
        // Joining the records' images must give back the tagged photos in their order, with none
        // lost or used twice.
        QCOMPARE(placed, made->taggedImages());
        if (month > 0)
            QCOMPARE(records.first()->headline, QStringLiteral("Monat %1").arg(month));
        qDeleteAll(records);
    }

    // A month's title page holds no photo and gets no layout; the photo's
    // page gets the one-photo layout.
    void aMonthsTitlePageGetsNoLayout()
    {
        // Layout, info, chooser and pool live on the stack, while chooser and records just point
        // to the layout. Deleting the records must therefore leave their templates alone.
        ETTemplate layoutTemplate;
        ETTemplateAreaList areas;
        // The single image area matches the imageAreas of 1 below, so the layout suits a page with
        // one photo and not the empty title page.
        areas.append(ETTemplateAreaDefinition(IMAGEAREA, QRect(0, 0, 40, 30), 0, true, 7, QString(), 0));
        layoutTemplate.setAreas(areas);
        ETTemplateLayoutInfo info;
        info.templ = &layoutTemplate;
        info.imageAreas = 1;
        info.coverage = 0.75;
        ETAutoTemplateChooser chooser(QList<ETTemplateLayoutInfo*>{&info}, 0, 0);
        ETAutoBackgroundPool pool(0);
        ETClusterList list(1);
        ETCluster* made = cluster(list, 1, true, 4);
        const QList<ETPhotoFunPageModification*> records = made->createPages(5, &chooser, &pool, false, list.mode);
        // Checked before at(1) is used: QCOMPARE leaves the test on a mismatch, so a missing
        // record is not accessed.
        QCOMPARE(records.size(), 2);
        QVERIFY(records.at(0)->images.isEmpty());
        QVERIFY(!records.at(0)->templates.contains(&layoutTemplate));
        QCOMPARE(records.at(1)->images.size(), 1);
        QVERIFY(records.at(1)->templates.contains(&layoutTemplate));
        qDeleteAll(records);
    }

    void headlines_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QList<bool>>("titled");
        QTest::newRow("mode 2, one page") << 2 << 1 << QList<bool>{true};
        QTest::newRow("mode 2, three pages") << 2 << 3 << QList<bool>{true, false, false};
        QTest::newRow("mode 5, one page") << 5 << 1 << QList<bool>{false};
        // In mode 5 the second page carries the title as well, but a cluster of a single page gets
        // none, unlike in mode 2.
        QTest::newRow("mode 5, three pages") << 5 << 3 << QList<bool>{true, true, false};
        QTest::newRow("mode 0") << 0 << 2 << QList<bool>{false, false};
    }
    void headlines()
    {
        QFETCH(int, mode);
        QFETCH(int, pages);
        QFETCH(QList<bool>, titled);
        ETClusterList list(mode);
        // Two photos for each page, so no page has to stay empty and the number of records equals
        // the number asked for.
        ETCluster* made = cluster(list, 2 * pages);
        ETAutoTemplateChooser chooser(QList<ETTemplateLayoutInfo*>{}, 0, 0);
        ETAutoBackgroundPool pool(0);
        const QList<ETPhotoFunPageModification*> records = made->createPages(pages, &chooser, &pool, false, mode);
        QList<bool> found;
        for (const ETPhotoFunPageModification* record : records) {
            found << !record->headline.isEmpty();
            if (!record->headline.isEmpty())
                QCOMPARE(record->headline, made->title());
            // The pool is empty here, so there is no background and the text colour stays at its
            // default, also on pages without a headline.
            QCOMPARE(record->color, QColor(Qt::black));
        }
        QCOMPARE(found, titled);
        qDeleteAll(records);
    }

    // "photo": the cluster's first photo as background; "pool": the pool's
    // background template; "none": neither.
    void backgrounds_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("landscapeFirst");
        QTest::addColumn<bool>("side");
        QTest::addColumn<TstClusterPagesTexts>("kinds");
        // A landscape photo takes up two pages: the one that records it and the next, which gets
        // neither photo nor pool template. From the third page on the pool serves again.
        QTest::newRow("landscape, side first") << 32 << true << true << TstClusterPagesTexts{"photo", "none", "pool"};
        // The photo has to wait for a page on the right side. Sides alternate, so with side false
        // that is the second page, and the third is the one left without a background.
        QTest::newRow("landscape, side second") << 32 << true << false << TstClusterPagesTexts{"pool", "photo", "none"};
        // A portrait photo fills just its own page, so the pool already serves the second one.
        QTest::newRow("portrait, side first") << 32 << false << true << TstClusterPagesTexts{"photo", "pool", "pool"};
        QTest::newRow("without photo backgrounds") << 1 << true << true << TstClusterPagesTexts{"pool", "pool", "pool"};
    }
    void backgrounds()
    {
        QFETCH(int, flags);
        QFETCH(bool, landscapeFirst);
        QFETCH(bool, side);
        QFETCH(TstClusterPagesTexts, kinds);
        ETClusterList list;
        ETCluster* made = cluster(list, 6, landscapeFirst);
        ETAutoTemplateChooser chooser(QList<ETTemplateLayoutInfo*>{}, 0, 0);
        ETAutoBackgroundPool pool(flags);
        // Owned here, as pool and records merely point to it; it has to live until the records
        // have been examined.
        const std::unique_ptr<ETTemplate> white(background(QStringLiteral("cromo-201")));
        fillPool(pool, white.get());
        const QList<ETPhotoFunPageModification*> records = made->createPages(3, &chooser, &pool, side, 0);
        QStringList found;
        for (const ETPhotoFunPageModification* record : records) {
            if (record->imageBackground) {
                found << QStringLiteral("photo");
                QCOMPARE(record->imageBackground, made->taggedImages().first());
                // The option follows the orientation of the background photo: 1 for landscape, 0
                // for portrait.
                QCOMPARE(record->imageBackgroundOption, landscapeFirst ? 1 : 0);
                QVERIFY(!record->templates.contains(white.get()));
            } else {
                found << (record->templates.contains(white.get()) ? QStringLiteral("pool") : QStringLiteral("none"));
            }
            // The background goes first.
            if (record->templates.contains(white.get()))
                QCOMPARE(record->templates.first(), white.get());
        }
        QCOMPARE(found, kinds);
        // The photo of the background is placed on a page as well.
        QCOMPARE(tstClusterPagesCounts(records), TstClusterPagesInts({2, 2, 2}));
        qDeleteAll(records);
    }

    void headlineColourFollowsTheBackground_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<QColor>("colour");
        // The two templates differ in nothing but their names, so the name decides between white
        // and black text.
        QTest::newRow("black background") << "cromo-212" << QColor(Qt::white);
        QTest::newRow("white background") << "cromo-201" << QColor(Qt::black);
        QTest::newRow("no background") << QString() << QColor(Qt::black);
    }
    void headlineColourFollowsTheBackground()
    {
        QFETCH(QString, background);
        QFETCH(QColor, colour);
        ETClusterList list(2);
        ETCluster* made = cluster(list, 2);
        ETAutoTemplateChooser chooser(QList<ETTemplateLayoutInfo*>{}, 0, 0);
        ETAutoBackgroundPool pool(1);
        // The fetched variable named background hides the method of the same name, so the call
        // needs the class in front. For the row without a background the pointer stays null and
        // the pool empty.
        const std::unique_ptr<ETTemplate> templ(background.isEmpty() ? nullptr : TestClusterPages::background(background));
        if (templ)
            fillPool(pool, templ.get());
        const QList<ETPhotoFunPageModification*> records = made->createPages(1, &chooser, &pool, false, 2);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first()->color, colour);
        // Covers the null template too: the text then comes back unchanged, as it does on a white
        // background. Only the white colour needs a font tag.
        QCOMPARE(made->titleMarkup(templ.get(), QStringLiteral("T")),
                 colour == QColor(Qt::white) ? QStringLiteral("<font color=\"white\">T</font>") : QStringLiteral("T"));
        qDeleteAll(records);
    }

    // The side of the first page: the product type 13 starts on it, the
    // others after it; with photo backgrounds the side pages show them.
    void sideOfTheFirstPage_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<TstClusterPagesInts>("photoBackgrounds");
        // Each cluster has three pages and shows its photo once, on its first page of the right
        // side. Here those sides are pages 1, 3 and 5, so the first cluster uses page 1 and the
        // second, which starts on page 4, uses page 5.
        QTest::newRow("type 13") << 13 << TstClusterPagesInts{1, 0, 0, 0, 1, 0};
        // The sides are pages 2, 4 and 6 here: the first cluster waits for page 2, the second
        // starts on page 4 and uses it at once.
        QTest::newRow("type 11") << 11 << TstClusterPagesInts{0, 1, 0, 1, 0, 0};
    }
    void sideOfTheFirstPage()
    {
        QFETCH(int, type);
        QFETCH(TstClusterPagesInts, photoBackgrounds);
        // The registry is one for the process, so it is emptied to keep templates registered
        // elsewhere out of these pages.
        ETTemplateRegistry::instance()->removeAllTemplates();
        ETClusterList list;
        cluster(list, 3);
        cluster(list, 3);
        ETAutoBookSettings settings;
        // One photo a page makes three pages of each cluster, six in all, which is exactly the
        // budget given below. No joining or page shifting disturbs the sides.
        settings.imagesPerPage = 1.0;
        settings.imagesToSelect = 6;
        settings.backgroundFlags = 32;
        settings.layoutFlags = 7;
        ZelkScriptedProgress progress;
        const QList<ETPhotoFunPageModification*> records =
            list.createPages(ETProductType(type), settings, 6, &progress);
        QList<int> found;
        for (const ETPhotoFunPageModification* record : records)
            found << (record->imageBackground ? 1 : 0);
        QCOMPARE(found, photoBackgrounds);
        // Progress counts clusters, not pages: two steps for six pages.
        QCOMPARE(progress.total, 2);
        qDeleteAll(records);
    }

    void cancelMakesNoMorePages()
    {
        ETClusterList list;
        cluster(list, 3);
        cluster(list, 3);
        ETAutoBookSettings settings;
        settings.imagesPerPage = 3.0;
        ZelkScriptedProgress progress;
        // Three photos at 3.0 a page give one page per cluster, so cancelling after one step falls
        // between the two clusters.
        progress.cancelAfterSteps = 1;
        const QList<ETPhotoFunPageModification*> records = list.createPages(ETProductType(11), settings, 2, &progress);
        // A cancelled run still returns the pages made so far, and these must be deleted like the
        // others.
        QCOMPARE(tstClusterPagesCounts(records), TstClusterPagesInts({3}));
        qDeleteAll(records);
    }

    // German short dates; a night counts as one day; the folder stands in
    // front when first and last photo share it.
    void germanTitles_data()
    {
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<bool>("britain");
        QTest::addColumn<QString>("title");
        // Within one month the first date shrinks to its day without a leading zero; the last date
        // is given in full.
        QTest::newRow("days of one month") << QDateTime(QDate(2009, 6, 3), QTime(10, 0))
                                           << QDateTime(QDate(2009, 6, 5), QTime(10, 0)) << false
                                           << "Urlaub\n3. - 05.06.09";
        // Across two months the first date also names its month, again without leading zeros:
        // 30.5. and not 30.05.
        QTest::newRow("two months") << QDateTime(QDate(2009, 5, 30), QTime(10, 0))
                                    << QDateTime(QDate(2009, 6, 2), QTime(10, 0)) << false
                                    << "Urlaub\n30.5. - 02.06.09";
        // From 23:10 to 2:30 the calendar day changes, but the title names just one day, that of
        // the first photo.
        QTest::newRow("a night") << QDateTime(QDate(2009, 6, 3), QTime(23, 10))
                                 << QDateTime(QDate(2009, 6, 4), QTime(2, 30)) << false << "Urlaub\n03.06.09";
        QTest::newRow("Great Britain: first - last")
            << QDateTime(QDate(2009, 6, 3), QTime(10, 0)) << QDateTime(QDate(2009, 6, 5), QTime(10, 0)) << true
            << "Urlaub\n03.06.09 - 05.06.09";
    }
    void germanTitles()
    {
        QFETCH(QDateTime, first);
        QFETCH(QDateTime, last);
        QFETCH(bool, britain);
        QFETCH(QString, title);
        if (britain)
            useCountry(7);
        // Makes sure that the country is the one the row needs before its title is judged; the
        // other rows rely on an edition that is not British.
        QCOMPARE(ETApplicationConfig::instance()->isGreatBritain(), britain);
        // A default-constructed QLocale is the current default, so this copy can restore it.
        // setDefault() acts on the whole process.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString folder = m_folder + QStringLiteral("/urlaub");
        // The folder's name becomes the first line of the title, with a capital letter. mkpath()
        // also succeeds when an earlier row has already made the folder.
        QDir().mkpath(folder);
        ETClusterList list;
        auto* made = new ETCluster(&list);
        for (const QDateTime& when : {first, last})
            new ETClusterItem(ZelkPhotoGenerator::write(folder, QStringLiteral("t%1.jpg").arg(++m_count),
                                                        ZelkPhotoGenerator::solid(QSize(40, 30), Qt::gray), when),
                              made);
        // Stored and compared last: a failing QCOMPARE leaves the function at once, and comparing
        // here would skip restoring locale and country for the tests that follow.
        const QString found = made->title();
        QLocale::setDefault(before);
        if (britain)
            useCountry(82);
        QCOMPARE(found, title);
    }
};

ZELK_TEST_MAIN(TestClusterPages)
#include "tst_clusterpages.moc"
