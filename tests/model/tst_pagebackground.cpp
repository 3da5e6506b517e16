// The page background: which part of a spread picture a page shows, the set
// and remove rules that decide which pages redraw, the undo manager's
// background operations, and that templates outlive every background.
#include "DocumentTestSupport.h"
#include "PageTestSupport.h"
#include "ZelkTest.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsBackground.h"
#include "ETMementoArea.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPageListModel.h"
#include "ETTemplateFrame.h"
#include "ETUndoManager.h"

#include <memory>

using namespace PageTestSupport;

namespace {

// A document page of a chosen orientation (1 portrait, 2 landscape, 4 quadratic).
class OrientedPage : public ETPhotoFunPage
{
public:
    // Both orientations under test share one square size without margins, so a differing source
    // rectangle can only come from the orientation or from the page's place in its spread.
    OrientedPage(ETPhotoFunPageListModel* model, int orientation)
        : ETPhotoFunPage(model, NORMALPAGE),
          myGeometry(QSize(2000, 2000), ETPhotoFunMargins(), ETPhotoFunMargins(), orientation, 0)
    {
    }
    ETPhotoFunPageGeometry pageGeometry() const override { return myGeometry; }

private:
    ETPhotoFunPageGeometry myGeometry;
};

// Adds up the update counters of the page's background items. The sum is only useful as a
// difference: take it before and after a step, and a rise means that at least one item was updated
// in between.
int updatesOf(ETPhotoFunPage* page)
{
    int sum = 0;
    for (ETGraphicsBackground* item : page->background()->graphicsItems())
        sum += item->geometryUpdates();
    return sum;
}

} // namespace

class TestPageBackground : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test skips every test function when initTestCase fails, so an empty result here stops the
    // run before a test builds a document without its resources.
    void initTestCase() { QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty()); }

    void tenItemsOneForEachDrawableType()
    {
        TestPage page(QSize(2000, 1500));
        QList<int> kinds;
        for (ETGraphicsBackground* item : page.background()->graphicsItems()) {
            kinds << item->kind();
            QCOMPARE(item->acceptDrops(), item->kind() == 1);
        }
        // The kinds are single bits in ascending order, so the item at position i has kind 1 << i:
        // position 3 gives 8, position 9 gives 512. Other tests find an item by its position and
        // rely on this order.
        QCOMPARE(kinds, QList<int>({1, 2, 4, 8, 16, 32, 64, 128, 256, 512}));
        QCOMPARE(page.background()->graphicsItem(), nullptr);
        QCOMPARE(page.background()->areaType(), uint(NULLAREA));
    }

    // The picture is 3000 x 1000 in each row. Portrait takes half the width and the full height,
    // so the right page starts at 1500. Quadratic takes a square with half the width as its side,
    // and its 1500 reaches past the picture's height of 1000 without being cut. Landscape shows
    // the whole picture and an unknown orientation gives a null rectangle. The last row would be
    // the right half by its orientation, but the template's cover type mask makes it the whole
    // picture.
    void sourceRectInADocument_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("leftPage");
        QTest::addColumn<int>("pageTypes");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("portrait, right page") << 1 << false << 0 << QRect(1500, 0, 1500, 1000);
        QTest::newRow("portrait, left page") << 1 << true << 0 << QRect(0, 0, 1500, 1000);
        QTest::newRow("quadratic, left page") << 4 << true << 0 << QRect(0, 0, 1500, 1500);
        QTest::newRow("quadratic, right page") << 4 << false << 0 << QRect(1500, 0, 1500, 1500);
        QTest::newRow("landscape") << 2 << false << 0 << QRect(0, 0, 3000, 1000);
        QTest::newRow("unknown orientation") << 3 << true << 0 << QRect();
        QTest::newRow("cover template") << 1 << false << int(FRONTCOVER) << QRect(0, 0, 3000, 1000);
    }
    void sourceRectInADocument()
    {
        QFETCH(int, orientation);
        QFETCH(bool, leftPage);
        QFETCH(int, pageTypes);
        QFETCH(QRect, expected);
        auto model = DocumentTestSupport::document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        auto* left = new OrientedPage(pages, orientation);
        auto* right = new OrientedPage(pages, orientation);
        // The first three places of this document type hold the cover, so places 3 and 4 form the
        // first inner pair and the two new pages become its left and right half. The alignment
        // comes from the list, not from the pages' own geometry, hence the two checks that follow.
        model->insertPages(ETPhotoFunPageList({left, right}), 3);
        QCOMPARE(int(left->alignment()), int(ALIGNLEFT));
        QCOMPARE(int(right->alignment()), int(ALIGNRIGHT));
        ETPhotoFunPage* page = leftPage ? static_cast<ETPhotoFunPage*>(left) : right;
        const auto content = backgroundTemplate(1);
        content->setPageTypeMask(pageTypes);
        page->background()->setTemplate(content.get());
        QCOMPARE(page->background()->sourceRect(QSize(3000, 1000)), expected);
        // The template is destroyed before the model, because it was declared later. Taking it off
        // the page first keeps the background from holding a pointer to a deleted template while
        // the document is torn down.
        page->background()->removeTemplate(content.get());
    }

    void frameIsStoredWithoutFileAndRefreshesOnlyItsPage()
    {
        TestPage left(QSize(2000, 1500));
        TestPage right(QSize(2000, 1500));
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&left, &right}));
        ETTemplateFrame frame;
        QVERIFY(frame.fileName().isEmpty());
        const int leftBefore = updatesOf(&left);
        const int rightBefore = updatesOf(&right);
        left.background()->setTemplate(&frame);
        // The frame is stored under 1024, one bit above the last drawable kind (512), so it has no
        // graphics item of its own. It is also accepted with an empty file name, which an ordinary
        // template is not.
        QCOMPARE(left.background()->backgroundFor(1024), &frame);
        QCOMPARE(left.frame(), &frame);
        QVERIFY(updatesOf(&left) > leftBefore);
        QCOMPARE(updatesOf(&right), rightBefore);
        // An ordinary template redraws the whole spread.
        const auto content = backgroundTemplate(1);
        left.background()->setTemplate(content.get());
        QVERIFY(updatesOf(&right) > rightBefore);
    }

    void templateWithoutFileIsNotSet()
    {
        TestPage page(QSize(2000, 1500));
        ETTemplate noFile;
        // Type 1 is a drawable kind, so the refusal below cannot be blamed on the type. A refused
        // template and a null one both leave the background untouched and silent: no content
        // signal is sent.
        noFile.setBackgroundType(1);
        QSignalSpy content(page.background(), &ETPhotoFunArea::contentChanged);
        page.background()->setTemplate(&noFile);
        page.background()->setTemplate(nullptr);
        QCOMPARE(page.background()->backgroundFor(1), nullptr);
        QVERIFY(page.background()->templates().isEmpty());
        QCOMPARE(content.count(), 0);
    }

    // A template that names a product clears kinds 1 and 2 before it is stored under its own kind,
    // here 4. Kind 512 stays, and the list of templates then runs in ascending order of kind: 4,
    // 512.
    void productTemplateRemovesMaskThenBackground()
    {
        TestPage page(QSize(2000, 1500));
        const auto background = backgroundTemplate(1);
        const auto mask = backgroundTemplate(2);
        const auto kept = backgroundTemplate(512);
        auto product = backgroundTemplate(4);
        product->setProduct(QStringLiteral("Fotobuch"));
        page.background()->setTemplate(background.get());
        page.background()->setTemplate(mask.get());
        page.background()->setTemplate(kept.get());
        // The spy starts only after the three ordinary templates are set, so their signals are not
        // part of the count.
        QSignalSpy content(page.background(), &ETPhotoFunArea::contentChanged);
        page.background()->setTemplate(product.get());
        // Two removals, then the product itself.
        QCOMPARE(content.count(), 3);
        QCOMPARE(page.background()->templates(), QList<ETTemplate*>({product.get(), kept.get()}));
    }

    void removingATemplateNotStoredDoesNothing()
    {
        TestPage page(QSize(2000, 1500));
        const auto stored = backgroundTemplate(1);
        // Same kind as the stored template but another object. Removal goes by the object, not by
        // the kind, so passing this one must not clear the slot.
        const auto other = backgroundTemplate(1);
        page.background()->setTemplate(stored.get());
        QSignalSpy content(page.background(), &ETPhotoFunArea::contentChanged);
        page.background()->removeTemplate(other.get());
        page.background()->removeTemplate(nullptr);
        QCOMPARE(content.count(), 0);
        QCOMPARE(page.background()->backgroundFor(1), stored.get());
        page.background()->removeTemplate(stored.get());
        QCOMPARE(content.count(), 1);
        QCOMPARE(page.background()->backgroundFor(1), nullptr);
    }

    void undoManagerSetsAndRemovesAtOnce()
    {
        TestPage page(QSize(2000, 1500));
        const auto content = backgroundTemplate(1);
        ETUndoManager::instance()->setBackgroundTemplate(page.background(), content.get());
        QCOMPARE(page.background()->backgroundFor(1), content.get());
        ETUndoManager::instance()->removeBackgroundTemplate(page.background(), content.get());
        QCOMPARE(page.background()->backgroundFor(1), nullptr);
        // A null background or a null template is accepted and changes nothing; the empty list at
        // the end shows that neither call stored anything.
        ETUndoManager::instance()->setBackgroundTemplate(nullptr, content.get());
        ETUndoManager::instance()->setBackgroundTemplate(page.background(), nullptr);
        QVERIFY(page.background()->templates().isEmpty());
    }

    void templatesOutliveTheBackground()
    {
        auto content = backgroundTemplate(1);
        auto frame = std::make_unique<ETTemplateFrame>();
        {
            TestPage page(QSize(2000, 1500));
            page.background()->setTemplate(content.get());
            page.background()->setTemplate(frame.get());
            // The memento is declared after the page and so is destroyed before it. Restoring it
            // makes the background take the two templates a second time, which must not make it
            // their owner either.
            std::unique_ptr<ETMementoArea> memento(page.background()->createMemento());
            page.background()->setMemento(memento.get());
        }
        // Still ours to use and to delete (a second delete would fail under the sanitizer).
        QCOMPARE(content->backgroundType(), 1);
        QVERIFY(frame->fileName().isEmpty());
    }
};

ZELK_TEST_MAIN(TestPageBackground)
#include "tst_pagebackground.moc"
