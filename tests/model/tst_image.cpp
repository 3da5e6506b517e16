#include "ZelkTest.h"

#include "ETImage.h"
#include "ETMetaData.h"

#include <QSignalSpy>

class TestImage : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ETImage::setDefaultUseABK(true); }

    void readsItsMetadata()
    {
        const QString dir = ZelkTest::fixture(QStringLiteral("images/camera/"));
        ETImage landscape{QFileInfo(dir + QStringLiteral("landscape.jpg"))};
        QCOMPARE(landscape.size(), QSize(64, 96));
        QCOMPARE(landscape.dateTime(), QDateTime(QDate(2009, 6, 5), QTime(14, 3, 7)));
        QVERIFY(!landscape.isEditedByPhotoEditor());
        QCOMPARE(landscape.fileInfo().fileName(), QStringLiteral("landscape.jpg"));
        QCOMPARE(landscape.absoluteFilePath(), QFileInfo(dir + QStringLiteral("landscape.jpg")).absoluteFilePath());

        ETImage edited{QFileInfo(dir + QStringLiteral("edited.jpg"))};
        QVERIFY(edited.isEditedByPhotoEditor());
        QCOMPARE(edited.size(), QSize(72, 48));
    }

    void automaticCorrectionFlag()
    {
        const QFileInfo file(ZelkTest::fixture(QStringLiteral("images/camera/landscape.jpg")));
        ETImage on(file);
        QVERIFY(on.useABK());
        on.setUseABK(false);
        QVERIFY(!on.useABK());
        ETImage::setDefaultUseABK(false);
        ETImage off(file);
        QVERIFY(!off.useABK());
        QVERIFY(!off.isBroken());
    }

    void runningIds()
    {
        const QFileInfo file(ZelkTest::fixture(QStringLiteral("images/camera/landscape.jpg")));
        ETImage a(file);
        ETImage b(file);
        ETImage given(file, 42);
        QCOMPARE(b.id(), a.id() + 1);
        QCOMPARE(given.id(), 42);
    }

    void imageDataChangedCarriesTheClass()
    {
        ETImage image{QFileInfo(ZelkTest::fixture(QStringLiteral("images/camera/portrait.jpg")))};
        QSignalSpy spy(&image, &ETImage::imageDataChanged);
        image.emitImageDataChanged(ETImageCacheSizeMidres);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<ETImage*>(), &image);
        QCOMPARE(spy.at(0).at(1).value<ETImageCacheSizeDescription>(), ETImageCacheSizeMidres);

        // Views connect queued.
        QObject receiver;
        int received = 0;
        connect(&image, &ETImage::imageDataChanged, &receiver,
                [&received](ETImage*, ETImageCacheSizeDescription size) { received = size; },
                Qt::QueuedConnection);
        image.emitImageDataChanged(ETImageCacheSizeFull);
        QTRY_COMPARE(received, int(ETImageCacheSizeFull));
    }
};

ZELK_TEST_MAIN(TestImage)
#include "tst_image.moc"
