/*
 * Runs ETLoadExifBackgroundJob over many image objects of one small picture and checks how it
 * reports progress, in the calling thread and on a worker. The images belong to the test, which
 * deletes them after the job has run.
 */
#include "ZelkTest.h"

#include "ETImage.h"
#include "ETLoadExifBackgroundJob.h"

class TestLoadExifJob : public QObject
{
    Q_OBJECT

private:
    QString m_picture;

    // Separate objects for the same file; the caller has to delete them.
    QList<ETImage*> makeImages(int count)
    {
        QList<ETImage*> images;
        for (int i = 0; i < count; ++i)
            images << new ETImage(QFileInfo(m_picture));
        return images;
    }

private slots:
    void initTestCase()
    {
        m_picture = ZelkTest::makeTempDir() + QStringLiteral("/picture.png");
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(m_picture));
    }

    void pings_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QList<int>>("pings");
        // A ping follows every 21 pictures and carries the number done since the last one; a
        // remainder comes at the end: 50 = 21 + 21 + 8. With 21 or 42 nothing remains, so no ping
        // of 0 follows.
        QTest::newRow("50") << 50 << QList<int>({21, 21, 8});
        QTest::newRow("21") << 21 << QList<int>({21});
        QTest::newRow("20") << 20 << QList<int>({20});
        QTest::newRow("42") << 42 << QList<int>({21, 21});
        QTest::newRow("empty") << 0 << QList<int>();
    }
    void pings()
    {
        QFETCH(int, pictures);
        QFETCH(QList<int>, pings);
        const QList<ETImage*> images = makeImages(pictures);
        ETLoadExifBackgroundJob job(images);
        QCOMPARE(job.steps(), pictures);
        QList<int> seen;
        // Direct, so the list is complete when execute returns.
        connect(&job, &ETBackgroundJob::ping, this, [&seen](int n) { seen << n; }, Qt::DirectConnection);
        job.execute();
        QCOMPARE(seen, pings);
        for (ETImage* image : images) {
            QVERIFY(image->dateTime().isValid());
            delete image;
        }
    }

    void cancellingStopsWithoutAFinalPing()
    {
        const QList<ETImage*> images = makeImages(50);
        ETLoadExifBackgroundJob job(images);
        QList<int> seen;
        connect(&job, &ETBackgroundJob::ping, this, [&](int n) {
            seen << n;
            // Cancelled during the first ping, so the other 29 pictures are not reported.
            job.markCancelled();
        }, Qt::DirectConnection);
        job.execute();
        QCOMPARE(seen, QList<int>({21}));
        qDeleteAll(images);
    }

    void runsOnAWorker()
    {
        const QList<ETImage*> images = makeImages(30);
        ETLoadExifBackgroundJob job(images);
        // The signals come from the worker: they are counted here, on the
        // test's thread, through queued connections.
        int done = 0;
        int pinged = 0;
        connect(&job, &ETBackgroundJob::jobDone, this, [&] { ++done; }, Qt::QueuedConnection);
        connect(&job, &ETBackgroundJob::ping, this, [&] { ++pinged; }, Qt::QueuedConnection);
        job.enqueue();
        QTRY_COMPARE_WITH_TIMEOUT(done, 1, 10000);
        // 30 pictures give two pings, 21 and 9.
        QTRY_COMPARE(pinged, 2);
        // The job is on the stack and uses the images, so its end is awaited before both go.
        QTRY_VERIFY(job.executionEnded());
        qDeleteAll(images);
    }
};

ZELK_TEST_MAIN(TestLoadExifJob)
#include "tst_loadexifjob.moc"
