// The canvas items of text, clipart, placeholder and cut-out areas: they show
// the area's own document or size, follow the area's place, rotation and
// stacking, and page numbers can be selected but not edited.
#include "CanvasTestSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETGraphicsItemClipart.h"
#include "ETGraphicsItemDummy.h"
#include "ETGraphicsItemHoleBackside.h"
#include "ETGraphicsItemText.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunDummy.h"
#include "ETPhotoFunHoleBackside.h"
#include "ETPhotoFunText.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

using namespace CanvasTestSupport;

class TestAreaItems : public QObject
{
    Q_OBJECT

private slots:
    void textItemEditsTheAreasDocument()
    {
        Page page(QSize(2000, 1500));
        ETPhotoFunText text(ETPhotoFunPosition(&page, QRect(100, 200, 600, 300), 30, 2), 1,
                            QStringLiteral("<p>Hallo</p>"), 0);
        ETGraphicsItemText* item = text.textItem();
        QCOMPARE(text.graphicsItem(), item);
        QCOMPARE(item->document(), text.document());
        QCOMPARE(item->textWidth(), 600.0);
        // A text's z-value is the area's stacking level itself.
        QCOMPARE(item->zValue(), 2.0);
        // The item's origin is the area's top-left corner, turned about the
        // centre at half the width and height.
        QTransform expected;
        expected.translate(400, 350);
        expected.rotate(30);
        expected.translate(-300, -150);
        QCOMPARE(item->transform(), expected);
        // Editing starts with a press or the focus, not before.
        QCOMPARE(item->textInteractionFlags(), Qt::NoTextInteraction);
        // Moving and widening the area moves and rewraps the item.
        text.setRect(QRect(0, 0, 800, 300));
        QCOMPARE(item->textWidth(), 800.0);
        QTransform moved;
        moved.translate(400, 150);
        moved.rotate(30);
        moved.translate(-400, -150);
        QCOMPARE(item->transform(), moved);
    }

    void textItemDrawsTheDocument()
    {
        // The scene goes last: the area deletes its own item.
        QGraphicsScene scene;
        Page page(QSize(2000, 1500));
        ETPhotoFunText text(ETPhotoFunPosition(&page, QRect(0, 0, 400, 120), 0, 1), 1,
                            QStringLiteral("<p style=\"font-family:'Liberation Sans'; font-size:40pt\">Hallo</p>"),
                            0);
        text.setWholeTextColor(Qt::blue);
        scene.addItem(text.textItem());
        QImage image(400, 120, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Every renderer of the canvas hands its items the content flag.
        ETRenderFlags::apply(&painter, ETRenderFlags::Content);
        scene.render(&painter, QRectF(0, 0, 400, 120), QRectF(0, 0, 400, 120));
        painter.end();
        if (!ZelkTest::screenshotFolder().isEmpty())
            image.save(ZelkTest::screenshotFolder() + QStringLiteral("/textitem.png"));
        int blue = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                blue += c.blue() > 200 && c.red() < 80 ? 1 : 0;
            }
        }
        QVERIFY2(blue > 200, qPrintable(QString::number(blue)));
    }

    void pageNumberCanBeSelectedButNotEdited()
    {
        Page page(QSize(2000, 1500));
        ETPhotoFunText number(ETPhotoFunPosition(&page, QRect(0, 0, 200, 100), 0, 1), 0, QStringLiteral("<p>7</p>"),
                              0);
        number.setPageNumber(true);
        number.emitContentChanged();
        QCOMPARE(number.textItem()->textInteractionFlags(), Qt::TextSelectableByMouse);
    }

    void smallAreaItemsFollowTheirArea()
    {
        Page page(QSize(2000, 1500));
        ETPhotoFunClipart clipart(ETPhotoFunPosition(&page, QRect(100, 100, 300, 200), 0, 1), 1);
        ETPhotoFunDummy dummy(&page, QRect(0, 0, 50, 40), 90, 1);
        ETPhotoFunHoleBackside backside(&page, QRect(10, 10, 20, 20), 0);
        auto* clipartItem = dynamic_cast<ETGraphicsItemClipart*>(clipart.graphicsItem());
        auto* dummyItem = dynamic_cast<ETGraphicsItemDummy*>(dummy.graphicsItem());
        auto* backsideItem = dynamic_cast<ETGraphicsItemHoleBackside*>(backside.graphicsItem());
        QVERIFY(clipartItem && dummyItem && backsideItem);
        QCOMPARE(clipartItem->size(), QSize(300, 200));
        QCOMPARE(dummyItem->transform().map(QPointF(0, 0)).toPoint(), QPoint(24, 19));
        clipart.setRect(QRect(0, 0, 120, 80));
        QCOMPARE(clipartItem->size(), QSize(120, 80));
        QCOMPARE(clipartItem->transform().map(QPointF(0, 0)).toPoint(), QPoint(59, 39));
        QCOMPARE(backsideItem->area(), &backside);
    }
};

ZELK_TEST_MAIN(TestAreaItems)
#include "tst_areaitems.moc"
