/*
 * Checks how the shared image cache prices, finds, evicts and removes pictures. Entries are stored
 * under an owner, a kind number and a size, and each costs its bytes in KiB up to a fixed cap. All
 * tests work on the one cache instance, so init() clears the owners they use before each run. The
 * owners are made-up addresses that serve only as keys.
 */
#include "ZelkTest.h"

#include "ETGraphicsImageCache.h"

#include <QImage>

namespace {

// Stand-in owners: the cache never reads through them.
const ETPhotoFunArea* owner(int n)
{
    // Numbers from 1 up give distinct addresses that are not null, such as 0x1000 and 0x2000.
    return reinterpret_cast<const ETPhotoFunArea*>(quintptr(0x1000 * n));
}

QImage imageOfKiB(int width, int height)
{
    // Width and height are in pixels of four bytes each, so 32 x 32 makes 4 KiB.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

} // namespace

class TestImageCache : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A test that uses an owner above 5 must raise this limit, or its entries stay behind for
        // later tests.
        for (int n = 1; n <= 5; ++n)
            ETGraphicsImageCache::instance()->removeImagesOf(owner(n));
    }

    void cost_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qsizetype>("cost");
        QTest::newRow("one KiB") << QSize(16, 16) << qsizetype(1);
        // 257 pixels take 1028 bytes, and anything over 1024 is rounded up to a second KiB.
        QTest::newRow("a byte over") << QSize(257, 1) << qsizetype(2);
        QTest::newRow("one pixel") << QSize(1, 1) << qsizetype(1);
        // 16,000,000 bytes are 15625 KiB, which the cap brings down to 10000.
        QTest::newRow("capped") << QSize(2000, 2000) << qsizetype(10000);
    }

    void cost()
    {
        QFETCH(QSize, size);
        QFETCH(qsizetype, cost);
        QCOMPARE(ETGraphicsImageCache::costOf(imageOfKiB(size.width(), size.height())), cost);
    }

    void storesByOwnerKindAndSize()
    {
        ETGraphicsImageCache* cache = ETGraphicsImageCache::instance();
        const QImage picture = imageOfKiB(32, 32);
        cache->insert(owner(1), 1, QSize(32, 32), picture);
        QCOMPARE(cache->image(owner(1), 1, QSize(32, 32)), picture);
        // Each of these lookups changes one part of the key, and a miss returns a null image.
        QVERIFY(cache->image(owner(1), 2, QSize(32, 32)).isNull());
        QVERIFY(cache->image(owner(1), 1, QSize(32, 33)).isNull());
        QVERIFY(cache->image(owner(2), 1, QSize(32, 32)).isNull());
    }

    void aHugeImageIsKeptAndEvictsTheRest()
    {
        ETGraphicsImageCache* cache = ETGraphicsImageCache::instance();
        cache->insert(owner(1), 1, QSize(10, 10), imageOfKiB(10, 10));
        cache->insert(owner(2), 2, QSize(10, 10), imageOfKiB(10, 10));
        const QImage huge = imageOfKiB(2000, 2000); // 15625 KiB
        // The capped cost equals the cache's whole budget, so the picture just fits and both small
        // ones have to go.
        cache->insert(owner(3), 1, QSize(2000, 2000), huge);
        QCOMPARE(cache->image(owner(3), 1, QSize(2000, 2000)), huge);
        QCOMPARE(cache->count(), 1);
        QCOMPARE(cache->totalCost(), qsizetype(ETGraphicsImageCache::MaxCost));
        QVERIFY(cache->image(owner(1), 1, QSize(10, 10)).isNull());
    }

    void removeImagesOfTakesEveryKindAndSize()
    {
        ETGraphicsImageCache* cache = ETGraphicsImageCache::instance();
        cache->insert(owner(4), 1, QSize(10, 10), imageOfKiB(10, 10));
        cache->insert(owner(4), 2, QSize(10, 10), imageOfKiB(10, 10));
        cache->insert(owner(4), 1, QSize(20, 20), imageOfKiB(20, 20));
        cache->insert(owner(5), 1, QSize(10, 10), imageOfKiB(10, 10));
        cache->removeImagesOf(owner(4));
        QVERIFY(cache->image(owner(4), 1, QSize(10, 10)).isNull());
        QVERIFY(cache->image(owner(4), 2, QSize(10, 10)).isNull());
        QVERIFY(cache->image(owner(4), 1, QSize(20, 20)).isNull());
        // This entry has the same kind and size as a removed one, so only the owner can have
        // spared it.
        QVERIFY(!cache->image(owner(5), 1, QSize(10, 10)).isNull());
    }

    void sizeHashIsTheTextHash()
    {
        // The hash must equal that of the text "640 x 480" under the same seed, spaces included.
        QCOMPARE(ETGraphicsImageCache::hashOfSize(QSize(640, 480), 7), qHash(QStringLiteral("640 x 480"), 7));
    }
};

ZELK_TEST_MAIN(TestImageCache)
#include "tst_imagecache.moc"
