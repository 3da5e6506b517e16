// The page list model: alignment and spreads by product type, the
// notifications of inserting, removing and moving pages, and who owns pages
// and spreads.
#include "DocumentTestSupport.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETMementoPageListModel.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ZelkTest.h"

#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QSignalSpy>

using namespace DocumentTestSupport;

namespace {

// Every notification of a page list model in one list, in order.
class Recorder : public QObject
{
public:
    // Connects at construction, so create it after the set-up steps whose signals are not wanted
    // in the log. Passing this as the context ends the connections when the recorder is destroyed,
    // which matters because the lambdas write into its log.
    explicit Recorder(ETPhotoFunPageListModel* model)
    {
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex&, int a, int b) { log << QStringLiteral("aboutToInsert %1 %2").arg(a).arg(b); });
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int a, int b) { log << QStringLiteral("inserted %1 %2").arg(a).arg(b); });
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex&, int a, int b) { log << QStringLiteral("aboutToRemove %1 %2").arg(a).arg(b); });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int a, int b) { log << QStringLiteral("removed %1 %2").arg(a).arg(b); });
        connect(model, &ETPhotoFunPageListModel::numOfPagesChanged, this,
                [this](unsigned int n) { log << QStringLiteral("numOfPages %1").arg(n); });
        connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
            log << QStringLiteral("data %1 %2").arg(a.row()).arg(b.row());
        });
        connect(model, &ETPhotoFunPageListModel::holePageExtraChanged, this,
                [this](ETPhotoFunPage*) { log << QStringLiteral("holePageExtra"); });
    }
    QStringList log;
};

// Asks by index, not by page, so the result shows the rule for a place in the list, whichever page
// stands there.
QList<int> alignments(ETPhotoFunPageListModel* model, int n)
{
    QList<int> result;
    for (int i = 0; i < n; ++i)
        result << model->alignmentForIndex(i);
    return result;
}

// The spreads of the pages, each once, in page order.
QList<ETFotoBookPageBundle*> spreads(ETPhotoFunPageListModel* model)
{
    // Collected by way of the pages, so a spread without pages does not appear here. Pages without
    // a spread are skipped.
    QList<ETFotoBookPageBundle*> result;
    for (ETPhotoFunPage* page : model->pages()) {
        ETFotoBookPageBundle* bundle = model->bundleOf(page);
        if (bundle && !result.contains(bundle))
            result << bundle;
    }
    return result;
}

QList<int> spreadSizes(ETPhotoFunPageListModel* model)
{
    QList<int> result;
    for (ETFotoBookPageBundle* bundle : spreads(model))
        result << static_cast<int>(bundle->pages().size());
    return result;
}

} // namespace

class TestPageListModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!useDocumentResources().isEmpty()); }

    // Each row gives the alignments of the first places, the pages held by each spread, and the
    // number of pages without and with covers. Type 6 has 3 cover pages and 12 pairs, which is 24
    // and 27. Stacked types use 16 times the values of the side by side ones (1, 4, 2 become 16,
    // 64, 32). Types 107 and 109 alternate between 1 and 2 although each page has a spread of its
    // own, so an alignment does not prove that there is a partner.
    void alignmentAndSpreads_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<int>("normal");
        QTest::addColumn<int>("withCovers");
        QList<int> pairs(12, 2);
        QTest::newRow("spine at 1") << 6 << QList<int>{1, 4, 2, 1, 2, 1, 2, 1} << (QList<int>{3} + pairs) << 24 << 27;
        QTest::newRow("stacked") << 7 << QList<int>{16, 64, 32, 16, 32, 16, 32} << (QList<int>{3} + pairs) << 24
                                 << 27;
        QTest::newRow("no spine at 1") << 8 << QList<int>{1, 2, 1, 2} << (QList<int>{1} + pairs) << 24 << 25;
        QTest::newRow("single-sided") << 106 << QList<int>{2, 2, 2, 2} << (QList<int>{1} + QList<int>(12, 1)) << 12
                                      << 13;
        QTest::newRow("card style") << 107 << QList<int>{1, 2, 1, 2} << QList<int>(12, 1) << 12 << 12;
        QTest::newRow("card style stacked") << 108 << QList<int>{32, 32, 16, 32} << QList<int>(12, 1) << 12 << 12;
        QTest::newRow("college block") << 109 << QList<int>{1, 2, 1, 2} << QList<int>(12, 1) << 12 << 12;
    }
    void alignmentAndSpreads()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, expected);
        QFETCH(QList<int>, sizes);
        QFETCH(int, normal);
        QFETCH(int, withCovers);
        auto model = document(type);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        // The expected list covers only the start of the document, so its length decides how many
        // places are asked.
        QCOMPARE(alignments(pages, static_cast<int>(expected.size())), expected);
        QCOMPARE(pages->numberOfPages(false, false), normal);
        QCOMPARE(pages->numberOfPages(true, false), withCovers);
        QCOMPARE(spreadSizes(pages), sizes);
        // Every page points at the spread that holds it.
        for (ETPhotoFunPage* page : pages->pages()) {
            // The link is kept on both sides, in the page and in the list. Code that changes one
            // must change the other, or a page would point to a spread that no longer holds it.
            QCOMPARE(page->buddies(), pages->bundleOf(page));
            QVERIFY(page->buddies()->contains(page));
            QCOMPARE(int(page->alignment()), pages->alignmentOf(page));
        }
    }

    void pageOutsideTheListHasNoAlignment()
    {
        auto model = document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        // These pages were not inserted, so the document does not delete them and the test does so
        // at the end.
        const ETPhotoFunPageList extra = newPages(model.get(), 1);
        QCOMPARE(int(pages->alignmentOf(extra.first())), 8);
        QVERIFY(!pages->page(-1));
        QVERIFY(!pages->page(pages->count()));
        // The cover counts as 0 and the page at index 3, the first after the three cover pages, as
        // 1.
        QCOMPARE(pages->numberInBook(pages->page(0)), 0);
        QCOMPARE(pages->numberInBook(pages->page(3)), 1);
        qDeleteAll(extra);
    }

    void rowsShowPagesByRunningNumber()
    {
        auto model = document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        QCOMPARE(pages->rowCount(), 27);
        // Index 4 minus the three cover pages is the second inner page, so the row number is not
        // the page number shown.
        QCOMPARE(pages->data(pages->index(4), Qt::DisplayRole).toString(), QStringLiteral("Seite 2"));
        const QPixmap pixmap = pages->data(pages->index(4), Qt::DecorationRole).value<QPixmap>();
        QCOMPARE(pixmap.size(), QSize(60, 60));
        QVERIFY(!pages->data(pages->index(4), Qt::ToolTipRole).isValid());
        // The list is flat: a valid parent has no rows of its own.
        QCOMPARE(pages->rowCount(pages->index(0)), 0);
    }

    void coverlessDocumentHasAnEmptyCoverSpread()
    {
        auto model = document(107);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        QVERIFY(!pages->hasCoverPages());
        // No page maps to the empty cover spread.
        for (ETFotoBookPageBundle* bundle : pages->bundles())
            QVERIFY(!bundle->pages().isEmpty());
        // Rebuilding keeps every spread, the empty one included.
        const QList<ETFotoBookPageBundle*> before = spreads(pages);
        pages->updatePageBundles();
        QCOMPARE(spreads(pages), before);
    }

    // Each page is announced as a separate row, while the new count and the data change come once
    // at the end. The data range runs from the first inserted row to the last row of the list,
    // here 5 to 28, because the pages behind the new ones get other positions too.
    void insertingAnnouncesEachRowThenCountThenData()
    {
        auto model = document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        Recorder recorder(pages);
        model->insertPages(newPages(model.get(), 2), 5);
        QCOMPARE(recorder.log, QStringList({"aboutToInsert 5 5", "inserted 5 5", "aboutToInsert 6 6", "inserted 6 6",
                                            "numOfPages 29", "data 5 28"}));
        recorder.log.clear();
        const ETPhotoFunPageList hole = newPages(model.get(), 1, HOLEPAGEEXTRA);
        // Position 29 equals the count, so this appends and the data range is that single row. The
        // signal for the special page comes last, when the page is already in the list.
        model->insertPages(hole, 29);
        QCOMPARE(recorder.log, QStringList({"aboutToInsert 29 29", "inserted 29 29", "numOfPages 30", "data 29 29",
                                            "holePageExtra"}));
        QCOMPARE(pages->holePageExtra(), hole.first());
    }

    // Inserting pages keeps each spread whose pages stay paired as they were
    // (the same spread with its scene) and forms new spreads only for pairs
    // that are new; no spread serves two pairs.
    void insertingKeepsTheSpreadsOfUnchangedPairs_data()
    {
        // With two pages at 5, they form one pair of their own. With one page there, the 22 old
        // pages behind it and the new one make 23, which gives 11 changed pairs and a last page
        // alone: 12 spreads formed.
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("formed");
        // Two pages after a pair: the pairs behind them move on unchanged.
        QTest::newRow("two in the middle") << 5 << 2 << 1;
        QTest::newRow("sixteen after the first pair") << 3 << 16 << 8;
        // One page shifts every later pair by a page.
        QTest::newRow("one in the middle") << 5 << 1 << 12;
    }
    void insertingKeepsTheSpreadsOfUnchangedPairs()
    {
        QFETCH(int, position);
        QFETCH(int, count);
        QFETCH(int, formed);
        auto model = document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        // Keyed by the pages themselves, so a spread of the changed list can be matched with the
        // one that held exactly the same pages before. The scenes are kept by spread, as a kept
        // spread must keep its scene too.
        QHash<ETPhotoFunPageList, ETFotoBookPageBundle*> before;
        QHash<ETFotoBookPageBundle*, ETGraphicsScene*> scenes;
        for (ETFotoBookPageBundle* spread : pages->bundles()) {
            before.insert(spread->pages(), spread);
            scenes.insert(spread, spread->scene());
        }
        model->insertPages(newPages(model.get(), count), position);

        int made = 0;
        QSet<ETFotoBookPageBundle*> seen;
        for (ETFotoBookPageBundle* spread : spreads(pages)) {
            QVERIFY(!seen.contains(spread));
            seen.insert(spread);
            for (ETPhotoFunPage* page : spread->pages())
                QCOMPARE(pages->bundleOf(page), spread);
            ETFotoBookPageBundle* former = before.value(spread->pages());
            if (former) {
                QCOMPARE(spread, former);
                QCOMPARE(spread->scene(), scenes.value(former));
            } else {
                // A pair that is new must come with a new spread. Reusing an old one would carry
                // over a scene that was built for other pages.
                QVERIFY(!scenes.contains(spread));
                ++made;
            }
        }
        QCOMPARE(made, formed);
        // The list's own collection must hold the same spreads as those reached through the pages,
        // so none that lost its pages is left behind.
        const QList<ETFotoBookPageBundle*> mapped = pages->bundles();
        QCOMPARE(QSet<ETFotoBookPageBundle*>(mapped.cbegin(), mapped.cend()), seen);
    }

    // Spreads formed after a change of the page count take the pages' new
    // geometry (the spine widens with the pages); one formed earlier keeps
    // none of it.
    void spreadsTakeTheGeometryOfTheCurrentPageCount()
    {
        auto model = document(14);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        ETPhotoFunPage* spine = pages->spinePage();
        QVERIFY(spine);
        const QSize narrow = spine->pageGeometry().usableSize();
        ETFotoBookPageBundle* cover = pages->bundleOf(spine);
        // Taken as a value before the change, because it serves twice: it must differ after the
        // insertion and match again after the removal.
        const QRectF before = cover->scene()->sceneRect();
        QCOMPARE(before, cover->sceneRect());

        model->insertPages(newPages(model.get(), 40), 26);
        const QSize wide = spine->pageGeometry().usableSize();
        QVERIFY(wide.width() > narrow.width());
        // The cover keeps its pages, so its spread is not formed anew. The sizes are compared
        // after relayoutBundles, which has to bring the existing scene in line with the wider
        // spine.
        pages->relayoutBundles();
        QCOMPARE(cover->scene()->sceneRect(), cover->sceneRect());
        QVERIFY(cover->scene()->sceneRect() != before);
        // Every spread formed after the change has its pages' current sizes.
        for (ETFotoBookPageBundle* spread : spreads(pages)) {
            QCOMPARE(spread->scene()->sceneRect(), spread->sceneRect());
            // Compares the geometry the list hands out with one worked out afresh by the model for
            // the same type and alignment, which exposes a stale answer.
            for (ETPhotoFunPage* page : spread->pages())
                QCOMPARE(pages->pageGeometry(page), model->pageGeometryFor(page->type(), pages->alignmentOf(page)));
        }

        // The pages are noted before the removal, since the list no longer knows them afterwards.
        // Removed pages belong to the caller, so the test deletes them itself.
        const ETPhotoFunPageList added = pages->pages().mid(26, 40);
        pages->removePages(26, 40);
        qDeleteAll(added);
        QCOMPARE(spine->pageGeometry().usableSize(), narrow);
        pages->relayoutBundles();
        QCOMPARE(cover->scene()->sceneRect(), before);
    }

    // Every change of the list moves pages: what the list answers about a
    // page afterwards (index, alignment, geometry, neighbours) is where it
    // stands now, whatever was asked before the change.
    void pagePositionsFollowEveryChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("insert one page") << QStringLiteral("insert");
        QTest::newRow("remove one page") << QStringLiteral("remove");
        QTest::newRow("swap two pages") << QStringLiteral("swap");
        QTest::newRow("move a spread") << QStringLiteral("move");
        QTest::newRow("restore a record") << QStringLiteral("restore");
    }
    void pagePositionsFollowEveryChange()
    {
        QFETCH(QString, change);
        auto model = document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        // Serves two ends: it checks every answer, and it makes the list answer for each page
        // before a change, so that remembered answers would show up as wrong afterwards. At index
        // 0 the previous page is page(-1), which is null. A failed QCOMPARE returns only from this
        // lambda, so the test goes on but is still marked as failed.
        const auto askEveryPage = [&]() {
            for (int i = 0; i < pages->count(); ++i) {
                ETPhotoFunPage* page = pages->page(i);
                QCOMPARE(pages->indexOf(page), i);
                QCOMPARE(pages->alignmentOf(page), pages->alignmentForIndex(i));
                QCOMPARE(page->pageGeometry(), model->pageGeometryFor(page->type(), pages->alignmentForIndex(i)));
                QCOMPARE(pages->previousPage(page), pages->page(i - 1));
            }
        };
        askEveryPage();
        std::unique_ptr<ETMementoPageListModel> record(pages->createMemento());
        // Index 5 is touched by every change. The page ends at 6 after the insertion at 3, at 4
        // after the removal of 4, at 8 after the swap, and at 7 when its spread moves onto the
        // next one. Restoring brings it back to 5.
        ETPhotoFunPage* moved = pages->page(5);
        ETPhotoFunPageList gone;
        if (change == QLatin1String("insert")) {
            model->insertPages(newPages(model.get(), 1), 3);
        } else if (change == QLatin1String("remove")) {
            gone = {pages->page(4)};
            pages->removePages(4, 1);
        } else if (change == QLatin1String("swap")) {
            pages->swapPages(moved, pages->page(8));
        } else if (change == QLatin1String("move")) {
            pages->movePages(pages->bundleOf(moved), pages->bundleOf(pages->page(7)));
        } else {
            // This takes out places 3 to 6, the watched page among them. The pages are not deleted
            // here because restoring the record puts the same objects back into the list.
            pages->removePages(3, 4);
            askEveryPage();
            pages->restoreMemento(record.get());
        }
        QVERIFY(pages->indexOf(moved) >= 0);
        // Guards the test itself: if the page still stood at 5, the checks that follow would prove
        // little about the change.
        if (change != QLatin1String("restore"))
            QVERIFY(pages->indexOf(moved) != 5);
        askEveryPage();
        for (ETPhotoFunPage* page : gone) {
            // A removed page gets the answers of a page that was never listed, even though its
            // position had been asked before.
            QCOMPARE(pages->indexOf(page), -1);
            QCOMPARE(int(pages->alignmentOf(page)), 8);
        }
        qDeleteAll(gone);
    }

    void removingNothingOrTooMuch()
    {
        auto model = document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        Recorder recorder(pages);
        // A start equal to the count or below 0 removes nothing and sends no signal, not even the
        // count.
        pages->removePages(27, 3);
        pages->removePages(-1, 1);
        QVERIFY(recorder.log.isEmpty());
        ETPhotoFunPageList removed = {pages->page(25), pages->page(26)};
        // The count of 10 is cut to the two pages that exist, 25 and 26. No data change follows,
        // as no page is left behind the gap to move up.
        pages->removePages(25, 10);
        QCOMPARE(recorder.log, QStringList({"aboutToRemove 25 26", "removed 25 26", "numOfPages 25"}));
        QCOMPARE(pages->count(), 25);
        qDeleteAll(removed);
    }

    void removedPagesAreTheCallersAndUnchangedSpreadsStay()
    {
        auto model = document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        ETPhotoFunPage* four = pages->page(4);
        ETPhotoFunPage* five = pages->page(5);
        auto* onFour = new PageTestSupport::TestArea(four, QRect(10, 10, 100, 100));
        four->addArea(onFour, false);
        auto* onFive = new PageTestSupport::TestArea(five, QRect(10, 10, 100, 100));
        five->addArea(onFive, false);
        ETFotoBookPageBundle* kept = pages->bundleOf(pages->page(7));
        ETGraphicsScene* keptScene = kept->scene();
        ETFotoBookPageBundle* cover = pages->bundleOf(pages->page(0));
        QStringList log;
        // The slots log how many areas the first removed page has at that moment. It is still 1 at
        // the announcement and 0 once the removal is reported, so a listener that needs the areas
        // must read them in the first signal.
        connect(model.get(), &ETPhotoFunModel::pagesAboutToBeRemoved, this, [&](const QModelIndex&, int a, int b) {
            log << QStringLiteral("aboutToRemove %1 %2 areas %3").arg(a).arg(b).arg(four->areas().size());
        });
        connect(model.get(), &ETPhotoFunModel::pagesRemoved, this, [&](const QModelIndex&, int a, int b) {
            log << QStringLiteral("removed %1 %2 areas %3").arg(a).arg(b).arg(four->areas().size());
        });
        Recorder recorder(pages);
        pages->removePages(4, 2);
        QCOMPARE(log, QStringList({"aboutToRemove 4 5 areas 1", "removed 4 5 areas 0"}));
        // The first two entries are the row signals, which are skipped here. The data range starts
        // at 4, where the later pages have moved up.
        QCOMPARE(recorder.log.mid(2), QStringList({"numOfPages 25", "data 4 24"}));
        // Only the page at first was cleared; both live on, outside any spread.
        QCOMPARE(five->areas().size(), 1);
        QVERIFY(!pages->contains(four));
        QVERIFY(!four->buddies());
        QVERIFY(!five->buddies());
        // The former page 7 now stands at 5. It still has its partner, so its spread and scene are
        // the same objects as before.
        QCOMPARE(pages->bundleOf(pages->page(5)), kept);
        QCOMPARE(kept->scene(), keptScene);
        QCOMPARE(pages->bundleOf(pages->page(0)), cover);
        // The pages that lost their partner are paired anew.
        QCOMPARE(pages->bundleOf(pages->page(3))->pages(), ETPhotoFunPageList({pages->page(3), pages->page(4)}));
        delete four;
        delete five;
    }

    void movingSpreads_data()
    {
        // Each number in the order is the old index of the page that now stands at that place. A
        // spread moved towards the front lands before its target, one moved towards the back lands
        // behind it. Either way it takes the target's place and the spreads in between shift by
        // one.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("7/8 onto 3/4") << 7 << 3 << QList<int>{0, 1, 2, 7, 8, 3, 4, 5, 6, 9};
        QTest::newRow("3/4 onto 7/8") << 3 << 7 << QList<int>{0, 1, 2, 5, 6, 7, 8, 3, 4, 9};
    }
    void movingSpreads()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, order);
        auto model = document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        // A copy of the list, since pages() reports the new order after the move.
        const ETPhotoFunPageList before = pages->pages();
        pages->movePages(pages->bundleOf(pages->page(from)), pages->bundleOf(pages->page(to)));
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(pages->page(i), before.at(order.at(i)));
        // Whatever moved, places 3 and 4 must again form one spread.
        QCOMPARE(pages->bundleOf(pages->page(3))->pages(), ETPhotoFunPageList({pages->page(3), pages->page(4)}));
    }

    void movingTheCoverSpreadMovesNothing()
    {
        auto model = document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        const ETPhotoFunPageList before = pages->pages();
        // Created before the call so that it catches the message. A refused move is reported by
        // exactly one warning and leaves the order as it was.
        ZelkTest::MessageRecorder messages;
        pages->movePages(pages->bundleOf(pages->page(0)), pages->bundleOf(pages->page(7)));
        QCOMPARE(pages->pages(), before);
        QCOMPARE(messages.warnings().size(), 1);
    }

    void deletingTheDocumentDeletesPagesLastFirst()
    {
        auto model = document(6);
        QList<int> order;
        const ETPhotoFunPageList pages = model->pageListModel()->pages();
        // Each connection captures its own index by value, so the log shows the places in the
        // order of deletion, whatever the pages still know about themselves by then.
        for (int i = 0; i < pages.size(); ++i)
            connect(pages.at(i), &QObject::destroyed, this, [&order, i]() { order << i; });
        QPointer<ETPhotoFunPageListModel> list = model->pageListModel();
        // The deletion is finished when this returns, for the page list as well as the pages: the
        // guarded pointer is already null and all 27 entries are in the log. Nothing is left to
        // the event loop.
        model.reset();
        QVERIFY(list.isNull());
        QCOMPARE(order.size(), 27);
        QCOMPARE(order.first(), 26);
        QCOMPARE(order.last(), 0);
    }

    void restoringARecordOfTheSameOrderDoesNothing()
    {
        auto model = document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        std::unique_ptr<ETMementoPageListModel> memento(pages->createMemento());
        QCOMPARE(memento->pageMementos().size(), 27);
        Recorder recorder(pages);
        // The list already has the order of the record, so it must stay silent. A needless reset
        // would make every attached view rebuild itself.
        pages->restoreMemento(memento.get());
        QVERIFY(recorder.log.isEmpty());
    }

    void restoringARecordPutsThePagesBack()
    {
        auto model = document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        const ETPhotoFunPageList before = pages->pages();
        std::unique_ptr<ETMementoPageListModel> memento(pages->createMemento());
        pages->removePages(5, 4);
        Recorder recorder(pages);
        pages->restoreMemento(memento.get());
        // Compares pointers: the four removed pages come back as the same objects, so they must
        // not be deleted between the removal and the restore.
        QCOMPARE(pages->pages(), before);
        // Restoring empties the list and fills it again, each as one range: the 23 remaining rows
        // go, then all 27 come. This differs from insertPages, which announces row by row, so
        // listeners must cope with ranges of more than one row.
        QCOMPARE(recorder.log, QStringList({"aboutToRemove 0 22", "removed 0 22", "aboutToInsert 0 26", "inserted 0 26",
                                            "numOfPages 27", "data 0 26"}));
        // The spreads are whole again.
        QCOMPARE(spreadSizes(pages), QList<int>{3} + QList<int>(12, 2));
    }

    void queriesOverThePages()
    {
        auto model = document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        QVERIFY(pages->hasSpine());
        QCOMPARE(pages->spinePage(), pages->page(1));
        QCOMPARE(pages->firstNormalPage(), pages->page(3));
        // The last page comes first in this result, the reverse of the list's order.
        QCOMPARE(pages->lastNormalPages(2), ETPhotoFunPageList({pages->page(26), pages->page(25)}));
        // A new document has 24 normal pages, but none of them counts as used yet.
        QCOMPARE(pages->numberOfUsedNormalPages(), 0);
        QCOMPARE(pages->coverPages().size(), 3);
        QCOMPARE(pages->innerPages().size(), 24);
        QCOMPARE(pages->lastNonEmptyIndex(), 26);
        // As written: inside the range the page at the offset, else the last one.
        QCOMPARE(pages->pageAtOffset(pages->page(3), 2), pages->page(5));
        // Index 2 exists in the list, yet the answer from the cover is the last page. From page 20
        // the offset leads to 30, past the end, with the same result.
        QCOMPARE(pages->pageAtOffset(pages->page(0), 2), pages->page(26));
        QCOMPARE(pages->pageAtOffset(pages->page(20), 10), pages->page(26));
        ZelkTest::MessageRecorder messages;
        // 27 is the count and so the first index that is not valid. The result is empty and a
        // message is written; its wording is compared literally, so changing the text breaks this
        // check.
        QVERIFY(pages->findAreas(27, ALLAREATYPES, 3).isEmpty());
        QVERIFY(messages.contains(
            QStringLiteral("void ETPhotoFunPageListModel::findAreas(27) hat keine gültige Seitenposition.")));
        QCOMPARE(pages->pageName(pages->page(0)), QStringLiteral("Einband"));
        QCOMPARE(pages->pageName(pages->page(4)), QStringLiteral("Seite 2"));
    }
};

ZELK_TEST_MAIN(TestPageListModel)
#include "tst_pagelistmodel.moc"
