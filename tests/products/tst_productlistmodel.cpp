#include "CatalogueTestSupport.h"

#include "ETKeyAccountManager.h"
#include "ETProductAbstract.h"
#include "ETProductListModel.h"
#include "ETProductRegistry.h"
#include "ZelkTest.h"

#include <QColor>
#include <QSignalSpy>

namespace {

ETProductAbstract* article(int id)
{
    return ETProductRegistry::instance()->productById(id);
}

QStringList rowTexts(const ETProductListModel& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.data(model.index(row, 0), Qt::DisplayRole).toString();
    return texts;
}

} // namespace

class tst_ProductListModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!CatalogueTestSupport::useResourcesWith(QStringLiteral("products/shop")).isEmpty());
        QVERIFY(article(7611));
        qRegisterMetaType<ETProductAbstract*>();
    }

    void cleanup() { ETProductRegistry::instance()->setDefaultImageProduct(nullptr); }

    void emptyGroup()
    {
        ETProductListModel model(0);
        QSignalSpy indexSpy(&model, qOverload<int>(&ETProductListModel::productListChanged));
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 1);
        QVERIFY(!model.productAt(0));
        QVERIFY(!model.data(model.index(0, 0), Qt::DisplayRole).isValid());
        model.updateProducts(7602);
        QCOMPARE(indexSpy.count(), 0);
        // A group without key account stays empty too.
        model.setProductGroup(256);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(indexSpy.count(), 0);
    }

    void premiumOnlyRows()
    {
        ETProductListModel model(0);
        QSignalSpy indexSpy(&model, qOverload<int>(&ETProductListModel::productListChanged));
        QSignalSpy productSpy(&model, qOverload<ETProductAbstract*>(&ETProductListModel::productListChanged));
        QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);
        model.setProductGroup(128);
        QCOMPARE(resetSpy.count(), 1);
        QCOMPARE(rowTexts(model), QStringList({QString(), QStringLiteral("10x15"), QStringLiteral("13x18"),
                                               QStringLiteral("20x30 (nur Premium)"),
                                               QStringLiteral("30x45 (nur Premium)")}));
        QCOMPARE(model.productAt(1), article(7622));
        QCOMPARE(model.productAt(2), article(7621));
        QVERIFY(!model.productAt(3));
        QVERIFY(!model.productAt(4));
        QVERIFY(!model.productAt(5));
        QVERIFY(!model.productAt(-1));
        QCOMPARE(model.indexOf(article(7613)), 3);
        QCOMPARE(model.indexOf(article(7631)), -1);
        QCOMPARE(model.indexOrFirst(article(7631)), 0);
        QCOMPARE(model.data(model.index(1, 0), Qt::EditRole).toString(), QStringLiteral("10x15"));
        QCOMPARE(model.data(model.index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        QCOMPARE(model.data(model.index(3, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
        QVERIFY(!model.data(model.index(1, 0), Qt::ToolTipRole).isValid());
        QVERIFY(!model.data(model.index(1, 0), Qt::BackgroundRole).isValid());
        QVERIFY(!model.data(model.index(9, 0), Qt::DisplayRole).isValid());
        // The default prints product is the first of the group.
        QCOMPARE(indexSpy.count(), 1);
        QCOMPARE(indexSpy.first().first().toInt(), 0);
        QCOMPARE(productSpy.first().first().value<ETProductAbstract*>(), article(7623));
    }

    void defaultProductInList()
    {
        ETProductRegistry::instance()->setDefaultImageProduct(article(7621));
        ETProductListModel model(0);
        QSignalSpy indexSpy(&model, qOverload<int>(&ETProductListModel::productListChanged));
        QSignalSpy productSpy(&model, qOverload<ETProductAbstract*>(&ETProductListModel::productListChanged));
        model.setProductGroup(128);
        QCOMPARE(indexSpy.count(), 1);
        QCOMPARE(indexSpy.first().first().toInt(), 2);
        QCOMPARE(productSpy.first().first().value<ETProductAbstract*>(), article(7621));
    }

    // A default outside the list keeps the index 0 and is announced as the
    // active product.
    void defaultProductOutsideList()
    {
        ETProductRegistry::instance()->setDefaultImageProduct(article(7631));
        ETProductListModel model(0);
        QSignalSpy indexSpy(&model, qOverload<int>(&ETProductListModel::productListChanged));
        QSignalSpy productSpy(&model, qOverload<ETProductAbstract*>(&ETProductListModel::productListChanged));
        model.setProductGroup(128);
        QCOMPARE(indexSpy.count(), 1);
        QCOMPARE(indexSpy.first().first().toInt(), 0);
        QCOMPARE(productSpy.count(), 1);
        QCOMPARE(productSpy.first().first().value<ETProductAbstract*>(), article(7631));
    }

    void posters()
    {
        ETProductListModel model(32);
        QCOMPARE(rowTexts(model), QStringList({QStringLiteral("Poster"), QStringLiteral("Poster gross")}));
        QCOMPARE(model.productAt(0), article(7632));
        QSignalSpy productSpy(&model, qOverload<ETProductAbstract*>(&ETProductListModel::productListChanged));
        model.setProductGroup(32);
        QCOMPARE(productSpy.count(), 1);
        QCOMPARE(productSpy.first().first().value<ETProductAbstract*>(), article(7632));
    }

    void updateForOwnKeyAccountOnly()
    {
        ETProductListModel model(128);
        QSignalSpy indexSpy(&model, qOverload<int>(&ETProductListModel::productListChanged));
        QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);
        model.updateProducts(7603);
        model.updateProducts(7601);
        QCOMPARE(resetSpy.count(), 0);
        QCOMPARE(indexSpy.count(), 0);
        model.updateProducts(7602);
        QCOMPARE(resetSpy.count(), 1);
        QCOMPARE(indexSpy.count(), 1);
    }

    void premiumGroupHasNoPremiumOnlyRows()
    {
        ETProductListModel model(1);
        QCOMPARE(rowTexts(model), QStringList({QStringLiteral("10x15"), QStringLiteral("13x18"),
                                               QStringLiteral("20x30"), QStringLiteral("30x45")}));
        QCOMPARE(model.productAt(2), article(7613));
    }
};

ZELK_TEST_MAIN(tst_ProductListModel)
#include "tst_productlistmodel.moc"
