/*
 * Checks the paging arithmetic with plain numbers, without a server or widgets. Pages count from 0
 * while the hits in the caption count from 1. Each data row gives a total and a page, some also a
 * page size; the test builds an ETResultPaging from them and then reads its caption, asks it for a
 * next page, or lets a small test service navigate and reads the page back.
 */
#include "ZelkTest.h"

#include "ETOnlineService.h"
#include "ETResultPaging.h"

#include <climits>

namespace {

// A connector that only pages: the navigation applied as a search would.
class ResultPagingTestService : public ETOnlineService
{
public:
    // Passes the step on to applyNavigation, which changes the service's own paging; no search is
    // run.
    void navigate(Navigate navigate) { applyNavigation(navigate); }
};

} // namespace

// The paging of a result list: the caption and where the navigation leads,
// also at the edges of an exactly filled last page and with one page for
// all hits.
class TestResultPaging : public QObject
{
    Q_OBJECT

private slots:
    // A service that has not searched yet shows the heading and no range such as "Bilder 1-6 von
    // 14".
    void newConnectorShowsTheHeading()
    {
        ResultPagingTestService service;
        QCOMPARE(ETOnlineService::pagingText(service.paging()), QStringLiteral("Suchergebnisse"));
    }

    void caption_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        // Page 2 starts after 2 * 6 = 12 hits, so at 13, and its end is cut from 18 to the total
        // of 14.
        QTest::newRow("last page partly filled") << 14 << 6 << 2 << "Bilder 13-14 von 14";
        QTest::newRow("first page") << 14 << 6 << 0 << "Bilder 1-6 von 14";
        QTest::newRow("one page for all hits") << 50 << INT_MAX << 0 << "Bilder 1-50 von 50";
        // The end of this page is INT_MAX itself, so adding one to it in int would overflow.
        QTest::newRow("largest total on one page") << INT_MAX << INT_MAX << 0 << "Bilder 1-2147483647 von 2147483647";
    }
    void caption()
    {
        QFETCH(int, total);
        QFETCH(int, pageSize);
        QFETCH(int, page);
        QFETCH(QString, text);
        const ETResultPaging paging{total, pageSize, page};
        QCOMPARE(ETOnlineService::pagingText(paging), text);
    }

    void navigation_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("navigate");
        QTest::addColumn<int>("expected");
        // The steps travel as int columns and are cast back to the enum in the test.
        const int none = ETOnlineService::NavigateNone;
        const int first = ETOnlineService::NavigateFirst;
        const int previous = ETOnlineService::NavigatePrevious;
        const int next = ETOnlineService::NavigateNext;
        const int last = ETOnlineService::NavigateLast;
        QTest::newRow("last of 14") << 14 << 0 << last << 2;
        // With six to a page, 12 hits fill pages 0 and 1 exactly. The last page is (12 - 1) / 6 =
        // 1; a plain 12 / 6 would lead to an empty page 2.
        QTest::newRow("last of 12 is the second page") << 12 << 0 << last << 1;
        QTest::newRow("last without results") << 0 << 0 << last << 0;
        QTest::newRow("previous on the first page") << 14 << 0 << previous << 0;
        QTest::newRow("previous") << 14 << 2 << previous << 1;
        QTest::newRow("none keeps the page") << 14 << 2 << none << 2;
        QTest::newRow("first") << 14 << 2 << first << 0;
        QTest::newRow("next") << 14 << 1 << next << 2;
        QTest::newRow("no next after the last of 14") << 14 << 2 << next << 2;
        QTest::newRow("no next after the last of 12") << 12 << 1 << next << 1;
    }
    void navigation()
    {
        QFETCH(int, total);
        QFETCH(int, page);
        QFETCH(int, navigate);
        QFETCH(int, expected);
        ResultPagingTestService service;
        // The page size is six for every row, so the expected pages in the data depend on it.
        service.pagingRef() = ETResultPaging{total, 6, page};
        service.navigate(ETOnlineService::Navigate(navigate));
        QCOMPARE(service.paging().page, expected);
        // Whatever the way, the page shown never starts after the results.
        if (total > 0)
            QVERIFY(service.paging().firstShown() <= total);
    }

    // A next page exists only if hits remain after the current one: page 1 ends at hit 12, so 14
    // hits leave two more and 12 leave none.
    void nextAndLastOfferedWhileResultsFollow_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("offered");
        QTest::newRow("14 on page 0") << 14 << 6 << 0 << true;
        QTest::newRow("14 on page 1") << 14 << 6 << 1 << true;
        QTest::newRow("14 on page 2") << 14 << 6 << 2 << false;
        QTest::newRow("12 on page 0") << 12 << 6 << 0 << true;
        QTest::newRow("12 on page 1") << 12 << 6 << 1 << false;
        QTest::newRow("none") << 0 << 6 << 0 << false;
        QTest::newRow("one page for all hits") << 50 << INT_MAX << 0 << false;
    }
    void nextAndLastOfferedWhileResultsFollow()
    {
        QFETCH(int, total);
        QFETCH(int, pageSize);
        QFETCH(int, page);
        QFETCH(bool, offered);
        const ETResultPaging paging{total, pageSize, page};
        QCOMPARE(paging.hasNextPage(), offered);
    }
};

ZELK_TEST_MAIN(TestResultPaging)
#include "tst_resultpaging.moc"
