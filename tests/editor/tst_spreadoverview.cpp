// The spread overview: spreads of a page list, thumbnails, spread drags and
// drops, deleting a spread, and the strip's coalesced repaints and visibility.
#include "EditorTestSupport.h"

#include "ETActionContext.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunPageListView.h"
#include "ETProgramModeID.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDataStream>
#include <QDockWidget>
#include <QGraphicsRectItem>
#include <QMimeData>
#include <QSignalSpy>

using namespace EditorTestSupport;

namespace {

// The program mode the strip sees.
class ModeContext : public ETActionContext
{
public:
    // Public, so a test can change the mode between two calls of updateChangedArea();
    // currentProgramMode() returns whatever stands here at that moment.
    int mode = ProgramModeEditor;
    int currentProgramMode() const override { return mode; }
};

// Gives three entries in the order left, middle, right, with -1 where the spread has no page. The
// inner spread of pages 3 and 4 gives {3, -1, 4}, so a missing spine still holds its place in the
// comparison.
QList<int> indexesOf(ETPhotoFunPageListModel* pages, const ETPhotoFunDoublePage& spread)
{
    QList<int> indexes;
    for (ETPhotoFunPage* page : {spread.left(), spread.middle(), spread.right()})
        indexes.append(page ? pages->indexOf(page) : -1);
    return indexes;
}

// Puts bytes of the test's choice under the model's own MIME type, so a drop can also carry a
// wrong row number or a stream that is cut short.
std::unique_ptr<QMimeData> spreadData(const QByteArray& bytes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(ETPhotoFunDoublePageListModel::mimeType(), bytes);
    return data;
}

// Writes the rows one after the other as qint32 with no count in front, so one row is exactly four
// bytes. refusedSpreadDrops_data() relies on that when it keeps three bytes to get a truncated
// stream.
QByteArray rows(const QList<qint32>& list)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The stream version comes from the model, so the test writes in the format the model names
    // and not in the default of the Qt it is built with.
    stream.setVersion(ETPhotoFunDoublePageListModel::StreamVersion);
    for (qint32 row : list)
        stream << row;
    return bytes;
}

// The undo stack hangs on a singleton and so outlives each test's model. The tests compare its
// absolute count, which works because cleanup() empties it.
ETUndoStack* overviewStack()
{
    return ETUndoManager::instance()->undoStack();
}

// A spread as "left middle right" page indexes, "-" for none.
QString describe(ETPhotoFunPageListModel* pages, const ETPhotoFunDoublePage& spread)
{
    QStringList parts;
    for (ETPhotoFunPage* page : {spread.left(), spread.middle(), spread.right()})
        parts << (page ? QString::number(pages->indexOf(page)) : QStringLiteral("-"));
    return parts.join(QLatin1Char(' '));
}

// Where the page lies in the spread's thumbnail: the scene is drawn centred
// into the image with its aspect kept.
QRectF pageInThumbnail(ETFotoBookPageBundle* bundle, ETPhotoFunPage* page, const QSize& image)
{
    const QRectF scene = bundle->scene()->sceneRect();
    // The smaller of the two ratios keeps the whole scene inside the image, and the rest is split
    // evenly on both sides. A scene of 400 x 100 in an image of 120 x 60 gives min(0.3, 0.6) =
    // 0.3, so it is drawn 120 x 30 with its origin at (0, 15).
    const double s = std::min(image.width() / scene.width(), image.height() / scene.height());
    const QPointF origin((image.width() - scene.width() * s) / 2, (image.height() - scene.height() * s) / 2);
    // In scene coordinates. The scene's top left corner is subtracted before scaling because a
    // scene rectangle need not begin at (0, 0).
    const QRectF trimmed(bundle->pageOffset(page), page->usableSize());
    return QRectF(origin + (trimmed.topLeft() - scene.topLeft()) * s, trimmed.size() * s);
}

// Whether a pixel within one pixel of the point is not white.
bool markedNear(const QImage& image, QPointF at)
{
    // The expected edge is computed in fractions while the drawn line sits on whole pixels, so the
    // two can differ by one through rounding. Nine pixels are tried; those outside the image are
    // skipped, so a point on the image border can be asked for too.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QPoint p(int(at.x()) + dx, int(at.y()) + dy);
            if (image.rect().contains(p) && QColor(image.pixel(p)) != QColor(Qt::white))
                return true;
        }
    }
    return false;
}

// Draws the thumbnails of the first three spreads until they stay clean.
// New canvases announce their first content once: drawn after that, the
// thumbnails stay clean. On a busy machine an announcement can come later
// than any fixed wait, so the thumbnails are drawn until two rounds in a row
// leave every one of them clean; false when that never happens.
bool spreadOverviewDrawnUntilQuiet(ETPhotoFunDoublePageListModel& spreads)
{
    int quietRounds = 0;
    // Gives up after 100 rounds, which is at least three seconds of waiting, so a thumbnail that
    // never settles makes the test fail instead of hang.
    for (int round = 0; round < 100 && quietRounds < 2; ++round) {
        for (int row = 0; row < spreads.rowCount(); ++row)
            spreads.thumbnail(row);
        // Runs the event loop. The scene delivers its changes through it, so without this wait
        // every round would look quiet.
        QTest::qWait(30);
        // Asks rows 0 to 2 by number, so the model must have at least three spreads, as book(4)
        // does.
        const bool quiet = !spreads.isThumbnailDirty(0) && !spreads.isThumbnailDirty(1) && !spreads.isThumbnailDirty(2);
        // One dirty thumbnail starts the count again: quiet, dirty, quiet, quiet counts 1, 0, 1, 2
        // and ends the loop there.
        quietRounds = quiet ? quietRounds + 1 : 0;
    }
    return quietRounds == 2;
}

} // namespace

// Each test builds its own page model and lays a spread model over its page list. The page model
// is declared first, so C++ destroys the spread model, and any view on it, before the pages they
// refer to. Keep that order in new tests.
class TestSpreadOverview : public QObject
{
    Q_OBJECT

private slots:
    // The document resources must be in place before the first book is made. When this check
    // fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty()); }
    // Qt Test calls this after each test function and after each data row, so an undo count of 1
    // in a test means one step made by that test.
    void cleanup() { overviewStack()->clear(); }

    void spreadsOfABookWithSpine()
    {
        // Four inner pages plus back cover, spine and front cover make the 7 pages. The three
        // cover pages share row 0 and the inner pages pair up behind them, hence 1 + 4 / 2 = 3
        // rows.
        std::unique_ptr<ETPhotoFunModel> model = book(4);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        QCOMPARE(pages->count(), 7);
        ETPhotoFunDoublePageListModel spreads(pages);
        QCOMPARE(spreads.rowCount(), 3);
        // (left, middle, right) page indexes per row.
        QCOMPARE(indexesOf(pages, spreads.doublePage(0)), QList<int>({0, 1, 2}));
        QCOMPARE(indexesOf(pages, spreads.doublePage(1)), QList<int>({3, -1, 4}));
        QCOMPARE(indexesOf(pages, spreads.doublePage(2)), QList<int>({5, -1, 6}));
        QCOMPARE(spreads.rowOfPageIndex(2), 0);
        QCOMPARE(spreads.rowOfPageIndex(3), 1);
        // Just outside both ends: page indexes run from 0 to 6 and rows from 0 to 2. A lookup
        // beyond them answers -1 or a null page.
        QCOMPARE(spreads.rowOfPageIndex(-1), -1);
        QCOMPARE(spreads.rowOfPageIndex(7), -1);
        QVERIFY(!spreads.leftPage(3));
        QVERIFY(!spreads.rightPage(-1));
    }

    void spreadCounts_data()
    {
        // Kind 2 the calendar; else a book cut down to back cover and spine (1) or to nothing (0).
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rows");
        QTest::newRow("calendar of 13 sheets") << 2 << 13;
        QTest::newRow("spine and two pages") << 1 << 1;
        QTest::newRow("empty page list") << 0 << 0;
    }
    void spreadCounts()
    {
        QFETCH(int, kind);
        QFETCH(int, rows);
        std::unique_ptr<ETPhotoFunModel> model;
        if (kind == 2) {
            model = calendar();
        } else {
            model = book(0);
            ETPhotoFunPageListModel* pages = model->pageListModel();
            // Down to back cover and spine, or to nothing.
            ETPhotoFunPageList drop;
            // The pages are collected first and removed in one call afterwards, so no index shifts
            // while the loop runs. Kind 1 begins at 2 and thereby keeps indexes 0 and 1.
            for (int i = kind == 1 ? 2 : 0; i < pages->count(); ++i)
                drop.append(pages->page(i));
            removePages(model.get(), drop);
            QCOMPARE(pages->count(), kind == 1 ? 2 : 0);
        }
        ETPhotoFunDoublePageListModel spreads(model->pageListModel());
        QCOMPARE(spreads.rowCount(), rows);
        // A calendar sheet stands alone on the right side of its row, so row number and page index
        // are the same.
        if (kind == 2) {
            for (int row = 0; row < rows; ++row) {
                QVERIFY(!spreads.leftPage(row));
                QCOMPARE(spreads.rightPage(row), model->pageListModel()->page(row));
            }
        }
    }

    void spreadsAreThePagesShownTogether_data()
    {
        QTest::addColumn<int>("kind");
        // The row of each page, in page order.
        QTest::addColumn<QList<int>>("rowOfPage");
        // Each row's "left middle right" page indexes.
        QTest::addColumn<QStringList>("spreads");
        QTest::newRow("back cover, spine, front cover") << int(BackSpineFront) << QList<int>{0, 0, 0, 1, 1, 2, 2}
                                                        << QStringList{"0 1 2", "3 - 4", "5 - 6"};
        QTest::newRow("front cover alone") << int(FrontAlone) << QList<int>{0, 1, 1, 2, 2}
                                           << QStringList{"0 - -", "1 - 2", "3 - 4"};
        // With an odd number of inner pages the last one has no partner and stays on the left:
        // page 3 opens row 2 and the right side is empty.
        QTest::newRow("front cover alone, odd inner pages") << int(FrontAloneOdd) << QList<int>{0, 1, 1, 2}
                                                            << QStringList{"0 - -", "1 - 2", "3 - -"};
        // The row does not simply grow with the page index here: page 5, the last one, goes back
        // to row 0 beside page 0. This is the case a plain division of the index would get wrong.
        QTest::newRow("front cover first, back cover last") << int(FrontAndBack) << QList<int>{0, 1, 1, 2, 2, 0}
                                                            << QStringList{"0 - 5", "1 - 2", "3 - 4"};
        QTest::newRow("no cover") << int(NoCover) << QList<int>{0, 0, 1, 1} << QStringList{"0 - 1", "2 - 3"};
        QList<int> months;
        QStringList sheets;
        for (int i = 0; i < 13; ++i) {
            months << i;
            sheets << QStringLiteral("- - %1").arg(i);
        }
        QTest::newRow("calendar") << int(CalendarCover) << months << sheets;
        QTest::newRow("gift") << int(Gift) << QList<int>{0} << QStringList{"- - 0"};
    }
    void spreadsAreThePagesShownTogether()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, rowOfPage);
        QFETCH(QStringList, spreads);
        std::unique_ptr<ETPhotoFunModel> model = coverKind(CoverKind(kind));
        ETPhotoFunPageListModel* pages = model->pageListModel();
        // Checked before the loops below, which use the page index to read rowOfPage and would run
        // past its end if the book had more pages.
        QCOMPARE(pages->count(), rowOfPage.size());
        ETPhotoFunDoublePageListModel list(pages);
        QStringList shown;
        for (int row = 0; row < list.rowCount(); ++row)
            shown << describe(pages, list.doublePage(row));
        QCOMPARE(shown, spreads);
        // Looking up by index and by page must agree, so both are asked for every page.
        for (int i = 0; i < pages->count(); ++i) {
            QCOMPARE(list.rowOfPageIndex(i), rowOfPage.at(i));
            QCOMPARE(list.rowOfPage(pages->page(i)), rowOfPage.at(i));
        }
        // Each row holds exactly the pages of one spread of the page list,
        // in the order the canvas lays them out.
        for (int row = 0; row < list.rowCount(); ++row) {
            const ETPhotoFunPageList rowPages = list.doublePage(row).pages();
            ETFotoBookPageBundle* bundle = list.bundleOfRow(row);
            QVERIFY(bundle);
            QCOMPARE(rowPages, bundle->pages());
            // The way back: from the last page of a row the model must find the whole row again,
            // also when the row has a single page.
            QCOMPARE(list.doublePageOfPage(rowPages.last()).pages(), rowPages);
        }
        QVERIFY(!list.leftPage(list.rowCount()) && !list.rightPage(-1) && !list.middlePage(list.rowCount()));
    }

    void coverPagesJoinTheFirstRowAsTheyArrive()
    {
        std::unique_ptr<ETPhotoFunModel> model = coverKind(NoCover);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        ETPhotoFunDoublePageListModel list(pages);
        // Checks the model's consistency at each signal it sends and reports a violation as a
        // failure of this test. It has to be attached before the first insert or removal.
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
        QCOMPARE(list.rowCount(), 2);
        // A front cover before the pairs: a row of its own, the pairs follow.
        model->insertPages(DocumentTestSupport::newPages(model.get(), 1, FRONTCOVER), 0);
        // Four pages became five: the cover alone in row 0, then "1 - 2" and "3 - 4". Only one row
        // is new although the index of every older page moved up by one.
        QCOMPARE(list.rowCount(), 3);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(describe(pages, list.doublePage(1)), QStringLiteral("1 - 2"));
        // The back cover at the end joins the front cover: no new row.
        model->insertPages(DocumentTestSupport::newPages(model.get(), 1, BACKCOVER), pages->count());
        QCOMPARE(list.rowCount(), 3);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(describe(pages, list.doublePage(0)), QStringLiteral("0 - 5"));
        // Without the front cover the back cover stays the cover row.
        removePages(model.get(), {pages->page(0)});
        // The back cover slid from index 5 to 4 when page 0 left, and now takes the left side of
        // row 0. The row changes its content but is not removed, so the removal spy stays at 0.
        QCOMPARE(list.rowCount(), 3);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(describe(pages, list.doublePage(0)), QStringLiteral("4 - -"));
        QCOMPARE(describe(pages, list.doublePage(2)), QStringLiteral("2 - 3"));
        // Without covers: two pairs again.
        removePages(model.get(), {pages->page(4)});
        QCOMPARE(list.rowCount(), 2);
        QCOMPARE(removed.count(), 1);
    }

    void pageInsertsAndRemovalsKeepTheModelSound()
    {
        std::unique_ptr<ETPhotoFunModel> model = book(4);
        ETPhotoFunDoublePageListModel spreads(model->pageListModel());
        QAbstractItemModelTester tester(&spreads, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&spreads, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&spreads, &QAbstractItemModel::rowsRemoved);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        // One page opens a new spread, the next one completes it.
        model->insertPages(DocumentTestSupport::newPages(model.get(), 1), pages->count());
        // From 7 pages in 3 rows: the eighth page opens row 3, the ninth fills its right side, and
        // the next four make rows 4 and 5, which gives 13 pages in 6 rows.
        QCOMPARE(spreads.rowCount(), 4);
        model->insertPages(DocumentTestSupport::newPages(model.get(), 1), pages->count());
        QCOMPARE(spreads.rowCount(), 4);
        model->insertPages(DocumentTestSupport::newPages(model.get(), 4), pages->count());
        QCOMPARE(spreads.rowCount(), 6);
        // Each new spread announced once, none for the completed one.
        QList<int> announced;
        // The arguments of rowsInserted are parent, first row and last row. One signal may cover
        // several rows, so each range is spread out; rows 4 and 5 may arrive together or one by
        // one.
        for (const QList<QVariant>& signal : inserted) {
            for (int row = signal.at(1).toInt(); row <= signal.at(2).toInt(); ++row)
                announced.append(row);
        }
        QCOMPARE(announced, QList<int>({3, 4, 5}));
        // The last spread leaves.
        removePages(model.get(), {pages->page(pages->count() - 2), pages->page(pages->count() - 1)});
        QCOMPARE(spreads.rowCount(), 5);
        QCOMPARE(removed.count(), 1);
        // The removed pages were 11 and 12, the pair in row 5. First and last row of the signal
        // are both 5, so no other row was reported as gone.
        QCOMPARE(removed.at(0).at(1).toInt(), 5);
        QCOMPARE(removed.at(0).at(2).toInt(), 5);
    }

    void everySpreadOfALongBookHasAThumbnail()
    {
        std::unique_ptr<ETPhotoFunModel> model = book(197);
        ETPhotoFunDoublePageListModel spreads(model->pageListModel());
        // 197 inner pages give 98 pairs and one page left over, which is 99 rows, and the cover
        // row makes 100. The last row therefore also tries a spread with a single page.
        QCOMPARE(spreads.rowCount(), 100);
        for (int row = 0; row < spreads.rowCount(); ++row) {
            const QImage image = spreads.data(spreads.index(row), Qt::DecorationRole).value<QImage>();
            QVERIFY2(!image.isNull(), qPrintable(QString::number(row)));
            QCOMPARE(image.size(), QSize(120, 60));
        }
    }

    void thumbnailRendersOnceUntilItsSpreadChanges()
    {
        std::unique_ptr<ETPhotoFunModel> model = book(4);
        ETPhotoFunDoublePageListModel spreads(model->pageListModel());
        QVERIFY(spreads.isThumbnailDirty(1));
        spreads.data(spreads.index(1), Qt::DecorationRole);
        // The counter runs over all rows together. Drawing row 1 gives 1, asking again keeps 1,
        // row 2 gives 2, and row 1 after its change gives 3.
        QCOMPARE(spreads.thumbnailRenderCount(), 1);
        spreads.data(spreads.index(1), Qt::DecorationRole);
        QCOMPARE(spreads.thumbnailRenderCount(), 1);
        spreads.data(spreads.index(2), Qt::DecorationRole);
        QCOMPARE(spreads.thumbnailRenderCount(), 2);
        // A change of the spread's right page dirties its row only.
        QSignalSpy changed(&spreads, &QAbstractItemModel::dataChanged);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        // Page 4 is the right page of row 1 in this book. The number of signals is left open
        // below; what counts is that the last one names row 1.
        pages->notifyPageChanged(pages->page(4));
        QVERIFY(changed.count() >= 1);
        QCOMPARE(changed.last().at(0).toModelIndex().row(), 1);
        QVERIFY(spreads.isThumbnailDirty(1));
        QVERIFY(!spreads.isThumbnailDirty(2));
        spreads.data(spreads.index(1), Qt::DecorationRole);
        QCOMPARE(spreads.thumbnailRenderCount(), 3);
    }

    void thumbnailIsDrawnAgainWhenItsCanvasChanges()
    {
        // Pictures load after the first drawing and only repaint the canvas.
        std::unique_ptr<ETPhotoFunModel> model = book(4);
        ETPhotoFunDoublePageListModel spreads(model->pageListModel());
        QVERIFY(spreadOverviewDrawnUntilQuiet(spreads));
        QSignalSpy changed(&spreads, &QAbstractItemModel::dataChanged);
        ETGraphicsScene* canvas = spreads.bundleOfRow(1)->scene();
        // Stands in for a picture that arrives late: it changes the canvas without any notice from
        // a page. It covers the whole scene, and the high z value set next puts it above the page
        // content, so the centre pixel shows its colour.
        QGraphicsRectItem* late = canvas->addRect(canvas->sceneRect(), QPen(Qt::NoPen), QBrush(Qt::darkCyan));
        late->setZValue(1000);
        // The scene sends its change from the event loop, so the dirty mark does not come at once
        // and has to be waited for.
        QTRY_VERIFY(spreads.isThumbnailDirty(1));
        QVERIFY(!spreads.isThumbnailDirty(0) && !spreads.isThumbnailDirty(2));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        const QImage image = spreads.data(spreads.index(1), Qt::DecorationRole).value<QImage>();
        QCOMPARE(QColor(image.pixel(image.rect().center())), QColor(Qt::darkCyan));
        // Drawing it raises no further change.
        QTest::qWait(50);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!spreads.isThumbnailDirty(1));
        // Deleting the item takes it out of the canvas. If a check above ends the test early, the
        // scene still owns the item and deletes it with itself.
        delete late;
    }

    // The scene announces a change once more with an empty list an
    // event-loop pass later: a drawn thumbnail stays clean.
    void emptyChangeOfTheCanvasLeavesTheThumbnail()
    {
        std::unique_ptr<ETPhotoFunModel> model = book(4);
        ETPhotoFunDoublePageListModel spreads(model->pageListModel());
        QVERIFY(spreadOverviewDrawnUntilQuiet(spreads));
        QSignalSpy changed(&spreads, &QAbstractItemModel::dataChanged);
        ETGraphicsScene* canvas = spreads.bundleOfRow(1)->scene();
        // Emitted by hand, so the model reacts before the next line runs and no wait is needed.
        // Quiet thumbnails beforehand make sure that a late real announcement is not mistaken for
        // this one.
        emit canvas->changed({});
        QVERIFY(!spreads.isThumbnailDirty(1));
        QCOMPARE(changed.count(), 0);
        // A change with a region is drawn anew.
        emit canvas->changed({canvas->sceneRect()});
        QVERIFY(spreads.isThumbnailDirty(1));
        QCOMPARE(changed.count(), 1);
    }

    // An empty white page on the white thumbnail shows its edges (the fold
    // between two pages too); its inside stays white.
    void emptyPagesShowTheirEdges_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("row");
        QTest::newRow("inner spread of a book") << int(BackSpineFront) << 1;
        QTest::newRow("back cover, spine, front cover") << int(BackSpineFront) << 0;
        QTest::newRow("front cover first, back cover last") << int(FrontAndBack) << 0;
        QTest::newRow("front cover alone") << int(FrontAlone) << 0;
        QTest::newRow("calendar sheet") << int(CalendarCover) << 1;
    }
    void emptyPagesShowTheirEdges()
    {
        QFETCH(int, kind);
        QFETCH(int, row);
        std::unique_ptr<ETPhotoFunModel> model = coverKind(CoverKind(kind));
        ETPhotoFunDoublePageListModel spreads(model->pageListModel());
        ETFotoBookPageBundle* bundle = spreads.bundleOfRow(row);
        QVERIFY(bundle);
        // The white centre and the marked edges below say something only when nothing lies on the
        // pages, so this is checked first.
        QVERIFY(bundle->areas(ALLAREATYPES, 3).isEmpty());
        const QImage image = spreads.data(spreads.index(row), Qt::DecorationRole).value<QImage>();
        QCOMPARE(image.size(), QSize(120, 60));
        int checked = 0;
        for (ETPhotoFunPage* page : bundle->pages()) {
            const QRectF at = pageInThumbnail(bundle, page, image.size());
            if (at.width() < 8 || at.height() < 8)
                continue; // a spine is a few pixels wide
            const QString name = QString::number(model->pageListModel()->indexOf(page));
            QVERIFY2(QColor(image.pixel(at.center().toPoint())) == QColor(Qt::white), qPrintable(name));
            // QRectF::right() and bottom() lie just behind the last pixel. A page from 0 with a
            // width of 60 has right() = 60, but its last pixel column is 59.
            const qreal right = at.right() - 1;
            const qreal bottom = at.bottom() - 1;
            for (const QPointF& edge : {QPointF(at.left(), at.center().y()), QPointF(right, at.center().y()),
                                        QPointF(at.center().x(), at.top()), QPointF(at.center().x(), bottom)})
                QVERIFY2(markedNear(image, edge), qPrintable(name));
            ++checked;
        }
        // Narrow pages are skipped above, so without this count the test could pass without having
        // looked at a single page.
        QVERIFY(checked >= 1);
    }

    // The edge line takes only white pixels: content over the page edge keeps its colour.
    void pageEdgesLeaveContentAlone()
    {
        std::unique_ptr<ETPhotoFunModel> model = book(4);
        ETPhotoFunDoublePageListModel spreads(model->pageListModel());
        ETFotoBookPageBundle* bundle = spreads.bundleOfRow(1);
        ETGraphicsScene* canvas = bundle->scene();
        QGraphicsRectItem* cover = canvas->addRect(canvas->sceneRect(), QPen(Qt::NoPen), QBrush(Qt::darkCyan));
        cover->setZValue(1000);
        const QImage image = *spreads.thumbnail(1);
        for (ETPhotoFunPage* page : bundle->pages()) {
            // QRect::right() already is the last pixel column, unlike that of QRectF, so nothing
            // is subtracted here. The pixels are compared exactly, with no neighbour allowed.
            const QRect at = pageInThumbnail(bundle, page, image.size()).toRect();
            for (const QPoint& edge : {at.topLeft(), QPoint(at.left(), at.center().y()),
                                       QPoint(at.right(), at.center().y()), at.bottomRight()})
                QCOMPARE(QColor(image.pixel(edge)), QColor(Qt::darkCyan));
        }
        delete cover;
    }

    void refusedSpreadDrops_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("result");
        // Row 2 is a proper inner spread of book(4). In the cases that use these bytes whole, the
        // refusal therefore comes from the target or the action and not from the source.
        const QByteArray one = rows({2});
        QTest::newRow("column 1") << one << 1 << 1 << int(Qt::MoveAction) << false;
        QTest::newRow("row = row count") << one << 3 << 0 << int(Qt::MoveAction) << false;
        // The result true does not mean that pages moved. For every case, whatever the result, the
        // test also demands an unchanged page order and an empty undo stack.
        QTest::newRow("ignore action") << one << 1 << 0 << int(Qt::IgnoreAction) << true;
        QTest::newRow("source row -1") << rows({-1}) << 1 << 0 << int(Qt::MoveAction) << true;
        QTest::newRow("source row 99") << rows({99}) << 1 << 0 << int(Qt::MoveAction) << true;
        // Three of the four bytes of a qint32, so the stream ends before a row number is complete.
        QTest::newRow("truncated stream") << one.left(3) << 1 << 0 << int(Qt::MoveAction) << true;
        QTest::newRow("onto the cover") << one << 0 << 0 << int(Qt::MoveAction) << false;
    }
    void refusedSpreadDrops()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, action);
        QFETCH(bool, result);
        std::unique_ptr<ETPhotoFunModel> model = book(4);
        ETPhotoFunDoublePageListModel spreads(model->pageListModel());
        const ETPhotoFunPageList before = model->pageListModel()->pages();
        std::unique_ptr<QMimeData> data = spreadData(bytes);
        QCOMPARE(spreads.dropMimeData(data.get(), Qt::DropAction(action), row, column, QModelIndex()), result);
        QCOMPARE(model->pageListModel()->pages(), before);
        QCOMPARE(overviewStack()->count(), 0);
    }

    void spreadDraggedOntoAnotherMovesInOneStep()
    {
        std::unique_ptr<ETPhotoFunModel> model = book(6);
        ETPhotoFunDoublePageListModel spreads(model->pageListModel());
        ETPhotoFunPageListModel* pages = model->pageListModel();
        ETPhotoFunPage* moved = pages->page(7);
        std::unique_ptr<QMimeData> data(spreads.mimeData({spreads.index(3)}));
        // Row and column -1 with a valid parent is how Qt views report a drop on an item, as
        // opposed to one between two items. Spread 3, pages 7 and 8, is dropped on spread 1.
        QVERIFY(spreads.dropMimeData(data.get(), Qt::MoveAction, -1, -1, spreads.index(1)));
        QCOMPARE(overviewStack()->count(), 1);
        QCOMPARE(overviewStack()->text(0), QStringLiteral("Doppelseite vertauschen"));
        // Only that the page left its index and now lies in an earlier row is checked, not the
        // exact place it takes.
        QVERIFY(pages->indexOf(moved) != 7);
        QVERIFY(spreads.rowOfPage(moved) < 3);
    }

    void fixedSpreadsCannotBeDragged()
    {
        std::unique_ptr<ETPhotoFunModel> model = book(4);
        ETPhotoFunDoublePageListModel spreads(model->pageListModel());
        QVERIFY(!(spreads.flags(spreads.index(0)) & Qt::ItemIsDragEnabled));
        QVERIFY(spreads.flags(spreads.index(1)) & Qt::ItemIsDragEnabled);
        QCOMPARE(spreads.flags(QModelIndex()), Qt::NoItemFlags);
        // mimeData() hands a new object to its caller, so the test owns it and must delete it.
        std::unique_ptr<QMimeData> data(spreads.mimeData({spreads.index(1)}));
        QVERIFY(!spreads.canDropOnRow(0, data.get()));
        QVERIFY(spreads.canDropOnRow(2, data.get()));
        // An empty page refuses too.
        model->pageListModel()->page(6)->setPageType(EMPTYPAGE);
        // Page 6 is the right page of row 2. One empty page is enough to fix the whole spread,
        // both as something to drag and as a target, though row 2 accepted the same data a moment
        // ago.
        QVERIFY(!(spreads.flags(spreads.index(2)) & Qt::ItemIsDragEnabled));
        QVERIFY(!spreads.canDropOnRow(2, data.get()));
    }

    void deletedSpreadOfNormalPagesMovesToTheSecondToLastPlace()
    {
        std::unique_ptr<ETPhotoFunModel> model = book(8);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        ETPhotoFunDoublePageListModel spreads(pages);
        QCOMPARE(spreads.rowCount(), 5);
        ETPhotoFunPage* left = pages->page(3);
        ETPhotoFunPage* right = pages->page(4);
        // Gives the left page some content, so that the empty area list at the end proves the
        // clearing and not merely the move.
        left->addArea(new PageTestSupport::TestArea(left, QRect(10, 10, 100, 100)), true);
        spreads.clearDoublePageAndMoveToEnd(1);
        QCOMPARE(overviewStack()->count(), 1);
        QCOMPARE(overviewStack()->text(0), QStringLiteral("Doppelseite löschen"));
        // The book has rows 0 to 4. The cleared pair goes from row 1 to row 3, and the spread that
        // was last stays last in row 4. Clearing and moving both pages count as one undo step.
        QCOMPARE(spreads.rowOfPage(left), 3);
        QCOMPARE(spreads.rowOfPage(right), 3);
        QVERIFY(left->areas().isEmpty());
    }

    void deletedCoverSpreadIsClearedInPlace()
    {
        std::unique_ptr<ETPhotoFunModel> model = book(4);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        ETPhotoFunDoublePageListModel spreads(pages);
        const ETPhotoFunPageList before = pages->pages();
        spreads.clearDoublePageAndMoveToEnd(0);
        QCOMPARE(overviewStack()->count(), 1);
        QCOMPARE(overviewStack()->text(0), QStringLiteral("Doppelseite löschen"));
        // The cover spread keeps its place, so the page order is the same as before, yet the
        // deletion is still recorded as one undo step.
        QCOMPARE(pages->pages(), before);
    }

    void tenChangesRepaintOnce()
    {
        std::unique_ptr<ETPhotoFunModel> model = book(8);
        ETPhotoFunDoublePageListModel spreads(model->pageListModel());
        ETPhotoFunPageListView view;
        view.setModel(&spreads);
        // The book has exactly five rows, so i % 5 reports each of them twice. No event loop runs
        // in between, and the count must still be 0 after the loop.
        for (int i = 0; i < 10; ++i)
            spreads.rowsChanged(i % 5, i % 5);
        QCOMPARE(view.updateCount(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(view.updateCount(), 1, 2000);
        // Waits on after the first repaint, so that a second one still pending would show up in
        // the count.
        QTest::qWait(700);
        QCOMPARE(view.updateCount(), 1);
    }

    void spreadsFromElsewhereAreRefused()
    {
        std::unique_ptr<ETPhotoFunModel> model = book(4);
        ETPhotoFunDoublePageListModel spreads(model->pageListModel());
        ETPhotoFunPageListView view;
        view.setModel(&spreads);
        view.resize(800, 300);
        view.show();
        // The view needs its size and layout before visualRect() gives a usable position for the
        // events below.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // A drag made outside this view (no source here) with spread data.
        std::unique_ptr<QMimeData> data(spreads.mimeData({spreads.index(1)}));
        const QPoint onSecond = view.visualRect(spreads.index(2)).center();
        QDragEnterEvent enter(onSecond, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        // Sent although the enter event was refused, to test the drop handler by itself. Row 1
        // onto row 2 is a move the model would accept, as fixedSpreadsCannotBeDragged() shows, so
        // the missing source must be what stops it.
        QDropEvent drop(QPointF(onSecond), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &drop);
        QCOMPARE(overviewStack()->count(), 0);
        // Other data may come from anywhere.
        QMimeData text;
        text.setText(QStringLiteral("Hallo"));
        QDragEnterEvent other(onSecond, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &other);
        QVERIFY(other.isAccepted());
    }

    void storyboardShowsFromTwoSpreadsInTheEditor()
    {
        ModeContext context;
        ETActionContext::install(&context);
        std::unique_ptr<ETPhotoFunModel> model = book(0);
        ETPhotoFunDoublePageListModel spreads(model->pageListModel());
        QDockWidget dock(QStringLiteral("Storyboard"));
        // The dock is the parent and deletes the view, so a plain pointer is enough here.
        auto* view = new ETPhotoFunPageListView(&dock);
        dock.setWidget(view);
        view->setModel(&spreads);
        dock.show();
        QCOMPARE(spreads.rowCount(), 1);
        // Called directly, so the test need not wait for the delayed repaint to decide whether the
        // dock shows.
        view->updateChangedArea();
        QVERIFY(dock.isHidden());
        model->insertPages(DocumentTestSupport::newPages(model.get(), 2), model->pageListModel()->count());
        QCOMPARE(spreads.rowCount(), 2);
        view->updateChangedArea();
        QVERIFY(!dock.isHidden());
        QVERIFY(dock.isEnabled());
        // The two spreads are still there; only the mode changes, so the dock must hide because of
        // the mode alone.
        context.mode = ProgramModeCart;
        view->updateChangedArea();
        QVERIFY(dock.isHidden());
        // The context is a local object of this test. Uninstalling it keeps later code from asking
        // an object that no longer exists.
        ETActionContext::install(nullptr);
    }
};

// The test class with its Q_OBJECT macro is defined in this source file and not in a header, so
// the moc output has to be included after it.
ZELK_TEST_MAIN(TestSpreadOverview)
#include "tst_spreadoverview.moc"
