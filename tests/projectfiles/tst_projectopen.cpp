// Opening a book makes no canvas items: a spread's scene and the items of
// its pages are made when the spread is first shown or rendered, and the
// page renders as it did in the book it was saved from; changes and their
// undo on pages not shown yet reach the items made afterwards. The texts'
// documents are built on a worker while the pages are read.
#include "ProjectV3TestSupport.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsCanvasMaker.h"
#include "ETGraphicsScene.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunText.h"
#include "ETRenderFlags.h"
#include "ETTextDocumentBuilder.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"
#include "ETXMLFileReaders.h"

#include <QGraphicsItem>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace ProjectV3;

namespace {

// The canvas, counting the area items it makes.
class ProjectOpenCountingCanvas : public ETGraphicsCanvasMaker
{
public:
    ETAreaView* createImageItem(ETPhotoFunImageAbstract* area) override
    {
        ++made;
        return ETGraphicsCanvasMaker::createImageItem(area);
    }
    ETAreaView* createClipartItem(ETPhotoFunClipart* area) override
    {
        ++made;
        return ETGraphicsCanvasMaker::createClipartItem(area);
    }
    ETAreaView* createTextItem(ETPhotoFunText* area) override
    {
        ++made;
        return ETGraphicsCanvasMaker::createTextItem(area);
    }
    ETGraphicsBackground* createBackgroundItem(ETPhotoFunBackground* background, int type) override
    {
        ++backgrounds;
        return ETGraphicsCanvasMaker::createBackgroundItem(background, type);
    }
    ETGraphicsScene* createBundleScene(ETFotoBookPageBundle* bundle) override
    {
        ++scenes;
        return ETGraphicsCanvasMaker::createBundleScene(bundle);
    }

    int made = 0;
    int backgrounds = 0;
    int scenes = 0;
};

// Installs the counting canvas for the lifetime of the guard.
class ProjectOpenCanvasGuard
{
public:
    ProjectOpenCanvasGuard() { ETCanvasMaker::install(&canvas); }
    ~ProjectOpenCanvasGuard() { ETGraphicsCanvasMaker::install(); }
    ProjectOpenCountingCanvas canvas;
};

int projectOpenAreaCount(ETFotoBookPageBundle* spread)
{
    int count = 0;
    for (ETPhotoFunPage* page : spread->pages())
        count += int(page->areas().size());
    return count;
}

} // namespace

class TestProjectOpen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        myEnv = ProjectV3::prepare();
        QVERIFY(!myEnv.resources.isEmpty());
        myFolder = ZelkTest::makeTempDir(QStringLiteral("open"));
        myPictures = myFolder + QStringLiteral("/Buch_qpt-Dateien");
        QVERIFY(QDir().mkpath(myPictures));
        for (const QString& name : {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")})
            QVERIFY(QFile::copy(myEnv.pictures + QLatin1Char('/') + name, myPictures + QLatin1Char('/') + name));

        // Every inner page with a picture, a text and a clipart; each spread
        // shown before its areas come, as the editor shows a new book.
        mySource = document(bookType());
        QVERIFY(mySource);
        ETPhotoFunPageListModel* pages = mySource->pageListModel();
        for (ETPhotoFunPage* page : pages->pages())
            QVERIFY(!page->buddies() || page->buddies()->scene());
        // The picture from the project's picture folder, as saving leaves it.
        ETImage* image = ETItemRegistry::instance()->imageForFile(QFileInfo(myPictures + QStringLiteral("/a.jpg")));
        QVERIFY(image);
        ETAbstractDecoration* clipart = ETDecorationRegistry::instance()->cliparts().value(0);
        QVERIFY(clipart);
        for (int i = 3; i < pages->pages().size(); ++i) {
            ETPhotoFunPage* page = pages->page(i);
            auto* photo = new ETPhotoFunImage(page, QRect(100, 100, 800, 600), 0, 1);
            photo->setImageState(image, QPointF(0, 0), 2.0, 1, nullptr);
            photo->setZPosition(1, false);
            page->addArea(photo, false);
            auto* text = new ETPhotoFunText(page, QRect(100, 800, 1500, 300), 0, 0);
            text->setHtml(QStringLiteral("<p>Ein Tag am <b>Meer</b> %1</p>").arg(i));
            text->setZPosition(2, false);
            page->addArea(text, false);
            auto* decoration = new ETPhotoFunClipart(page, QRect(1200, 100, 300, 300), 10, 1);
            decoration->setClipart(clipart);
            decoration->setZPosition(3, false);
            page->addArea(decoration, false);
        }
        myFile = myFolder + QStringLiteral("/Buch.qpt");
        const QDomDocument saved = ETItemFotoBookLoaderVersion3_0::instance()->renderFotoBook(
            mySource.get(), QDir(myFolder), nullptr, nullptr, QStringLiteral("Buch_qpt-Dateien"), false);
        QVERIFY(ETXMLBuilder().saveDocument(saved, QFileInfo(myFile)));
    }

    void cleanupTestCase() { mySource.reset(); }

    void itemsAreMadeWhenASpreadIsFirstShown()
    {
        ProjectOpenCanvasGuard guard;
        auto loaded = open();
        QVERIFY(loaded);
        QCOMPARE(guard.canvas.made, 0);
        QCOMPARE(guard.canvas.backgrounds, 0);
        QCOMPARE(guard.canvas.scenes, 0);

        ETFotoBookPageBundle* spread = loaded->pageListModel()->page(4)->buddies();
        QVERIFY(spread && !spread->hasScene());
        ETGraphicsScene* scene = spread->scene();
        QVERIFY(scene);
        QCOMPARE(guard.canvas.scenes, 1);
        QCOMPARE(guard.canvas.made, projectOpenAreaCount(spread));
        QVERIFY(guard.canvas.backgrounds > 0);
        for (ETPhotoFunPage* page : spread->pages()) {
            QCOMPARE(page->scene(), static_cast<QGraphicsScene*>(scene));
            for (ETPhotoFunArea* area : page->areas()) {
                QVERIFY(area->graphicsItem());
                QCOMPARE(area->graphicsItem()->scene(), static_cast<QGraphicsScene*>(scene));
            }
        }
        // The other spreads are still without.
        QVERIFY(!loaded->pageListModel()->page(8)->buddies()->hasScene());
        // Asked again, the same scene and no new items.
        QCOMPARE(spread->scene(), scene);
        QCOMPARE(guard.canvas.made, projectOpenAreaCount(spread));
    }

    // A page of the opened book, its items made by the render itself, comes
    // out as the same page of the book it was saved from.
    void renderedPageEqualsTheSavedBooks_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("left page") << 5;
        QTest::newRow("right page") << 6;
    }
    void renderedPageEqualsTheSavedBooks()
    {
        QFETCH(int, index);
        auto loaded = open();
        QVERIFY(loaded);
        ETPhotoFunPage* page = loaded->pageListModel()->page(index);
        QVERIFY(!page->buddies()->hasScene());
        const int flags = ETRenderFlags::Content | ETRenderFlags::Synchronous;
        QImage opened(400, 560, QImage::Format_ARGB32);
        QVERIFY(page->buddies()->scene()->renderPageToImage(&opened, page, flags));
        ETPhotoFunPage* original = mySource->pageListModel()->page(index);
        QImage shown(400, 560, QImage::Format_ARGB32);
        QVERIFY(original->buddies()->scene()->renderPageToImage(&shown, original, flags));
        QCOMPARE(opened.convertToFormat(QImage::Format_ARGB32), shown.convertToFormat(QImage::Format_ARGB32));
    }

    // Moved, removed and both undone on a page no view has shown: the items
    // made later stand where the areas are, and the removed area's item is
    // back in the scene.
    void undoOnAPageNotShownYet()
    {
        auto loaded = open();
        QVERIFY(loaded);
        ETUndoManager* undo = ETUndoManager::instance();
        undo->clear();
        ETPhotoFunPage* page = loaded->pageListModel()->page(7);
        QVERIFY(!page->buddies()->hasScene());
        ETPhotoFunArea* photo = page->areas().value(0);
        ETPhotoFunArea* text = page->areas().value(1);
        QVERIFY(photo && text);
        const ETPhotoFunPosition before = photo->position();
        ETPhotoFunPosition moved = before;
        moved.setRect(before.rect().translated(300, 200));
        QVERIFY(undo->setPositions({photo}, {moved}));
        const int areas = int(page->areas().size());
        QVERIFY(undo->removeArea(page, text));
        QCOMPARE(int(page->areas().size()), areas - 1);
        undo->undoStack()->undo();
        QCOMPARE(int(page->areas().size()), areas);

        QGraphicsScene* scene = page->buddies()->scene();
        QVERIFY(scene);
        QGraphicsItem* item = photo->graphicsItem();
        QVERIFY(item);
        const QPointF moveTopLeft = item->mapToScene(QPointF(0, 0));
        undo->undoStack()->undo();
        QCOMPARE(photo->position().rect(), before.rect());
        // The item made while moved follows the undo.
        QCOMPARE(item->mapToScene(QPointF(0, 0)), moveTopLeft - QPointF(300, 200));
        for (ETPhotoFunArea* area : page->areas())
            QCOMPARE(area->graphicsItem()->scene(), scene);
        undo->clear();
    }

    // The texts' documents are built on the worker while the pages are read,
    // and the book saves as the file it was read from.
    void textsBuiltAheadSaveAsRead()
    {
        const int before = ETTextDocumentBuilder::builtOnWorker();
        auto loaded = open();
        QVERIFY(loaded);
        QTRY_VERIFY(ETTextDocumentBuilder::builtOnWorker() > before);
        const QString again = myFolder + QStringLiteral("/Wieder.qpt");
        const QDomDocument saved = ETItemFotoBookLoaderVersion3_0::instance()->renderFotoBook(
            loaded.get(), QDir(myFolder), nullptr, nullptr, QStringLiteral("Buch_qpt-Dateien"), false);
        QVERIFY(ETXMLBuilder().saveDocument(saved, QFileInfo(again)));
        const QStringList skip = {QStringLiteral("savetime"), QStringLiteral("filenamemaster")};
        // Compared line by line in any order and without the left edges: a
        // spread's right page writes its areas on either page's measure.
        const auto lines = [&skip](const QString& path) {
            static const QRegularExpression left(QStringLiteral(" left=\"-?[0-9]+\""));
            QStringList all = canonical(parseFile(path).documentElement(), skip).split(QLatin1Char('\n'));
            for (QString& line : all)
                line.remove(left);
            all.sort();
            return all;
        };
        QCOMPARE(lines(again), lines(myFile));
    }

    // The document goes while its texts are still being built: the worker
    // stops with it, and nothing it made is left behind.
    void documentGoesWhileItsTextsAreBuilt()
    {
        for (int i = 0; i < 3; ++i) {
            auto loaded = open();
            QVERIFY(loaded);
        }
    }

private:
    std::unique_ptr<ETPhotoFunModel> open()
    {
        std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(bookType()));
        ETXMLReadTree tree;
        if (!readXmlFile(QFileInfo(myFile), tree)
            || !ETItemFotoBookLoaderVersion3_0::instance()->loadFotoBook(tree.documentElement(), model.get(),
                                                                         QDir(myFolder), QDir(myPictures)))
            return nullptr;
        return model;
    }

    Environment myEnv;
    QString myFolder;
    QString myPictures;
    QString myFile;
    std::unique_ptr<ETPhotoFunModel> mySource;
};

ZELK_TEST_MAIN(TestProjectOpen)
#include "tst_projectopen.moc"
