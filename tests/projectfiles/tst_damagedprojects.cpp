#include "../model/DocumentTestSupport.h"
#include "ProjectEntryTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkWorkTimer.h"

#include "ETHtmlImportLimits.h"
#include "ETImage.h"
#include "ETImageLoader.h"
#include "ETItemFotoBookLoader.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETProductType.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace ProjectEntryTestSupport;

// Damaged project files and saves that fail: each is refused or read with a
// clear result, quickly, and nothing of the project is lost.

namespace {

// What a row of the reading table makes of its project path.
enum DamagedProjectsPath { DamagedProjectsFile, DamagedProjectsFifo, DamagedProjectsDeviceLink };

// Under the sanitizers each row takes well under two seconds; the bound
// leaves room for a busy machine and still fails the minutes of old.
constexpr qint64 DamagedProjectsMaximumMs = 5000;

std::unique_ptr<ETPhotoFunModel> damagedProjectsNewBook()
{
    return std::unique_ptr<ETPhotoFunModel>(
        ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(QStringLiteral("BKQ6"))));
}

// A version 3.0 photo book whose first page holds the given areas.
QByteArray damagedProjectsBook(const QByteArray& areas)
{
    return "<fotobook version=\"3.0\" productname=\"BKQ6\" producttype=\"6\" totalpages=\"1\" normalpages=\"24\""
           " imagedir=\"Urlaub_qpt-Dateien\">\n <page type=\"NORMAL\" pagenr=\"1\">\n"
           + areas + " </page>\n</fotobook>\n";
}

// A project of the reader's version with two photo frames: a good picture
// and the damaged one.
QByteArray damagedProjectsPictureBook(const QByteArray& version, const QByteArray& damagedArea)
{
    return "<fotobook version=\"" + version
           + "\" productname=\"BKQ6\" producttype=\"6\" totalpages=\"1\" normalpages=\"24\">\n"
             " <page type=\"NORMAL\" pagenr=\"1\">\n"
             "  <area areatype=\"IMAGEAREA\" left=\"100\" top=\"100\" width=\"400\" height=\"300\" zposition=\"3\">"
             "<image filename=\"a.jpg\" scale=\"0\"/></area>\n"
           + damagedArea + " </page>\n</fotobook>\n";
}

// A version 1.0 photo frame at the left edge.
QByteArray damagedProjectsSvgFrame(const QByteArray& file, int left)
{
    return "<g areatype=\"2\" transform=\"translate(" + QByteArray::number(left)
           + ",100)\"><g transform=\"rotate(0,200,150)\"><clipPath id=\"c" + QByteArray::number(left)
           + "\"><rect x=\"0\" y=\"0\" height=\"300\" width=\"400\"/></clipPath><g clip-path=\"url(#c"
           + QByteArray::number(left) + ")\"><g transform=\"scale(0,0)\"><g transform=\"translate(0,0)\">"
             "<image xlink:href=\"" + file + "\"/></g></g></g></g></g>";
}

QByteArray damagedProjectsTextArea(const QString& html, int top)
{
    return "  <area areatype=\"TEXTAREA\" left=\"100\" top=\"" + QByteArray::number(top)
           + "\" width=\"800\" height=\"200\" zposition=\"5\"><text isPageNumber=\"0\" isSpineText=\"0\">"
           + html.toHtmlEscaped().toUtf8() + "</text></area>\n";
}

QByteArray damagedProjectsImageArea(const QString& file, const QByteArray& shadow = QByteArray())
{
    return "  <area areatype=\"IMAGEAREA\" left=\"100\" top=\"100\" width=\"400\" height=\"300\" zposition=\"3\" "
           + shadow + "><image filename=\"" + file.toUtf8() + "\" scale=\"0\"/></area>\n";
}

// A text beside the damaged one, which must come through as it was.
QByteArray damagedProjectsGoodText()
{
    return damagedProjectsTextArea(QStringLiteral("<html><body><p>Am <span style=\" font-weight:700;\">Meer</span></p>"
                                                  "</body></html>"),
                                   1200);
}

QString damagedProjectsNested(const QString& open, const QString& close, int depth, const QString& inside)
{
    QString html;
    html.reserve((open.size() + close.size()) * depth + inside.size());
    for (int i = 0; i < depth; ++i)
        html += open;
    html += inside;
    for (int i = 0; i < depth; ++i)
        html += close;
    return html;
}

// 100 table rows of one cell spanning 100000 columns: 3.6 KB.
QString damagedProjectsSpanningRows()
{
    return QStringLiteral("<table>") + QStringLiteral("<tr><td colspan=\"100000\">Zeile</td></tr>").repeated(100)
           + QStringLiteral("</table>");
}

// Copies of ten tables each in the one before: 30 levels, 330 bytes a copy.
QString damagedProjectsNestedTables(int copies)
{
    return damagedProjectsNested(QStringLiteral("<table><tr><td>"), QStringLiteral("</td></tr></table>"), 10,
                                 QStringLiteral("Tief"))
        .repeated(copies);
}

QList<ETPhotoFunArea*> damagedProjectsAreas(ETPhotoFunModel* model, uint type)
{
    QList<ETPhotoFunArea*> found;
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        for (ETPhotoFunArea* area : page->areas()) {
            if (area->areaType() == type)
                found.append(area);
        }
    }
    return found;
}

// Opens the FIFO for writing once the reader has waited for longer than
// any row may take, so that a reader that blocks fails the row instead of
// hanging the test.
class DamagedProjectsFifoRelease
{
public:
    explicit DamagedProjectsFifoRelease(const QString& path) : myPath(QFile::encodeName(path))
    {
        myThread = std::thread([this] {
            const auto start = std::chrono::steady_clock::now();
            while (!myDone.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(DamagedProjectsMaximumMs))
                    continue;
                const int writer = ::open(myPath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0)
                    ::close(writer);
            }
        });
    }
    ~DamagedProjectsFifoRelease()
    {
        myDone = true;
        myThread.join();
    }
    DamagedProjectsFifoRelease(const DamagedProjectsFifoRelease&) = delete;
    DamagedProjectsFifoRelease& operator=(const DamagedProjectsFifoRelease&) = delete;

private:
    QByteArray myPath;
    std::atomic<bool> myDone {false};
    std::thread myThread;
};

// A project writer that fails, as a save stopped half way does.
class DamagedProjectsFailingWriter : public ETItemFotoBookLoader
{
public:
    bool saveFotoBook(const QFileInfo&, ETPhotoFunModel*, const ETPreparedFileMap*, const ETPreparedFileMap*,
                      const QString&) override
    {
        return false;
    }
};

bool damagedProjectsPicture(const QString& path, const QColor& colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "JPEG");
}

} // namespace

class TestDamagedProjects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(ProjectEntryTestSupport::prepare());
        // Pictures that fail to decode are announced, as in the program.
        ETImageLoader::installServices();
        // A first book loads the product's templates: not part of any row's time.
        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/Vorlauf.qpt");
        QVERIFY(ZelkTest::writeFile(path, damagedProjectsBook(QByteArray())));
        auto model = damagedProjectsNewBook();
        ZelkScriptedRequester scripted;
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get()));
    }

    void damagedProjectIsRead_data()
    {
        QTest::addColumn<int>("pathKind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("loaded");
        // The one message the user sees (empty: none) and a part of its text.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("textPart");
        // The plain text of the first text area ("-": no text expected).
        QTest::addColumn<QString>("firstText");

        const QString refused = QStringLiteral("zu tief verschachtelt");
        const QString table = QStringLiteral("<table><tr><td>");
        const QString tableEnd = QStringLiteral("</td></tr></table>");
        QTest::newRow("tables nested 22 deep")
            << int(DamagedProjectsFile) << ZelkTest::readFile(fixture(QStringLiteral("damaged_tables.qpt"))) << true
            << "Fehler beim Laden" << refused << "Hallo Tisch";
        QTest::newRow("tables nested 3000 deep")
            << int(DamagedProjectsFile)
            << damagedProjectsBook(damagedProjectsTextArea(damagedProjectsNested(table, tableEnd, 3000, "Tief"), 100)
                                   + damagedProjectsGoodText())
            << true << "Fehler beim Laden" << refused << "Tief";
        QTest::newRow("50000 nested div")
            << int(DamagedProjectsFile)
            << damagedProjectsBook(damagedProjectsTextArea(
                                       damagedProjectsNested("<div>", "</div>", 50000, "Kiste"), 100)
                                   + damagedProjectsGoodText())
            << true << "Fehler beim Laden" << refused << "Kiste";
        // Just over the bound: a larger text is refused the same way and
        // only takes longer to parse as XML.
        QString large = QStringLiteral("<p>Anfang ");
        large += QString(ETHtmlImportLimits::MaximumSize, QLatin1Char('x'));
        large += QStringLiteral("</p>");
        QTest::newRow("text over 1 MB")
            << int(DamagedProjectsFile)
            << damagedProjectsBook(damagedProjectsTextArea(large, 100) + damagedProjectsGoodText()) << true
            << "Fehler beim Laden" << QStringLiteral("zu umfangreich") << "Anfang xxxx";
        // Tables within the size and depth bounds that the toolkit's import
        // would still take minutes over.
        QTest::newRow("100 rows spanning 100000 columns")
            << int(DamagedProjectsFile)
            << damagedProjectsBook(damagedProjectsTextArea(damagedProjectsSpanningRows(), 100)
                                   + damagedProjectsGoodText())
            << true << "Fehler beim Laden" << QStringLiteral("zu umfangreich") << "Zeile";
        QTest::newRow("3000 times 10 nested tables, 1 MB")
            << int(DamagedProjectsFile)
            << damagedProjectsBook(damagedProjectsTextArea(damagedProjectsNestedTables(3000), 100)
                                   + damagedProjectsGoodText())
            << true << "Fehler beim Laden" << QStringLiteral("zu umfangreich") << "Tief";
        QTest::newRow("shadow numbers beyond int")
            << int(DamagedProjectsFile) << ZelkTest::readFile(fixture(QStringLiteral("damaged_shadow.qpt"))) << true
            << "" << "" << "-";
        QTest::newRow("project path is a FIFO") << int(DamagedProjectsFifo) << QByteArray() << false << "Warnung"
                                                << "not a regular file" << "-";
        QTest::newRow("project path links to /dev/zero") << int(DamagedProjectsDeviceLink) << QByteArray() << false
                                                         << "Warnung" << "not a regular file" << "-";
    }
    void damagedProjectIsRead()
    {
        QFETCH(int, pathKind);
        QFETCH(QByteArray, content);
        QFETCH(bool, loaded);
        QFETCH(QString, title);
        QFETCH(QString, textPart);
        QFETCH(QString, firstText);

        const QString folder = ZelkTest::makeTempDir();
        const QString path = folder + QStringLiteral("/Urlaub.qpt");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/Urlaub_qpt-Dateien")));
        QVERIFY(damagedProjectsPicture(folder + QStringLiteral("/Urlaub_qpt-Dateien/a.jpg"), Qt::red));
        std::unique_ptr<DamagedProjectsFifoRelease> release;
        if (pathKind == DamagedProjectsFifo) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            release = std::make_unique<DamagedProjectsFifoRelease>(path);
        } else if (pathKind == DamagedProjectsDeviceLink) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else {
            QVERIFY(ZelkTest::writeFile(path, content));
        }
        auto model = damagedProjectsNewBook();
        ZelkScriptedRequester scripted;
        ETItemFotoBookLoader* loader = ETItemFotoBookLoader::instance();

        ZelkWorkTimer timer;
        QCOMPARE(loader->loadFotoBook(QFileInfo(path), model.get()), loaded);
        // The texts are imported when first shown: that counts too.
        const QList<ETPhotoFunArea*> texts = damagedProjectsAreas(model.get(), TEXTAREA);
        QStringList plain;
        for (ETPhotoFunArea* area : texts)
            plain << static_cast<ETPhotoFunText*>(area)->toPlainText();
        qDebug() << "read in" << timer.report();
        // Work is measured in processor time (a busy machine stretches the
        // wall time); a path that would make the reader wait, in wall time.
        QVERIFY2(timer.within(DamagedProjectsMaximumMs), qPrintable(timer.report()));
        if (pathKind != DamagedProjectsFile)
            QVERIFY2(timer.wallMs() < DamagedProjectsMaximumMs, qPrintable(timer.report()));
        release.reset();

        if (title.isEmpty()) {
            QCOMPARE(scripted.count(), 0);
        } else {
            QCOMPARE(scripted.count(), 1);
            QCOMPARE(scripted.lastRequest().title, title);
            QVERIFY2(scripted.lastRequest().text.contains(textPart), qPrintable(scripted.lastRequest().text));
        }
        if (!loaded) {
            QCOMPARE(int(loader->lastLoadFailure()), int(ETItemFotoBookLoader::Unreadable));
            return;
        }
        if (firstText != QLatin1String("-")) {
            // The damaged text keeps its plain text; the rest of the book is
            // read as it was, formatting included.
            QCOMPARE(plain.size(), 2);
            QVERIFY2(plain.contains(QStringLiteral("Am Meer")), qPrintable(plain.join('|')));
            QVERIFY2(plain.join('|').contains(firstText), qPrintable(plain.join('|').left(200)));
            for (ETPhotoFunArea* area : texts) {
                auto* text = static_cast<ETPhotoFunText*>(area);
                if (text->toPlainText() == QLatin1String("Am Meer"))
                    QVERIFY(text->toHtml().contains(QStringLiteral("font-weight:700")));
                else
                    QVERIFY(text->toPlainText().size() <= ETHtmlImportLimits::MaximumPlainTextSize);
            }
        }
        if (QTest::currentDataTag() == QLatin1String("shadow numbers beyond int")) {
            const QList<ETPhotoFunArea*> frames = damagedProjectsAreas(model.get(), IMAGEAREA);
            QCOMPARE(frames.size(), 2);
            for (ETPhotoFunArea* frame : frames) {
                const ETShadowConfig shadow = frame->shadow();
                QVERIFY(shadow.distance() >= -1000000 && shadow.distance() <= 1000000);
                QVERIFY(shadow.angle() >= 0 && shadow.angle() < 360);
                QVERIFY(shadow.intensity() >= 0 && shadow.intensity() <= 255);
                const QPointF offset = shadow.offset(10);
                QVERIFY(std::isfinite(offset.x()) && std::isfinite(offset.y()));
            }
            // Angles wrap round, intensities stop at the alpha range.
            QCOMPARE(frames.at(0)->shadow(), ETShadowConfig(1, 1000000, 80, 255));
            QCOMPARE(frames.at(1)->shadow(), ETShadowConfig(1, -1000000, 280, 0));
        }
    }

    // The same hostile texts in files of the older versions: each reader
    // keeps their plain text and says so, quickly.
    void hostileTextsOfOlderVersions_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("plainPart");
        const auto version1 = [](const QString& html) {
            return "<fotobook version=\"1.0\" programversion=\"3004000\" productname=\"BKQ6\" normalpages=\"26\" "
                   "totalpages=\"1\"><svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" height=\"2100\" "
                   "width=\"1480\" type=\"16\"><clipPath id=\"id1\"><rect x=\"0\" y=\"0\" height=\"2100\" "
                   "width=\"1480\"/></clipPath><g clip-path=\"url(#id1)\"><g areatype=\"4\" "
                   "transform=\"translate(100,100)\"><g transform=\"rotate(0,200,150)\"><clipPath id=\"id2\"><rect "
                   "x=\"0\" y=\"0\" height=\"300\" width=\"400\"/></clipPath><g clip-path=\"url(#id2)\"><text>"
                   + html.toHtmlEscaped().toUtf8() + "</text></g></g></g></g></svg></fotobook>\n";
        };
        const auto version2 = [](const QString& html) {
            return damagedProjectsBook(damagedProjectsTextArea(html, 100)).replace("version=\"3.0\"", "version=\"2.0\"");
        };
        QTest::newRow("2.0, 100 rows spanning 100000 columns") << version2(damagedProjectsSpanningRows()) << "Zeile";
        QTest::newRow("2.0, 3000 times 10 nested tables") << version2(damagedProjectsNestedTables(3000)) << "Tief";
        QTest::newRow("1.0, 100 rows spanning 100000 columns") << version1(damagedProjectsSpanningRows()) << "Zeile";
        QTest::newRow("1.0, 3000 times 10 nested tables") << version1(damagedProjectsNestedTables(3000)) << "Tief";
    }
    void hostileTextsOfOlderVersions()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, plainPart);
        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/Alt.qpt");
        QVERIFY(ZelkTest::writeFile(path, content));
        auto model = damagedProjectsNewBook();
        ZelkScriptedRequester scripted;
        ZelkWorkTimer timer;
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get()));
        const QList<ETPhotoFunArea*> texts = damagedProjectsAreas(model.get(), TEXTAREA);
        QCOMPARE(texts.size(), 1);
        const QString plain = static_cast<ETPhotoFunText*>(texts.first())->toPlainText();
        qDebug() << "read in" << timer.report();
        QVERIFY2(timer.within(DamagedProjectsMaximumMs), qPrintable(timer.report()));
        QVERIFY2(plain.contains(plainPart), qPrintable(plain.left(200)));
        QVERIFY(plain.size() <= ETHtmlImportLimits::MaximumPlainTextSize);
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Fehler beim Laden"));
        QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("zu umfangreich")),
                 qPrintable(scripted.lastRequest().text));
    }

    // A picture file that no reader decodes (no bytes at all, or no picture)
    // leaves its frame empty with the notice for broken pictures; the rest of
    // the book is read. Once the program was killed by it.
    void unreadablePictureLeavesTheFrameEmpty_data()
    {
        QTest::addColumn<QString>("projectName");
        QTest::addColumn<QString>("pictureFolder");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("damaged");
        // Photo frames read, those with a picture, picture backgrounds read.
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("filled");
        QTest::addColumn<int>("backgrounds");

        const QByteArray frame = "  <area areatype=\"IMAGEAREA\" left=\"600\" top=\"100\" width=\"400\" "
                                 "height=\"300\" zposition=\"4\"><image filename=\"leer.jpg\" scale=\"0\"/></area>\n";
        const QByteArray background = "  <area areatype=\"IMAGEBACKGROUNDAREA\" left=\"0\" top=\"0\" width=\"1480\" "
                                      "height=\"2100\" zposition=\"1\"><imagebackground filename=\"leer.jpg\" "
                                      "scale=\"0\"/></area>\n";
        QTest::newRow("3.0, photo frame, picture of 0 bytes")
            << "Urlaub.qpt" << "Urlaub_qpt-Dateien" << damagedProjectsPictureBook("3.0", frame) << QByteArray() << 2 << 1
            << 0;
        QTest::newRow("3.0, photo frame, text named .jpg")
            << "Urlaub.qpt" << "Urlaub_qpt-Dateien" << damagedProjectsPictureBook("3.0", frame)
            << QByteArray("kein Bild\n") << 2 << 1 << 0;
        // The background stays too, empty, standing for its picture.
        QTest::newRow("3.0, picture background, picture of 0 bytes")
            << "Urlaub.qpt" << "Urlaub_qpt-Dateien" << damagedProjectsPictureBook("3.0", background) << QByteArray()
            << 1 << 1 << 1;
        QTest::newRow("2.0, photo frame, picture of 0 bytes")
            << "Urlaub.qpt" << "Urlaub_qpt-Dateien" << damagedProjectsPictureBook("2.0", frame) << QByteArray() << 2 << 1
            << 0;
        QTest::newRow("1.0, photo frame, picture of 0 bytes")
            << "Urlaub.qpt" << "Urlaub_qpt-Dateien"
            << "<fotobook version=\"1.0\" programversion=\"3004000\" productname=\"BKQ6\" normalpages=\"26\" "
               "totalpages=\"1\"><svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" height=\"2100\" "
               "width=\"1480\" type=\"16\"><clipPath id=\"id1\"><rect x=\"0\" y=\"0\" height=\"2100\" "
               "width=\"1480\"/></clipPath><g clip-path=\"url(#id1)\">"
                   + damagedProjectsSvgFrame("a.jpg", 100) + damagedProjectsSvgFrame("leer.jpg", 600)
                   + "</g></svg></fotobook>\n"
            << QByteArray() << 2 << 1 << 0;
        QByteArray pbf = ZelkTest::readFile(fixture(QStringLiteral("pbf_pictures.xml")));
        pbf.replace("PICTURE", "leer.jpg");
        pbf.replace("ORIGINAL", "");
        QTest::newRow("PBF, photo frame, picture of 0 bytes")
            << "Urlaub.pbf" << "Urlaub-Dateien" << scrambleXmlBytes(pbf) << QByteArray() << 1 << 0 << 0;
    }
    void unreadablePictureLeavesTheFrameEmpty()
    {
        QFETCH(QString, projectName);
        QFETCH(QString, pictureFolder);
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, damaged);
        QFETCH(int, frames);
        QFETCH(int, filled);
        QFETCH(int, backgrounds);

        const QString folder = ZelkTest::makeTempDir();
        const QString pictures = folder + QLatin1Char('/') + pictureFolder;
        QVERIFY(QDir().mkpath(pictures));
        QVERIFY(damagedProjectsPicture(pictures + QStringLiteral("/a.jpg"), Qt::red));
        QVERIFY(ZelkTest::writeFile(pictures + QStringLiteral("/leer.jpg"), damaged));
        const QString path = folder + QLatin1Char('/') + projectName;
        QVERIFY(ZelkTest::writeFile(path, content));

        auto model = damagedProjectsNewBook();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ZelkWorkTimer timer;
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get()));
        // Shown as the editor shows it: every frame's picture is asked for.
        for (ETPhotoFunArea* area : damagedProjectsAreas(model.get(), IMAGEAREA))
            if (area->image())
                QVERIFY(!area->image()->image().isNull());
        QCoreApplication::processEvents();
        QVERIFY2(timer.within(DamagedProjectsMaximumMs), qPrintable(timer.report()));

        const QList<ETPhotoFunArea*> read = damagedProjectsAreas(model.get(), IMAGEAREA);
        QCOMPARE(read.size(), frames);
        const auto withPicture = std::count_if(read.begin(), read.end(), [](ETPhotoFunArea* area) { return area->image(); });
        QCOMPARE(int(withPicture), filled);
        for (ETPhotoFunArea* area : read) {
            if (area->image())
                QCOMPARE(area->image()->fileInfo().fileName(), QStringLiteral("a.jpg"));
        }
        QCOMPARE(damagedProjectsAreas(model.get(), IMAGEBACKGROUNDAREA).size(), backgrounds);
        for (ETImage* image : model->usedImages())
            QVERIFY(image && image->fileInfo().fileName() != QLatin1String("leer.jpg"));
        // The one notice for broken pictures, naming the file.
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Warnung"));
        QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("leer.jpg"))
                     && scripted.lastRequest().text.contains(QStringLiteral("Bildinformation")),
                 qPrintable(scripted.lastRequest().text));
        // Saved again, the book keeps the good picture and does not break.
        QVERIFY(model->save(QFileInfo(folder + QStringLiteral("/Kopie.qpt")), true));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/Kopie_qpt-Dateien/a.jpg")) || filled == 0);
    }

    // A picture entry of the picture folder that is a link to a file outside
    // the project is not taken: the frame stays empty, and a copy of the
    // project saved elsewhere holds nothing of that file.
    void pictureLinkedFromOutsideIsRefused()
    {
        const QString folder = ZelkTest::makeTempDir();
        const QString outside = ZelkTest::makeTempDir(QStringLiteral("outside")) + QStringLiteral("/geheim.jpg");
        QVERIFY(damagedProjectsPicture(outside, Qt::blue));
        const QString pictures = folder + QStringLiteral("/Urlaub_qpt-Dateien");
        QVERIFY(QDir().mkpath(pictures));
        QVERIFY(QFile::link(outside, pictures + QStringLiteral("/a.jpg")));
        const QString path = folder + QStringLiteral("/Urlaub.qpt");
        QVERIFY(ZelkTest::writeFile(path, damagedProjectsBook(damagedProjectsImageArea(QStringLiteral("a.jpg")))));

        auto model = damagedProjectsNewBook();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get()));
        const QList<ETPhotoFunArea*> frames = damagedProjectsAreas(model.get(), IMAGEAREA);
        QCOMPARE(frames.size(), 1);
        QVERIFY(!frames.first()->image());
        QVERIFY(model->usedImages().isEmpty());

        // "Speichern unter" into another folder.
        const QString copy = ZelkTest::makeTempDir(QStringLiteral("copy")) + QStringLiteral("/Kopie.qpt");
        QVERIFY(model->save(QFileInfo(copy), true));
        const QByteArray secret = ZelkTest::readFile(outside);
        const QDir copied(QFileInfo(copy).absolutePath() + QStringLiteral("/Kopie_qpt-Dateien"));
        for (const QString& name : copied.entryList(QDir::Files | QDir::Hidden | QDir::System))
            QVERIFY2(ZelkTest::readFile(copied.filePath(name)) != secret, qPrintable(name));
        // The frame's picture is named as one that is not there.
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Bilder fehlen"));
    }

    void failedSaveKeepsThePictures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("saved");
        QTest::newRow("file size limit half way") << "limit" << false;
        QTest::newRow("writer stopped") << "writer" << false;
        QTest::newRow("link to a read-only file outside") << "link" << true;
    }
    // A saved book with a picture; the picture is taken out of the book and
    // the book saved again over the old file.
    void failedSaveKeepsThePictures()
    {
        QFETCH(QString, failure);
        QFETCH(bool, saved);
        const QString folder = ZelkTest::makeTempDir();
        const QString path = folder + QStringLiteral("/Urlaub.qpt");
        const QString pictures = folder + QStringLiteral("/Urlaub_qpt-Dateien");
        QVERIFY(QDir().mkpath(pictures));
        QVERIFY(damagedProjectsPicture(pictures + QStringLiteral("/a.jpg"), Qt::red));
        // A long text makes the file larger than the picture.
        QVERIFY(ZelkTest::writeFile(
            path, damagedProjectsBook(damagedProjectsImageArea(QStringLiteral("a.jpg"))
                                      + damagedProjectsTextArea(QString(4000, QLatin1Char('t')), 1200))));
        const QString outside = ZelkTest::makeTempDir(QStringLiteral("outside")) + QStringLiteral("/schreibgeschuetzt.jpg");
        if (failure == QLatin1String("link")) {
            QVERIFY(damagedProjectsPicture(outside, Qt::blue));
            QVERIFY(QFile::setPermissions(outside, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            QVERIFY(QFile::link(outside, pictures + QStringLiteral("/extern.jpg")));
        }
        const QFile::Permissions outsideMode = QFile::permissions(outside);
        const QByteArray outsideContent = ZelkTest::readFile(outside);

        auto model = damagedProjectsNewBook();
        ZelkScriptedRequester scripted;
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get()));
        QVERIFY(model->save(QFileInfo(path), true));
        const QByteArray before = ZelkTest::readFile(path);
        const QList<ETPhotoFunArea*> frames = damagedProjectsAreas(model.get(), IMAGEAREA);
        QCOMPARE(frames.size(), 1);
        QVERIFY(frames.first()->image());
        frames.first()->page()->removeArea(frames.first());
        delete frames.first();
        QVERIFY(model->usedImages().isEmpty());

        QElapsedTimer timer;
        timer.start();
        bool result = false;
        if (failure == QLatin1String("limit")) {
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit {rlim_t(before.size() / 2), rlim_t(before.size() / 2)};
                setrlimit(RLIMIT_FSIZE, &limit);
                _exit(model->save(QFileInfo(path), true) ? 1 : 0);
            }
            int status = 0;
            QCOMPARE(waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            result = WEXITSTATUS(status) == 1;
        } else if (failure == QLatin1String("writer")) {
            DamagedProjectsFailingWriter writer;
            ETItemFotoBookLoader::setInstance(&writer);
            result = model->save(QFileInfo(path), true);
            ETItemFotoBookLoader::setInstance(nullptr);
        } else {
            result = model->save(QFileInfo(path), true);
        }
        qDebug() << "saved in ms:" << timer.elapsed();
        QVERIFY2(timer.elapsed() < DamagedProjectsMaximumMs, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(result, saved);

        if (!saved) {
            // The old file as it was, with every picture it names.
            QCOMPARE(ZelkTest::readFile(path), before);
            QVERIFY(before.contains("a.jpg"));
            QVERIFY(QFileInfo(pictures + QStringLiteral("/a.jpg")).isFile());
        } else {
            // Saved without the picture; the file the link named is untouched.
            QVERIFY(!ZelkTest::readFile(path).contains("a.jpg"));
            // The backup of the file replaced names the picture: it stays
            // until the next save replaces that backup.
            QVERIFY(ZelkTest::readFile(path + QLatin1Char('~')).contains("a.jpg"));
            QVERIFY(QFileInfo(pictures + QStringLiteral("/a.jpg")).isFile());
            QVERIFY(model->save(QFileInfo(path), true));
            QVERIFY(!ZelkTest::readFile(path + QLatin1Char('~')).contains("a.jpg"));
            QVERIFY(!QFileInfo::exists(pictures + QStringLiteral("/a.jpg")));
            QCOMPARE(QFile::permissions(outside), outsideMode);
            QCOMPARE(ZelkTest::readFile(outside), outsideContent);
        }
        QCOMPARE(scripted.count(), 0);
    }

    // Saving keeps to the pictures the project wrote itself: a picture folder
    // that is a link to another folder is replaced by a real one (with a
    // notice) and nothing in the other folder changes; files the project
    // never wrote stay; a picture taken out of the book goes once no backup
    // names it. Once one save emptied the linked folder of every file the
    // book did not use.
    void saveTouchesOnlyTheProjectsOwnPictures_data()
    {
        QTest::addColumn<QString>("linkedProject");
        QTest::addColumn<QString>("savedName");
        QTest::addColumn<bool>("takeOutB");
        QTest::addColumn<QStringList>("filesAfter");
        QTest::addColumn<bool>("notice");
        const QStringList both {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")};
        QTest::newRow("picture folder links to another folder")
            << "Urlaub" << "Urlaub.qpt" << false << both << true;
        QTest::newRow("linked picture folder, a picture taken out")
            << "Urlaub" << "Urlaub.qpt" << true << QStringList {QStringLiteral("a.jpg")} << true;
        QTest::newRow("saved as a name whose picture folder is a link")
            << "Neu" << "Neu.qpt" << false << both << true;
        QTest::newRow("files the project never wrote stay")
            << "" << "Urlaub.qpt" << false << QStringList {"a.jpg", "b.jpg", "notizen.txt", "schreibgeschuetzt.jpg"}
            << false;
        QTest::newRow("a picture taken out goes, nothing else")
            << "" << "Urlaub.qpt" << true << QStringList {"a.jpg", "notizen.txt", "schreibgeschuetzt.jpg"} << false;
    }
    void saveTouchesOnlyTheProjectsOwnPictures()
    {
        QFETCH(QString, linkedProject);
        QFETCH(QString, savedName);
        QFETCH(bool, takeOutB);
        QFETCH(QStringList, filesAfter);
        QFETCH(bool, notice);

        // A folder of the user's with two photos the book shows, a note and a
        // write-protected photo.
        const auto fill = [](const QString& folder) {
            return QDir().mkpath(folder) && damagedProjectsPicture(folder + QStringLiteral("/a.jpg"), Qt::red)
                   && damagedProjectsPicture(folder + QStringLiteral("/b.jpg"), Qt::blue)
                   && ZelkTest::writeFile(folder + QStringLiteral("/notizen.txt"), "Einkaufsliste")
                   && damagedProjectsPicture(folder + QStringLiteral("/schreibgeschuetzt.jpg"), Qt::green)
                   && QFile::setPermissions(folder + QStringLiteral("/schreibgeschuetzt.jpg"),
                                            QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        };
        const auto snapshot = [](const QString& folder) {
            QStringList entries;
            for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
                entries << QStringLiteral("%1 %2 %3")
                               .arg(entry.fileName())
                               .arg(int(entry.permissions()), 0, 16)
                               .arg(QString::fromLatin1(ZelkTest::readFile(entry.absoluteFilePath()).toBase64().left(64)));
            return entries;
        };
        const QString dir = ZelkTest::makeTempDir();
        const QString outside = ZelkTest::makeTempDir(QStringLiteral("outside"));
        QVERIFY(fill(outside));
        const QStringList outsideBefore = snapshot(outside);
        if (linkedProject == QLatin1String("Urlaub")) {
            QVERIFY(QFile::link(outside, dir + QStringLiteral("/Urlaub_qpt-Dateien")));
        } else {
            QVERIFY(fill(dir + QStringLiteral("/Urlaub_qpt-Dateien")));
            if (!linkedProject.isEmpty())
                QVERIFY(QFile::link(outside, dir + QLatin1Char('/') + linkedProject + QStringLiteral("_qpt-Dateien")));
        }
        const QString path = dir + QStringLiteral("/Urlaub.qpt");
        QVERIFY(ZelkTest::writeFile(
            path, damagedProjectsPictureBook("3.0", "  <area areatype=\"IMAGEAREA\" left=\"600\" top=\"100\" "
                                                    "width=\"400\" height=\"300\" zposition=\"4\">"
                                                    "<image filename=\"Urlaub_qpt-Dateien/b.jpg\" scale=\"0\"/></area>\n")));

        auto model = damagedProjectsNewBook();
        ZelkScriptedRequester scripted;
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get()));
        QCOMPARE(model->usedImages().size(), 2);
        if (takeOutB) {
            for (ETPhotoFunArea* frame : damagedProjectsAreas(model.get(), IMAGEAREA)) {
                if (frame->image() && frame->image()->fileInfo().fileName() == QLatin1String("b.jpg")) {
                    frame->page()->removeArea(frame);
                    delete frame;
                }
            }
        }
        ZelkWorkTimer timer;
        const QString saved = dir + QLatin1Char('/') + savedName;
        QVERIFY(model->save(QFileInfo(saved), true));
        QVERIFY2(timer.within(DamagedProjectsMaximumMs), qPrintable(timer.report()));

        // The other folder as it was; the project's folder a real one.
        QCOMPARE(snapshot(outside), outsideBefore);
        const QString folder = dir + QLatin1Char('/') + QFileInfo(saved).completeBaseName() + QStringLiteral("_qpt-Dateien");
        QVERIFY(!QFileInfo(folder).isSymLink());
        QVERIFY(QFileInfo(folder).isDir());
        // The picture taken out stays while the backup of the file replaced
        // names it; the next save replaces that backup and lets it go.
        if (takeOutB) {
            QVERIFY(ZelkTest::readFile(saved + QLatin1Char('~')).contains("b.jpg"));
            QVERIFY(QFileInfo(folder + QStringLiteral("/b.jpg")).isFile());
            QVERIFY(model->save(QFileInfo(saved), true));
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), filesAfter);
        if (notice) {
            QCOMPARE(scripted.count(), 1);
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Hinweis"));
            QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("Verknüpfung")),
                     qPrintable(scripted.lastRequest().text));
        } else {
            QCOMPARE(scripted.count(), 0);
        }
        // The saved book opens with its pictures.
        auto reopened = damagedProjectsNewBook();
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(saved), reopened.get()));
        QCOMPARE(reopened->usedImages().size(), takeOutB ? 1 : 2);
        for (ETImage* image : reopened->usedImages())
            QVERIFY(image->absoluteFilePath().startsWith(folder + QLatin1Char('/')));
    }

    // Many frames on one page: the time grows with their number, not with
    // its square (2,000 frames once took under a second, 20,000 most of
    // twenty seconds).
    void manyFramesLoadInLinearTime()
    {
        const QString folder = ZelkTest::makeTempDir();
        qint64 elapsed[2] = {0, 0};
        const int counts[2] = {1000, 10000};
        for (int run = 0; run < 2; ++run) {
            QByteArray areas;
            for (int i = 0; i < counts[run]; ++i) {
                areas += "  <area areatype=\"IMAGEAREA\" left=\"" + QByteArray::number((i * 7) % 2000) + "\" top=\""
                         + QByteArray::number((i * 13) % 2000) + "\" width=\"100\" height=\"80\" zposition=\""
                         + QByteArray::number(i + 1) + "\"><image filename=\"kvbunknownfile.jpeg\"/></area>\n";
            }
            const QString path = folder + QStringLiteral("/Rahmen%1.qpt").arg(counts[run]);
            QVERIFY(ZelkTest::writeFile(path, damagedProjectsBook(areas)));
            auto model = damagedProjectsNewBook();
            ZelkScriptedRequester scripted;
            QElapsedTimer timer;
            timer.start();
            QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get()));
            elapsed[run] = std::max<qint64>(timer.elapsed(), 1);
            QCOMPARE(damagedProjectsAreas(model.get(), IMAGEAREA).size(), counts[run]);
        }
        qDebug() << "frames loaded in ms:" << elapsed[0] << elapsed[1];
        // Ten times the frames: well below the hundred times of a square.
        QVERIFY2(elapsed[1] < 25 * elapsed[0] + 500,
                 qPrintable(QStringLiteral("%1 ms, %2 ms").arg(elapsed[0]).arg(elapsed[1])));
    }
};

ZELK_TEST_MAIN(TestDamagedProjects)
#include "tst_damagedprojects.moc"
