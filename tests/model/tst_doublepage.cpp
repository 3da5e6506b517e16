// The page overview's spreads: the order of their pages, where each page
// sits, the spread's size side by side and stacked, simple facts about the
// pages, and what may be dropped on a spread.
#include "DocumentTestSupport.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunDoublePage.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ZelkTest.h"

#include <QMimeData>
#include <QUrl>

using namespace DocumentTestSupport;

namespace {

// A drag with nothing but the overview's own MIME type, so a drop test cannot pass because of a
// file or text in it. The caller owns the data and has to keep it until canDrop() returns.
std::unique_ptr<QMimeData> spreadDrag()
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("reduzerazaze/doublepage"), QByteArray("3"));
    return data;
}

// The picture travels as the URL of a local file. It names an existing fixture, so a refusal comes
// from the page and not from a missing file.
std::unique_ptr<QMimeData> pictureDrag()
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(ZelkTest::fixture(QStringLiteral("model/pictures/holiday.jpg")))});
    return data;
}

} // namespace

// A spread is a light value made from pointers to pages of a book. Each test builds the book first
// and its spreads after it, so the pages outlive them. Product type 6 gives pages side by side,
// type 7 stacked ones.
class TestDoublePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!ProductTestSupport::useResources(ZelkTest::fixture("model/items")).isEmpty()); }

    void coverSpreadListsItsPagesLeftMiddleRight()
    {
        auto book = document(6);
        ETPhotoFunPageListModel* pages = book->pageListModel();
        // The constructor takes left, right, middle, but pages() answers in reading order. Pages
        // 0, 2, 1 go in and 0, 1, 2 come out; swapping the last two arguments would put the spine
        // at the right edge.
        const ETPhotoFunDoublePage cover(pages->page(0), pages->page(2), pages->page(1));
        QCOMPARE(cover.pages(), ETPhotoFunPageList({pages->page(0), pages->page(1), pages->page(2)}));
        QVERIFY(cover.isCover());
        QVERIFY(!cover.isNormal());
        QCOMPARE(cover.firstPageProperties().page(), pages->page(0));
        QCOMPARE(cover.productKind(), 1);
        // A missing left page is skipped and not listed as null, so the right page becomes the
        // first one.
        const ETPhotoFunDoublePage rightOnly(nullptr, pages->page(3));
        QCOMPARE(rightOnly.pages(), ETPhotoFunPageList({pages->page(3)}));
        QCOMPARE(rightOnly.firstPageProperties().page(), pages->page(3));
        QVERIFY(rightOnly.isNormal());
        QVERIFY(!rightOnly.isCover());
    }

    void pagePositionsRunAlongTheWidth()
    {
        auto book = document(6);
        ETPhotoFunPageListModel* pages = book->pageListModel();
        ETPhotoFunPage* back = pages->page(0);
        ETPhotoFunPage* spine = pages->page(1);
        ETPhotoFunPage* front = pages->page(2);
        QCOMPARE(spine->usableSize().width(), 200);
        const ETPhotoFunDoublePage cover(back, front, spine);
        QCOMPARE(cover.getPagePosition(back), QPoint(0, 0));
        // A page starts where the widths before it end: the back cover is 2800 wide, so the spine
        // begins at 2800, and with its 200 the front cover begins at 3000.
        QCOMPARE(cover.getPagePosition(spine), QPoint(2800, 0));
        QCOMPARE(cover.getPagePosition(front), QPoint(3000, 0));
        // Mapping adds the page's position, 3000 + 10 = 3010, and mapping back subtracts it, so
        // the two calls undo each other.
        QCOMPARE(cover.mapToDoublePage(front, QPoint(10, 20)), QPoint(3010, 20));
        QCOMPARE(cover.mapFromDoublePage(QPoint(3010, 20), front), QPoint(10, 20));

        // Without a left page only the spine lies before the right page, which therefore starts at
        // 200; without the spine too it starts at 0.
        QCOMPARE(ETPhotoFunDoublePage(nullptr, pages->page(3), spine).getPagePosition(pages->page(3)),
                 QPoint(200, 0));
        QCOMPARE(ETPhotoFunDoublePage(nullptr, pages->page(3)).getPagePosition(pages->page(3)), QPoint(0, 0));
    }

    void foreignPageHasNoPosition()
    {
        auto book = document(6);
        ETPhotoFunPageListModel* pages = book->pageListModel();
        const ETPhotoFunDoublePage spread(pages->page(3), pages->page(4));
        ZelkTest::MessageRecorder recorder;
        // A page that is not on the spread gets (-1, -1) and a message. Callers have to check for
        // this value before they calculate with it. A null page gets the same answer.
        QCOMPARE(spread.getPagePosition(pages->page(5)), QPoint(-1, -1));
        QVERIFY(recorder.contains(QStringLiteral("Fehler bei QPoint ETPhotoFunDoublePage::getPagePosition!")));
        QCOMPARE(spread.getPagePosition(nullptr), QPoint(-1, -1));
    }

    void emptySpread()
    {
        const ETPhotoFunDoublePage empty;
        QVERIFY(empty.pages().isEmpty());
        QCOMPARE(empty.size(), QSize(0, 0));
        QCOMPARE(empty.size(0), QSize(0, 0));
        QVERIFY(empty.isHorizontal());
        QVERIFY(empty.isNormal());
        QVERIFY(!empty.isCover());
        QVERIFY(!empty.hasContent());
        QVERIFY(!empty.firstPageProperties().page());
        // With no page to ask, the kind is that of product type 0.
        QCOMPARE(empty.productKind(), ETProductType(0).productKind());
        QVERIFY(!empty.canDrop(pictureDrag().get()));
    }

    void sizesSideBySideAndStacked_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<QSize>("coverSize");
        QTest::addColumn<QSize>("innerSize");
        QTest::addColumn<QPoint>("rightPosition");
        // Side by side the widths add up: 2800 + 200 + 2800 = 5800 for the cover and 5600 for two
        // inner pages. Stacked, the heights do: three times 3000 is 9000, two times is 6000, and
        // the width stays 2800.
        QTest::newRow("side by side") << 6 << true << QSize(5800, 3000) << QSize(5600, 3000) << QPoint(2800, 0);
        QTest::newRow("stacked") << 7 << false << QSize(2800, 9000) << QSize(2800, 6000) << QPoint(2800, 0);
    }
    void sizesSideBySideAndStacked()
    {
        QFETCH(int, type);
        QFETCH(bool, horizontal);
        QFETCH(QSize, coverSize);
        QFETCH(QSize, innerSize);
        QFETCH(QPoint, rightPosition);
        auto book = document(type);
        ETPhotoFunPageListModel* pages = book->pageListModel();
        const ETPhotoFunDoublePage cover(pages->page(0), pages->page(2), pages->page(1));
        const ETPhotoFunDoublePage inner(pages->page(3), pages->page(4));
        QCOMPARE(inner.isHorizontal(), horizontal);
        QCOMPARE(cover.size(), coverSize);
        QCOMPARE(inner.size(), innerSize);
        QCOMPARE(inner.size(0), innerSize);
        // The position is counted along the width in both rows, so it is (2800, 0) for the stacked
        // pages as well.
        QCOMPARE(inner.getPagePosition(pages->page(4)), rightPosition);
    }

    void contentAndBackgrounds()
    {
        // The template is declared before the book because a page's background points to it.
        // Locals are destroyed in reverse order, so the book goes first.
        const std::unique_ptr<ETTemplate> content = PageTestSupport::backgroundTemplate(4);
        auto book = document(6);
        ETPhotoFunPageListModel* pages = book->pageListModel();
        ETPhotoFunPage* filled = pages->page(3);
        filled->addArea(new PictureArea(filled, ZelkTest::fixture(QStringLiteral("model/pictures/holiday.jpg"))),
                        false);
        pages->page(6)->background()->setTemplate(content.get());
        QVERIFY(ETPhotoFunDoublePage(pages->page(3), pages->page(4)).hasContent());
        QVERIFY(!ETPhotoFunDoublePage(pages->page(7), pages->page(8)).hasContent());
        // One page is enough: page 5 has no template of its own here, page 6 has. The same spread
        // does not answer to 1.
        QVERIFY(ETPhotoFunDoublePage(pages->page(5), pages->page(6)).hasBackground(500));
        QVERIFY(!ETPhotoFunDoublePage(pages->page(5), pages->page(6)).hasBackground(1));
        // Page 3 holds a picture, which counts as content but not as a background.
        QVERIFY(!ETPhotoFunDoublePage(pages->page(3), pages->page(4)).hasBackground(500));
    }

    void droppingASpread_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("cover row") << "cover" << false;
        QTest::newRow("row with an empty page") << "empty" << false;
        QTest::newRow("row with a hole back side") << "backside" << false;
        QTest::newRow("two normal pages") << "normal" << true;
    }
    void droppingASpread()
    {
        QFETCH(QString, row);
        QFETCH(bool, accepted);
        auto book = document(6);
        ETPhotoFunPageListModel* pages = book->pageListModel();
        ETPhotoFunPageFactory factory(book.get());
        // The extra page is not put into the book's page list, so the test owns it. It is declared
        // before the spread that will point to it.
        std::unique_ptr<ETPhotoFunPage> extra;
        // This spread serves the row "normal" unchanged; the other rows replace it.
        ETPhotoFunDoublePage spread(pages->page(3), pages->page(4));
        if (row == QLatin1String("cover")) {
            spread = ETPhotoFunDoublePage(pages->page(0), pages->page(2), pages->page(1));
        } else if (row != QLatin1String("normal")) {
            extra.reset(factory.createPage(row == QLatin1String("empty") ? EMPTYPAGE : HOLEPAGEBACKSIDE));
            // The left page is a normal one that could be dropped on, so the refusal comes from
            // the extra page alone.
            spread = ETPhotoFunDoublePage(pages->page(3), extra.get());
            QVERIFY(spread.hasEmptyOrBacksidePage());
        }
        QCOMPARE(spread.canDrop(spreadDrag().get()), accepted);
    }

    void droppingAPicture()
    {
        auto book = document(6);
        ETPhotoFunPageListModel* pages = book->pageListModel();
        const auto picture = pictureDrag();
        // The back cover takes no picture, a normal page does.
        QVERIFY(!pages->canDropMimeData(0, picture.get(), ETPhotoFunAreaList()));
        // One page that takes the picture is enough for the spread: the back cover refuses, page 3
        // accepts. With both covers neither does.
        QVERIFY(ETPhotoFunDoublePage(pages->page(0), pages->page(3)).canDrop(picture.get()));
        QVERIFY(!ETPhotoFunDoublePage(pages->page(0), pages->page(2)).canDrop(picture.get()));
        // Both pages would take a picture, so only the missing data can be the reason for the
        // refusal.
        QVERIFY(!ETPhotoFunDoublePage(pages->page(3), pages->page(4)).canDrop(nullptr));
    }
};

ZELK_TEST_MAIN(TestDoublePage)
#include "tst_doublepage.moc"
