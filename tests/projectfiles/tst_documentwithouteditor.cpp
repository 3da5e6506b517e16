#include "ProjectV3TestSupport.h"
#include "ZelkTest.h"

#include "ETAbstractDecoration.h"
#include "ETDecorationRegistry.h"
#include "ETEditorAccess.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETItemFotoBookLoader.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunText.h"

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
    }

    void cleanup() { ETEditorAccess::install(myEditor); }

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

        std::unique_ptr<ETPhotoFunModel> opened(ETPhotoFunModelFactory::instance()->createEmptyModel(bookType()));
        QVERIFY(loader->loadFotoBook(QFileInfo(saved), opened.get()));
        const QString first = myFolder + QStringLiteral("/Buch1.qpt");
        QVERIFY(loader->saveFotoBook(QFileInfo(first), opened.get(), QStringLiteral("Buch_qpt-Dateien")));
        ETPhotoFunPage* page = opened->pageListModel()->page(3);
        QVERIFY(page);
        QCOMPARE(page->areas().filterByType(IMAGEAREA).size(), 1);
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
    }

private:
    Environment myEnv;
    QString myFolder;
    ETEditorAccess* myEditor = nullptr;
};

ZELK_TEST_MAIN(TestDocumentWithoutEditor)
#include "tst_documentwithouteditor.moc"
