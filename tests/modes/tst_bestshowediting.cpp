// The photo viewer's picture editing on small pictures whose pixels the
// tables name: the colour effects, brightness, contrast, saturation, tint,
// turning and cropping, the return to the original colours, the sections'
// slider reset and the red-eye undo.
#include "BestShowTestSupport.h"

#include "ETBestShowControllerEffects.h"
#include "ETPlatformIndependent.h"

#include <QSignalSpy>

#include <utility>

namespace {

using BestShowPixels = QList<QRgb>;

// One row of pixels (with alpha) as a picture.
QImage bestShowEditRow(const BestShowPixels& pixels)
{
    // Format_ARGB32 stores colour without multiplying it by alpha, so a pixel such as (200, 100,
    // 50) with alpha 77 keeps its exact colour values. setPixel() takes the QRgb as it is in this
    // format.
    QImage image(int(pixels.size()), 1, QImage::Format_ARGB32);
    for (int x = 0; x < pixels.size(); ++x)
        image.setPixel(x, 0, pixels.at(x));
    return image;
}

// Reads the picture row by row from the top left, through pixel(), so the list does not depend on
// the picture's storage format. The size is lost: a 2 x 1 and a 1 x 2 picture can give the same
// list, so a test that cares about the shape has to compare the size as well.
BestShowPixels bestShowEditPixels(const QImage& image)
{
    BestShowPixels pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels << image.pixel(x, y);
    return pixels;
}

// The pixels as "r,g,b,a" for readable failures.
QStringList bestShowEditText(const BestShowPixels& pixels)
{
    // QCOMPARE on two string lists reports the first index that differs together with both texts,
    // which a list of raw QRgb numbers would not show in a readable way.
    QStringList texts;
    for (QRgb pixel : pixels)
        texts << QStringLiteral("%1,%2,%3,%4").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel)).arg(qAlpha(pixel));
    return texts;
}

} // namespace

// Most tests follow one path: build a tiny picture, open it with startOn(), run a viewer or
// effects slot, then compare shown() and working() with pixels worked out by hand. The two are
// kept apart because some operations change just the display while others also rewrite the working
// image.
class TestBestShowEditing : public QObject
{
    Q_OBJECT

    QString m_folder;
    // Counts up over the whole run and is not reset in init(), so each picture gets its own file
    // name (edit1.png, edit2.png and so on) and no data row overwrites the file of an earlier one.
    int m_pictures = 0;
    BestShowTest::ModeContext m_context;
    // Made anew in init() and released in cleanup(), so slider positions, the checked ratio and
    // the cutout of one data row do not reach the next through the page.
    std::unique_ptr<BestShowTest::Page> m_page;

    // The controller is one shared instance that outlives the single test, unlike the page. A test
    // therefore has to call start(), mostly through startOn(), before it relies on the viewer's
    // state.
    ETBestShowController* viewer() { return ETBestShowController::instance(); }

    // Starts the viewer on a new PNG file of the picture.
    bool startOn(const QImage& picture)
    {
        // PNG is lossless and keeps alpha, which the exact pixel comparisons depend on.
        ETImage* image = BestShowTest::writePicture(
            m_folder, QStringLiteral("edit%1.png").arg(++m_pictures), picture);
        // The helper reports failure as a bool because QVERIFY returns from the function it stands
        // in without a value. Callers wrap the call in QVERIFY so that the test itself stops.
        if (!image)
            return false;
        viewer()->start(8, {image}, nullptr);
        return viewer()->currentImage() == image;
    }

    // What the page's label displays, including a colour effect that has not been taken into the
    // working image.
    QStringList shown() { return bestShowEditText(bestShowEditPixels(m_page->imageLabel->image())); }
    // The picture that later operations start from. After a colour effect it differs from shown();
    // after brightness, tint or turning the tests expect the new pixels here.
    QStringList working() { return bestShowEditText(bestShowEditPixels(viewer()->workingImage())); }

private slots:
    void initTestCase()
    {
        // Has to succeed before any test runs: when a check fails in initTestCase(), Qt Test skips
        // the test functions.
        QVERIFY(BestShowTest::setUpViewerOnProgramResources(&m_context));
        m_folder = ZelkTest::makeTempDir(QStringLiteral("edited"));
    }

    // Takes the action context out again while the test object, and with it m_context, still
    // exists.
    void cleanupTestCase() { ETActionContext::install(nullptr); }

    // Qt Test calls this before each data row as well as before each plain test, so the page
    // exists before startOn() opens a picture.
    void init() { m_page = std::make_unique<BestShowTest::Page>(); }

    void cleanup() { m_page.reset(); }

    void colourEffects_data()
    {
        // The slot is named as text and called through invokeMethod(), so one test body serves all
        // rows. invokeMethod() returns false for a name the object does not have, which makes a
        // misspelt row fail instead of passing unnoticed.
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<BestShowPixels>("pixels");
        QTest::addColumn<BestShowPixels>("expected");
        const QRgb orange = qRgba(200, 100, 50, 255);
        const QRgb seeThrough = qRgba(200, 100, 50, 90);
        // Grey (11 R + 16 G + 5 B) / 32: 4050 / 32 = 126.
        QTest::newRow("Graustufen") << QByteArray("effectBlackAndWhite") << BestShowPixels{orange, seeThrough}
                                    << BestShowPixels{qRgba(126, 126, 126, 255), qRgba(126, 126, 126, 90)};
        // Grey first, then 25 more red and 25 less blue, clamped to 0 to 255. Grey 250 gives 275,
        // cut to 255, and 225; grey 10 gives 35 and -15, raised to 0; orange has grey 126 and
        // becomes (151, 126, 101).
        QTest::newRow("Sepia-Effekt") << QByteArray("effectSepia")
                                      << BestShowPixels{qRgb(250, 250, 250), qRgb(10, 10, 10), orange}
                                      << BestShowPixels{qRgb(255, 250, 225), qRgb(35, 10, 0), qRgb(151, 126, 101)};
        // The channels are inverted and red and green change places: 255 - 100 = 155, 255 - 200 =
        // 55, 255 - 50 = 205. The second pixel shows that alpha 90 survives.
        QTest::newRow("Fehlfarben") << QByteArray("effectYMCK") << BestShowPixels{orange, seeThrough}
                                    << BestShowPixels{qRgb(155, 55, 205), qRgba(155, 55, 205, 90)};
        // Each channel is 255 minus its value, without the exchange of red and green in the row
        // above: 55, 155, 205.
        QTest::newRow("Dia-Negativ") << QByteArray("effectNegative") << BestShowPixels{orange}
                                     << BestShowPixels{qRgb(55, 155, 205)};
    }
    void colourEffects()
    {
        QFETCH(QByteArray, slot);
        QFETCH(BestShowPixels, pixels);
        QFETCH(BestShowPixels, expected);
        QVERIFY(startOn(bestShowEditRow(pixels)));
        // Taken after the picture is open and before the slot runs, as the reference for the
        // untouched working image.
        const QStringList before = working();
        QVERIFY(QMetaObject::invokeMethod(viewer()->effects(), slot.constData()));
        QCOMPARE(shown(), bestShowEditText(expected));
        // Only the display changes; the working image keeps its pixels.
        QCOMPARE(working(), before);
        QVERIFY(viewer()->pictureChanged());
    }

    void effectsStartAgainFromTheWorkingImage()
    {
        QVERIFY(startOn(bestShowEditRow({qRgb(200, 100, 50)})));
        viewer()->effects()->effectBlackAndWhite();
        viewer()->effects()->effectSepia();
        // The sepia of the picture (grey 126), not of the grey picture.
        QCOMPARE(shown(), bestShowEditText({qRgb(151, 126, 101)}));
        // The negative tells the starting point apart: from the working picture 255 - 200 gives
        // (55, 155, 205), whereas the negative of the sepia picture on display would be (104, 129,
        // 154).
        viewer()->effects()->effectNegative();
        QCOMPARE(shown(), bestShowEditText({qRgb(55, 155, 205)}));
        // effect() holds the code of the last effect chosen, not a sum of the three calls.
        QCOMPARE(viewer()->effect(), 4);
    }

    void convolutionEffectsShowAFilteredPicture_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<int>("code");
        QTest::newRow("Strichzeichnung 1") << QByteArray("effectSobel") << 5;
        QTest::newRow("Relief") << QByteArray("effectEmboss") << 6;
        QTest::newRow("Strichzeichnung 2") << QByteArray("effectLaplace") << 7;
        QTest::newRow("Röntgen") << QByteArray("effectRoentgen") << 11;
    }
    void convolutionEffectsShowAFilteredPicture()
    {
        QFETCH(QByteArray, slot);
        QFETCH(int, code);
        // A dark left half and a bright right half give the filters one sharp vertical edge
        // between columns 3 and 4 to respond to.
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(qRgb(20, 20, 20));
        for (int y = 0; y < 8; ++y)
            for (int x = 4; x < 8; ++x)
                picture.setPixel(x, y, qRgb(230, 230, 230));
        QVERIFY(startOn(picture));
        QVERIFY(QMetaObject::invokeMethod(viewer()->effects(), slot.constData()));
        QCOMPARE(viewer()->effect(), code);
        // The filtered picture keeps the full size; its border pixels are not cut off. The test
        // compares no exact filter values, just that the display differs from the source and the
        // working image does not.
        QCOMPARE(m_page->imageLabel->image().size(), QSize(8, 8));
        QVERIFY(m_page->imageLabel->image() != picture);
        QCOMPARE(working(), bestShowEditText(bestShowEditPixels(picture)));
    }

    void tvSet_data()
    {
        QTest::addColumn<int>("brightness");
        QTest::addColumn<int>("contrast");
        QTest::addColumn<int>("saturation");
        QTest::addColumn<BestShowPixels>("pixels");
        QTest::addColumn<BestShowPixels>("expected");
        // Slider positions -100 to 100 stand for 0.00 to 2.00.
        const BestShowPixels sample{qRgba(200, 100, 50, 77), qRgb(140, 128, 0)};
        // All three factors are 1.00 here, so both pixels, including alpha 77, must come back
        // without a rounding error.
        QTest::newRow("neutral") << 0 << 0 << 0 << sample << sample;
        QTest::newRow("brightness 2.00 doubles and clamps")
            << 100 << 0 << 0 << sample << BestShowPixels{qRgba(255, 200, 100, 77), qRgb(255, 255, 0)};
        // Halving also shows that alpha is left out of the calculation: 200, 100, 50 become 100,
        // 50, 25 while alpha stays 77.
        QTest::newRow("brightness 0.50") << -50 << 0 << 0 << sample
                                         << BestShowPixels{qRgba(100, 50, 25, 77), qRgb(70, 64, 0)};
        QTest::newRow("contrast 0.00 gives 128")
            << 0 << -100 << 0 << sample << BestShowPixels{qRgba(128, 128, 128, 77), qRgb(128, 128, 128)};
        // c < 1: c i + (1 - c) 128, rounded down: 0.5 * 200 + 64 = 164.
        QTest::newRow("contrast 0.50") << 0 << -50 << 0 << sample
                                       << BestShowPixels{qRgba(164, 114, 89, 77), qRgb(134, 128, 64)};
        // c > 1: c i above 127 (clamped at the end), i / c up to 127.
        QTest::newRow("contrast 2.00") << 0 << 100 << 0 << sample
                                       << BestShowPixels{qRgba(255, 50, 25, 77), qRgb(255, 255, 0)};
        // The three channels sit on both sides of the limit: 127 / 1.5 = 84.67 gives 84, 128 * 1.5
        // = 192 and 3 / 1.5 = 2. Moving the limit by one would change the first or the second
        // value.
        QTest::newRow("contrast 1.50") << 0 << 50 << 0 << BestShowPixels{qRgb(127, 128, 3)}
                                       << BestShowPixels{qRgb(84, 192, 2)};
        // With s = 0 the formula below leaves just M, the largest channel: 200 for the first pixel
        // and 140 for the second. The result is therefore brighter than the weighted grey of
        // effectBlackAndWhite.
        QTest::newRow("saturation 0.00 takes the largest channel")
            << 0 << 0 << -100 << sample << BestShowPixels{qRgba(200, 200, 200, 77), qRgb(140, 140, 140)};
        // s X + (1 - s) M with M = 200: 2 * 100 - 200 = 0.
        QTest::newRow("saturation 2.00") << 0 << 0 << 100 << sample
                                         << BestShowPixels{qRgba(200, 0, 0, 77), qRgb(140, 116, 0)};
        // The unclamped table value 400 is halved by the brightness.
        QTest::newRow("contrast 2.00, brightness 0.50")
            << -50 << 100 << 0 << BestShowPixels{qRgb(200, 100, 50)} << BestShowPixels{qRgb(200, 25, 12)};
    }
    void tvSet()
    {
        QFETCH(int, brightness);
        QFETCH(int, contrast);
        QFETCH(int, saturation);
        QFETCH(BestShowPixels, pixels);
        QFETCH(BestShowPixels, expected);
        QVERIFY(startOn(bestShowEditRow(pixels)));
        // Opening the section comes before the sliders are set, because opening a section puts
        // them back to neutral, as aNewSectionResetsTheSliders() checks.
        viewer()->showHelligkeitView();
        m_page->brightness->setValue(brightness);
        m_page->contrast->setValue(contrast);
        m_page->saturation->setValue(saturation);
        // Created after the sliders are set, so the count of one belongs to doEffectTVSet() alone.
        QSignalSpy changed(viewer(), &ETBestShowController::imageChanged);
        viewer()->doEffectTVSet();
        // Unlike the colour effects, this operation writes its result into the working image too,
        // so both have to match the expected pixels.
        QCOMPARE(working(), bestShowEditText(expected));
        QCOMPARE(shown(), bestShowEditText(expected));
        QCOMPARE(changed.count(), 1);
        QVERIFY(viewer()->pictureChanged());
        QCOMPARE(viewer()->workingImage().format(), QImage::Format_ARGB32);
    }

    void tvSetStartsFromTheSectionsPicture()
    {
        QVERIFY(startOn(bestShowEditRow({qRgb(100, 60, 20)})));
        viewer()->showHelligkeitView();
        m_page->brightness->setValue(100);
        viewer()->doEffectTVSet();
        // A second pass on the result of the first would give (255, 240, 80) instead of (200, 120,
        // 40).
        viewer()->doEffectTVSet();
        // Twice from the base image, not doubled twice.
        QCOMPARE(working(), bestShowEditText({qRgb(200, 120, 40)}));
    }

    void tint_data()
    {
        QTest::addColumn<int>("hue");
        QTest::addColumn<int>("tint");
        QTest::addColumn<BestShowPixels>("pixels");
        QTest::addColumn<BestShowPixels>("expected");
        const BestShowPixels sample{qRgba(200, 100, 50, 60), qRgb(90, 90, 90), qRgb(10, 200, 30)};
        // With no tint the chosen hue must have no influence, so 120 is set on purpose although it
        // would change the first and third pixel.
        QTest::newRow("tint 0 changes nothing") << 120 << 0 << sample << sample;
        // Hue 120 with each pixel's saturation and value: (200, 100, 50) has
        // s 191, v 200, the green (50, 200, 50); grey stays grey.
        QTest::newRow("tint 100 at hue 120")
            << 120 << 100 << sample << BestShowPixels{qRgba(50, 200, 50, 60), qRgb(90, 90, 90), qRgb(10, 200, 10)};
        // Half way: X + (K - X) / 2 rounded down.
        QTest::newRow("tint 50 at hue 240")
            << 240 << 50 << BestShowPixels{qRgb(200, 100, 50)} << BestShowPixels{qRgb(125, 75, 125)};
    }
    void tint()
    {
        QFETCH(int, hue);
        QFETCH(int, tint);
        QFETCH(BestShowPixels, pixels);
        QFETCH(BestShowPixels, expected);
        QVERIFY(startOn(bestShowEditRow(pixels)));
        // The section is opened first because opening it sets hue and tint back to 0.
        viewer()->showFarbtonView();
        m_page->hue->setValue(hue);
        m_page->tint->setValue(tint);
        viewer()->doEffectHSV();
        QCOMPARE(working(), bestShowEditText(expected));
        QVERIFY(viewer()->pictureChanged());
    }

    void turningAndMirroring_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<BestShowPixels>("expected");
        // The picture (red, green / blue, white), two by two with alpha.
        const QRgb r = qRgba(255, 0, 0, 255);
        const QRgb g = qRgba(0, 255, 0, 128);
        const QRgb b = qRgba(0, 0, 255, 60);
        const QRgb w = qRgba(255, 255, 255, 255);
        QTest::newRow("clockwise") << QByteArray("rotateCW") << QSize(2, 2) << BestShowPixels{b, r, w, g};
        QTest::newRow("anticlockwise") << QByteArray("rotateCCW") << QSize(2, 2) << BestShowPixels{g, w, r, b};
        QTest::newRow("left to right") << QByteArray("effectMirrorHorizontal") << QSize(2, 2)
                                       << BestShowPixels{g, r, w, b};
        QTest::newRow("top to bottom") << QByteArray("effectMirrorVertical") << QSize(2, 2)
                                       << BestShowPixels{b, w, r, g};
    }
    void turningAndMirroring()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QSize, size);
        QFETCH(BestShowPixels, expected);
        QImage picture(2, 2, QImage::Format_ARGB32);
        picture.setPixel(0, 0, qRgba(255, 0, 0, 255));
        picture.setPixel(1, 0, qRgba(0, 255, 0, 128));
        picture.setPixel(0, 1, qRgba(0, 0, 255, 60));
        picture.setPixel(1, 1, qRgba(255, 255, 255, 255));
        QVERIFY(startOn(picture));
        QSignalSpy changed(viewer(), &ETBestShowController::imageChanged);
        QVERIFY(QMetaObject::invokeMethod(viewer()->effects(), slot.constData()));
        QCOMPARE(viewer()->workingImage().size(), size);
        QCOMPARE(working(), bestShowEditText(expected));
        QCOMPARE(shown(), bestShowEditText(expected));
        // One operation has to announce itself once, even though it changes both the working image
        // and the display.
        QCOMPARE(changed.count(), 1);
        QVERIFY(viewer()->pictureChanged());
    }

    void turningKeepsTheEffectOnDisplay()
    {
        QVERIFY(startOn(bestShowEditRow({qRgb(200, 100, 50), qRgb(0, 0, 0)})));
        viewer()->effects()->effectBlackAndWhite();
        // Turning takes the displayed picture as its source, so the grey that was just on display
        // until now becomes part of the working image. Turning the untouched working image would
        // leave (200, 100, 50) here.
        viewer()->effects()->rotateCW();
        QCOMPARE(working(), bestShowEditText({qRgb(126, 126, 126), qRgb(0, 0, 0)}));
        // The pixel list alone cannot tell a 2 x 1 from a 1 x 2 picture, so the size proves the
        // turn. The left pixel ends up on top, which keeps the order of the list.
        QCOMPARE(viewer()->workingImage().size(), QSize(1, 2));
    }

    void originalColoursUndoTheSectionsChanges()
    {
        QVERIFY(startOn(bestShowEditRow({qRgb(200, 100, 50), qRgb(0, 0, 0)})));
        viewer()->effects()->rotateCW();
        viewer()->effects()->effectNegative();
        // Stands for the factor 1.40, so the check for 1.0 below can pass only if effectNone()
        // resets the slider.
        m_page->brightness->setValue(40);
        viewer()->effects()->effectNone();
        // Back to the picture as shown when the section opened.
        QCOMPARE(shown(), bestShowEditText({qRgb(200, 100, 50), qRgb(0, 0, 0)}));
        QCOMPARE(working(), shown());
        QCOMPARE(m_page->brightness->value(), 1.0);
        // Going back to the original colours does not clear the change flag.
        QVERIFY(viewer()->pictureChanged());
        // Repeats the return by the other route: a new turn after effectNone(), taken back by
        // undoCrop().
        viewer()->effects()->rotateCCW();
        viewer()->undoCrop();
        QCOMPARE(shown(), bestShowEditText({qRgb(200, 100, 50), qRgb(0, 0, 0)}));
    }

    void aNewSectionResetsTheSliders_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("effects") << QByteArray("showEffekteView") << 1 << QByteArray("enableEffectsFrame");
        QTest::newRow("crop") << QByteArray("showZuschnittView") << 2 << QByteArray("enableAspectFrame");
        QTest::newRow("brightness") << QByteArray("showHelligkeitView") << 3 << QByteArray("enableTVSetFrame");
        QTest::newRow("hue") << QByteArray("showFarbtonView") << 4 << QByteArray("enableHSVFrame");
        QTest::newRow("red eye") << QByteArray("showRedEyeRemovalView") << 5 << QByteArray("enableRedEyeFrame");
    }
    void aNewSectionResetsTheSliders()
    {
        QFETCH(QByteArray, slot);
        QFETCH(int, mode);
        QFETCH(QByteArray, frame);
        QVERIFY(startOn(bestShowEditRow({qRgb(100, 60, 20)})));
        // Prepares a section with a correction applied, doubling (100, 60, 20) to (200, 120, 40).
        // The slider values set after doEffectTVSet() are not applied, so they must vanish on the
        // change of section without reaching the picture.
        viewer()->showHelligkeitView();
        m_page->brightness->setValue(100);
        viewer()->doEffectTVSet();
        m_page->contrast->setValue(-30);
        m_page->saturation->setValue(20);
        m_page->hue->setValue(200);
        m_page->tint->setValue(70);
        // The leading "2" is the code that Qt's SIGNAL() macro puts before a signature. Building
        // the text by hand lets the data row choose the signal. The spy starts after the first
        // showHelligkeitView(), so that call is not counted.
        QSignalSpy on(viewer(), QByteArray("2" + frame + "(bool)").constData());
        QVERIFY(QMetaObject::invokeMethod(viewer(), slot.constData()));
        QCOMPARE(int(viewer()->editMode()), mode);
        // The frame is switched off and then on, in this order, even when the section opened is
        // the one already open, as in the brightness row.
        QCOMPARE(on.count(), 2);
        QCOMPARE(on.at(0).at(0).toBool(), false);
        QCOMPARE(on.at(1).at(0).toBool(), true);
        // 1.0 is the neutral factor for these three sliders, while hue and tint rest at 0.0.
        for (ETSlider* slider : {m_page->brightness, m_page->contrast, m_page->saturation})
            QCOMPARE(slider->value(), 1.0);
        QCOMPARE(m_page->hue->value(), 0.0);
        QCOMPARE(m_page->tint->value(), 0.0);
        // The corrected picture stays on display and is the new base.
        QCOMPARE(shown(), bestShowEditText({qRgb(200, 120, 40)}));
        // With the corrected picture as base, the next correction builds on (200, 120, 40) and no
        // longer on the pixels of the file.
        QCOMPARE(bestShowEditText(bestShowEditPixels(viewer()->baseImage())), shown());
    }

    void cropping()
    {
        QImage picture(60, 40, QImage::Format_ARGB32);
        picture.fill(qRgb(0, 0, 0));
        // The coloured block covers columns 20 to 49 and rows 10 to 29, exactly the area cut out
        // below, so a cut that is off at the top left corner would bring in black.
        for (int y = 10; y < 30; ++y)
            for (int x = 20; x < 50; ++x)
                picture.setPixel(x, y, qRgb(200, 100, 50));
        QVERIFY(startOn(picture));
        viewer()->showZuschnittView();
        // Shown ten times larger at (0, 50) on the 600 x 500 display.
        m_page->imageLabel->setCutout(QRect(QPoint(200, 150), QPoint(499, 349)));
        QCOMPARE(m_page->imageLabel->imageCutout(), QRect(20, 10, 30, 20));
        viewer()->effectCrop();
        QCOMPARE(viewer()->effect(), 14);
        QCOMPARE(viewer()->workingImage().size(), QSize(30, 20));
        QCOMPARE(m_page->imageLabel->image().size(), QSize(30, 20));
        QVERIFY(viewer()->pictureChanged());
        // Later effects work on the cut picture.
        viewer()->effects()->effectNegative();
        QCOMPARE(m_page->imageLabel->image().size(), QSize(30, 20));
        // The colour checks the position of the cut, which the size cannot: a black corner would
        // turn to white here.
        QCOMPARE(QColor(m_page->imageLabel->image().pixel(0, 0)), QColor(55, 155, 205));
        // "Original wiederherstellen": the picture as the section opened.
        viewer()->undoCrop();
        QCOMPARE(m_page->imageLabel->image().size(), QSize(60, 40));
    }

    void ratioChoicesSetTheCutoutsLock_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QRect>("cutout");
        // The 300 x 200 picture is shown at 600 x 400 with 50 free above it. It is 3:2 itself, so
        // the cutout covers all of it.
        QTest::newRow("3:2") << QByteArray("effect3by2") << 2 << true << QRect(0, 50, 600, 400);
        // The height of 400 is the limit: 400 * 4 / 3 = 533, centred at (600 - 533) / 2 = 33.
        QTest::newRow("4:3") << QByteArray("effect4by3") << 3 << true << QRect(33, 50, 533, 400);
        // Without a ratio there is no lock and no cutout is placed, hence the empty rectangle.
        QTest::newRow("free") << QByteArray("effectNoAspectRatio") << 1 << false << QRect();
    }
    void ratioChoicesSetTheCutoutsLock()
    {
        QFETCH(QByteArray, slot);
        QFETCH(int, mode);
        QFETCH(bool, locked);
        QFETCH(QRect, cutout);
        QVERIFY(startOn(BestShowTest::plainPicture(QSize(300, 200), Qt::darkGreen)));
        // Switched off beforehand so that the check below proves the slot switches the handles on.
        m_page->imageLabel->handlesEnabled = false;
        QVERIFY(QMetaObject::invokeMethod(viewer(), slot.constData()));
        QCOMPARE(m_page->imageLabel->aspectRatioMode(), mode);
        QCOMPARE(m_page->imageLabel->aspectLocked, locked);
        QVERIFY(m_page->imageLabel->handlesEnabled);
        QCOMPARE(m_page->imageLabel->cutout(), cutout);
    }

    void aCheckedRatioReturnsAfterAnEffect()
    {
        QVERIFY(startOn(BestShowTest::plainPicture(QSize(300, 200), Qt::darkGreen)));
        // The checked choice has to outlast operations that put a new picture on the label; the
        // cutout is expected to be laid out again for the picture's new shape each time.
        m_page->ratio3by4->setChecked(true);
        viewer()->effects()->effectBlackAndWhite();
        QCOMPARE(m_page->imageLabel->cutout(), QRect(33, 50, 533, 400));
        // The 200 x 300 picture now fits the height of 500 and is 333 wide. The width is the limit
        // this time: 333 * 4 / 3 = 444 high.
        viewer()->effects()->rotateCW();
        // Turned to a portrait: the long side goes vertical.
        QCOMPARE(m_page->imageLabel->cutout().size(), QSize(333, 444));
    }

    void redEyeUndoSetsNoChangeFlag()
    {
        QVERIFY(startOn(bestShowEditRow({qRgb(100, 60, 20)})));
        viewer()->showRedEyeRemovalView();
        // Neither correction call marks the picture as changed here, so the flag is still clear
        // before the undo is tested.
        viewer()->autoRedEyeCorrection();
        viewer()->manualRedEyeCorrection();
        QVERIFY(!viewer()->pictureChanged());
        QSignalSpy changed(viewer(), &ETBestShowController::imageChanged);
        viewer()->undoRedEyeCorrection();
        // The undo announces a new image although the pixels are the same, so listeners redraw,
        // yet it must not mark the picture as changed.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(working(), bestShowEditText({qRgb(100, 60, 20)}));
        QVERIFY(!viewer()->pictureChanged());
    }

    void withoutPictureNothingIsEdited()
    {
        // An empty list leaves the shared viewer without a current picture, whatever an earlier
        // test had open.
        viewer()->start(8, {}, nullptr);
        QObject* effects = viewer()->effects();
        // The receiver is stored with each name because turning, mirroring and sepia are slots of
        // the effects object, while cropping and the two slider corrections belong to the viewer
        // itself.
        const QList<std::pair<QObject*, QString>> operations{
            {effects, QStringLiteral("rotateCW")},       {effects, QStringLiteral("effectMirrorVertical")},
            {effects, QStringLiteral("effectSepia")},    {viewer(), QStringLiteral("effectCrop")},
            {viewer(), QStringLiteral("doEffectTVSet")}, {viewer(), QStringLiteral("doEffectHSV")}};
        for (const auto& [receiver, slot] : operations) {
            QVERIFY(QMetaObject::invokeMethod(receiver, slot.toLatin1().constData()));
            // All operations run in one loop, so the message names the slot after which the flag
            // was set.
            QVERIFY2(!viewer()->pictureChanged(), qPrintable(slot));
            QVERIFY(m_page->imageLabel->image().isNull());
        }
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the moc output has to be included after
// it for the slots to be found and run.
ZELK_TEST_MAIN(TestBestShowEditing)
#include "tst_bestshowediting.moc"
