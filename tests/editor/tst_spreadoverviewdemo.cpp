// The Storyboard thumbnails and the full-screen preview on books of the
// shipped demo catalogue, with the page surroundings the program makes: the
// BKQ6 book (front cover first, back cover last) and the BKQ18 booklet,
// whose pages have no surrounding.
#include "ZelkTestShots.h"
#include "DemoResources.h"
#include "EditorTestSupport.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPageListView.h"
#include "ETPhotoFunPreviewControllerBook.h"
#include "ETPhotoFunPreviewFactoryBook.h"
#include "ETPhotoFunSurroundingFactory.h"
#include "ETSurroundingMaker.h"

#include <QDialog>

using namespace EditorTestSupport;

namespace {

std::unique_ptr<ETPhotoFunModel> demoBook(const QString& code)
{
    const ETProductType type(code);
    std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
    model->setUp(type, QStringLiteral("normal"));
    ETUndoManager::instance()->undoStack()->clear();
    return model;
}

// Pixels of the image that are not white.
int marked(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += QColor(image.pixel(x, y)) != QColor(Qt::white) ? 1 : 0;
    }
    return count;
}

} // namespace

class TestSpreadOverviewDemo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the program does before the product families are first read.
        ETSurroundingMaker::install(ETPhotoFunSurroundingFactory::instance());
        QVERIFY(!DemoResources::useCopy().isEmpty());
    }
    void cleanupTestCase() { ETSurroundingMaker::install(nullptr); }
    void cleanup() { ETPhotoFunPreviewControllerBook::instance()->setModel(nullptr); }

    // Every empty spread of the book and of the booklet shows its pages:
    // through the book surrounding, or through the edges the Storyboard draws.
    void emptySpreadsShowTheirPages_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("surrounded");
        QTest::addColumn<QString>("firstCaption");
        QTest::newRow("BKQ6") << QStringLiteral("BKQ6") << true << QStringLiteral("Einband");
        // The booklet has no cover.
        QTest::newRow("BKQ18") << QStringLiteral("BKQ18") << false << QStringLiteral("Seite 1 + Seite 2");
    }
    void emptySpreadsShowTheirPages()
    {
        QFETCH(QString, code);
        QFETCH(bool, surrounded);
        QFETCH(QString, firstCaption);
        std::unique_ptr<ETPhotoFunModel> model = demoBook(code);
        ETPhotoFunDoublePageListModel spreads(model->pageListModel());
        QVERIFY(spreads.rowCount() >= 3);
        QCOMPARE(spreads.data(spreads.index(0), Qt::DisplayRole).toString(), firstCaption);
        for (int row = 0; row < spreads.rowCount(); ++row) {
            ETFotoBookPageBundle* bundle = spreads.bundleOfRow(row);
            QVERIFY(bundle && bundle->areas(ALLAREATYPES, 2).isEmpty());
            QCOMPARE(bundle->firstPage()->decorationRule() != nullptr, surrounded);
            const QImage* image = spreads.thumbnail(row);
            QVERIFY(image);
            // Outlines of the pages: at least the two long sides of a page.
            QVERIFY2(marked(*image) >= 2 * image->height() / 2, qPrintable(QString::number(row)));
        }
    }

    // The demo books open as a book does: the back cover on the left of the
    // cover spread, the front cover on its right, and every inner spread a
    // left page beside a right page, as the pages' surroundings, margins and
    // default layouts take them.
    void spreadsPutLeftPagesOnTheLeft_data()
    {
        QTest::addColumn<QString>("product");
        for (const char* code : {"BKQ6", "BKQ7", "BKQ8", "BKQ13", "BKQ14"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void spreadsPutLeftPagesOnTheLeft()
    {
        QFETCH(QString, product);
        std::unique_ptr<ETPhotoFunModel> model = demoBook(product);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        QList<ETFotoBookPageBundle*> spreads;
        for (ETPhotoFunPage* page : pages->pages()) {
            if (!spreads.contains(page->buddies()))
                spreads << page->buddies();
        }
        QVERIFY(spreads.size() > 2);
        const ETPhotoFunPageList covers = spreads.first()->pages();
        QCOMPARE(covers.size(), 2);
        QVERIFY(covers.at(0)->isLeftCover());
        QVERIFY(covers.at(1)->isRightCover());
        for (ETFotoBookPageBundle* spread : spreads) {
            const ETPhotoFunPageList shown = spread->pages();
            QCOMPARE(shown.size(), 2);
            QCOMPARE(int(pages->alignmentOf(shown.at(0))), 1);
            QCOMPARE(int(pages->alignmentOf(shown.at(1))), 2);
            QVERIFY(spread->pageOffset(shown.at(0)).x() < spread->pageOffset(shown.at(1)).x());
        }
    }

    // "Ende" and "vor" stop at the last inner spread; "Anfang" shows the covers.
    void previewEndsOnTheLastInnerSpread()
    {
        std::unique_ptr<ETPhotoFunModel> model = demoBook(QStringLiteral("BKQ6"));
        ETPhotoFunPageListModel* pages = model->pageListModel();
        ETFotoBookPageBundle* covers = pages->bundleOf(pages->page(0));
        ETFotoBookPageBundle* lastInner = pages->bundleOf(pages->page(pages->count() - 1));
        QVERIFY(covers->contains(pages->page(1)));
        QVERIFY(lastInner != covers);
        ETPhotoFunPreviewControllerBook* preview = ETPhotoFunPreviewControllerBook::instance();
        preview->setModel(model.get());
        preview->show(covers);
        preview->gotoLastPage();
        QCOMPARE(preview->currentBundle(), lastInner);
        preview->gotoNextPage();
        QCOMPARE(preview->currentBundle(), lastInner);
        preview->gotoFirstPage();
        QCOMPARE(preview->currentBundle(), covers);
        preview->gotoPreviousPage();
        QCOMPARE(preview->currentBundle(), covers);
    }

    // Pictures of the Storyboards and of the preview after "Ende" for a look
    // at them; only when ZELK_SCREENSHOTS names a folder.
    void screenshots()
    {
        const QString folder = ZelkTest::screenshotFolder();
        if (folder.isEmpty())
            QSKIP("ZELK_SCREENSHOTS names no folder");
        for (const QString& code : {QStringLiteral("BKQ6"), QStringLiteral("BKQ18")}) {
            std::unique_ptr<ETPhotoFunModel> model = demoBook(code);
            ETPhotoFunDoublePageListModel spreads(model->pageListModel());
            ETPhotoFunPageListView strip;
            strip.setModel(&spreads);
            strip.resize(1100, 120);
            strip.show();
            strip.updateChangedArea();
            QTest::qWait(300);
            QVERIFY(strip.grab().save(folder + QStringLiteral("/fx2-storyboard-%1.png").arg(code)));
        }
        std::unique_ptr<ETPhotoFunModel> model = demoBook(QStringLiteral("BKQ6"));
        ETPhotoFunPreviewFactoryBook factory;
        std::unique_ptr<QDialog> window(factory.createWindow());
        ETPhotoFunPreviewControllerBook* preview = ETPhotoFunPreviewControllerBook::instance();
        preview->setModel(model.get());
        preview->show(model->firstBundle());
        window->showNormal();
        window->resize(1100, 700);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_End);
        QTest::qWait(300);
        QVERIFY(window->grab().save(folder + QStringLiteral("/fx2-preview-end.png")));
    }
};

ZELK_TEST_MAIN(TestSpreadOverviewDemo)
#include "tst_spreadoverviewdemo.moc"
