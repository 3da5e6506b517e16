#include "DocumentTestSupport.h"
#include "ZelkTest.h"

#include "ETPhotoFunBackground.h"
#include "ETPhotoFunImage.h"
#include "ETTemplateAreaList.h"
#include "ETTemplateRegistry.h"
#include "ETTheme.h"
#include "ETThemeFactory.h"
#include "ETThemeLookup.h"

#include <memory>

using namespace DocumentTestSupport;

namespace {

// The themes the product families know at start.
class SummerThemes : public ETThemeLookup
{
public:
    bool hasTheme(const QString& id) const override { return id == QStringLiteral("sommer"); }
};

} // namespace

// A new photo book set up in a theme: the theme's cover template on the
// first page and each page's default templates from the product family.
class TestThemeDocument : public QObject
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

        myCover = new ETTemplate();
        myCover->setName(QStringLiteral("sommer-einband"));
        myCover->setCategory(2);
        myCover->setStringList(QStringLiteral("sommer"));
        myCover->setPriceClass(ETPriceClass(QStringLiteral("11")));
        myCover->setProducts({ETProductType(6)});
        myCover->setFileName(QStringLiteral("einband.jpg"));
        // A cover picture is for the cover's pages (back cover, spine, front cover).
        myCover->setPageTypeMask(BACKCOVER | SPINE | FRONTCOVER);
        ETTemplateRegistry::instance()->addTemplate(myCover);

        myLayout = new ETTemplate();
        myLayout->setName(QStringLiteral("sommer-seite"));
        myLayout->setCategory(1);
        myLayout->setSize(QSize(3000, 2100));
        myLayout->setAreas({ETTemplateAreaDefinition(IMAGEAREA, QRect(300, 300, 2400, 1500), 0, true, 7, QString(), 0)});
        ETTemplateRegistry::instance()->addTemplate(myLayout);
    }

    void cleanupTestCase() { ETThemeLookup::install(nullptr); }

    void setUpPutsTheCoverAndTheDefaultLayouts()
    {
        const ETProductType type(6);
        std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
        model->setUp(type, QStringLiteral("sommer"));
        QCOMPARE(model->theme().id(), QStringLiteral("sommer"));
        ETPhotoFunPage* first = model->pageListModel()->page(0);
        QVERIFY(first->backgroundTemplates().contains(myCover));
        QVERIFY(first->areas().isEmpty());
        int laidOut = 0;
        for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
            if (page->type() != NORMALPAGE)
                continue;
            // A spread keeps its areas on its first page: ask which lie on this page.
            const ETPhotoFunAreaList frames = page->areasOnPage(23).filterByType(IMAGEAREA);
            QCOMPARE(frames.size(), 1);
            QVERIFY(dynamic_cast<ETPhotoFunImage*>(frames.first()));
            // Scaled from the template to the page's usable size (the same here).
            QCOMPARE(frames.first()->position().toBuddyCoordinates(page).rect(), QRect(300, 300, 2400, 1500));
            ++laidOut;
        }
        QCOMPARE(laidOut, 24);
    }

private:
    SummerThemes myThemes;
    ETTemplate* myCover = nullptr;
    ETTemplate* myLayout = nullptr;
};

ZELK_TEST_MAIN(TestThemeDocument)
#include "tst_themedocument.moc"
