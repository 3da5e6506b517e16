/*
 * Checks how groups of photos taken close together are titled, spread over pages and reported, in
 * the log and as HTML. A cluster joins the list given to its constructor and an item joins its
 * cluster the same way, so the cases create them with new and keep a pointer only where they need
 * one. The photos are real files with a chosen capture time, from which the titles are made. Log
 * output is read through a recorder, which has to exist before the call that writes it.
 */
#include "ZelkTest.h"

#include "../support/ZelkPhotoGenerator.h"

#include "ETCluster.h"
#include "ETClusterItem.h"
#include "ETClusterList.h"
#include "ETImage.h"
#include "ETImageLoader.h"
#include "ETPlatformIndependent.h"

#include <QLocale>

namespace {

QDateTime tstClusterAt(const QDate& day, const QTime& time)
{
    return QDateTime(day, time);
}

} // namespace

class TestCluster : public QObject
{
    Q_OBJECT

private:
    // Runs on through all cases, so no two photos share a file name even when they share a folder.
    int m_count = 0;

    // Creates the folder first, because callers name subfolders that do not exist yet, such as
    // "/urlaub" below a new temporary one.
    ETImage* photo(const QString& folder, const QDateTime& when)
    {
        QDir().mkpath(folder);
        return ZelkPhotoGenerator::write(folder, QStringLiteral("k%1.jpg").arg(++m_count),
                                         ZelkPhotoGenerator::solid(QSize(40, 30), Qt::gray), when);
    }

private slots:
    void initTestCase() { ETImageLoader::installServices(); }

    void emptyClusterDump()
    {
        ETClusterList list;
        new ETCluster(&list);
        ZelkTest::MessageRecorder recorder;
        list.dumpAll();
        // With nothing to divide by, the average is reported as 0.
        QVERIFY(recorder.contains(QStringLiteral("ETCluster::dump()  Has 0 items & 0 months to fill (avg=0)")));
        QCOMPARE(list.clusters.first()->title(), QStringLiteral("Leerer Cluster"));
    }

    void dumpCountsSubClusters()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("dump"));
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        for (int i = 0; i < 3; ++i)
            new ETClusterItem(photo(folder, tstClusterAt(QDate(2008, 7, 5), QTime(10, i))), cluster);
        ETCluster march(nullptr);
        march.month = 3;
        cluster->addSubCluster(&march);
        ZelkTest::MessageRecorder recorder;
        cluster->dump();
        // Three items over two months give 1.5. The sub-cluster brings in the second month without
        // any items of its own.
        QVERIFY(recorder.contains(QStringLiteral("ETCluster::dump()  Has 3 items & 2 months to fill (avg=1.5)")));
        QVERIFY(recorder.contains(QStringLiteral("  - Monat 3")));
    }

    void title_data()
    {
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<bool>("oneFolder");
        QTest::addColumn<QString>("title");
        const QLocale locale = QLocale::system();
        // Expected dates are formatted with the system's locale, so the rows hold on machines with
        // other date settings; only the shortened first dates are fixed text.
        auto shortDate = [&locale](const QDate& d) { return locale.toString(d, QLocale::ShortFormat); };
        const QDate day(2008, 7, 5);
        // The folder is named urlaub in lower case; the title capitalises it and puts the date on
        // a second line.
        QTest::newRow("one day in a folder") << tstClusterAt(day, QTime(10, 0)) << tstClusterAt(day, QTime(18, 0)) << true
                                             << QStringLiteral("Urlaub\n") + shortDate(day);
        QTest::newRow("one day in two folders")
            << tstClusterAt(day, QTime(10, 0)) << tstClusterAt(day, QTime(18, 0)) << false << shortDate(day);
        // From 20:00 to 3:00 the next morning counts as one day, named after the evening.
        QTest::newRow("a night past midnight")
            << tstClusterAt(day, QTime(20, 0)) << tstClusterAt(day.addDays(1), QTime(3, 0)) << false << shortDate(day);
        // Month and year are the same, so the first date shrinks to its day.
        QTest::newRow("days of one month") << tstClusterAt(day, QTime(10, 0))
                                           << tstClusterAt(QDate(2008, 7, 9), QTime(10, 0)) << false
                                           << QStringLiteral("5. - ") + shortDate(QDate(2008, 7, 9));
        // The month differs but the year does not, so the first date keeps day and month.
        QTest::newRow("two months") << tstClusterAt(day, QTime(10, 0)) << tstClusterAt(QDate(2008, 8, 2), QTime(10, 0))
                                    << false << QStringLiteral("5.7. - ") + shortDate(QDate(2008, 8, 2));
        // Only three days apart, but both dates are written in full because the year changes.
        QTest::newRow("two years") << tstClusterAt(QDate(2008, 12, 30), QTime(10, 0))
                                   << tstClusterAt(QDate(2009, 1, 2), QTime(10, 0)) << false
                                   << shortDate(QDate(2008, 12, 30)) + QStringLiteral(" - ") + shortDate(QDate(2009, 1, 2));
    }
    void title()
    {
        QFETCH(QDateTime, first);
        QFETCH(QDateTime, last);
        QFETCH(bool, oneFolder);
        QFETCH(QString, title);
        const QString root = ZelkTest::makeTempDir(QStringLiteral("title"));
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        new ETClusterItem(photo(root + QStringLiteral("/urlaub"), first), cluster);
        // A second folder for the last photo takes the folder name out of the title.
        new ETClusterItem(photo(root + (oneFolder ? QStringLiteral("/urlaub") : QStringLiteral("/other")), last), cluster);
        QCOMPARE(cluster->title(), title);
    }

    // The summary carries the title: with a folder it takes two lines.
    void summaryWithAFolderTakesTwoLines()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("summary")) + QStringLiteral("/ferien");
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        for (int i = 0; i < 9; ++i)
            (new ETClusterItem(photo(folder, tstClusterAt(QDate(2008, 7, 5), QTime(10, i))), cluster))
                ->setTagged(i < 5);
        ZelkTest::MessageRecorder recorder;
        // The argument is the number of pictures per page, printed as 4 in the message.
        list.summary(4.0);
        QVERIFY(recorder.contains(QStringLiteral("======= Clustering Summary: 1 Clusters =================")));
        // The line break inside the quotes comes from the title, so the recorder must find it
        // within a single message.
        const QString expected =
            QStringLiteral("ETCluster::summary(4) Cluster Data: tagged: 5 of 9. Time: 'Ferien\n%1'. Pages Assigned: 2")
                .arg(QLocale::system().toString(QDate(2008, 7, 5), QLocale::ShortFormat));
        QVERIFY2(recorder.contains(expected), qPrintable(recorder.messages().join(QLatin1Char('|'))));
    }

    void pagesFor_data()
    {
        QTest::addColumn<int>("tagged");
        QTest::addColumn<int>("adjustment");
        QTest::addColumn<int>("pages");
        QTest::newRow("8") << 8 << 0 << 2;
        // At four a page the ninth picture does not yet open a third page; the tenth in the next
        // row does.
        QTest::newRow("9") << 9 << 0 << 2;
        QTest::newRow("10") << 10 << 0 << 3;
        QTest::newRow("3") << 3 << 0 << 1;
        QTest::newRow("13") << 13 << 0 << 3;
        QTest::newRow("none still one page") << 0 << 0 << 1;
        // 8 pictures give 2 pages, and the adjustment is added to that: 2 + 2 = 4.
        QTest::newRow("adjusted") << 8 << 2 << 4;
        // 2 - 5 would be -3; the result is raised to 1.
        QTest::newRow("never below one") << 8 << -5 << 1;
    }
    void pagesFor()
    {
        QFETCH(int, tagged);
        QFETCH(int, adjustment);
        QFETCH(int, pages);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("pages"));
        // One photo serves all items, because the page count depends on how many items are tagged
        // and not on which picture they show.
        ETImage* image = photo(folder, tstClusterAt(QDate(2008, 7, 5), QTime(10, 0)));
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        for (int i = 0; i < tagged; ++i)
            (new ETClusterItem(image, cluster))->setTagged(true);
        cluster->pageAdjustment = adjustment;
        QCOMPARE(cluster->pageCount(4.0), pages);
    }

    // The developer's report: an index page and one page per cluster, with
    // the pictures' addresses as escaped file URLs.
    void htmlReport()
    {
        // The ampersand is there to be escaped: the index must show it as &amp; in the picture's
        // address.
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("report")) + QStringLiteral("/a&b");
        ETClusterList list;
        auto* first = new ETCluster(&list);
        for (int i = 0; i < 3; ++i) {
            auto* item = new ETClusterItem(photo(folder, tstClusterAt(QDate(2008, 7, 5), QTime(10, i))), first);
            // Ranks fall from 3 to 1 in the order of the items, the order in which the index lists
            // them.
            item->staticRank = 3 - i;
            item->setTagged(i == 0);
        }
        // An empty cluster, which gets a page of its own but no row in the index.
        new ETCluster(&list);
        list.writeHtmlReport();
        // The report goes to a fixed folder below the user data directory, not to the temporary
        // one that holds the photos.
        const QDir report(ETPlatformIndependent::instance()->userDataDir().filePath(QStringLiteral("test")));
        const QString index = QString::fromUtf8(ZelkTest::readFile(report.filePath(QStringLiteral("index.html"))));
        QVERIFY(index.startsWith(QStringLiteral("<table border=1>\n<tr><td>Zeitraum</td>")));
        QVERIFY(index.endsWith(QStringLiteral("</table>")));
        // One linked row for two clusters: the empty one is passed over.
        QCOMPARE(index.count(QStringLiteral("<tr><td><a href")), 1);
        // Three pictures, one of them tagged, then the ranks one below the other.
        QVERIFY(index.contains(QStringLiteral("<td>3</td><td>1</td><td>3<br>2<br>1</td>")));
        QVERIFY(index.contains(QStringLiteral("a&amp;b/k")));
        const QString page = QString::fromUtf8(ZelkTest::readFile(report.filePath(QStringLiteral("clusters-1.html"))));
        QVERIFY(page.startsWith(QStringLiteral("<table border=0 margin=20><tr><td><table border=1>")));
        QCOMPARE(page.count(QStringLiteral("<table border=1>")), 2);
        QCOMPARE(page.count(QStringLiteral("<font color=\"#ff0000\">")), 1);
        QVERIFY(page.contains(QStringLiteral("file:///")));
        QVERIFY(QFileInfo::exists(report.filePath(QStringLiteral("clusters-2.html"))));
    }
};

ZELK_TEST_MAIN(TestCluster)
#include "tst_cluster.moc"
