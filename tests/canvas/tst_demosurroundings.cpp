// The surroundings of the demo products: every page of the demo photo book
// but its spine and every page of the demo calendars gets one of its kind,
// every gift its mock-up and every wall decoration its frame. With
// ZELK_SCREENSHOTS set, pictures of a book spread, a calendar page, a framed
// poster, a canvas wrap and a mug are written there to be looked at.
#include "ZelkTestShots.h"
#include "DemoResources.h"
#include "SurroundingTestSupport.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsPagesView.h"
#include "ETGraphicsScene.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunSurroundingBook.h"
#include "ETPhotoFunSurroundingCalendar.h"
#include "ETPhotoFunSurroundingFrame.h"
#include "ETPhotoFunSurroundingGift.h"
#include "ETRenderFlags.h"

#include <QDir>
#include <QGraphicsItem>
#include <QLinearGradient>

#include <memory>

using SurroundingTestSupport::Properties;

namespace {

std::unique_ptr<ETPhotoFunModel> document(const ETProductType& type)
{
    std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
    model->setUp(type, QStringLiteral("normal"));
    return model;
}

// Writes the picture when pictures are asked for.
void keep(const QImage& image, const QString& name)
{
    const QString folder = ZelkTest::screenshotFolder();
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QVERIFY(image.save(folder + QStringLiteral("/v5-%1.png").arg(name)));
}

// The spread of the page as the editor shows it, 1200 pixels wide.
QImage spreadPicture(ETPhotoFunPage* page)
{
    ETFotoBookPageBundle* bundle = page->model()->bundleOf(page);
    const QRectF scene = bundle->scene()->sceneRect();
    QImage image(1200, int(1200 * scene.height() / scene.width()), QImage::Format_ARGB32);
    bundle->scene()->renderToImage(&image, 0x2001C00);
    return image;
}

// The spread of the page in the editor's view, as the user sees it.
QImage viewPicture(ETPhotoFunPage* page)
{
    ETGraphicsPagesView view;
    view.setRenderFlags(0x2001C00);
    view.resize(1200, 800);
    view.setPageBundle(page->model()->bundleOf(page));
    view.show();
    QCoreApplication::processEvents();
    return view.grab().toImage();
}

// A surrounding painted around a stand-in for the page's picture, scaled
// to 900 pixels wide.
QImage surroundingPicture(const ETPhotoFunSurrounding& surrounding, const Properties& page)
{
    const QSize size = surrounding.size(&page, 1);
    const double scale = 900.0 / size.width();
    QImage image(900, int(size.height() * scale), QImage::Format_ARGB32);
    image.fill(QColor(60, 60, 60));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(scale, scale);
    const QRect r = surrounding.pageRect(&page, 1);
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(90, 150, 220));
    sky.setColorAt(0.6, QColor(230, 210, 160));
    sky.setColorAt(1, QColor(70, 120, 60));
    painter.fillRect(r, sky);
    surrounding.paint(&painter, &page, 1);
    painter.end();
    return image;
}

} // namespace

class TestDemoSurroundings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Installed before the product configurations are first read.
        ETSurroundingMaker::install(ETPhotoFunSurroundingFactory::instance());
        QVERIFY(!DemoResources::useCopy().isEmpty());
    }

    void everyBookPageButTheSpine()
    {
        const auto book = document(ETProductType(6));
        const ETPhotoFunPageList& pages = book->pageListModel()->pages();
        QVERIFY(pages.size() > 4);
        int spines = 0;
        for (ETPhotoFunPage* page : pages) {
            const ETPhotoFunSurrounding* surrounding = page->decorationRule();
            if (page->type() == SPINE) {
                ++spines;
                QVERIFY(!surrounding);
                continue;
            }
            QVERIFY2(dynamic_cast<const ETPhotoFunSurroundingBook*>(surrounding),
                     qPrintable(QStringLiteral("page %1").arg(pages.indexOf(page))));
            // The item of a page in a spread follows its surrounding.
            auto* item = page->surroundingItem();
            QVERIFY(!item || item->isVisible());
        }
        QVERIFY(spines <= 1);
        keep(spreadPicture(pages.at(pages.size() / 2)), QStringLiteral("book-spread"));
        keep(viewPicture(pages.at(pages.size() / 2)), QStringLiteral("book-spread-view"));
        keep(spreadPicture(pages.first()), QStringLiteral("book-cover"));
    }

    void everyCalendarPage_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("A4 portrait") << 106;
        QTest::newRow("A4 landscape") << 107;
        QTest::newRow("desk calendar") << 109;
    }
    void everyCalendarPage()
    {
        QFETCH(int, id);
        const auto calendar = document(ETProductType(id));
        const ETPhotoFunPageList& pages = calendar->pageListModel()->pages();
        QVERIFY(pages.size() > 1);
        for (ETPhotoFunPage* page : pages) {
            QVERIFY2(dynamic_cast<const ETPhotoFunSurroundingCalendar*>(page->decorationRule()),
                     qPrintable(QStringLiteral("page %1 of type %2").arg(pages.indexOf(page)).arg(page->type())));
        }
        if (id == 106)
            keep(spreadPicture(pages.at(1)), QStringLiteral("calendar-page"));
    }

    void everyGiftHasItsMockup_data()
    {
        QTest::addColumn<QString>("gift");
        for (const char* gift : {"ZGE001", "ZGE002", "ZGE011", "ZGE012", "ZGT001", "ZGA001"})
            QTest::newRow(gift) << gift;
    }
    void everyGiftHasItsMockup()
    {
        QFETCH(QString, gift);
        const Properties page(ETProductType(gift), 16, 1);
        const auto* mockup =
            dynamic_cast<const ETPhotoFunSurroundingGift*>(page.productType().surroundingFor(&page, 1, 0));
        QVERIFY(mockup);
        // The mock-up is larger than the page, which lies inside it.
        const QSize size = mockup->size(&page, 1);
        const QRect r = mockup->pageRect(&page, 1);
        const QSize usable = page.productType().bleedMargins(&page, 1).usableSize();
        QVERIFY(size.width() > usable.width() && size.height() > usable.height());
        QVERIFY(std::abs(r.width() - usable.width()) <= 1);
        QVERIFY(std::abs(r.height() - usable.height()) <= usable.height() / 50);
        QVERIFY(QRect(QPoint(0, 0), size).contains(r));
        if (gift == QLatin1String("ZGE011"))
            keep(surroundingPicture(*mockup, page), QStringLiteral("gift-mug"));
    }

    void wallDecorationHangsInItsFrame_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("material");
        QTest::newRow("poster in natural wood") << "30x45QV" << 3;
        QTest::newRow("poster in aluminium") << "20x30QV" << 1;
        QTest::newRow("poster in white wood") << "40x60QV" << 4;
        QTest::newRow("canvas without frame") << "DKQ102" << 0;
        QTest::newRow("canvas in plastic") << "DKQ101" << 5;
    }
    void wallDecorationHangsInItsFrame()
    {
        QFETCH(QString, article);
        QFETCH(int, material);
        ETTemplateFrame frame;
        if (material > 0)
            frame.setMaterial(ETTemplateFrame::materialNames().at(material - 1));
        frame.setColor(QStringLiteral("#6b4a2b"));
        frame.setArtlinesColor(QStringLiteral("#d0d0d0"));
        const Properties page(ETProductType(article), 16, 8, &frame);
        const ETPhotoFunSurrounding* surrounding = page.productType().surroundingFor(&page, 1, 0);
        QVERIFY(dynamic_cast<const ETPhotoFunSurroundingFrame*>(surrounding));
        if (material > 0)
            QVERIFY(!ETPhotoFunSurroundingFrame::texture(material).isNull());
        keep(surroundingPicture(*surrounding, page), QStringLiteral("wall-%1-%2").arg(article).arg(material));
    }
};

ZELK_TEST_MAIN(TestDemoSurroundings)
#include "tst_demosurroundings.moc"
