#include "ProjectV3TestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETAbstractDecoration.h"
#include "ETDecorationRegistry.h"
#include "ETEditorAccess.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETItemFotoBookLoader.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModelCalendar.h"
#include "ETPhotoFunText.h"
#include "ETTemplateAreaDefinition.h"
#include "ETThemeLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <memory>

using namespace ProjectV3;

namespace {

// The saved text with the save time left out: the only part of two saves of
// the same document that may differ.
QByteArray documentWithoutEditorTimeless(const QString& path)
{
    QString text = QString::fromUtf8(ZelkTest::readFile(path));
    text.replace(QRegularExpression(QStringLiteral("savetime=\"[^\"]*\"")), QStringLiteral("savetime=\"\""));
    return text.toUtf8();
}

// The product families know the theme "normal", as with the program's themes.
class DocumentWithoutEditorThemes : public ETThemeLookup
{
public:
    bool hasTheme(const QString& id) const override { return id == QStringLiteral("normal"); }
};

// The layout the product BKQ8 lays on each new normal page (see initTestCase).
const QString documentWithoutEditorLayoutName = QStringLiteral("Seitenlayout");

// Puts a photo, a text and a clipart onto the page.
void documentWithoutEditorFill(ETPhotoFunPage* page, ETImage* image)
{
    auto* photo = new ETPhotoFunImage(page, QRect(100, 100, 400, 300), 0, 1);
    photo->setImageState(image, QPointF(0, 0), 1.0, 1, nullptr);
    photo->setZPosition(3, false);
    page->addArea(photo, false);
    auto* text = new ETPhotoFunText(page, QRect(100, 900, 800, 200), 0, 0);
    text->setHtml(QStringLiteral("<p>Am <b>Meer</b></p>"));
    text->setZPosition(5, false);
    page->addArea(text, false);
    auto* clipart = new ETPhotoFunClipart(page, QRect(600, 100, 200, 200), 15, 1);
    clipart->setClipart(ETAbstractDecoration::findByUniqueName(ETDecorationRegistry::instance()->cliparts(),
                                                                QStringLiteral("clipart_stern.svg")));
    clipart->setZPosition(4, false);
    page->addArea(clipart, false);
}

// How many areas of the kinds lie on the pages of the document.
int documentWithoutEditorAreas(ETPhotoFunModel* model, uint typeMask)
{
    int count = 0;
    for (ETPhotoFunPage* page : model->pageListModel()->pages())
        count += page->areas().filterByType(typeMask).size();
    return count;
}

// How many pages of the document show the template as a background.
int documentWithoutEditorPagesShowing(ETPhotoFunModel* model, const QString& name)
{
    int count = 0;
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        for (ETTemplate* templ : page->backgroundTemplates()) {
            if (templ->name() == name) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// How many pixels of the image are not white (the clipart and the text).
int documentWithoutEditorInkedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).lightness() < 200)
                ++count;
        }
    }
    return count;
}

} // namespace

// The document loads, renders through the canvas and saves with the canvas
// as its only installed part above it: without the editor's access no
// controller and no undo step is reached.
class TestDocumentWithoutEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        myEnv = ProjectV3::prepare();
        QVERIFY(!myEnv.resources.isEmpty());
        myFolder = ZelkTest::makeTempDir(QStringLiteral("withouteditor"));
        QVERIFY(!myFolder.isEmpty());
        // The shared set-up installs the canvas and the editor's steps.
        myEditor = ETEditorAccess::instance();
        QVERIFY(ETEditorAccess::installed() == myEditor);

        // The soft cover book lays a picture frame and a text onto each new
        // normal page: a document opened from a file has these taken off
        // before the file's own areas come.
        ETThemeLookup::install(&myThemes);
        const QString products = myEnv.resources + QStringLiteral("/fotobook.xml");
        QString catalogue = QString::fromUtf8(ZelkTest::readFile(products));
        const QString softCover = QStringLiteral("<album name=\"BKQ8\"");
        const qsizetype album = catalogue.indexOf(softCover);
        QVERIFY(album >= 0);
        const qsizetype end = catalogue.indexOf(QStringLiteral("</album>"), album);
        QVERIFY(end > album);
        const QString defaults = QStringLiteral("<defaults><default theme=\"normal\" pageType=\"normalpage\" "
                                                "templates=\"%1\"/></defaults>\n ");
        catalogue.insert(end, defaults.arg(documentWithoutEditorLayoutName));
        QVERIFY(ZelkTest::writeFile(products, catalogue.toUtf8()));
        auto* layout = new ETTemplate();
        layout->setName(documentWithoutEditorLayoutName);
        layout->setCategory(1);
        layout->setSize(QSize(2800, 3000));
        layout->setAreas({ETTemplateAreaDefinition(IMAGEAREA, QRect(300, 300, 2200, 1500), 0, true, 7, QString(), 0),
                          ETTemplateAreaDefinition(TEXTAREA, QRect(300, 2000, 2200, 600), 0, true, 8, QString(), 0)});
        ETTemplateRegistry::instance()->addTemplate(layout);
    }

    void cleanup() { ETEditorAccess::install(myEditor); }
    void cleanupTestCase() { ETThemeLookup::install(nullptr); }

    void openRenderAndSaveAgainWithTheCanvasAlone()
    {
        ETItemFotoBookLoader* loader = ETItemFotoBookLoader::instance();

        // A book saved by the program: a photo, a text and a clipart on an inner page.
        const QString saved = myFolder + QStringLiteral("/Buch.qpt");
        {
            auto model = document(bookType());
            QVERIFY(model);
            ETPhotoFunPage* page = model->pageListModel()->page(3);
            QVERIFY(page);
            auto* photo = new ETPhotoFunImage(page, QRect(100, 100, 400, 300), 0, 1);
            photo->setImageState(picture(myEnv, QStringLiteral("a.jpg")), QPointF(0, 0), 1.0, 1, nullptr);
            photo->setZPosition(3, false);
            page->addArea(photo, false);
            auto* text = new ETPhotoFunText(page, QRect(100, 900, 800, 200), 0, 0);
            text->setHtml(QStringLiteral("<p>Am <b>Meer</b></p>"));
            text->setZPosition(5, false);
            page->addArea(text, false);
            auto* clipart = new ETPhotoFunClipart(page, QRect(600, 100, 200, 200), 15, 1);
            clipart->setClipart(ETAbstractDecoration::findByUniqueName(
                ETDecorationRegistry::instance()->cliparts(), QStringLiteral("clipart_stern.svg")));
            clipart->setZPosition(4, false);
            page->addArea(clipart, false);
            QVERIFY(loader->saveFotoBook(QFileInfo(saved), model.get(), QStringLiteral("Buch_qpt-Dateien")));
        }

        // From here on there is no editor.
        ETEditorAccess::install(nullptr);
        QVERIFY(!ETEditorAccess::instance()->controller());
        // The photo's file lies outside the picture folder the file names:
        // each opening finds it where the file says it came from, and tells
        // nothing.
        ZelkScriptedRequester scripted;

        std::unique_ptr<ETPhotoFunModel> opened(ETPhotoFunModelFactory::instance()->createEmptyModel(bookType()));
        QVERIFY(loader->loadFotoBook(QFileInfo(saved), opened.get()));
        const QString first = myFolder + QStringLiteral("/Buch1.qpt");
        QVERIFY(loader->saveFotoBook(QFileInfo(first), opened.get(), QStringLiteral("Buch_qpt-Dateien")));
        ETPhotoFunPage* page = opened->pageListModel()->page(3);
        QVERIFY(page);
        QCOMPARE(page->areas().filterByType(IMAGEAREA).size(), 1);
        QVERIFY(page->areas().filterByType(IMAGEAREA).first()->image());
        QCOMPARE(page->areas().filterByType(TEXTAREA).size(), 1);
        QCOMPARE(page->areas().filterByType(CLIPARTAREA).size(), 1);

        // The spread renders through the canvas.
        ETFotoBookPageBundle* spread = page->buddies();
        QVERIFY(spread);
        QVERIFY(spread->scene());
        QVERIFY(page->areas().filterByType(IMAGEAREA).first()->graphicsItem());
        QImage image(600, 300, QImage::Format_ARGB32);
        QVERIFY(spread->scene()->renderToImage(&image, 0xC77000));
        QVERIFY2(documentWithoutEditorInkedPixels(image) > 100, "the spread was not drawn");

        // Saved again, it is the first save; so is the first save read and saved once more.
        const QString again = myFolder + QStringLiteral("/Buch2.qpt");
        QVERIFY(loader->saveFotoBook(QFileInfo(again), opened.get(), QStringLiteral("Buch_qpt-Dateien")));
        QCOMPARE(documentWithoutEditorTimeless(again), documentWithoutEditorTimeless(first));
        std::unique_ptr<ETPhotoFunModel> reread(ETPhotoFunModelFactory::instance()->createEmptyModel(bookType()));
        QVERIFY(loader->loadFotoBook(QFileInfo(first), reread.get()));
        const QString third = myFolder + QStringLiteral("/Buch3.qpt");
        QVERIFY(loader->saveFotoBook(QFileInfo(third), reread.get(), QStringLiteral("Buch_qpt-Dateien")));
        QCOMPARE(documentWithoutEditorTimeless(third), documentWithoutEditorTimeless(first));
        QCOMPARE(scripted.count(), 0);
    }

    // A document opened without the editor is the document the editor opens
    // from the same file: the reader's steps (the page count, the areas the
    // new pages came with taken off, the page templates, the calendar's
    // year, the pages of a document opened over another) are made on the
    // document itself. Both saves are the same bytes (but for the save time).
    void opensAsTheEditorOpensIt_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<int>("normalPages");
        QTest::addColumn<bool>("overAnother");
        // A book as new, with a page background and a content background.
        QTest::newRow("book") << QStringLiteral("BKQ6") << 0 << false;
        // More normal pages than the product starts with.
        QTest::newRow("book of 32 pages") << QStringLiteral("BKQ6") << 32 << false;
        // New pages come with the product's layout, which the reader takes off.
        QTest::newRow("book with laid-out pages") << QStringLiteral("BKQ8") << 0 << false;
        // A calendar starting in March.
        QTest::newRow("calendar") << QStringLiteral("YRQ13") << 0 << false;
        // Read into a document that holds a book already: its pages go.
        QTest::newRow("over an open book") << QStringLiteral("BKQ8") << 32 << true;
    }
    void opensAsTheEditorOpensIt()
    {
        QFETCH(QString, product);
        QFETCH(int, normalPages);
        QFETCH(bool, overAnother);
        ETItemFotoBookLoader* loader = ETItemFotoBookLoader::instance();
        const ETProductType type(product);
        const bool calendar = type.productKind() == 2;
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("opened"));

        // The file, as the program saves it.
        const QString saved = folder + QStringLiteral("/Quelle.qpt");
        int expectedPages = 0;
        int laidOut = 0;
        int pictureFrames = 0;
        int texts = 0;
        int pageBackgrounds = 0;
        int contentBackgrounds = 0;
        {
            auto model = document(type);
            QVERIFY(model);
            if (normalPages > 0) {
                QVERIFY(ETEditorAccess::instance()->changePageCount(model.get(), normalPages, 1));
                QCOMPARE(model->numberOfNormalPages(), normalPages);
            }
            expectedPages = model->numberOfPages(true, true);
            laidOut = documentWithoutEditorAreas(model.get(), IMAGEAREA);
            if (calendar)
                model->setStartDate(QDate(2027, 3, 1));
            ETPhotoFunPage* page = model->pageListModel()->page(calendar ? 1 : 3);
            QVERIFY(page);
            ETTemplateRegistry* registry = ETTemplateRegistry::instance();
            page->setTemplate(registry->templateByIdentifier(templateName(1)), 4);
            page->setTemplate(registry->templateByIdentifier(templateName(4)), 100);
            documentWithoutEditorFill(page, picture(myEnv, QStringLiteral("a.jpg")));
            pictureFrames = documentWithoutEditorAreas(model.get(), IMAGEAREA);
            texts = documentWithoutEditorAreas(model.get(), TEXTAREA);
            pageBackgrounds = documentWithoutEditorPagesShowing(model.get(), templateName(1));
            contentBackgrounds = documentWithoutEditorPagesShowing(model.get(), templateName(4));
            QVERIFY(contentBackgrounds > 0);
            QVERIFY(loader->saveFotoBook(QFileInfo(saved), model.get(), QStringLiteral("Quelle_qpt-Dateien")));
        }
        // The project's pictures lie in its picture folder.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/Quelle_qpt-Dateien")));
        QVERIFY(QFile::copy(myEnv.pictures + QStringLiteral("/a.jpg"),
                            folder + QStringLiteral("/Quelle_qpt-Dateien/a.jpg")));
        if (product == QStringLiteral("BKQ8"))
            QVERIFY2(laidOut > 10, "the new pages came without the product's layout");

        // Opened by the editor and by the document alone, and saved again.
        const auto openAndSave = [&](const QString& name) -> std::unique_ptr<ETPhotoFunModel> {
            std::unique_ptr<ETPhotoFunModel> opened(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
            if (overAnother)
                opened->setUp(type, QStringLiteral("normal"));
            if (!loader->loadFotoBook(QFileInfo(saved), opened.get()))
                return nullptr;
            if (!loader->saveFotoBook(QFileInfo(folder + QLatin1Char('/') + name), opened.get(),
                                      QStringLiteral("Quelle_qpt-Dateien")))
                return nullptr;
            return opened;
        };
        ETEditorAccess::install(myEditor);
        const auto byEditor = openAndSave(QStringLiteral("Editor.qpt"));
        QVERIFY(byEditor);
        ETEditorAccess::install(nullptr);
        QVERIFY(!ETEditorAccess::installed());
        const auto alone = openAndSave(QStringLiteral("Allein.qpt"));
        QVERIFY(alone);

        // The document alone is the book in the file.
        QCOMPARE(alone->numberOfPages(true, true), expectedPages);
        QCOMPARE(alone->pageListModel()->count(), expectedPages);
        QCOMPARE(documentWithoutEditorPagesShowing(alone.get(), templateName(1)), pageBackgrounds);
        QCOMPARE(documentWithoutEditorPagesShowing(alone.get(), templateName(4)), contentBackgrounds);
        QCOMPARE(documentWithoutEditorAreas(alone.get(), IMAGEAREA), pictureFrames);
        QCOMPARE(documentWithoutEditorAreas(alone.get(), TEXTAREA), texts);
        // The file's photo shows its picture.
        int filled = 0;
        for (ETPhotoFunPage* page : alone->pageListModel()->pages())
            filled += page->areas().filterByType(IMAGEAREA).filterByContent(2).size();
        QCOMPARE(filled, 1);
        if (calendar)
            QCOMPARE(alone->startDate(), QDate(2027, 3, 1));
        QCOMPARE(documentWithoutEditorTimeless(folder + QStringLiteral("/Allein.qpt")),
                 documentWithoutEditorTimeless(folder + QStringLiteral("/Editor.qpt")));
    }

private:
    DocumentWithoutEditorThemes myThemes;
    Environment myEnv;
    QString myFolder;
    ETEditorAccess* myEditor = nullptr;
};

ZELK_TEST_MAIN(TestDocumentWithoutEditor)
#include "tst_documentwithouteditor.moc"
