// Fadings with soft (radial gradient) masks: the demo oval keeps the middle
// of a photo and fades its corners, whichever way the SVG writes the
// gradient's centre and radius.
#include "ZelkTest.h"

#include "ETDecorationFading.h"
#include "ETSVGGradientRepair.h"

#include <QTemporaryDir>

namespace {

QImage opaquePhoto(const QSize& size)
{
    QImage photo(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            photo.setPixel(x, y, qRgba(x % 256, y % 256, 120, 255));
    return photo;
}

// A 200 × 100 mask: black, with a soft white disc made by the given
// gradient start tag.
QByteArray softDisc(const QByteArray& gradientTag)
{
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">"
           "<defs><radialGradient id=\"base\" cx=\"0.1\" cy=\"0.1\" r=\"0.05\">"
           "<stop offset=\"0\" stop-color=\"#ffffff\"/><stop offset=\"1\" stop-color=\"#000000\"/></radialGradient>"
           + gradientTag
           + "<stop offset=\"0.5\" stop-color=\"#ffffff\"/><stop offset=\"1\" stop-color=\"#000000\"/>"
             "</radialGradient></defs>"
             "<rect width=\"200\" height=\"100\" fill=\"#000000\"/>"
             "<rect width=\"200\" height=\"100\" fill=\"url(#soft)\"/></svg>";
}

} // namespace

class TestFadingMask : public QObject
{
    Q_OBJECT

private slots:
    void demoOvalFadesTheEdgesOnly()
    {
        ETDecorationFading fading(
            ETThematicCategorySet(),
            QFileInfo(QStringLiteral(ZELK_SOURCE_RESOURCES_DIR "/photofun/decorations/fadings/oval.svg")));
        QImage photo = opaquePhoto(QSize(400, 300));
        const QImage original = photo;
        fading.applyToImage(&photo, 4);
        QCOMPARE(photo.format(), QImage::Format_ARGB32);
        // The inner part of the oval keeps the photo as it was.
        for (const QPoint& inside : {QPoint(200, 150), QPoint(120, 150), QPoint(200, 80), QPoint(290, 200)})
            QCOMPARE(photo.pixel(inside), original.pixel(inside));
        // Outside the oval the photo is gone.
        for (const QPoint& corner : {QPoint(2, 2), QPoint(397, 2), QPoint(2, 297), QPoint(397, 297)})
            QCOMPARE(qAlpha(photo.pixel(corner)), 0);
        // Towards the oval's rim it fades out step by step.
        const int nearInside = qAlpha(photo.pixel(330, 150));
        const int nearRim = qAlpha(photo.pixel(380, 150));
        QVERIFY2(nearInside > nearRim && nearRim > 0 && nearInside < 255,
                 qPrintable(QStringLiteral("%1 %2").arg(nearInside).arg(nearRim)));
        // The colours stay; only the alpha channel changes.
        QCOMPARE(photo.pixel(380, 150) & 0xFFFFFFu, original.pixel(380, 150) & 0xFFFFFFu);
    }

    void gradientForms_data()
    {
        QTest::addColumn<QByteArray>("tag");
        QTest::newRow("percent") << QByteArray("<radialGradient id=\"soft\" cx=\"50%\" cy=\"50%\" r=\"50%\">");
        QTest::newRow("fractions") << QByteArray("<radialGradient id=\"soft\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\">");
        QTest::newRow("defaults") << QByteArray("<radialGradient id=\"soft\">");
        QTest::newRow("percent focus") << QByteArray("<radialGradient id='soft' r='0.5' fx='50%' fy=\"50%\">");
        QTest::newRow("spaces")
            << QByteArray("<radialGradient\n  id = \"soft\"  cx = \" 50% \"\n r=\"50.0%\" >");
        QTest::newRow("user space") << QByteArray(
            "<radialGradient id=\"soft\" gradientUnits=\"userSpaceOnUse\" cx=\"100\" cy=\"50\" r=\"100\">");
    }

    void gradientForms()
    {
        QFETCH(QByteArray, tag);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile file(folder.filePath(QStringLiteral("disc.svg")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(softDisc(tag));
        file.close();

        ETDecorationFading fading(ETThematicCategorySet(), QFileInfo(file.fileName()));
        QImage photo = opaquePhoto(QSize(200, 100));
        fading.applyToImage(&photo, 4);
        QCOMPARE(qAlpha(photo.pixel(100, 50)), 255);
        QCOMPARE(qAlpha(photo.pixel(60, 50)), 255);
        QCOMPARE(qAlpha(photo.pixel(2, 2)), 0);
        const int rim = qAlpha(photo.pixel(180, 50));
        QVERIFY2(rim > 0 && rim < 255, qPrintable(QString::number(rim)));
    }

    void onlyTheGradientTagsChange()
    {
        // Comments, text and other elements stay byte for byte; a gradient
        // that inherits from another gets no defaults that would hide the
        // inherited geometry.
        const QByteArray head = "<svg xmlns=\"http://www.w3.org/2000/svg\"><!-- 50% --><text x=\"50%\">50%</text>";
        const QByteArray svg = head
            + "<radialGradient id=\"a\" cx=\"25%\"/><radialGradient id=\"b\" xlink:href=\"#a\" fx=\"10%\"></svg>";
        QCOMPARE(ETSVGGradientRepair::repaired(svg),
                 head + "<radialGradient id=\"a\" cx=\"0.25\" cy=\"0.5\" r=\"0.5\"/>"
                        "<radialGradient id=\"b\" xlink:href=\"#a\" fx=\"0.1\"></svg>");
        const QByteArray plain = "<svg><linearGradient id=\"l\" x2=\"50%\"/></svg>";
        QCOMPARE(ETSVGGradientRepair::repaired(plain), plain);
        // Not UTF-8: left alone.
        const QByteArray latin1 = "<svg><text>\xe4</text><radialGradient id=\"s\" cx=\"50%\"/></svg>";
        QCOMPARE(ETSVGGradientRepair::repaired(latin1), latin1);
    }
};

ZELK_TEST_MAIN(TestFadingMask)
#include "tst_fadingmask.moc"
