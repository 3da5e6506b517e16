/*
 * Checks the list model that offers the products of a group as rows, using a small shop catalogue
 * of prints and posters. A group number selects the products; the model then resets and reports
 * the active product through two overloads of productListChanged, one carrying the row and one the
 * product. The default products live in the shared ETProductRegistry, so cleanup() takes the
 * standard default back after each function. The last function leaves the model aside and asks the
 * registry which product a picture gets by default.
 */
#include "CatalogueTestSupport.h"

#include "ETImage.h"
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

// Reads the names through data(), as a view would, so the order of the rows is part of what is
// compared.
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
        // Lets QSignalSpy store the pointer argument of productListChanged as a QVariant, from
        // which value<ETProductAbstract*>() reads it back.
        qRegisterMetaType<ETProductAbstract*>();
    }

    // Without this the default set by the last row of defaultProduct, article 7631, would still be
    // there in later functions, and defaultProductOfPicture, which begins with no standard
    // default, would fail.
    void cleanup() { ETProductRegistry::instance()->setDefaultImageProduct(nullptr); }

    void emptyGroup()
    {
        ETProductListModel model(0);
        // The signal has an int and a pointer form; qOverload picks the one that carries the row.
        QSignalSpy indexSpy(&model, qOverload<int>(&ETProductListModel::productListChanged));
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 1);
        QVERIFY(!model.productAt(0));
        QVERIFY(!model.data(model.index(0, 0), Qt::DisplayRole).isValid());
        // Key account 7602 is the one that refreshes group 128 in updateForOwnKeyAccountOnly. A
        // model with group 0 has nothing to refresh and stays silent.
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
        QCOMPARE(rowTexts(model), QStringList({QString(), QStringLiteral("9x13"), QStringLiteral("10x15"),
                                               QStringLiteral("13x18"), QStringLiteral("20x30 (nur Premium)"),
                                               QStringLiteral("30x45 (nur Premium)")}));
        // The product without a name is an ordinary row and sorts first. The rest follow the
        // leading number, so 9x13 stands before 10x15.
        QCOMPARE(model.productAt(0), article(7623));
        QCOMPARE(model.productAt(2), article(7622));
        QCOMPARE(model.productAt(3), article(7621));
        // Rows 4 and 5 only tell that a size exists as premium; they can be seen but give no
        // product. Row 6 is one past the end and -1 one before the start, and both give null as
        // well.
        QVERIFY(!model.productAt(4));
        QVERIFY(!model.productAt(5));
        QVERIFY(!model.productAt(6));
        QVERIFY(!model.productAt(-1));
        // The premium article 7613 is found at row 4 although productAt(4) is null, so the two
        // calls are not inverses for such rows. The poster 7631 is in no row: indexOf() says -1,
        // and indexOrFirst() turns that into 0.
        QCOMPARE(model.indexOf(article(7613)), 4);
        QCOMPARE(model.indexOf(article(7631)), -1);
        QCOMPARE(model.indexOrFirst(article(7631)), 0);
        QCOMPARE(model.data(model.index(2, 0), Qt::EditRole).toString(), QStringLiteral("10x15"));
        QCOMPARE(model.data(model.index(2, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        QCOMPARE(model.data(model.index(4, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
        QVERIFY(!model.data(model.index(1, 0), Qt::ToolTipRole).isValid());
        QVERIFY(!model.data(model.index(1, 0), Qt::BackgroundRole).isValid());
        QVERIFY(!model.data(model.index(9, 0), Qt::DisplayRole).isValid());
        // The default prints product is the first of the group.
        QCOMPARE(indexSpy.count(), 1);
        QCOMPARE(indexSpy.first().first().toInt(), 0);
        QCOMPARE(productSpy.first().first().value<ETProductAbstract*>(), article(7623));
    }

    // The standard default is preselected; one outside the list keeps the
    // index 0 and is still announced as the active product.
    void defaultProduct_data()
    {
        QTest::addColumn<int>("article");
        QTest::addColumn<int>("index");
        QTest::newRow("in the list") << 7621 << 3;
        QTest::newRow("outside the list") << 7631 << 0;
    }
    void defaultProduct()
    {
        QFETCH(int, article);
        QFETCH(int, index);
        // QFETCH declares a local variable named article that hides the helper function, hence the
        // leading colons.
        ETProductRegistry::instance()->setDefaultImageProduct(::article(article));
        ETProductListModel model(0);
        QSignalSpy indexSpy(&model, qOverload<int>(&ETProductListModel::productListChanged));
        QSignalSpy productSpy(&model, qOverload<ETProductAbstract*>(&ETProductListModel::productListChanged));
        model.setProductGroup(128);
        QCOMPARE(indexSpy.count(), 1);
        QCOMPARE(indexSpy.first().first().toInt(), index);
        QCOMPARE(productSpy.count(), 1);
        QCOMPARE(productSpy.first().first().value<ETProductAbstract*>(), ::article(article));
    }

    void posters()
    {
        ETProductListModel model(32);
        QCOMPARE(rowTexts(model), QStringList({QStringLiteral("Poster"), QStringLiteral("Poster gross")}));
        QCOMPARE(model.productAt(0), article(7632));
        QSignalSpy productSpy(&model, qOverload<ETProductAbstract*>(&ETProductListModel::productListChanged));
        // The spy is made after the constructor has filled the rows, so the one signal counted
        // comes from this call. Setting the group the model already has still announces the active
        // product.
        model.setProductGroup(32);
        QCOMPARE(productSpy.count(), 1);
        QCOMPARE(productSpy.first().first().value<ETProductAbstract*>(), article(7632));
    }

    void updateForOwnKeyAccountOnly()
    {
        ETProductListModel model(128);
        QSignalSpy indexSpy(&model, qOverload<int>(&ETProductListModel::productListChanged));
        QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);
        // Neither 7603 nor 7601 is the key account behind group 128, so a new price list of theirs
        // must not reset the view. Only 7602 does, with one reset and one announcement.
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
        ETProductListModel model(0);
        QSignalSpy indexSpy(&model, qOverload<int>(&ETProductListModel::productListChanged));
        model.setProductGroup(1);
        QCOMPARE(rowTexts(model), QStringList({QStringLiteral("10x15"), QStringLiteral("13x18"),
                                               QStringLiteral("20x30"), QStringLiteral("30x45")}));
        // The same article that group 128 shows as a row without a product can be chosen here, in
        // the premium group.
        QCOMPARE(model.productAt(2), article(7613));
        // The premium default of the configuration is preselected.
        QCOMPARE(indexSpy.first().first().toInt(), 1);
    }

    void qualityColours()
    {
        ETImage picture(QFileInfo(ZelkTest::fixture(QStringLiteral("model/pictures/holiday.jpg"))));
        ETProductListModel model(128);
        // Without a quality item the background is invalid, as premiumOnlyRows checks; the item is
        // what switches the colours on.
        model.qualityItem = &picture;
        // The rows that can be chosen: their product's quality colour.
        for (int row = 0; row < 4; ++row) {
            const QVariant colour = model.data(model.index(row, 0), Qt::BackgroundRole);
            QVERIFY(colour.isValid());
            QCOMPARE(colour.value<QColor>(), picture.qualityColor(model.productAt(row)));
        }
        // A row without a product gets a background too. It has no product to ask the picture
        // about, so only its presence is checked and the loop stops at row 3.
        QVERIFY(model.data(model.index(4, 0), Qt::BackgroundRole).isValid());
    }

    // The default product of an item.
    void defaultProductOfPicture()
    {
        ETImage picture(QFileInfo(ZelkTest::fixture(QStringLiteral("model/pictures/holiday.jpg"))));
        ETProductRegistry* registry = ETProductRegistry::instance();
        QCOMPARE(registry->defaultPremiumImageProduct(), article(7612));
        QVERIFY(!registry->defaultImageProduct());
        // Without standard default: article 11, not the premium default.
        QCOMPARE(registry->defaultProduct(&picture, 1023), article(11));
        registry->setDefaultImageProduct(article(7621));
        QCOMPARE(registry->defaultProduct(&picture, 1023), article(7621));
        // Without the premium bit: the first accepted product of the mask.
        QCOMPARE(registry->defaultProduct(&picture, 32), article(7631));
        // The result is not the first row of the list: group 128 shows 7623 on top, as
        // premiumOnlyRows checks.
        QCOMPARE(registry->defaultProduct(&picture, 128), article(7621));
        ZelkTest::MessageRecorder recorder;
        // No product accepts this mask. The caller gets null and the log gets a message that names
        // the mask. A missing item gives null as well, even with the wide mask 1023.
        QVERIFY(!registry->defaultProduct(&picture, 256));
        QVERIFY(recorder.contains(QStringLiteral("ETProductRegistry::defaultProduct(")));
        QVERIFY(recorder.contains(QStringLiteral(", 256): kein passendes Produkt gefunden!!")));
        QVERIFY(!registry->defaultProduct(nullptr, 1023));
    }
};

ZELK_TEST_MAIN(tst_ProductListModel)
#include "tst_productlistmodel.moc"
