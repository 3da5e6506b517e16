// The windowless calendar batch ("-G"): what it writes (an A1 PDF and a
// transparent PNG of the page's size at 200 dpi), how the parameter file is
// read (values carry over from one area to the next), and the exit status
// of every failure.
#include "ZelkTest.h"

#include "DemoResources.h"
#include "ETApplicationConfig.h"
#include "ETGenerateCalendarienAsPDF.h"
#include "ETPlatformIndependent.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Every parameter file of these tests comes from the one fixture folder "calendars/batch/", so a
// caller passes the bare file name.
QString batchFixture(const QString& name)
{
    return ZelkTest::fixture(QStringLiteral("calendars/batch/") + name);
}

// The smallest rectangle of pixels that are not fully transparent.
QRect opaqueBounds(const QImage& image)
{
    // A default QRect is null, and the union of a null rectangle with another is that other one.
    // The first opaque pixel therefore sets the bounds, and an image without such a pixel returns
    // the null rectangle with width and height 0.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        // The cast reads four bytes per pixel, so the image has to be in a 32-bit format such as
        // ARGB32. The caller converts the PNG before it passes in crops, which keep that format.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Counts the page objects in the raw PDF text. The character class after "/Page" keeps the page
// tree node "/Type /Pages" out of the count; it also needs one more character to follow the name.
int pdfPageCount(const QByteArray& pdf)
{
    int count = 0;
    // Latin-1 maps each byte to exactly one character, so binary streams in the PDF neither fail
    // to decode nor shift the text around them.
    auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")).globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

} // namespace

// All in-process tests drive the same batch singleton and read their results from its status, the
// recorded waits, the captured warnings and the files below a fresh current folder. Since the
// singleton outlives a test, init() has to clear what the previous one left behind.
class TestCalendarBatch : public QObject
{
    Q_OBJECT

    QString m_work;
    // The waits the batch asked for, in milliseconds and in the order of the requests. The
    // override set in initTestCase() fills it and init() empties it, so it describes the current
    // test alone.
    QList<unsigned int> m_sleeps;

    static ETGenerateCalendarienAsPDF* batch() { return ETGenerateCalendarienAsPDF::instance(); }

    // Puts the program name and "-G" in front, because run() is given the whole command line. The
    // words that follow are the month, the locale, the parameter file, the output file and,
    // optionally, the output folder.
    static QStringList commandLine(const QStringList& words)
    {
        return QStringList({QStringLiteral("zelk"), QStringLiteral("-G")}) + words;
    }

    // A fresh working folder for one run.
    void enterWorkFolder()
    {
        // The batch writes below the current folder, so each run gets its own and cannot find the
        // output of an earlier test.
        m_work = ZelkTest::makeTempDir(QStringLiteral("batch"));
        QVERIFY(QDir::setCurrent(m_work));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        // The lambda holds a pointer to this test object, so it must be taken out again before the
        // object goes away; cleanupTestCase() does that.
        ETPlatformIndependent::setSleepOverride([this](unsigned int milliseconds) { m_sleeps << milliseconds; });
    }

    void cleanupTestCase() { ETPlatformIndependent::setSleepOverride({}); }

    void init()
    {
        m_sleeps.clear();
        // Areas are kept in the singleton, and areaRecordCarriesOver() expects an exact number of
        // them.
        batch()->clearAreas();
    }

    // One full run, checked from the status down to single pixels. The page box follows from 594 /
    // 25.4 × 72 = 1683.8 and 841 / 25.4 × 72 = 2383.9 points, so the pattern accepts both the cut
    // and the rounded number.
    void writesThePdfAndTheTransparentPng()
    {
        enterWorkFolder();
        const auto status = batch()->run(commandLine({QStringLiteral("01.2007"), QStringLiteral("de_DE"),
                                                      batchFixture(QStringLiteral("params.xml")),
                                                      QStringLiteral("out.pdf")}));
        QCOMPARE(status, ETGenerateCalendarienAsPDF::Written);
        // A successful run asks for two waits, and their order counts: 1000 ms first, 4000 ms
        // last.
        QCOMPARE(m_sleeps, QList<unsigned int>({1000, 4000}));
        // The locale word of the command line becomes the locale of the whole application, not
        // just of the batch.
        QCOMPARE(ETApplicationConfig::instance()->locale().name(), QStringLiteral("de_DE"));

        // No folder word was given, so the output lands in the default folder below the current
        // one.
        const QDir output(m_work + QStringLiteral("/GenerateCalendarienToPDF"));
        const QByteArray pdf = ZelkTest::readFile(output.filePath(QStringLiteral("out.pdf")));
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(pdfPageCount(pdf), 1);
        // A1 in points: 594 × 841 mm.
        QVERIFY2(QRegularExpression(QStringLiteral("/MediaBox\\s*\\[0 0 168[34](\\.\\d+)? 238[34](\\.\\d+)?\\]"))
                     .match(QString::fromLatin1(pdf))
                     .hasMatch(),
                 "not an A1 page");

        // The picture takes its name from the PDF: "out.pdf" gives "out.png" in the same folder.
        QImage png(output.filePath(QStringLiteral("out.png")));
        QVERIFY(!png.isNull());
        // 400 × 300 mm at 200 dpi.
        QCOMPARE(png.size(), QSize(3150, 2362));
        // 200 dots per inch are 200 / 0.0254 = 7874 dots per metre.
        QCOMPARE(png.dotsPerMeterX(), 7874);
        png = png.convertToFormat(QImage::Format_ARGB32);
        // Outside the areas nothing is drawn.
        QCOMPARE(qAlpha(png.pixel(1500, 100)), 0);
        // This pixel lies about 13 mm from the left and 292 mm down: below the first area, which
        // ends at 50 mm, and left of the second, which starts at 200 mm.
        QCOMPARE(qAlpha(png.pixel(100, 2300)), 0);
        // The first area, 100 × 50 mm, covers about 787 × 394 pixels.
        const QRect first = opaqueBounds(png.copy(0, 0, 1000, 1000));
        // The crop of 1000 × 1000 pixels ends before the second area begins at about (1575, 1181),
        // so the bounds belong to the first area alone.
        QVERIFY2(first.topLeft() == QPoint(0, 0), qPrintable(QStringLiteral("%1,%2").arg(first.x()).arg(first.y())));
        QVERIFY2(qAbs(first.width() - 787) <= 2 && qAbs(first.height() - 394) <= 2,
                 qPrintable(QStringLiteral("%1 x %2").arg(first.width()).arg(first.height())));
        // The second area starts at (200 mm, 150 mm).
        const QRect second = opaqueBounds(png.copy(1400, 1000, 1750, 1362));
        // The bounds are relative to the crop, so its origin (1400, 1000) is added back. 200 mm
        // are 1574.8 pixels and 150 mm are 1181.1; two pixels of tolerance cover the rounding.
        QVERIFY(qAbs(second.x() + 1400 - 1575) <= 2);
        QVERIFY(qAbs(second.y() + 1000 - 1181) <= 2);
    }

    // Page and area are given in tenths of a millimetre, so 4000 × 3000 is a page of 400 × 300 mm.
    // The areas are built from two corner points, and QRect counts both corners as inside: (0, 0)
    // to (3999, 2999) is the full page.
    void pageIsCentredOnTheSheet_data()
    {
        QTest::addColumn<QSize>("total");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("expected");
        // A1 at 200 dpi: 4678 × 6622 pixels for 594 × 841 mm.
        QTest::newRow("whole A1 page") << QSize(5940, 8410) << QRect(QPoint(0, 0), QPoint(5939, 8409))
                                       << QRect(0, 0, 4678, 6623);
        // The left margin is (594 - 400) / 2 = 97 mm, or 97 × 4678 / 594 = 763.9 pixels, expected
        // as 763. The top margin is 270.5 mm, or 2129.9 pixels, expected as 2129.
        QTest::newRow("400 x 300 mm page, whole") << QSize(4000, 3000) << QRect(QPoint(0, 0), QPoint(3999, 2999))
                                                  << QRect(763, 2129, 3150, 2362);
        QTest::newRow("100 x 50 mm area at the page's corner") << QSize(4000, 3000) << QRect(QPoint(0, 0), QPoint(999, 499))
                                                               << QRect(763, 2129, 787, 393);
    }

    void pageIsCentredOnTheSheet()
    {
        QFETCH(QSize, total);
        QFETCH(QRect, area);
        QFETCH(QRect, expected);
        // The arguments are the sheet in pixels, the same sheet in millimetres, the page size and
        // the area on the page. The call is static, so no state of the singleton plays a part.
        const QRect onSheet = ETGenerateCalendarienAsPDF::sheetRect(QSizeF(4678, 6622), QSizeF(594, 841), total, area);
        QCOMPARE(onSheet, expected);
        // Centred: the margins left and right differ by rounding only.
        if (area.topLeft() == QPoint(0, 0) && area.size() == total) {
            // right() is the last pixel inside, hence the extra 1. For the 400 mm page left is 763
            // and right is 3912, which leaves 4678 - 3912 - 1 = 765 on the other side, a
            // difference of 2.
            QVERIFY(qAbs(onSheet.left() - (4678 - onSheet.right() - 1)) <= 2);
            QVERIFY(qAbs(onSheet.top() - (6622 - onSheet.bottom() - 1)) <= 3);
        }
    }

    // Calls readTemplate() directly, without a run, to look at the areas as they were read and
    // before anything is drawn.
    void areaRecordCarriesOver()
    {
        QDomDocument document;
        QVERIFY(document.setContent(ZelkTest::readFile(batchFixture(QStringLiteral("params.xml")))));
        batch()->readTemplate(document.documentElement().firstChildElement(QStringLiteral("template")));
        const QList<ETCalendarBatchArea> areas = batch()->page().areas;
        QCOMPARE(areas.size(), 2);
        QCOMPARE(areas.at(0).rect, QRect(QPoint(0, 0), QPoint(999, 499)));
        QCOMPARE(areas.at(0).parameters.fontFamily(), QStringLiteral("Liberation Sans"));
        QCOMPARE(areas.at(1).parameters.fontFamily(), QStringLiteral("Liberation Sans"));
        QCOMPARE(areas.at(1).parameters.fontSizeStep(), 2);
        QCOMPARE(areas.at(1).parameters.offsetMonth(), 0);
        QCOMPARE(areas.at(1).parameters.colorSchema().name(), QStringLiteral("Meeresblau"));
        QCOMPARE(batch()->page().totalSize, QSize(4000, 3000));
    }

    // The fifth word replaces the default output folder, and a dot inside the file name does not
    // shorten it.
    void pngOffWritesOnlyThePdf()
    {
        enterWorkFolder();
        QCOMPARE(batch()->run(commandLine({QStringLiteral("03.2009"), QStringLiteral("de_DE"),
                                           batchFixture(QStringLiteral("nopng.xml")), QStringLiteral("ohne.bild.pdf"),
                                           QStringLiteral("folder")})),
                 ETGenerateCalendarienAsPDF::Written);
        const QDir output(m_work + QStringLiteral("/folder"));
        QVERIFY(output.exists(QStringLiteral("ohne.bild.pdf")));
        // Comparing the complete file list also proves that no picture was written under some
        // other name.
        QCOMPARE(output.entryList(QDir::Files), QStringList({QStringLiteral("ohne.bild.pdf")}));
    }

    // The parameter file gives one page, not one per template, and the picture has the size of a
    // 100 × 50 mm page: 787.4 × 393.7 pixels, rounded to 787 × 394.
    void theLastTemplateWins()
    {
        enterWorkFolder();
        QCOMPARE(batch()->run(commandLine({QStringLiteral("01.2010"), QStringLiteral("de_DE"),
                                           batchFixture(QStringLiteral("twotemplates.xml")), QStringLiteral("zwei.pdf")})),
                 ETGenerateCalendarienAsPDF::Written);
        const QDir output(m_work + QStringLiteral("/GenerateCalendarienToPDF"));
        QCOMPARE(pdfPageCount(ZelkTest::readFile(output.filePath(QStringLiteral("zwei.pdf")))), 1);
        QCOMPARE(QImage(output.filePath(QStringLiteral("zwei.png"))).size(), QSize(787, 394));
    }

    // An empty warning means that the row checks the status only. The enum values are cast because
    // the status column holds int.
    void failures_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("warning");
        QTest::newRow("too few words") << QStringList({QStringLiteral("01.2007"), QStringLiteral("de_DE")})
                                       << int(ETGenerateCalendarienAsPDF::UsageError)
                                       << QStringLiteral("Usage: zelk -G MM.yyyy en_US XML-File outputfile number");
        QTest::newRow("missing file") << QStringList({QStringLiteral("01.2007"), QStringLiteral("de_DE"),
                                                      QStringLiteral("gibtsnicht.xml"), QStringLiteral("out.pdf")})
                                      << int(ETGenerateCalendarienAsPDF::MissingParameterFile)
                                      << QStringLiteral("File does not exist: ");
        QTest::newRow("unparsable file") << QStringList({QStringLiteral("01.2007"), QStringLiteral("de_DE"),
                                                         batchFixture(QStringLiteral("unparsable.xml")),
                                                         QStringLiteral("out.pdf")})
                                         << int(ETGenerateCalendarienAsPDF::UnreadableParameterFile) << QString();
    }

    void failures()
    {
        QFETCH(QStringList, words);
        QFETCH(int, status);
        QFETCH(QString, warning);
        enterWorkFolder();
        // The recorder must exist before the run, or the warning would be written before anyone
        // listens.
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(int(batch()->run(commandLine(words))), status);
        if (!warning.isEmpty())
            QVERIFY2(recorder.contains(warning), qPrintable(recorder.warnings().join(QLatin1Char('\n'))));
        // A failing run ends with the 4000 ms wait as well, whichever check stopped it.
        QCOMPARE(m_sleeps.last(), 4000u);
        QVERIFY(!QFileInfo::exists(m_work + QStringLiteral("/GenerateCalendarienToPDF/out.pdf")));
    }

    // A relative file name is resolved against the current folder before it is reported, so the
    // message shows where the batch really looked.
    void missingFileIsNamedWithItsAbsolutePath()
    {
        enterWorkFolder();
        ZelkTest::MessageRecorder recorder;
        batch()->run(commandLine({QStringLiteral("01.2007"), QStringLiteral("de_DE"), QStringLiteral("fehlt.xml"),
                                  QStringLiteral("out.pdf")}));
        QVERIFY(recorder.contains(QStringLiteral("File does not exist: ") + m_work + QStringLiteral("/fehlt.xml")));
    }

    void outputThatCannotBeWritten()
    {
        enterWorkFolder();
        // A file where the output folder belongs.
        QVERIFY(ZelkTest::writeFile(m_work + QStringLiteral("/GenerateCalendarienToPDF"), "kein Ordner"));
        // The parameter file is valid here, so the run gets as far as writing and fails only at
        // the blocked folder.
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(batch()->run(commandLine({QStringLiteral("01.2007"), QStringLiteral("de_DE"),
                                           batchFixture(QStringLiteral("params.xml")), QStringLiteral("out.pdf")})),
                 ETGenerateCalendarienAsPDF::WriteError);
        QVERIFY(recorder.contains(QStringLiteral("ETGenerateCalendarienAsPDF::renderPage cannot write ")));
    }

    // The program runs the batch instead of its window and ends with the
    // batch's status; relative paths are those of the start folder.
    void theProgramEndsWithTheBatchStatus()
    {
        enterWorkFolder();
        QProcess process;
        process.setProgram(QStringLiteral(ZELK_BINARY_DIR "/bin/zelk"));
        // "-R" hands the child process the resource folder this test uses, since nothing set
        // inside the test process reaches the child.
        process.setArguments({QStringLiteral("-R"), ETPlatformIndependent::instance()->resourceDir(), QStringLiteral("-G"),
                              QStringLiteral("01.2007"), QStringLiteral("de_DE"), QStringLiteral("fehlt.xml"),
                              QStringLiteral("out.pdf")});
        // Relative paths are those of the folder the program was started in.
        process.setWorkingDirectory(m_work);
        // The offscreen platform lets the program start on a machine without a display; the rest
        // of the environment is passed on unchanged.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start();
        // The sleep override does not exist in the child, so its waits are real and the limit is
        // generous.
        QVERIFY(process.waitForFinished(120000));
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        // Checked before the exit code, which has no meaning after a crash.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == int(ETGenerateCalendarienAsPDF::MissingParameterFile), qPrintable(errors.right(2000)));
        QVERIFY(errors.contains(QStringLiteral("File does not exist: ") + m_work + QStringLiteral("/fehlt.xml")));
    }
};

ZELK_TEST_MAIN(TestCalendarBatch)
#include "tst_calendarbatch.moc"
