// The document's steps without the editor: each makes on the document what
// the editor's step makes on its first run, and a step that would ask the
// user keeps what it would lose.
#include "DocumentTestSupport.h"
#include "PictureTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETDocumentDirectSteps.h"
#include "ETEditorAccess.h"
#include "ETImage.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunImage.h"
#include "ETTemplateAreaList.h"
#include "ETTemplateRegistry.h"
#include "ETTheme.h"
#include "ETThemeFactory.h"
#include "ETThemeLookup.h"

#include <QImageReader>

#include <memory>

using namespace DocumentTestSupport;

namespace {

// The product families know the theme "sommer".
class DocumentDirectStepsThemes : public ETThemeLookup
{
public:
    bool hasTheme(const QString& id) const override { return id == QStringLiteral("sommer"); }
};

// The picture an area shows: the original's file name, or the size of a
// copy made of it (copies are numbered by the run).
QString documentDirectStepsPicture(ETImage* image, ETImage* original)
{
    if (!image)
        return QString();
    if (image == original)
        return image->fileInfo().fileName();
    const QSize size = QImageReader(image->fileInfo().absoluteFilePath()).size();
    return QStringLiteral("copy %1x%2").arg(size.width()).arg(size.height());
}

// One line per page and per area: the page's type and background templates,
// each area's kind, place, turn, border and picture.
QStringList documentDirectStepsDescription(ETPhotoFunModel* model, ETImage* original)
{
    QStringList lines;
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        QStringList templates;
        for (ETTemplate* templ : page->backgroundTemplates())
            templates << templ->name();
        lines << QStringLiteral("page %1 locked %2: %3")
                     .arg(page->type())
                     .arg(page->locked())
                     .arg(templates.join(QLatin1Char(',')));
        for (ETPhotoFunArea* area : page->areas()) {
            const QRect rect = area->position().rect();
            lines << QStringLiteral("  area %1 %2,%3 %4x%5 turned %6 border %7 picture %8")
                         .arg(area->areaType())
                         .arg(rect.x())
                         .arg(rect.y())
                         .arg(rect.width())
                         .arg(rect.height())
                         .arg(area->rotation())
                         .arg(area->borderWidth())
                         .arg(documentDirectStepsPicture(area->image(), original));
        }
    }
    return lines;
}

} // namespace

class TestDocumentDirectSteps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!useDocumentResources().isEmpty());
        ETThemeLookup::install(&myThemes);
        ETTheme summer(QStringLiteral("sommer"), QStringLiteral("Sommer"));
        summer.setBindings(0xFFFF);
        ETThemeFactory::instance()->addTheme(summer);

        // The theme's cover and the layout its normal pages start with.
        auto* cover = new ETTemplate();
        cover->setName(QStringLiteral("sommer-einband"));
        cover->setCategory(2);
        cover->setStringList(QStringLiteral("sommer"));
        cover->setPriceClass(ETPriceClass(QStringLiteral("11")));
        cover->setProducts({ETProductType(6)});
        cover->setFileName(QStringLiteral("einband.jpg"));
        cover->setPageTypeMask(BACKCOVER | SPINE | FRONTCOVER);
        ETTemplateRegistry::instance()->addTemplate(cover);
        auto* layout = new ETTemplate();
        layout->setName(QStringLiteral("sommer-seite"));
        layout->setCategory(1);
        layout->setSize(QSize(3000, 2100));
        layout->setAreas({ETTemplateAreaDefinition(IMAGEAREA, QRect(300, 300, 2400, 1500), 0, true, 7, QString(), 0)});
        ETTemplateRegistry::instance()->addTemplate(layout);
        // A layout of two frames, the first turned a quarter.
        myTwoFrames = new ETTemplate();
        myTwoFrames->setName(QStringLiteral("zwei-bilder"));
        myTwoFrames->setCategory(1);
        myTwoFrames->setSize(QSize(3000, 2100));
        myTwoFrames->setAreas(
            {ETTemplateAreaDefinition(IMAGEAREA, QRect(200, 200, 1200, 900), 90, true, 7, QString(), 0),
             ETTemplateAreaDefinition(IMAGEAREA, QRect(1600, 200, 1200, 900), 0, true, 7, QString(), 0)});
        ETTemplateRegistry::instance()->addTemplate(myTwoFrames);

        myPicture = PictureTestSupport::quadrantPicture(QSize(400, 300));
        QVERIFY(myPicture);
        // The shared set-up installs the editor's steps.
        myEditor = ETEditorAccess::installed();
        QVERIFY(myEditor);
    }

    void cleanup() { ETEditorAccess::install(myEditor); }

    void cleanupTestCase() { ETThemeLookup::install(nullptr); }

    // The same document made once with the editor and once without it.
    void stepsMakeWhatTheEditorMakes_data()
    {
        QTest::addColumn<int>("step");
        // The theme's cover, the pages' layout.
        QTest::newRow("set up in a theme") << 0;
        // The frame's picture goes into the new layout's first frame, turned upright.
        QTest::newRow("layout over a filled frame") << 1;
        QTest::newRow("more pages") << 2;
        QTest::newRow("fewer pages") << 3;
        // The cover's template goes with its whole chain.
        QTest::newRow("cover content removed") << 4;
    }
    void stepsMakeWhatTheEditorMakes()
    {
        QFETCH(int, step);
        const ETProductType type(6);
        QStringList described[2];
        for (int pass = 0; pass < 2; ++pass) {
            ETEditorAccess::install(pass == 0 ? myEditor : nullptr);
            ETEditorAccess* steps = ETDocumentDirectSteps::access();
            QCOMPARE(steps == myEditor, pass == 0);
            std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
            model->setUp(type, QStringLiteral("sommer"));
            ETPhotoFunPage* page = model->pageListModel()->page(3);
            QVERIFY(page);
            switch (step) {
            case 1: {
                const ETPhotoFunAreaList frames = page->areasOnPage(23).filterByType(IMAGEAREA);
                QCOMPARE(frames.size(), 1);
                steps->setETImage(frames.first(), myPicture);
                QVERIFY(steps->setTemplate(page, myTwoFrames, 0));
                const ETPhotoFunAreaList filled = page->areasOnPage(23).filterByType(IMAGEAREA).filterByContent(2);
                QCOMPARE(filled.size(), 1);
                QCOMPARE(filled.first()->rotation(), 90);
                break;
            }
            case 2:
                QVERIFY(steps->changePageCount(model.get(), 30, 1));
                QCOMPARE(model->numberOfNormalPages(), 30);
                break;
            case 3:
                QVERIFY(steps->changePageCount(model.get(), 20, 1));
                QCOMPARE(model->numberOfNormalPages(), 20);
                break;
            case 4: {
                ETPhotoFunPage* first = model->pageListModel()->page(0);
                QVERIFY(!first->backgroundTemplates().isEmpty());
                steps->removeContent(first, 0x7FF);
                QVERIFY(first->backgroundTemplates().isEmpty());
                break;
            }
            default: break;
            }
            described[pass] = documentDirectStepsDescription(model.get(), myPicture);
        }
        QVERIFY(described[0].size() > 20);
        QCOMPARE(described[1], described[0]);
    }

    // Without an editor nobody is asked whether pages holding content may
    // go: they stay. Empty pages go, and so do filled ones when the caller
    // says not to ask.
    void filledPagesStayWithoutAnEditor()
    {
        ETEditorAccess::install(nullptr);
        ZelkScriptedRequester scripted;
        auto model = document(6);
        ETEditorAccess* steps = ETDocumentDirectSteps::access();
        ETPhotoFunPage* last = model->pageListModel()->page(model->pageListModel()->count() - 1);
        QCOMPARE(last->type(), NORMALPAGE);
        auto* photo = new ETPhotoFunImage(last, QRect(100, 100, 400, 300), 0, 1);
        last->addArea(photo, false);
        steps->setETImage(photo, myPicture);
        QVERIFY(last->hasContent());

        QCOMPARE(steps->changePageCount(model.get(), 20, 0), 0);
        QCOMPARE(model->numberOfNormalPages(), 24);
        QCOMPARE(scripted.count(), 0);
        QVERIFY(model->pageListModel()->contains(last));

        QCOMPARE(steps->changePageCount(model.get(), 20, 1), 1);
        QCOMPARE(model->numberOfNormalPages(), 20);
        QCOMPARE(scripted.count(), 0);
    }

private:
    DocumentDirectStepsThemes myThemes;
    ETTemplate* myTwoFrames = nullptr;
    ETImage* myPicture = nullptr;
    ETEditorAccess* myEditor = nullptr;
};

ZELK_TEST_MAIN(TestDocumentDirectSteps)
#include "tst_documentdirectsteps.moc"
