// Wall decoration in the cart, as a new user meets it in the main window
// against the local lab: the framed picture's tile, another product chosen
// in the product panel ("Leinwand" of each size), a photo dropped on it and
// the product put into the cart from the end-of-editing window. Its line
// belongs to the order of its own product group under the group's heading,
// and like every made product it shows its picture and the links that
// change its amount.
#include "CartOrdersSupport.h"
#include "CatalogueOrderSupport.h"
#include "EditorProductsSupport.h"
#include "OrderEndToEndSupport.h"
#include "ZelkTestLab.h"

#include "ETItemPrintFun.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETPhotoFunModel.h"
#include "ETProductAbstract.h"
#include "ETProductType.h"
#include "ETTextNoNavigateBrowser.h"

#include <QComboBox>

namespace {

// The gifts side of the demo start page and its tab with the framed picture.
constexpr int wallDecorationGiftsSide = 1;
constexpr int wallDecorationGiftsTab = 1;

// The order holding the cart's made product of the type; null when none.
ETOrder* wallDecorationOrderOf(const QString& type, ETOrderItem** found)
{
    for (ETOrder* order : ETOrderGroup::instance()->nonEmptyOrders()) {
        for (ETOrderItem* line : order->orderItems()) {
            auto* product = qobject_cast<ETItemPrintFun*>(line->orderableItem());
            if (product && product->model() && product->model()->productType().name() == type) {
                *found = line;
                return order;
            }
        }
    }
    return nullptr;
}

} // namespace

class TestCartWallDecoration : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QStringList m_pictures;

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        ZelkScriptedRequester scripted;
        QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
    }

    void lineInItsGroupWithPictureAndAmountLinks_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("productGroup");
        QTest::addColumn<QString>("heading");
        QTest::newRow("canvas 30x30") << QStringLiteral("Leinwand") << QStringLiteral("30 x 30 cm")
                                      << QStringLiteral("DKQ101") << 256 << QStringLiteral("LEINWÄNDE/DEKO-POSTER");
        QTest::newRow("canvas 60x40") << QStringLiteral("Leinwand") << QStringLiteral("60 x 40 cm")
                                      << QStringLiteral("DKQ102") << 256 << QStringLiteral("LEINWÄNDE/DEKO-POSTER");
        // A poster for the wall is priced as the poster of its size: its
        // line stands in the posters' order, yet as the made product it is.
        QTest::newRow("decoration poster 30x45") << QStringLiteral("Deko-Poster") << QStringLiteral("30 x 45 cm")
                                                 << QStringLiteral("30x45QV") << 32 << QStringLiteral("POSTER");
        QTest::newRow("framed picture") << QString() << QString() << QStringLiteral("30x40QV") << 2
                                        << QStringLiteral("GESCHENKE");
    }

    void lineInItsGroupWithPictureAndAmountLinks()
    {
        QFETCH(QString, group);
        QFETCH(QString, size);
        QFETCH(QString, type);
        QFETCH(int, productGroup);
        QFETCH(QString, heading);
        ETOrderGroup::instance()->removeAll();
        {
            ZelkScriptedRequester scripted;
            if (ETApplicationController::instance()->currentModeID() == ProgramModeEditor)
                AppTest::scriptLeavingEditor(scripted);
            QVERIFY(AppTest::showStartTab(wallDecorationGiftsSide, wallDecorationGiftsTab));
        }
        QVERIFY(AppTest::clickShownTile(QStringLiteral("30x40QV: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        auto* editor = ETPhotoFunController::instance();
        if (!group.isEmpty()) {
            auto* groups = qobject_cast<QComboBox*>(editor->findWidget(CatalogueOrder::DecoGroupBoxRole));
            QVERIFY2(CatalogueOrder::chooseByKeys(groups, group), qPrintable(group));
            auto* sizes = qobject_cast<QComboBox*>(editor->findWidget(CatalogueOrder::DecoSizeBoxRole));
            if (sizes && sizes->currentText() != size)
                QVERIFY2(CatalogueOrder::chooseByKeys(sizes, size), qPrintable(size));
        }
        QCOMPARE(editor->photoFunModel()->productType().name(), type);
        QVERIFY(EditorProducts::dropPhoto(m_pictures.at(0)));
        QVERIFY(OrderEndToEnd::openBookIntoCart());

        ETOrderItem* line = nullptr;
        ETOrder* order = wallDecorationOrderOf(type, &line);
        QVERIFY2(order && line, qPrintable(type));
        QCOMPARE(order->keyAccountProductType(), productGroup);
        QCOMPARE(line->product() ? line->product()->keyAccountProductType() : 0, productGroup);

        // The cart page: the group's heading, the product's picture and its
        // amount links ("(+1)").
        ETTextNoNavigateBrowser* summary = CartOrders::summary();
        QVERIFY(summary);
        QTRY_VERIFY(summary->isVisible());
        const QString html = summary->toHtml();
        const QString text = summary->toPlainText();
        QVERIFY2(text.contains(heading), qPrintable(text));
        auto* made = qobject_cast<ETItemPrintFun*>(line->orderableItem());
        QVERIFY(made && !made->pictureFile().isEmpty());
        QVERIFY2(html.contains(QFileInfo(made->pictureFile()).fileName()), qPrintable(html));
        QVERIFY2(text.contains(QStringLiteral("(+1)")), qPrintable(text));
        AppTest::windowShot(QStringLiteral("cart-wall-decoration-%1").arg(type));
    }
};

ZELK_TEST_MAIN(TestCartWallDecoration)
#include "tst_cartwalldecoration.moc"
