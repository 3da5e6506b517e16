/*
 * Checks how ETTemplate finds, draws, scales, recolours and keeps its pictures. The set-up builds
 * a small content tree with PNG files of known size and colour in a temporary folder, and the
 * tests on picture files read from it without changing it. Slots ending in _data fill rows that
 * QtTest hands to the slot of the same name, one run per row. Results are pinned by sizes, single
 * pixels, recorded messages and QImage::cacheKey(), which is equal for two images that share the
 * same data.
 */
#include "DemoResources.h"
#include "TemplateTestSupport.h"
#include "ZelkConcurrent.h"
#include "ZelkTest.h"

#include "ETConfigMemory.h"
#include "ETTemplateConfig.h"
#include "ETXMLFileReaders.h"

#include <QDir>
#include <QPainter>

#include <memory>

using namespace TemplateTestSupport;

namespace {

// A picture file of the size, filled with the colour.
QString writePicture(const QString& folder, const QString& name, const QSize& size, const QColor& colour)
{
    // An empty result means that the file could not be written, so callers check it with
    // isEmpty(). QImage::save() picks the format from the suffix of the name.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = folder + QLatin1Char('/') + name;
    return picture.save(path) ? path : QString();
}

// A template of kind 1 whose one file lies in the folder.
std::unique_ptr<ETTemplate> fileTemplate(const QString& folder, const QString& fileName, int autoThumb)
{
    // The folder comes without a closing slash and gets one here. The file need not exist: tests
    // pass "fehlt.png" to see what a missing picture gives.
    auto templ = std::make_unique<ETTemplate>();
    templ->setName(fileName);
    templ->fileParts().setKind(1);
    templ->fileParts().setFolder(folder + QLatin1Char('/'));
    templ->setFileName(fileName);
    templ->setAutoThumb(autoThumb);
    return templ;
}

// Rows of the column whose pixels are clearly darker than the light gray fill.
int darkRows(const QImage& image, int column, int fromRow, int toRow)
{
    // Counts runs of dark pixels, not the pixels themselves: a stroke two rows thick gives 1. Both
    // end rows are read, and a run that is already dark at fromRow counts too, so the caller has
    // to keep the outline out of the range.
    int rows = 0;
    bool inside = false;
    for (int y = fromRow; y <= toRow; ++y) {
        // The bound must stay below the gray of the fill, or the fill would join the lines into
        // one dark run.
        const bool dark = qGray(image.pixel(column, y)) < 190;
        if (dark && !inside)
            ++rows;
        inside = dark;
    }
    return rows;
}

} // namespace

// Template pictures: paths, the template picture, previews and recolouring.
class TestTemplatePictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase() makes QtTest skip the test functions, so none of them
        // runs on a half-built tree.
        QVERIFY(!DemoResources::useCopy().isEmpty());
        myRoot = ZelkTest::makeTempDir(QStringLiteral("content"));
        // The "categories" level matters: paths() expects contentRoot() to give the directory
        // above it.
        myFolder = myRoot + QStringLiteral("/categories/backgrounds");
        QVERIFY(QDir().mkpath(myFolder));
        QVERIFY(!writePicture(myFolder, QStringLiteral("square.png"), QSize(200, 200), Qt::red).isEmpty());
        QVERIFY(!writePicture(myFolder, QStringLiteral("wide.png"), QSize(300, 150), Qt::blue).isEmpty());
        QVERIFY(!writePicture(myFolder, QStringLiteral("large.png"), QSize(1600, 1200), QColor(128, 128, 128)).isEmpty());
        // This one lies in the root, two levels above the folder, where "../../outside.png" leads
        // in paths().
        QVERIFY(!writePicture(myRoot, QStringLiteral("outside.png"), QSize(10, 10), Qt::green).isEmpty());
    }

    void layoutPreviewSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("pixels");
        // The preview has a tenth of the template's size in pixels, cut down to whole numbers: 155
        // x 99 gives 15 x 9. A width of 9 gives 0 pixels, so there is no picture, just as for a
        // template without a size.
        QTest::newRow("A4 portrait") << QSize(2100, 2970) << QSize(210, 297);
        QTest::newRow("truncated") << QSize(155, 99) << QSize(15, 9);
        QTest::newRow("below one millimetre") << QSize(9, 500) << QSize();
        QTest::newRow("no size") << QSize(-1, -1) << QSize();
    }

    void layoutPreviewSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, pixels);
        ETTemplate templ;
        templ.setSize(size);
        templ.setAutoThumb(0);
        templ.setAreas({ETTemplateAreaDefinition(IMAGEAREA, QRect(0, 0, 50, 50), 0, true, 7, QString(), 0)});
        const QImage preview = templ.preview();
        // An invalid QSize in the row stands for "no preview". The test must leave here, because a
        // null image has no pixels for the checks below.
        if (!pixels.isValid()) {
            QVERIFY(preview.isNull());
            return;
        }
        QCOMPARE(preview.size(), pixels);
        // 7874 dots per metre are 200 dots per inch (200 / 0.0254).
        QCOMPARE(preview.dotsPerMeterX(), 7874);
        QCOMPARE(preview.dotsPerMeterY(), 7874);
        // The black frame runs round the picture.
        QCOMPARE(qGray(preview.pixel(1, pixels.height() / 2)) < 100, true);
    }

    void textLinesEveryFiveMillimetres_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("lines");
        // At a tenth of the size, 120 high is 12 pixels and holds lines after 5 and 10 pixels. 300
        // high is 30 pixels, but a line after 30 would fall on the lower outline, so 5 are counted
        // and not 6.
        QTest::newRow("120 high") << 120 << 2;
        QTest::newRow("49 high") << 49 << 0;
        QTest::newRow("300 high") << 300 << 5;
    }

    void textLinesEveryFiveMillimetres()
    {
        QFETCH(int, height);
        QFETCH(int, lines);
        ETTemplate templ;
        templ.setSize(QSize(1000, 1000));
        templ.setAutoThumb(QStringLiteral("Layout"));
        templ.setAreas({ETTemplateAreaDefinition(TEXTAREA, QRect(200, 200, 600, height), 0, true, 7, QString(), 0)});
        const QImage preview = templ.preview();
        // The text area starts at row 20. For a height of 120 the check below reads rows 21 to 31,
        // which leaves out the outline at both ends.
        QCOMPARE(preview.size(), QSize(100, 100));
        // Column 50 crosses the text; its first and last rows are the outline.
        QCOMPARE(darkRows(preview, 50, 21, 20 + height / 10 - 1), lines);
        // The page around it stays white.
        QCOMPARE(QColor(preview.pixel(10, 50)), QColor(Qt::white));
    }

    void backgroundPreviews_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        // The square picture of 200 x 200 comes out 266 wide, which is 200 * 4 / 3 cut down, while
        // the wide one is already broader than 4:3 and keeps its size.
        QTest::newRow("square") << "square.png" << QSize(266, 200);
        QTest::newRow("wide") << "wide.png" << QSize(300, 150);
        QTest::newRow("missing") << "fehlt.png" << QSize();
    }

    void backgroundPreviews()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const auto templ = fileTemplate(myFolder, file, 1);
        // A null QImage reports the size 0 x 0, but QSize() is -1 x -1, so the "missing" row has
        // to be translated before comparing.
        QCOMPARE(templ->preview().size(), size.isValid() ? size : QSize(0, 0));
    }

    void filePreviews()
    {
        // With an auto thumb of 2 a missing file gives a drawn placeholder, unlike the value 1 in
        // backgroundPreviews(), which gives a null image.
        const auto missing = fileTemplate(myFolder, QStringLiteral("fehlt.png"), 2);
        const QImage placeholder = missing->preview();
        QCOMPARE(placeholder.size(), QSize(200, 200));
        QCOMPARE(QColor(placeholder.pixel(2, 2)), QColor(Qt::white));
        // The file name is written in black in the middle.
        bool black = false;
        for (int x = 0; x < 200 && !black; ++x)
            black = qGray(placeholder.pixel(x, 100)) < 80;
        QVERIFY(black);

        const auto found = fileTemplate(myFolder, QStringLiteral("wide.png"), 3);
        const QImage picture = found->preview();
        QCOMPARE(picture.size(), QSize(300, 150));
        // The corner is almost white and not the blue of the file, while the centre keeps the
        // file's colour. The exact value tells it apart from pure white.
        QCOMPARE(QColor(picture.pixel(0, 0)), QColor(QStringLiteral("#fffffe")));
        QCOMPARE(QColor(picture.pixel(150, 75)), QColor(Qt::blue));
        // The preview is kept.
        QCOMPARE(found->preview().cacheKey(), picture.cacheKey());
    }

    void recolouring()
    {
        // Three pixels cover the cases: a half-transparent gray without a hue, a full red, and a
        // fully transparent pixel. The result is opaque for each of them.
        QImage source(3, 1, QImage::Format_ARGB32);
        source.setPixel(0, 0, qRgba(128, 128, 128, 40));
        source.setPixel(1, 0, qRgba(255, 0, 0, 255));
        source.setPixel(2, 0, qRgba(0, 0, 0, 0));
        const QImage half = ETTemplateConfig(120, 1).recolored(source);
        const QColor gray = half.pixelColor(0, 0);
        QCOMPARE(gray.alpha(), 255);
        QCOMPARE(gray.hsvSaturation(), 0);
        QCOMPARE(gray.value(), 128);
        const QColor red = half.pixelColor(1, 0);
        // The hue is replaced by that of the configuration and the value is kept. The saturation
        // is halved once per step of the second argument: 255 becomes 127 for 1 and 63 for 2.
        QCOMPARE(red.hsvHue(), 120);
        QCOMPARE(red.hsvSaturation(), 127);
        QCOMPARE(red.value(), 255);
        QCOMPARE(half.pixelColor(2, 0).alpha(), 255);
        QCOMPARE(ETTemplateConfig(0, 2).recolored(source).pixelColor(1, 0).hsvSaturation(), 63);
        QVERIFY(ETTemplateConfig(0, 0).recolored(QImage()).isNull());
    }

    void sizeClassesOfTheTemplatePicture_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<int>("edge");
        // 0x82000 is 0x80000 and 0x2000 together, so this row fixes which bit wins when both are
        // set. Without either bit the longer edge is 500.
        QTest::newRow("full wins") << 0x82000u << 1600;
        QTest::newRow("thumbnail") << 0x80000u << ETConfigMemory::instance()->thumbResSize();
        QTest::newRow("medium") << 0u << 500;
        QTest::newRow("full") << 0x2000u << 1600;
    }

    void sizeClassesOfTheTemplatePicture()
    {
        QFETCH(uint, flags);
        QFETCH(int, edge);
        const auto templ = fileTemplate(myFolder, QStringLiteral("large.png"), 1);
        const QImage picture = templ->image(flags);
        // The file's longer edge is 1600. The minimum keeps the expectation right if the
        // configured thumbnail size is larger than the file.
        QCOMPARE(std::max(picture.width(), picture.height()), std::min(edge, 1600));
    }

    void missingTemplatePictureWarns()
    {
        auto templ = fileTemplate(myFolder, QStringLiteral("fehlt.png"), 1);
        // The message quotes this name. The searched text must match the program's message letter
        // by letter, so both have to change together.
        templ->fileParts().setImageFileName(QStringLiteral("fehlt.png"));
        ZelkTest::MessageRecorder recorder;
        QVERIFY(templ->image(0).isNull());
        QVERIFY(recorder.contains(QStringLiteral("Konte Bild nicht laden: imageFile==fehlt.png")));
    }

    void paths_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("imageFileName");
        QTest::addColumn<QStringList>("themes");
        QTest::addColumn<QString>("thumbnail");
        QTest::addColumn<QString>("image");
        // Kind 1 uses the file name for both paths and ignores the image file name. Kind 2 puts
        // each name directly under the content root. Kind 3 builds templates/theme/price
        // class/prefix, and drops the theme level when there is no theme.
        QTest::newRow("file in a folder") << 1 << "a.png" << "b.png" << QStringList{"normal"}
                                          << "categories/backgrounds/a.png" << "categories/backgrounds/a.png";
        QTest::newRow("svg template") << 2 << "a.png" << "b.png" << QStringList{"normal"} << "a.png" << "b.png";
        QTest::newRow("content") << 3 << "a.png" << "b.png" << QStringList{"sommer"}
                                 << "templates/sommer/11/pre/a.png" << "templates/sommer/11/pre/b.png";
        QTest::newRow("content without theme") << 3 << "a.png" << "b.png" << QStringList()
                                               << "templates/11/pre/a.png" << "templates/11/pre/b.png";
        // A path that would leave the content root comes back empty and with a warning. The next
        // row climbs out of the folder but stays inside the root, and is accepted.
        QTest::newRow("leaving the content root") << 2 << "../outside.png" << "../../etc/passwd" << QStringList()
                                                  << "" << "";
        QTest::newRow("leaving the folder, inside the root")
            << 1 << "../../outside.png" << "" << QStringList() << "outside.png" << "outside.png";
    }

    void paths()
    {
        QFETCH(int, kind);
        QFETCH(QString, fileName);
        QFETCH(QString, imageFileName);
        QFETCH(QStringList, themes);
        QFETCH(QString, thumbnail);
        QFETCH(QString, image);
        ETTemplate templ;
        // Themes and price class are set on the template, not on its file parts, yet they show up
        // in the paths of kind 3. The owner() check below pins the link between the two.
        templ.setThemes(themes);
        templ.setPriceClass(ETPriceClass(QStringLiteral("11")));
        ETTemplateFileParts& parts = templ.fileParts();
        parts.setKind(kind);
        parts.setFolder(myFolder + QStringLiteral("/"));
        parts.setFileName(fileName);
        parts.setImageFileName(imageFileName);
        parts.setImagePathPrefix(QStringLiteral("pre"));
        QCOMPARE(parts.contentRoot(), myRoot + QStringLiteral("/"));
        QCOMPARE(parts.owner(), &templ);
        // Recording starts after the set-up, so the last check sees just the warnings of the two
        // path calls: none for a row with a path, at least one for a row without.
        ZelkTest::MessageRecorder recorder;
        const QString root = myRoot + QStringLiteral("/");
        QCOMPARE(parts.thumbnailPath().filePath(), thumbnail.isEmpty() ? QString() : root + thumbnail);
        QCOMPARE(parts.imagePath().filePath(), image.isEmpty() ? QString() : root + image);
        QCOMPARE(recorder.warnings().isEmpty(), !thumbnail.isEmpty());
    }

    void unsetKindWarnsAndUsesTheFolder()
    {
        // These parts belong to no template and keep the kind 0. The folder is given without a
        // closing slash, and the expected paths still have one before the file name.
        ETTemplateFileParts parts;
        parts.setFolder(myRoot);
        parts.setFileName(QStringLiteral("a.png"));
        QVERIFY(parts.contentRoot().isEmpty());
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(parts.imagePath().filePath(), myRoot + QStringLiteral("/a.png"));
        QVERIFY(recorder.contains(QStringLiteral("ETTemplateFileParts::imagePath() invaliud type()=0")));
        QCOMPARE(parts.thumbnailPath().filePath(), myRoot + QStringLiteral("/a.png"));
        QVERIFY(recorder.contains(QStringLiteral("ETTemplateFileParts::thumbnailPath() invaliud type()=0")));
        // Without a content root the folder is the limit.
        parts.setFileName(QStringLiteral("../outside.png"));
        // The name would lead next to myRoot, above the folder, so the path is empty.
        QVERIFY(parts.imagePath().filePath().isEmpty());
    }

    void colourVariantIsRecolouredOnceForTwoThreads()
    {
        const auto source = fileTemplate(myFolder, QStringLiteral("square.png"), 1);
        ETTemplateConfig* green = ETTemplateConfig::allConfigurations().at(12); // hue 120, fading 0
        const ETTemplate variant(*source, green);
        const QList<int> threads{0, 1};
        // Both threads ask the same variant for its picture, so the first recolouring may be
        // requested twice at once. Equal cache keys below show that one result was shared, as two
        // separate recolourings would have different keys.
        const QList<QImage> pictures =
            ZelkTest::mapConcurrently<QImage>(threads, [&variant](int) { return variant.image(0); });
        QCOMPARE(pictures.size(), 2);
        // Two null images have the same cache key 0, so without this check a failed load would
        // pass the comparison.
        QVERIFY(!pictures.at(0).isNull());
        QCOMPARE(pictures.at(0).cacheKey(), pictures.at(1).cacheKey());
        // The medium limit of 500 does not enlarge a picture of 200 x 200.
        QCOMPARE(pictures.at(0).size(), QSize(200, 200));
        QCOMPARE(pictures.at(0).pixelColor(5, 5).hsvHue(), 120);
        // Later calls, whatever the flags, give the kept picture.
        QCOMPARE(variant.image(0x80000).cacheKey(), pictures.at(0).cacheKey());
        // The variant's background preview is recoloured too.
        auto previewSource = fileTemplate(myFolder, QStringLiteral("wide.png"), 1);
        const ETTemplate previewVariant(*previewSource, green);
        QCOMPARE(previewVariant.preview().pixelColor(10, 10).hsvHue(), 120);
    }

    void placeholderPictureIsMadeOnce()
    {
        const QImage first = ETTemplate::placeholderPicture();
        QCOMPARE(first.size(), QSize(640, 480));
        QCOMPARE(first.format(), QImage::Format_RGB32);
        QCOMPARE(ETTemplate::placeholderPicture().cacheKey(), first.cacheKey());
    }

    void fixtureLayoutPreviewShowsItsAreas()
    {
        auto templates = readTemplateList(ZelkTest::fixture(QStringLiteral("templates/templates.xml")));
        QVERIFY(!templates.empty());
        const QImage preview = templates.front()->preview();
        // Pixels stand for tenths of template coordinates here too: the point 105, 215 checked
        // below lies at 1050, 2150 in the template.
        QCOMPARE(preview.size(), QSize(210, 297));
        // The picture area shows the placeholder, the calendar is drawn, the
        // right-page-only area is left out.
        QVERIFY(preview.pixelColor(50, 70) != QColor(Qt::white));
        QVERIFY(preview.pixelColor(105, 215) != QColor(Qt::white));
        QCOMPARE(preview.pixelColor(150, 110), QColor(Qt::white));
    }

    // Every demo template has a preview, and the demo calendars name known
    // schemas. With ZELK_PREVIEW_DIR set the previews are saved there as PNG.
    void demoTemplatesHavePreviews()
    {
        const QDir categories(ZelkTest::sourceResourcesDir() + QStringLiteral("/photofun/categories"));
        // Sorting by name keeps the order of the lists fixed, and with it the numbers of the saved
        // previews.
        QStringList lists = categories.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        // Template index files lie beside the lists.
        lists.removeIf([&categories](const QString& list) {
            return readXmlFile(QFileInfo(categories.filePath(list))).tagName() != QLatin1String("templates");
        });
        // Without a lower bound the loop would pass on an empty folder without testing anything.
        QVERIFY(lists.size() >= 5);
        const QString saveTo = qEnvironmentVariable("ZELK_PREVIEW_DIR");
        int count = 0;
        for (const QString& list : lists) {
            const auto templates = readTemplateList(categories.filePath(list));
            QVERIFY2(!templates.empty(), qPrintable(list));
            for (const auto& templ : templates) {
                const QImage preview = templ->preview();
                QVERIFY2(!preview.isNull() && preview != QImage(), qPrintable(templ->identifier()));
                QVERIFY2(templ->hasFile() || templ->hasLayout(), qPrintable(templ->identifier()));
                if (templ->hasFile())
                    QVERIFY2(templ->fileParts().imagePath().exists(), qPrintable(templ->identifier()));
                for (const ETTemplateAreaDefinition& definition : templ->areas()) {
                    if (definition.type() == CALENDARIUMAREA)
                        QVERIFY2(!definition.calendarParameters().layoutSchema().name().isEmpty(),
                                 qPrintable(templ->identifier()));
                }
                // The count runs on over the lists, so no preview overwrites another: 01.png,
                // 02.png and so on. The folder must already exist, as QImage::save() creates none.
                if (!saveTo.isEmpty())
                    preview.save(QStringLiteral("%1/%2.png").arg(saveTo).arg(++count, 2, 10, QLatin1Char('0')));
            }
        }
    }

private:
    // Both paths end without a slash, so users add their own. They are set in initTestCase() and
    // only read afterwards.
    QString myRoot;
    QString myFolder;
};

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
ZELK_TEST_MAIN(TestTemplatePictures)
#include "tst_templatepictures.moc"
