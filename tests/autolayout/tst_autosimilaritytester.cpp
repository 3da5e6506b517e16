/*
 * Checks how far apart two pictures are measured to be when each is reduced to a grid of averaged
 * cells: 0.0 for equal ones, just under 1 for black against white and 2.0 when one cannot be
 * measured. The cases write small pictures to disk, hand them to a tester and compare the result
 * with a value worked out by hand. Pairs from one folder are remembered in a shared cache that
 * knows the files but not the tester's settings, so a case that needs a fresh measurement writes
 * its pictures to a new folder. Only the cache case measures the two shared pictures against each
 * other, and it overwrites their remembered distance.
 */
#include "ZelkTest.h"

#include "../support/ZelkPhotoGenerator.h"

#include "ETAutoSimilarityCache.h"
#include "ETAutoSimilarityTester.h"
#include "ETImage.h"
#include "ETImageLoader.h"

#include <QPainter>

class TestAutoSimilarityTester : public QObject
{
    Q_OBJECT

private:
    // Holds both shared pictures, which makes them a pair whose distance is remembered; the cache
    // case adds a third picture here.
    QString m_folder;
    ETImage* m_black = nullptr;
    ETImage* m_white = nullptr;

    // The folder matters as much as the colour, because it decides whether a later measurement can
    // be answered from the cache.
    ETImage* solid(const QString& folder, const QString& name, const QColor& colour)
    {
        return ZelkPhotoGenerator::write(folder, name, ZelkPhotoGenerator::solid(ZelkPhotoGenerator::Landscape, colour));
    }

private slots:
    void initTestCase()
    {
        ETImageLoader::installServices();
        m_folder = ZelkTest::makeTempDir(QStringLiteral("similar"));
        m_black = solid(m_folder, QStringLiteral("black.jpg"), Qt::black);
        m_white = solid(m_folder, QStringLiteral("white.jpg"), Qt::white);
        // When this fails, Qt Test skips the test functions, so none of them works with a null
        // shared picture.
        QVERIFY(m_black && m_white);
    }

    void distance_data()
    {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<int>("cells");
        QTest::addColumn<double>("distance");
        // Each of the three channels differs by 255 and the sum is divided by 3 * 256, so the
        // greatest distance is 765 / 768 and never quite 1.
        QTest::newRow("opposite colours") << QColor(Qt::black) << QColor(Qt::white) << 3 << 255.0 * 3 / (3 * 256);
        // This is 765 / 768 written out: for plain colours the number of cells makes no
        // difference.
        QTest::newRow("opposite colours, one cell") << QColor(Qt::white) << QColor(Qt::black) << 1 << 0.99609375;
        QTest::newRow("equal") << QColor(128, 128, 128) << QColor(128, 128, 128) << 3 << 0.0;
        // 384 / 768 = 0.5, the same in each of the 81 cells.
        QTest::newRow("half way") << QColor(Qt::black) << QColor(128, 128, 128) << 9 << 128.0 * 3 / (3 * 256);
    }
    void distance()
    {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(int, cells);
        QFETCH(double, distance);
        // Every row uses the names a.jpg and b.jpg, so a folder of its own keeps one row from
        // being answered with the distance of another.
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("pair"));
        ETImage* a = solid(folder, QStringLiteral("a.jpg"), first);
        ETImage* b = solid(folder, QStringLiteral("b.jpg"), second);
        const ETAutoSimilarityTester tester(cells);
        // The tolerance leaves room for what saving as JPEG does to the colours: 0.003 is about
        // 2.3 steps of 768, summed over the three channels.
        QVERIFY(qAbs(tester.distance(a, b) - distance) < 0.003);
        QVERIFY(qAbs(tester.distance(b, a) - distance) < 0.003);
    }

    void missingOrUnreadablePictureIsFar()
    {
        const ETAutoSimilarityTester tester(3);
        // 2.0 lies above anything that can be measured, so a missing picture never looks more
        // alike than a real one.
        QCOMPARE(tester.distance(m_black, nullptr), 2.0);
        QCOMPARE(tester.distance(nullptr, m_white), 2.0);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("broken"));
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/broken.jpg"), "not a picture"));
        ETImage* broken = ETItemRegistry::instance()->imageForFile(QFileInfo(folder + QStringLiteral("/broken.jpg")));
        // The registry gives out an object even for a file without a picture in it; the failure
        // shows only when it is measured.
        QVERIFY(broken);
        QCOMPARE(tester.distance(m_black, broken), 2.0);
    }

    void cellWeights_data()
    {
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("centre");
        QTest::addColumn<bool>("regressive");
        QTest::addColumn<QList<double>>("weights");
        QTest::newRow("one cell") << 1 << 4 << false << QList<double>{1};
        QTest::newRow("one cell, regressive") << 1 << 4 << true << QList<double>{1};
        // A centre of 1 leaves nothing to fall off from, so all nine cells stay equal even when
        // regressive.
        QTest::newRow("centre 1") << 3 << 1 << true << QList<double>(9, 1.0);
        QTest::newRow("cells 3, centre 4") << 3 << 4 << false << QList<double>{1, 1, 1, 1, 4, 1, 1, 1, 1};
        // The weight drops by one for each column and each row away from the middle: 3 in the
        // centre, 2 beside it and 3 - 1 - 1 = 1 in the corners.
        QTest::newRow("cells 3, centre 3, regressive") << 3 << 3 << true << QList<double>{1, 2, 1, 2, 3, 2, 1, 2, 1};
        QTest::newRow("even grid: four middle cells")
            << 4 << 2 << false << QList<double>{1, 1, 1, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 1, 1, 1};
    }
    void cellWeights()
    {
        QFETCH(int, cells);
        QFETCH(int, centre);
        QFETCH(bool, regressive);
        QFETCH(QList<double>, weights);
        ETAutoSimilarityTester tester(cells);
        tester.setCenterWeight(centre);
        tester.setRegressiveWeight(regressive);
        QList<double> seen;
        // Rows run in the outer loop, so the weights are gathered line by line, as the expected
        // lists are written.
        for (int y = 0; y < cells; ++y)
            for (int x = 0; x < cells; ++x)
                seen << tester.cellWeight(x, y);
        QCOMPARE(seen, weights);
    }

    // The weighted centre: a picture that differs only in its middle cell
    // is farther away when the centre counts more.
    void centreWeightChangesTheDistance()
    {
        QImage framed = ZelkPhotoGenerator::solid(QSize(300, 300), Qt::black);
        // The square covers exactly the middle one of three by three cells of 100 pixels. The
        // unnamed painter ends with this statement, so the image is finished before it is saved.
        QPainter(&framed).fillRect(100, 100, 100, 100, Qt::white);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("centre"));
        ETImage* black = solid(folder, QStringLiteral("a.jpg"), Qt::black);
        ETImage* centre = ZelkPhotoGenerator::write(folder, QStringLiteral("b.jpg"), framed);
        ETAutoSimilarityTester plain(3);
        const double flat = plain.distance(black, centre);
        // One cell of nine differs, by 0.996, which gives about 0.111 for the whole picture.
        QVERIFY(qAbs(flat - 0.996 / 9) < 0.02);
        // In the first folder the pair is already remembered with its unweighted distance, and the
        // weighted tester would get that one back.
        const QString other = ZelkTest::makeTempDir(QStringLiteral("centre2"));
        ETImage* black2 = solid(other, QStringLiteral("a.jpg"), Qt::black);
        ETImage* centre2 = ZelkPhotoGenerator::write(other, QStringLiteral("b.jpg"), framed);
        ETAutoSimilarityTester weighted(3);
        weighted.setCenterWeight(4);
        // The middle cell now counts 4 of 8 + 4 = 12 parts: 0.996 * 4 / 12 = 0.332.
        QVERIFY(qAbs(weighted.distance(black2, centre2) - 0.996 * 4 / 12) < 0.03);
    }

    // A picture's kept key and rendering serve testers of any size: each
    // measures with renderings of its own number of cells.
    void keptSubjectsServeTestersOfEverySize()
    {
        // White on the left and on the right: alike as one cell, far apart
        // as three by three.
        QImage left = ZelkPhotoGenerator::solid(QSize(300, 300), Qt::black);
        // Copied while still black; painting on one image later leaves the other as it is.
        QImage right = left;
        QPainter(&left).fillRect(0, 0, 150, 300, Qt::white);
        QPainter(&right).fillRect(150, 0, 150, 300, Qt::white);
        // Two folders: the pair is measured every time, never remembered.
        ETImage* a = ZelkPhotoGenerator::write(ZelkTest::makeTempDir(QStringLiteral("kept")), QStringLiteral("a.jpg"), left);
        ETImage* b = ZelkPhotoGenerator::write(ZelkTest::makeTempDir(QStringLiteral("kept")), QStringLiteral("b.jpg"), right);
        ETAutoSimilarityTester::Subject first(a);
        ETAutoSimilarityTester::Subject second(b);
        QList<double> measured;
        // Going back to one cell after three shows that the larger grid has not replaced what the
        // subjects keep for the smaller one.
        for (int cells : {1, 3, 1}) {
            const ETAutoSimilarityTester tester(cells, ETAutoSimilarityTester::MediumSamples);
            measured << tester.distance(first, second);
            QCOMPARE(measured.last(), tester.distance(a, b));
        }
        QVERIFY(measured.at(0) < 0.05);
        // The left and right columns are opposite and the middle one is half white in both, so
        // about 6 of 9 cells differ: 0.66.
        QVERIFY(measured.at(1) > 0.5);
        QCOMPARE(measured.at(2), measured.at(0));
        ETAutoSimilarityTester::Subject none;
        QCOMPARE(ETAutoSimilarityTester(3).distance(first, none), 2.0);
    }

    // Renderings of any pixel format compare alike, with and without a
    // weighted centre.
    void renderingsOfEveryFormatCompareAlike_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("centreWeight");
        for (int weight : {1, 4}) {
            const QByteArray suffix = weight == 1 ? QByteArray() : QByteArray(", centre 4");
            QTest::newRow("ARGB32" + suffix) << int(QImage::Format_ARGB32) << weight;
            // The samples are opaque, so premultiplying by alpha leaves their colours unchanged.
            QTest::newRow("ARGB32 premultiplied" + suffix) << int(QImage::Format_ARGB32_Premultiplied) << weight;
            QTest::newRow("RGB888" + suffix) << int(QImage::Format_RGB888) << weight;
            QTest::newRow("RGBX8888" + suffix) << int(QImage::Format_RGBX8888) << weight;
            QTest::newRow("BGR888" + suffix) << int(QImage::Format_BGR888) << weight;
        }
    }
    void renderingsOfEveryFormatCompareAlike()
    {
        QFETCH(int, format);
        QFETCH(int, centreWeight);
        QImage a(3, 3, QImage::Format_RGB32);
        QImage b(3, 3, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                // The formulas keep every channel between 0 and 255 and give red, green and blue
                // different courses.
                a.setPixel(x, y, qRgb(8 * (x + 3 * y), 4 * (7 * x + y), 8 * (20 - y)));
                b.setPixel(x, y, qRgb(8 * (25 - x * y), 4 * (3 + x), 8 * (2 * x + y)));
            }
        }
        ETAutoSimilarityTester tester(3);
        tester.setCenterWeight(centreWeight);
        const double expected = tester.distanceOfSamples(a, b);
        // Guards the comparisons below, which would prove little if the distance were 0 anyway.
        QVERIFY(expected > 0.1);
        const auto converted = [format](const QImage& image) { return image.convertToFormat(QImage::Format(format)); };
        QCOMPARE(tester.distanceOfSamples(converted(a), converted(b)), expected);
        // With only one side converted, red and blue read in the wrong order cannot cancel out
        // between the two pictures.
        QCOMPARE(tester.distanceOfSamples(converted(a), b), expected);
    }

    // Within a folder a measured pair is remembered under both orders;
    // across folders, and for a distance of exactly 0, nothing is.
    void pairsOfOneFolderAreMeasuredOnce()
    {
        const ETAutoSimilarityTester tester(3);
        ETAutoSimilarityCache* cache = ETAutoSimilarityCache::instance();
        const double measured = tester.distance(m_black, m_white);
        QVERIFY(measured > 0.99);
        // Asked in the opposite order to the measurement above.
        QCOMPARE(cache->lookup(m_white->fileInfo(), m_black->fileInfo()), measured);
        // What is stored is what comes back, in either order.
        cache->store(m_white->fileInfo(), m_black->fileInfo(), 0.25);
        // Black against white never measures 0.25, so getting it back proves that the cache
        // answered.
        QCOMPARE(tester.distance(m_black, m_white), 0.25);
        QCOMPARE(tester.distance(m_white, m_black), 0.25);

        const QString elsewhere = ZelkTest::makeTempDir(QStringLiteral("elsewhere"));
        ETImage* white = solid(elsewhere, QStringLiteral("white.jpg"), Qt::white);
        QVERIFY(tester.distance(m_black, white) > 0.99);
        // A lookup answers 0.0 when it has nothing, which is why a real distance of 0 cannot be
        // told from a missing entry.
        QCOMPARE(cache->lookup(m_black->fileInfo(), white->fileInfo()), 0.0);
        // Planted on purpose: the tester must measure again and ignore this entry, because the
        // folders differ.
        cache->store(m_black->fileInfo(), white->fileInfo(), 0.25);
        QVERIFY(tester.distance(m_black, white) > 0.99);

        ETImage* twin = solid(m_folder, QStringLiteral("black2.jpg"), Qt::black);
        QCOMPARE(tester.distance(m_black, twin), 0.0);
        QCOMPARE(cache->lookup(m_black->fileInfo(), twin->fileInfo()), 0.0);
    }
};

// The class with Q_OBJECT is declared in a source file, so the moc output has to be included after
// it.
ZELK_TEST_MAIN(TestAutoSimilarityTester)
#include "tst_autosimilaritytester.moc"
