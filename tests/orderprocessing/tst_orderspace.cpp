// The room an order needs on disk: each picture of the orders once, a margin
// per page of a product and per order; the CD image on top of the prepared
// files; and the free-space figure that tests set.
#include "OrderRunTestSupport.h"
#include "../model/DocumentTestSupport.h"

#include "ETItemFotoBook.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderSpace.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductRegistry.h"

#include <QFileInfo>
#include <QStorageInfo>

class TestOrderSpace : public QObject
{
    Q_OBJECT

    std::vector<std::unique_ptr<ETImage>> m_pictures;

    static ETOrderGroup* cart() { return ETOrderGroup::instance(); }
    static ETProductAbstract* product(int id) { return ETProductRegistry::instance()->productById(id); }
    qint64 pictureBytes(int index) const { return QFileInfo(m_pictures.at(size_t(index))->absoluteFilePath()).size(); }

private slots:
    void initTestCase()
    {
        QVERIFY(!OrderRunTestSupport::useResources().isEmpty());
        QVERIFY(product(9011) && product(9012) && product(1001));
        m_pictures = OrderRunTestSupport::pictures(ZelkTest::makeTempDir(QStringLiteral("photos")), 2, QStringLiteral("bild"));
    }

    void cleanup()
    {
        cart()->removeAll();
        ETOrderSpace::setFreeSpaceProvider({});
    }

    // A picture ordered in two sizes is prepared per line, but counted once
    // with the margin of its order; a second order brings its own margin.
    void picturesOnceAndAMarginPerOrder()
    {
        QVERIFY(cart()->addItem(m_pictures.at(0).get(), product(9011), 2));
        QVERIFY(cart()->addItem(m_pictures.at(0).get(), product(9012), 1));
        QVERIFY(cart()->addItem(m_pictures.at(1).get(), product(9011), 1));
        const QList<ETOrder*> orders = cart()->nonEmptyOrders();
        QVERIFY(!orders.isEmpty());
        QCOMPARE(ETOrderSpace::preparedBytes(orders),
                 orders.size() * ETOrderSpace::OrderMargin + pictureBytes(0) + pictureBytes(1));
        QCOMPARE(ETOrderSpace::preparedBytes({}), qint64(0));
    }

    // A product's pages are rendered or written as files of their own.
    void aProductCountsItsPages()
    {
        auto book = DocumentTestSupport::document(6);
        ETItemFotoBook item(book.get());
        QVERIFY(cart()->addItem(&item, product(1001), 1));
        const QList<ETOrder*> orders = cart()->nonEmptyOrders();
        QCOMPARE(orders.size(), 1);
        const int pages = book->pageListModel()->count();
        QVERIFY(pages > 0);
        QCOMPARE(ETOrderSpace::preparedBytes(orders), ETOrderSpace::OrderMargin + pages * ETOrderSpace::PageMargin);
        cart()->removeAll();
    }

    // The CD image holds the files and the pad file.
    void theImageAddsThePadFile()
    {
        QCOMPARE(ETOrderSpace::cdImageBytes(1000), qint64(1000 + 1048576));
    }

    // The file system's figure unless a test sets its own; a file that does
    // not exist yet is asked about at its folder.
    void freeSpaceFigure()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("free"));
        // Other programs write meanwhile: near enough.
        const qint64 free = ETOrderSpace::freeBytes(folder + QStringLiteral("/not/yet/image.iso"));
        QVERIFY(free > 0);
        QVERIFY(qAbs(free - QStorageInfo(folder).bytesAvailable()) < 256LL * 1024 * 1024);
        QVERIFY(ETOrderSpace::sameFileSystem(folder, folder + QStringLiteral("/not/yet")));
        QString asked;
        ETOrderSpace::setFreeSpaceProvider([&asked](const QString& path) {
            asked = path;
            return qint64(42);
        });
        QCOMPARE(ETOrderSpace::freeBytes(folder), qint64(42));
        QCOMPARE(asked, folder);
    }

    void sizesAsTheUserReadsThem()
    {
        QCOMPARE(ETOrderSpace::sizeText(1536LL * 1024 * 1024), QStringLiteral("1,5 GB"));
        QCOMPARE(ETOrderSpace::sizeText(16LL * 1024 * 1024), QStringLiteral("16,0 MB"));
    }
};

ZELK_TEST_MAIN(TestOrderSpace)
#include "tst_orderspace.moc"
