/*
 * Checks the static functions of ETEditImageManipulator on tiny pictures built in memory, so that
 * expected values can be worked out by hand. QtTest runs a test slot once for each row of its
 * _data slot, or once if it has none, with cleanup() after each run. Pictures come from
 * numbered(), where a pixel's colour tells its original place, or are filled by the test itself.
 * Where input is refused, the picture must stay as it was, in some cases with a logged warning.
 * The last test uses ETImage objects and two static callbacks, which cleanup() removes again.
 */
#include "ZelkTest.h"

#include "ETEditImageManipulator.h"
#include "ETImage.h"

using M = ETEditImageManipulator;

namespace {

const QRgb kRed = 0xFFFF0000u;

// A 4 x 3 picture whose every pixel is different.
QImage numbered(int width = 4, int height = 3)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Red grows with x and green with y: pixel (2, 1) is (20, 10, 7) and can be traced back after
    // a turn. Keep both sides at 26 or less, because qRgb() keeps only the low 8 bits and 10 * 26
    // would wrap to 4.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(10 * x, 10 * y, 7));
    return image;
}

// Compares whole QRgb values, alpha included. pixel() reports alpha 255 for Format_RGB32, so the
// colour passed in has to be opaque, as kRed is.
int countColumn(const QImage& image, int x, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += image.pixel(x, y) == colour;
    return n;
}

int countRow(const QImage& image, int y, QRgb colour)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += image.pixel(x, y) == colour;
    return n;
}

} // namespace

class TestEditImageManipulator : public QObject
{
    Q_OBJECT

private slots:
    // The callbacks are static and hold lambdas that capture a test's local variables by
    // reference. Left in place, they would refer to dead variables in the next run.
    void cleanup()
    {
        M::setEditedImageQuestion(nullptr);
        M::setProgressStep(nullptr);
    }

    // Values 0 and 9 lie outside the EXIF range 1 to 8 and must leave the picture alone, just like
    // 1. From 5 to 8 the sides swap, so 4 x 3 becomes 3 x 4.
    void exifOrientation_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::newRow("0") << 0 << QSize(4, 3);
        QTest::newRow("1") << 1 << QSize(4, 3);
        QTest::newRow("2 mirrored") << 2 << QSize(4, 3);
        QTest::newRow("3 half turn") << 3 << QSize(4, 3);
        QTest::newRow("4 upside down mirrored") << 4 << QSize(4, 3);
        QTest::newRow("5 transposed") << 5 << QSize(3, 4);
        QTest::newRow("6 clockwise") << 6 << QSize(3, 4);
        QTest::newRow("7 anti-transposed") << 7 << QSize(3, 4);
        QTest::newRow("8 anticlockwise") << 8 << QSize(3, 4);
        QTest::newRow("9") << 9 << QSize(4, 3);
    }
    void exifOrientation()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        const QImage source = numbered();
        const int w = source.width();
        const int h = source.height();
        const QImage result = M::applyExifOrientation(source, orientation);
        // The size has to be right before the loop starts: the loop runs over the result, and its
        // source points only stay inside the source for the expected size.
        QCOMPARE(result.size(), size);
        QCOMPARE(result.format(), QImage::Format_RGB32);
        for (int y = 0; y < result.height(); ++y) {
            for (int x = 0; x < result.width(); ++x) {
                QPoint from(x, y);
                // Works backwards from each result pixel to the source pixel it must show. For 6
                // with h = 3, result (2, 0) comes from (0, 3 - 1 - 2) = (0, 0), and result (0, 0)
                // from (0, 2), the bottom left corner.
                switch (orientation) {
                case 2: from = QPoint(w - 1 - x, y); break;
                case 3: from = QPoint(w - 1 - x, h - 1 - y); break;
                case 4: from = QPoint(x, h - 1 - y); break;
                case 5: from = QPoint(y, x); break;
                case 6: from = QPoint(y, h - 1 - x); break;
                case 7: from = QPoint(w - 1 - y, h - 1 - x); break;
                case 8: from = QPoint(w - 1 - y, x); break;
                default: break;
                }
                QVERIFY2(result.pixel(x, y) == source.pixel(from),
                         qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
        // A fixed point beside the formulas above: a clockwise turn carries the top left corner to
        // the top right.
        if (orientation == 6)
            QCOMPARE(result.pixel(2, 0), source.pixel(0, 0));
    }

    void turnsOfOtherFormats()
    {
        QImage indexed = numbered().convertToFormat(QImage::Format_Indexed8);
        const QImage turned = M::rotateCW(indexed);
        QCOMPARE(turned.format(), QImage::Format_RGB32);
        QCOMPARE(turned.size(), QSize(3, 4));
        // Compared with the indexed picture rather than with numbered(), so a colour changed by
        // the conversion to a palette doesn't matter here.
        QCOMPARE(turned.pixel(2, 0), indexed.pixel(0, 0));
        QVERIFY(M::rotateCW(QImage()).isNull());
        QVERIFY(M::rotateCCW(QImage()).isNull());
        QCOMPARE(M::rotateCCW(M::rotateCW(numbered())), numbered());
        // With 5 lines the middle one is mirrored onto itself, a case that an even size does not
        // have.
        QCOMPARE(M::mirrorVertical(M::mirrorVertical(numbered(5, 5))), numbered(5, 5));
    }

    // The picture has exactly the 3:2 shape, yet lines are still expected in row 1 and in the last
    // row, 199. That leaves row 0 as the only hatched row, which must be partly red, neither empty
    // nor solid.
    void markCropArea3to2()
    {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QImage marked = M::markCropArea(image, 2);
        QCOMPARE(marked.size(), image.size());
        QCOMPARE(countRow(marked, 1, kRed), 300);
        QCOMPARE(countRow(marked, 199, kRed), 300);
        const int hatched = countRow(marked, 0, kRed);
        QVERIFY2(hatched > 0 && hatched < 300, qPrintable(QString::number(hatched)));
        QCOMPARE(countRow(marked, 2, 0xFFFFFFFFu), 300);
        QCOMPARE(countRow(marked, 198, 0xFFFFFFFFu), 300);
        QCOMPARE(countRow(marked, 100, 0xFFFFFFFFu), 300);
    }

    // Same sizes as in markCropArea3to2() with the sides swapped, so the lines become columns 1
    // and 199, each 300 pixels high.
    void markCropAreaPortrait()
    {
        QImage image(200, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QImage marked = M::markCropArea(image, 2);
        QCOMPARE(marked.size(), image.size());
        QCOMPARE(countColumn(marked, 1, kRed), 300);
        QCOMPARE(countColumn(marked, 199, kRed), 300);
        QCOMPARE(countColumn(marked, 100, 0xFFFFFFFFu), 300);
    }

    void markCropArea4to3()
    {
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QImage marked = M::markCropArea(image, 3);
        // Kept width 266, margin 134: 67-pixel bands at both sides.
        QCOMPARE(countColumn(marked, 67, kRed), 200);
        // The right line stands at 67 + 266 = 333. Columns 334 to 399 remain for the right band,
        // 66 instead of 67.
        QCOMPARE(countColumn(marked, 333, kRed), 200);
        for (int x : {68, 200, 332})
            QCOMPARE(countColumn(marked, x, 0xFFFFFFFFu), 200);
        int hatchedLeft = 0;
        int hatchedRight = 0;
        for (int x = 0; x < 67; ++x)
            hatchedLeft += countColumn(marked, x, kRed);
        for (int x = 334; x < 400; ++x)
            hatchedRight += countColumn(marked, x, kRed);
        // The hatching has no exact count here: between 5 and 50 percent of the band must be red,
        // which is 670 to 6700 of the 13400 pixels on the left.
        QVERIFY(hatchedLeft > 67 * 200 / 20 && hatchedLeft < 67 * 200 / 2);
        QVERIFY(hatchedRight > 66 * 200 / 20 && hatchedRight < 66 * 200 / 2);
    }

    void markCropAreaOtherType()
    {
        const QImage image = numbered();
        QCOMPARE(M::markCropArea(image, 5), image);
    }

    // The mask works inverted: alpha is scaled by (255 - mask) / 255 and cut to an integer. Alpha
    // 128 under mask 128 gives 128 * 127 / 255 = 63.7, so 63.
    void alphaMask_data()
    {
        QTest::addColumn<int>("photoAlpha");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("expected");
        QTest::newRow("black keeps") << 255 << 0 << 255;
        QTest::newRow("white clears") << 255 << 255 << 0;
        QTest::newRow("grey 128") << 255 << 128 << 127;
        QTest::newRow("half alpha, grey 128") << 128 << 128 << 63;
    }
    void alphaMask()
    {
        QFETCH(int, photoAlpha);
        QFETCH(int, mask);
        QFETCH(int, expected);
        QImage photo(3, 2, QImage::Format_ARGB32);
        photo.fill(qRgba(10, 20, 30, photoAlpha));
        QImage alpha(3, 2, QImage::Format_ARGB32);
        // Only blue carries the mask value. Red and green stay 0, so a version reading another
        // channel would fail.
        alpha.fill(qRgba(0, 0, mask, 255));
        M::combineBlackWhiteAlphaImageWithRGBAImage(&alpha, &photo);
        QCOMPARE(photo.pixel(2, 1), qRgba(10, 20, 30, expected));
    }

    // One mask has the wrong size, the other the right size but no alpha format. Each call must
    // log its own warning, in call order, and leave the photo as it was.
    void alphaMaskRefusals()
    {
        QImage photo(3, 2, QImage::Format_ARGB32);
        photo.fill(qRgba(10, 20, 30, 255));
        const QImage before = photo;
        QImage smaller(2, 2, QImage::Format_ARGB32);
        smaller.fill(Qt::white);
        QImage rgb(3, 2, QImage::Format_RGB32);
        rgb.fill(Qt::white);
        ZelkTest::MessageRecorder recorder;
        M::combineBlackWhiteAlphaImageWithRGBAImage(&smaller, &photo);
        M::combineBlackWhiteAlphaImageWithRGBAImage(&rgb, &photo);
        QCOMPARE(photo, before);
        QCOMPARE(recorder.warnings(),
                 (QStringList{QStringLiteral("ETDecorationFading::combineBlackWhiteAlphaImageWithRGBAImage size mismatch"),
                              QStringLiteral("ETDecorationFading::combineBlackWhiteAlphaImageWithRGBAImage not in Format_ARGB32")}));
    }

    // Alpha is multiplied by the intensity and cut down: 127.5 becomes 127 and 0.5 becomes 0.
    // There is no clamping above 1, so 2.0 * 200 = 400 keeps its low 8 bits, 144.
    void shadow_data()
    {
        QTest::addColumn<double>("intensity");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("expected");
        QTest::newRow("half of 255") << 0.5 << 255 << 127;
        QTest::newRow("half of 1") << 0.5 << 1 << 0;
        QTest::newRow("full") << 1.0 << 200 << 200;
        QTest::newRow("above 1 wraps") << 2.0 << 200 << (400 & 0xFF);
    }
    void shadow()
    {
        QFETCH(double, intensity);
        QFETCH(int, alpha);
        QFETCH(int, expected);
        QImage image(2, 2, QImage::Format_ARGB32);
        image.fill(qRgba(200, 100, 50, alpha));
        M::convertAlphamask2ShadowImage(&image, intensity);
        QCOMPARE(image.pixel(1, 1), qRgba(0, 0, 0, expected));
    }

    void shadowNeedsArgb()
    {
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        ZelkTest::MessageRecorder recorder;
        M::convertAlphamask2ShadowImage(&image, 0.5);
        QCOMPARE(image.pixel(0, 0), kRed);
        // The 4 in the message is the numeric value of QImage::Format_RGB32.
        QCOMPARE(recorder.warnings(),
                 QStringList{QStringLiteral("ETDecorationFading::convertAlphamask2ShadowImage theImage not in Format_ARGB32 but format 4")});
    }

    void gray()
    {
        QImage colour(2, 1, QImage::Format_ARGB32);
        colour.setPixel(0, 0, qRgba(200, 100, 50, 30));
        colour.setPixel(1, 0, qRgba(0, 255, 0, 255));
        M::convertToGray(colour);
        // Integer weights that add up to 32: 4050 / 32 = 126. Pure green in the second pixel gives
        // 255 * 16 / 32 = 127. The alpha of 30 is not kept but becomes 255.
        const int g = (200 * 11 + 100 * 16 + 50 * 5) / 32;
        QCOMPARE(colour.pixel(0, 0), qRgba(g, g, g, 255));
        QCOMPARE(colour.pixel(1, 0), qRgba(127, 127, 127, 255));

        QImage indexed = numbered().convertToFormat(QImage::Format_Indexed8);
        M::convertToGray(indexed);
        QCOMPARE(indexed.format(), QImage::Format_RGB32);
        QVERIFY(indexed.allGray());

        QImage grey(3, 3, QImage::Format_Grayscale8);
        grey.fill(90);
        M::convertToGray(grey);
        QCOMPARE(grey.format(), QImage::Format_Grayscale8);

        QImage none;
        M::convertToGray(none);
        QVERIFY(none.isNull());
    }

    // Factor 2 takes saturation 50 to 100, but 180 to 360 and 255 to 510, past the HSV limit of
    // 255. Those pixels must stay unchanged instead of being clamped.
    void saturation()
    {
        QImage image(4, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(255, 0, 0, 200));     // fully saturated
        image.setPixel(1, 0, QColor::fromHsv(200, 50, 200, 77).rgba()); // weakly saturated
        image.setPixel(2, 0, qRgba(120, 120, 120, 255)); // grey
        image.setPixel(3, 0, QColor::fromHsv(10, 180, 180).rgba());
        const QImage doubled = M::changeSaturation(image, 2.0);
        QCOMPARE(doubled.pixel(0, 0), image.pixel(0, 0));
        QCOMPARE(doubled.pixel(3, 0), image.pixel(3, 0)); // 360 is out of range: kept, not black
        int h, s, v;
        QColor::fromRgb(doubled.pixel(1, 0)).getHsv(&h, &s, &v);
        // The tolerance of 2 covers the rounding on the way through 8-bit RGB and back to HSV.
        QVERIFY2(qAbs(s - 100) <= 2, qPrintable(QString::number(s)));
        QCOMPARE(qAlpha(doubled.pixel(1, 0)), 77);
        QCOMPARE(doubled.pixel(2, 0), image.pixel(2, 0));

        const QImage grey = M::changeSaturation(image, 0.0);
        QVERIFY(QColor::fromRgb(grey.pixel(0, 0)).hsvSaturation() <= 0);
        // Without saturation only the HSV value is left, and pure red has value 255, so it turns
        // white, not mid-grey. Alpha 200 survives.
        QCOMPARE(grey.pixel(0, 0), qRgba(255, 255, 255, 200));
        QCOMPARE(M::changeSaturation(image, -1.0), image);
    }

    // Inside 0 to n the result mixes a and b by t / n and is opaque, although the inputs have
    // alpha 40 and 0: at 4 of 8, blue is 255 / 2 = 127. Outside that range, or with n = 0, where
    // the division would fail, a comes back with its own alpha 40.
    void blend_data()
    {
        QTest::addColumn<int>("t");
        QTest::addColumn<int>("n");
        QTest::addColumn<QRgb>("expected");
        const QRgb a = qRgba(200, 100, 0, 255);
        QTest::newRow("t = 0") << 0 << 8 << a;
        QTest::newRow("t = n") << 8 << 8 << qRgba(0, 50, 255, 255);
        QTest::newRow("half way") << 4 << 8 << qRgba(100, 75, 127, 255);
        QTest::newRow("t beyond n") << 9 << 8 << qRgba(200, 100, 0, 40);
        QTest::newRow("negative t") << -1 << 8 << qRgba(200, 100, 0, 40);
        QTest::newRow("no steps") << 0 << 0 << qRgba(200, 100, 0, 40);
    }
    void blend()
    {
        QFETCH(int, t);
        QFETCH(int, n);
        QFETCH(QRgb, expected);
        QImage a(3, 2, QImage::Format_ARGB32);
        a.fill(qRgba(200, 100, 0, 40));
        QImage b(3, 2, QImage::Format_ARGB32);
        b.fill(qRgba(0, 50, 255, 0));
        const QImage result = M::blend(a, b, t, n);
        QCOMPARE(result.size(), a.size());
        QCOMPARE(result.format(), a.format());
        QCOMPARE(result.pixel(2, 1), expected);
    }

    // 3 x 2 and 2 x 3 have the same number of pixels, so a check of the pixel or byte count alone
    // would not notice the difference.
    void blendOfDifferentSizesKeepsA()
    {
        QImage a(3, 2, QImage::Format_RGB32);
        a.fill(Qt::blue);
        QImage b(2, 3, QImage::Format_RGB32);
        b.fill(Qt::red);
        QCOMPARE(M::blend(a, b, 1, 2), a);
    }

    void blackAndWhite()
    {
        QImage bw(2, 2, QImage::Format_RGB32);
        bw.fill(Qt::white);
        bw.setPixel(0, 0, qRgb(0, 0, 0));
        QVERIFY(M::isBlackAndWhite(bw));
        bw.setPixel(1, 1, qRgb(128, 128, 128));
        QVERIFY(!M::isBlackAndWhite(bw));
        // This picture is never filled, so its bits are undefined. The answer has to follow from
        // the 1-bit format.
        QVERIFY(M::isBlackAndWhite(QImage(5, 5, QImage::Format_Mono)));
    }

    void smallOperations()
    {
        QImage image(2, 2, QImage::Format_RGB32);
        M::fillWithColor(image, QColor(1, 2, 3));
        // Reads the raw memory because pixel() would report alpha 255 for Format_RGB32 and hide
        // the 0x80 that fillWithColor() stores in the top byte.
        QCOMPARE(reinterpret_cast<const QRgb*>(image.constScanLine(1))[1], qRgba(1, 2, 3, 0x80));
        QImage other(2, 2, QImage::Format_Indexed8);
        other.fill(0);
        M::fillWithColor(other, Qt::red); // not 32-bit: left alone
        QCOMPARE(other.pixelIndex(0, 0), 0);

        QVERIFY(M::crop(QImage(), QRect(0, 0, 2, 2)).isNull());
        // The rectangle ends exactly at the right and bottom edges of the 4 x 3 picture.
        const QImage cropped = M::crop(numbered(), QRect(2, 1, 2, 2));
        QCOMPARE(cropped.size(), QSize(2, 2));
        QCOMPARE(cropped.pixel(0, 0), numbered().pixel(2, 1));
        QCOMPARE(M::convertToARGB32(numbered()).format(), QImage::Format_ARGB32);
        QCOMPARE(M::convertTo32Bit(QImage(2, 2, QImage::Format_ARGB32)).format(), QImage::Format_ARGB32);
        QCOMPARE(M::convertTo32Bit(QImage(2, 2, QImage::Format_RGB888)).format(), QImage::Format_RGB32);
    }

    void switchOffCorrectionForEditedPictures_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("switch off") << 1;
        QTest::newRow("keep") << 0;
    }
    void switchOffCorrectionForEditedPictures()
    {
        QFETCH(int, answer);
        const QString dir = ZelkTest::fixture(QStringLiteral("images/camera/"));
        ETImage camera{QFileInfo(dir + QStringLiteral("landscape.jpg"))};
        ETImage edited{QFileInfo(dir + QStringLiteral("edited.jpg"))};
        ETImage editedOff{QFileInfo(dir + QStringLiteral("edited.jpg"))};
        // Must happen before the call below: a picture whose flag is already off must not lead to
        // a question.
        editedOff.setUseABK(false);
        QList<ETImage*> asked;
        int steps = 0;
        // Only the address matters. The lambdas compare the pointer and never look behind it, so
        // no real dialog is needed.
        int progressToken = 0;
        auto* progress = reinterpret_cast<ETProgressDialogController*>(&progressToken);
        M::setEditedImageQuestion([&](ETImage* image, ETProgressDialogController* dialog) {
            asked << image;
            return dialog == progress ? answer : -1;
        });
        // Adds 100 for a foreign dialog, so a wrong pointer can't end in the expected sum of 3 for
        // three pictures.
        M::setProgressStep([&](ETProgressDialogController* dialog, int n) { steps += dialog == progress ? n : 100; });
        const QList<ETImage*> images{&camera, &edited, &editedOff};
        QCOMPARE(M::switchOffABKForEditedImages(images, progress), images);
        QCOMPARE(asked, QList<ETImage*>{&edited});
        QCOMPARE(steps, 3);
        QCOMPARE(edited.useABK(), answer != 1);
        QVERIFY(camera.useABK());
    }
};

// The .moc include after this line is required, because the class with Q_OBJECT is defined in a
// .cpp file.
ZELK_TEST_MAIN(TestEditImageManipulator)
#include "tst_editimagemanipulator.moc"
