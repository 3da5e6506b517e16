/*
 * Runs ETConvolutionFilter on small pictures built in memory and compares pixels, kernels and edge
 * energies with values worked out by hand. The helpers in the unnamed namespace make the inputs:
 * one flat colour, a black and white edge, a single lit pixel. Qt Test calls each slot ending in
 * _data first and then runs the slot of the same name once per row. Every test builds its own
 * filters and pictures, so the tests share no state and need no order.
 */
#include "ZelkTest.h"

#include "ETConvolutionFilter.h"

#include <QImage>
#include <QTransform>

namespace {

// The default format keeps alpha, which several tests need to see that it passes through
// unchanged.
QImage uniform(int width, int height, QRgb pixel, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, format);
    image.fill(pixel);
    return image;
}

// Black on the left half, white on the right.
QImage hardEdge(int size)
{
    // White starts at column size / 2: for size 10, columns 0 to 4 are black and 5 to 9 white.
    QImage image = uniform(size, size, qRgb(0, 0, 0), QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = size / 2; x < size; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    return image;
}

// Black 5 x 5 with the given colour in the centre.
QImage dot5(QRgb centre)
{
    QImage image = uniform(5, 5, qRgb(0, 0, 0), QImage::Format_RGB32);
    image.setPixel(2, 2, centre);
    return image;
}

// Allows one step per colour channel, because colours made from HSV are rounded on the way to RGB.
// Alpha must match exactly.
bool close(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 1 && qAbs(qGreen(a) - qGreen(b)) <= 1 && qAbs(qBlue(a) - qBlue(b)) <= 1
        && qAlpha(a) == qAlpha(b);
}

} // namespace

class TestConvolutionFilter : public QObject
{
    Q_OBJECT

private slots:
    void uniformPictureConvolvesToBlack()
    {
        // Neighbours of equal value cancel out here, while alpha 77 comes from the source and not
        // from the kernel.
        ETConvolutionFilter filter(0);
        const QImage result = filter.convolve(uniform(6, 5, qRgba(90, 90, 90, 77)));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                QCOMPARE(result.pixel(x, y), qRgba(0, 0, 0, 77));
    }

    void convolveWrapsTheLowEightBits()
    {
        // At the centre 64 x 255 / 48 is 340, which wraps to 84 instead of stopping at 255. The
        // corner neighbour gets 4 x 255 / 48 = 21 and needs no wrapping.
        ETConvolutionFilter filter(8); // weight 96, norm 48
        QImage dot = uniform(5, 5, qRgb(0, 0, 0));
        dot.setPixel(2, 2, qRgb(255, 255, 255));
        const QImage result = filter.convolve(dot);
        QCOMPARE(qRed(result.pixel(2, 2)), (64 * 255 / 48) & 0xFF);
        QCOMPARE(qRed(result.pixel(1, 1)), 4 * 255 / 48);
    }

    void tinyPictureComesFromBorderCopies()
    {
        // No pixel of a 2 x 2 picture has neighbours on all sides, so there is nothing to
        // convolve. All four results must equal the bottom right pixel, hence four different
        // inputs.
        QImage image(2, 2, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(1, 1, 1, 255));
        image.setPixel(1, 0, qRgba(2, 2, 2, 255));
        image.setPixel(0, 1, qRgba(3, 3, 3, 255));
        image.setPixel(1, 1, qRgba(4, 4, 4, 255));
        const QImage result = ETConvolutionFilter(0).convolve(image);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                QCOMPARE(result.pixel(x, y), qRgba(4, 4, 4, 255));
    }

    void invertDouble_data()
    {
        // The expected value is 254 - (2 x value mod 256). For 200 that is 400 mod 256 = 144, then
        // 254 - 144 = 110.
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("0") << 0 << 254;
        QTest::newRow("100") << 100 << 54;
        QTest::newRow("127") << 127 << 0;
        QTest::newRow("128") << 128 << 254;
        QTest::newRow("200") << 200 << 110;
        QTest::newRow("255") << 255 << 0;
    }
    void invertDouble()
    {
        QFETCH(int, value);
        QFETCH(int, expected);
        // Blue gets 255 - value, so each row tests a second input. For 200, blue 55 doubles to 110
        // and gives 254 - 110 = 144, the same as 400 mod 256.
        const QImage result = ETConvolutionFilter(1).invertDouble(uniform(1, 1, qRgba(value, value, 255 - value, 9)));
        QCOMPARE(result.pixel(0, 0), qRgba(expected, expected, (2 * value) % 256, 9));
    }

    void maxChannelGray()
    {
        // The largest of the three channels, 200, goes into all of them; alpha 12 stays.
        const QImage result = ETConvolutionFilter(0).maxChannelGray(uniform(1, 1, qRgba(30, 200, 90, 12)));
        QCOMPARE(result.pixel(0, 0), qRgba(200, 200, 200, 12));
    }

    void applyOnUniformGrey_data()
    {
        // Flat grey has no gradient, so the plain gradient types give 0. The inverted ones give
        // 254 rather than 255, as invertDouble() does for 0.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("expected");
        QTest::newRow("0 sharpen keeps grey") << 0 << 100;
        QTest::newRow("1 inverted high-pass") << 1 << 254;
        QTest::newRow("2 inverted magnitude") << 2 << 254;
        QTest::newRow("3 magnitude") << 3 << 0;
        QTest::newRow("4 horizontal gradient") << 4 << 0;
        QTest::newRow("5 vertical gradient") << 5 << 0;
        QTest::newRow("6 sharpen keeps grey") << 6 << 100;
        QTest::newRow("7 relief") << 7 << 50;
        QTest::newRow("10 high-pass") << 10 << 0;
    }
    void applyOnUniformGrey()
    {
        QFETCH(int, type);
        QFETCH(int, expected);
        ETConvolutionFilter filter(type);
        const QImage result = filter.apply(uniform(7, 6, qRgba(100, 100, 100, 255)));
        QCOMPARE(result.size(), QSize(7, 6));
        // An inner pixel and a corner are compared, so the border must agree with the convolved
        // area.
        QCOMPARE(result.pixel(3, 3), qRgba(expected, expected, expected, 255));
        QCOMPARE(result.pixel(0, 0), qRgba(expected, expected, expected, 255));
    }

    void sharpenKeepsAUniformColour()
    {
        // Type 6: sum 32 x 200 over norm 32 gives the pixel's own value back.
        const QRgb colour = QColor::fromHsv(20, 120, 200, 180).rgba();
        const QImage source = uniform(6, 6, colour);
        const QImage result = ETConvolutionFilter(6).apply(source);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                QVERIFY2(close(result.pixel(x, y), colour), qPrintable(QString::number(result.pixel(x, y), 16)));
    }

    void ringWrapsSaturatedPixelsToBlack()
    {
        // Type 9: 16 x 64 over norm 4 is 256, whose low 8 bits are 0.
        const QImage result = ETConvolutionFilter(9).apply(uniform(5, 5, qRgba(64, 0, 0, 99)));
        // Green and blue are 0 from the start; only red goes through the wrap.
        QCOMPARE(result.pixel(2, 2), qRgba(0, 0, 0, 99));
    }

    void sharpenBlendsWeakColours()
    {
        // Saturation below 100: the wrapped kernel value 0 gives way to the
        // pixel's own value, so the weak colour stays where a saturated one turns black.
        const QRgb colour = QColor::fromHsv(200, 60, 64).rgba();
        // Value 64 makes the brightest channel 64, the input that wraps to 0 in the test before
        // this one.
        const QImage result = ETConvolutionFilter(9).apply(uniform(5, 5, colour));
        QVERIFY(close(result.pixel(2, 2), colour));
    }

    void sobelLeavesTheHorizontalKernel()
    {
        // Columns 4 and 5 each have a black neighbour on one side and a white one on the other;
        // column 2 sees only black. The filter is a named object because its kernel is read after
        // apply().
        ETConvolutionFilter filter(3);
        const QImage edges = filter.apply(hardEdge(10));
        QCOMPARE(qRed(edges.pixel(4, 5)), 255);
        QCOMPARE(qRed(edges.pixel(5, 5)), 255);
        QCOMPARE(qRed(edges.pixel(2, 5)), 0);
        const int horizontal[9] = {1, 0, -1, 2, 0, -2, 1, 0, -1};
        QVERIFY(std::equal(horizontal, horizontal + 9, filter.kernel()));
        QCOMPARE(filter.kernelWeight(), 8);

        // Type 2 shows the same magnitudes inverted: 255 becomes 0 and 0 becomes 254.
        const QImage inverted = ETConvolutionFilter(2).apply(hardEdge(10));
        QCOMPARE(qRed(inverted.pixel(4, 5)), 0);
        QCOMPARE(qRed(inverted.pixel(2, 5)), 254);
    }

    void sharpenKernelIgnoresTheLeftNeighbour()
    {
        // The entry left of the centre is 0, so the entries add up to 80 - 3 x 16 = 32. The weight
        // adds their absolute values instead: 80 + 48 = 128.
        const int sharpen[9] = {0, -16, 0, 0, 80, -16, 0, -16, 0};
        QVERIFY(std::equal(sharpen, sharpen + 9, ETConvolutionFilter(6).kernel()));
        QCOMPARE(ETConvolutionFilter(6).kernelWeight(), 128);
        QCOMPARE(ETConvolutionFilter(1).kernelWeight(), 255);
    }

    void edgeEnergy_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<int>("expected");
        // Each of the 98 rows has two edge pixels of Gx = 1020 in three
        // channels: (1020^2 / 16)^2 = 4228250625 each.
        const qint64 edge = 98LL * 2 * 3 * 4228250625LL;
        // The total is divided by the area of the region measured. Summing needs 64 bits, as one
        // edge pixel alone exceeds an int; after division by 100 x 100 the hard edge gives
        // 248621136, which fits.
        QTest::newRow("uniform") << uniform(50, 40, qRgb(80, 160, 240), QImage::Format_RGB32) << 1 << 0;
        QTest::newRow("hard edge") << hardEdge(100) << 1 << int(edge / 100 / 100);
        // Divisor 2 measures the central 50 x 50, which still contains the edge. Its outermost
        // rows have no full neighbourhood, so 48 rows count.
        QTest::newRow("hard edge, centre half") << hardEdge(100) << 2 << int(48LL * 2 * 3 * 4228250625LL / 50 / 50);
        // Black above, white below: the same energy from the vertical gradient.
        QTest::newRow("hard edge, turned") << hardEdge(100).transformed(QTransform().rotate(90)) << 1
                                           << int(edge / 100 / 100);
        // One lit pixel amid 5 x 5: around it four neighbours of gradient 510
        // ((510^2 / 16)^2 = 16256^2) and four corners of 255 in both
        // directions (2 x (255^2 / 16)^2 = 2 x 4064^2), per lit channel.
        const qint64 dot = 4LL * 16256 * 16256 + 4LL * 2 * 4064 * 4064;
        // White lights three channels and red one, so the totals differ by a factor of three
        // before the integer division by 25.
        QTest::newRow("white dot") << dot5(qRgb(255, 255, 255)) << 1 << int(3 * dot / 25);
        QTest::newRow("red dot") << dot5(qRgb(255, 0, 0)) << 1 << int(dot / 25);
        // Divisors below 1 give 0 instead of dividing. Divisor 50 leaves a 2 x 2 region, which
        // like the 2 x 2 picture has no inner pixel to measure.
        QTest::newRow("divisor 0") << hardEdge(100) << 0 << 0;
        QTest::newRow("negative divisor") << hardEdge(100) << -2 << 0;
        QTest::newRow("region too small") << hardEdge(100) << 50 << 0;
        QTest::newRow("2 x 2 picture") << hardEdge(2) << 1 << 0;
    }
    void edgeEnergy()
    {
        QFETCH(QImage, image);
        QFETCH(int, divisor);
        QFETCH(int, expected);
        QCOMPARE(ETConvolutionFilter(3).edgeEnergy(image, divisor), expected);
    }
};

ZELK_TEST_MAIN(TestConvolutionFilter)
#include "tst_convolutionfilter.moc"
