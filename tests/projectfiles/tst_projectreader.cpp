// Reading project files: the version gate, calendars, page elements and
// templates, the final warning, every area kind with its defaults and
// failures, the order copy's alpha masks, notifications, round trips of a
// book, a calendar and a gift, damaged and hostile files, and the locr login.
#include "ProjectV3TestSupport.h"
#include "ZelkScriptedRequester.h"

#include "ETAbstractDecoration.h"
#include "ETCalendariumParameters.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsItemText.h"
#include "ETGraphicsScene.h"
#include "ETMementoArea.h"
#include "ETLocrAPI.h"
#include "ETLocrServiceData.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunDummy.h"
#include "ETPhotoFunHole.h"
#include "ETPhotoFunHoleBackside.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageBackground.h"
#include "ETPhotoFunModelCalendar.h"
#include "ETPhotoFunModelFotoBook.h"
#include "ETPhotoFunPageNumber.h"
#include "ETPhotoFunText.h"
#include "ETRenderFlags.h"
#include "ETSecretStore.h"
#include "ETVersionConfig.h"
#include "ETXMLFileReaders.h"

#include <QMap>
#include <QDirIterator>
#include <QKeyEvent>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <QTextDocument>

using namespace ProjectV3;

namespace {

ETItemFotoBookLoaderVersion3_0* reader()
{
    return ETItemFotoBookLoaderVersion3_0::instance();
}

// The real reader's tree of a file's text; its root element lives as long
// as the tree, to the end of the statement that parses it.
ETXMLReadTree readTree(const QString& xml)
{
    ETXMLReadTree tree;
    // A text that does not parse is reported, yet the tree is still returned and the test goes on.
    // When a test fails oddly after its XML was edited, look for this message; it is cut to 300
    // characters, since some of the texts are very long.
    if (!tree.setContent(xml))
        qWarning() << "not parsed:" << xml.left(300);
    return tree;
}

// A root element with the attributes and the children.
QString fileXml(const QString& attributes, const QString& children)
{
    // Both texts go in with one call of arg, which fills the two places in a single pass. With
    // chained calls a %2 inside the attributes would be taken for a place to fill.
    return QStringLiteral("<fotobook version=\"3.0\" %1>%2</fotobook>").arg(attributes, children);
}

// The width doubles as a tag: tests give each area its own width and later recognise by it which
// page element ended up on which page. The extra attributes must not repeat left, top, width or
// height, because an XML element with the same attribute twice does not parse.
QString dummyArea(int width, const QString& extra = QString())
{
    // The first arg fills %1 in both places, so the area and its rect agree; the second then fills
    // %2, the lowest place left.
    return QStringLiteral("<area areatype=\"DUMMYAREA\" left=\"10\" top=\"20\" width=\"%1\" height=\"50\" %2>"
                          "<rect width=\"%1\" height=\"50\"/></area>")
        .arg(width)
        .arg(extra);
}

// Every file below the folder.
QStringList listing(const QString& folder)
{
    // Hidden and system files are included, so that a file dropped under an unusual name is found
    // as well. The iterator gives no fixed order, hence the sort.
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

int areaCount(ETPhotoFunModel* model)
{
    int count = 0;
    for (ETPhotoFunPage* page : model->pageListModel()->pages())
        count += int(page->areas().size());
    return count;
}

} // namespace

// The tests go in by two doors. loadFotoBook takes the root of a whole file and fills a model;
// createArea takes one area element and a page and returns an area that the caller owns, which is
// why the tests hold it in a unique_ptr. Much of the XML is built as text, so that a row can carry
// values that a saved file would hardly have.
class TestProjectReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        myEnv = ProjectV3::prepare();
        QVERIFY(!myEnv.resources.isEmpty());
        // Newer than the calendars whose empty pages are skipped.
        ETVersionConfig::instance()->setVersion(QStringLiteral("4.1.0"));
        // Three digits for each of the lower two parts: 4.1.0 becomes 4 * 1000000 + 1 * 1000 + 0 =
        // 4001000. The version numbers in the tests below are on this scale, so 3003001 is 3.3.1.
        QCOMPARE(ETVersionConfig::instance()->versionAsNumber(), 4001000);
        // A main template in two themes, the other theme registered first.
        addBackgroundTemplate(QStringLiteral("Zweifach"), 1, QStringLiteral("sommer"), myEnv.backgroundPicture);
        addBackgroundTemplate(QStringLiteral("Zweifach"), 1, QStringLiteral("normal"), myEnv.backgroundPicture);
        addBackgroundTemplate(QStringLiteral("Ordner/Seite"), 1, QStringLiteral("normal"), myEnv.backgroundPicture);
    }

    // The three rows pin the border of the gate: no version at all passes, a file of just this
    // version passes, and one number higher, 4001001 against 4001000, is refused.
    void versionGate_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("read");
        QTest::newRow("none") << QString() << true;
        QTest::newRow("this program")
            << QStringLiteral("programversion=\"%1\"").arg(ETVersionConfig::instance()->versionAsNumber()) << true;
        QTest::newRow("newer")
            << QStringLiteral("programversion=\"%1\"").arg(ETVersionConfig::instance()->versionAsNumber() + 1)
            << false;
    }
    void versionGate()
    {
        QFETCH(QString, version);
        QFETCH(bool, read);
        auto model = document(bookType());
        ETPhotoFunPage* page = model->pageListModel()->page(4);
        // The width of 10 marks the book's old content, against 77 in the file; together with the
        // page count it shows afterwards whether the model was touched.
        page->addArea(new ETPhotoFunDummy(page, QRect(0, 0, 10, 10), 0, 0), false);
        const int pages = model->numberOfPages(true, true);
        const QString xml = fileXml(QStringLiteral("productname=\"BKQ6\" producttype=\"6\" normalpages=\"30\" "
                                                   "totalpages=\"1\" %1")
                                        .arg(version),
                                    QStringLiteral("<page type=\"normal\">%1</page>").arg(dummyArea(77)));
        QCOMPARE(reader()->loadFotoBook(readTree(xml).documentElement(), model.get(), QDir(myEnv.pictures),
                                        QDir(myEnv.pictures)),
                 read);
        if (read) {
            QCOMPARE(model->numberOfPages(false, false), 30);
            QCOMPARE(model->pageListModel()->page(0)->areas().size(), qsizetype(1));
            QCOMPARE(model->pageListModel()->page(0)->areas().first()->rect().width(), 77);
        } else {
            // A refusal has to come before the first change: the page count is the old one, and
            // the single area is still the marker of width 10 on page 4. A gate moved behind the
            // emptying of the model would fail here.
            QCOMPARE(model->numberOfPages(true, true), pages);
            QCOMPARE(areaCount(model.get()), 1);
            QCOMPARE(model->pageListModel()->page(4)->areas().first()->rect().width(), 10);
        }
    }

    void calendarWithoutStartDateStartsThisYear()
    {
        auto model = document(calendarType());
        model->setStartDate(QDate(2030, 5, 1));
        const QString xml = fileXml(QStringLiteral("productname=\"YRQ13\" producttype=\"113\" normalpages=\"12\" "
                                                   "totalpages=\"0\""),
                                    QString());
        QVERIFY(reader()->loadFotoBook(readTree(xml).documentElement(), model.get(), QDir(myEnv.pictures),
                                       QDir(myEnv.pictures)));
        QCOMPARE(model->startDate(), QDate(QDate::currentDate().year(), 1, 1));
    }

    void emptyPagesOfOlderCalendars_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("secondPageWidth");
        // The border lies between 3003000 and 3003001. Expected is the width found on the second
        // page: 300 when the empty element is passed over and the third one moves up, 200 when the
        // empty element takes its place.
        QTest::newRow("3.3.0 skips them") << 3003000 << 300;
        QTest::newRow("3.3.1 reads them") << 3003001 << 200;
    }
    void emptyPagesOfOlderCalendars()
    {
        QFETCH(int, version);
        QFETCH(int, secondPageWidth);
        auto model = document(calendarType());
        const QString xml = fileXml(
            QStringLiteral("productname=\"YRQ13\" producttype=\"113\" normalpages=\"12\" totalpages=\"3\" "
                           "startdatecalendarium=\"01.01.2027\" programversion=\"%1\"")
                .arg(version),
            QStringLiteral("<page type=\"calendercoverfront\">%1</page><page type=\"empty\">%2</page>"
                           "<page type=\"simplexmonthcalendar\">%3</page>")
                .arg(dummyArea(100), dummyArea(200), dummyArea(300)));
        QVERIFY(reader()->loadFotoBook(readTree(xml).documentElement(), model.get(), QDir(myEnv.pictures),
                                       QDir(myEnv.pictures)));
        QCOMPARE(model->startDate(), QDate(2027, 1, 1));
        const ETPhotoFunPage* second = model->pageListModel()->page(1);
        QCOMPARE(second->areas().size(), qsizetype(1));
        QCOMPARE(second->areas().first()->rect().width(), secondPageWidth);
    }

    // totalpages wins over the number of page elements: two of the three are read, and the load
    // still returns true. The rest is reported through the log, one message box and the model's
    // isFileContentLeftOut flag, which a caller has to heed before saving.
    void fewerTotalPagesThanElements()
    {
        auto model = document(bookType());
        ZelkTest::MessageRecorder messages;
        ZelkScriptedRequester requester;
        // Queued before the load, because the box comes up inside loadFotoBook and has to find its
        // answer there.
        requester << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        const QString xml = fileXml(QStringLiteral("productname=\"BKQ6\" normalpages=\"26\" totalpages=\"2\""),
                                    QStringLiteral("<page>%1</page><page>%2</page><page>%3</page>")
                                        .arg(dummyArea(100), dummyArea(200), dummyArea(300)));
        QVERIFY(reader()->loadFotoBook(readTree(xml).documentElement(), model.get(), QDir(myEnv.pictures),
                                       QDir(myEnv.pictures)));
        QCOMPARE(areaCount(model.get()), 2);
        QVERIFY(messages.contains(QStringLiteral("XML datei enthält falsche Anzahl an <svg> tags. 3, erwartet: 2")));
        // The page left unread is told, and the file is not to be saved over.
        QCOMPARE(requester.count(), 1);
        QCOMPARE(requester.lastRequest().title, QStringLiteral("Fehler beim Laden"));
        QVERIFY(model->isFileContentLeftOut());
    }

    void mainTemplateNames_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("theme");
        // The theme is the fourth field of the stored name. With three fields normal is filled in,
        // which picks the second of the two templates named Zweifach; with four, the given theme
        // stays.
        QTest::newRow("three fields get normal") << "Zweifach,0,0" << "normal";
        QTest::newRow("four fields stay") << "Zweifach,0,0,sommer" << "sommer";
        // Without commas the name is a plain one; its backslash is turned into a slash to match
        // the registered Ordner/Seite.
        QTest::newRow("backslash") << "Ordner\\Seite" << "normal";
    }
    void mainTemplateNames()
    {
        QFETCH(QString, stored);
        QFETCH(QString, theme);
        auto model = document(bookType());
        const QString xml =
            fileXml(QStringLiteral("productname=\"BKQ6\" normalpages=\"26\" totalpages=\"1\""),
                    QStringLiteral("<page><background type=\"1\" templatename=\"%1\"/></page>").arg(stored));
        QVERIFY(reader()->loadFotoBook(readTree(xml).documentElement(), model.get(), QDir(myEnv.pictures),
                                       QDir(myEnv.pictures)));
        ETTemplate* applied = model->pageListModel()->page(0)->background()->backgroundFor(1);
        QVERIFY(applied);
        QCOMPARE(applied->firstTheme(), theme);
        if (stored.contains(QLatin1Char('\\')))
            QCOMPARE(applied->name(), QStringLiteral("Ordner/Seite"));
    }

    void missingTemplatesGiveOneWarning()
    {
        auto model = document(bookType());
        ZelkScriptedRequester requester;
        requester << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        const QString missing = QStringLiteral("<page><background content_0=\"1\" templatename=\"fehlt\"/>"
                                               "<background content_frame=\"1\" templatename=\"%1\"/></page>")
                                    .arg(templateName(1024));
        const QString xml = fileXml(QStringLiteral("productname=\"BKQ6\" normalpages=\"26\" totalpages=\"3\""),
                                    missing + QStringLiteral("<page/>")
                                        + QStringLiteral("<page><background content_2=\"1\" templatename=\"x\"/></page>"));
        QVERIFY(reader()->loadFotoBook(readTree(xml).documentElement(), model.get(), QDir(myEnv.pictures),
                                       QDir(myEnv.pictures)));
        QCOMPARE(requester.count(), 1);
        const auto request = requester.lastRequest();
        QCOMPARE(request.title, QStringLiteral("Fehler beim Laden"));
        // Of the three backgrounds two cannot be found, content_0 on the first page and content_2
        // on the third. The phrase occurs twice in the one box, while content_frame was found and
        // is not named.
        QCOMPARE(request.text.count(QStringLiteral("Templates konnten nicht geladen werden")), 2);
        QVERIFY(request.text.contains(QStringLiteral("content_0")));
        QVERIFY(request.text.contains(QStringLiteral("content_2")));
        QVERIFY(!request.text.contains(QStringLiteral("content_frame")));
        QVERIFY(requester.errors().isEmpty());
    }

    void unknownProductIsRefused()
    {
        auto model = document(bookType());
        ZelkTest::MessageRecorder messages;
        const QString xml = fileXml(QStringLiteral("productname=\"BKQ99\" producttype=\"99\" totalpages=\"0\""),
                                    QString());
        QVERIFY(!reader()->loadFotoBook(readTree(xml).documentElement(), model.get(), QDir(myEnv.pictures),
                                        QDir(myEnv.pictures)));
        QVERIFY(messages.contains(QStringLiteral("ETItemFotoBookLoader::loadFotoBook kein Produkt gefunden. +DROP")));
        // A default-made node stands for a document without a root; it must be refused before
        // anything is read from it.
        QVERIFY(!reader()->loadFotoBook(ETXMLReadNode(), model.get(), QDir(), QDir()));
    }

    void areaGeometry_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("z");
        // Fractions are cut off and not rounded: 89.9 gives 89 where rounding would give 90, and
        // 2.7 gives 2.
        QTest::newRow("truncated") << "rotation=\"89.9\" zposition=\"2.7\"" << 89 << 2;
        // Cut towards zero, so -12.5 becomes -12; rounding down would give -13. A missing
        // zposition counts as 1.
        QTest::newRow("no z") << "rotation=\"-12.5\"" << -12 << 1;
    }
    void areaGeometry()
    {
        QFETCH(QString, attributes);
        QFETCH(int, rotation);
        QFETCH(int, z);
        auto model = document(bookType());
        ETPhotoFunPage* page = model->pageListModel()->page(4);
        std::unique_ptr<ETPhotoFunArea> area(reader()->createArea(
            readTree(dummyArea(120, attributes)).documentElement(), page, QDir(), QDir(myEnv.pictures)));
        QVERIFY(area);
        QCOMPARE(area->rotation(), rotation);
        QCOMPARE(area->zPosition(), z);
        QCOMPARE(area->rect().size(), QSize(120, 50));
    }

    void areasThatAreNotMade_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("message");
        // The name is known to the reader and yields the number 511 in the message, but it stands
        // for a group, so there is no single kind of area to make.
        QTest::newRow("group name")
            << "<area areatype=\"ALLAREATYPES\" width=\"10\" height=\"10\"><rect/></area>"
            << "ETItemFotoBookLoaderVersion3_0::createArea areaType=511 unbekannt.";
        QTest::newRow("text without content")
            << "<area areatype=\"TEXTAREA\" width=\"10\" height=\"10\"><text/></area>" << "kein TEXTAREA content";
        QTest::newRow("unknown clipart")
            << "<area areatype=\"CLIPARTAREA\" width=\"10\" height=\"10\"><clipart uniqueName=\"mond\"/></area>"
            << "createClipartArea konnte clipart mond nicht finden.";
        QTest::newRow("clipart saved without decoration")
            << "<area areatype=\"CLIPARTAREA\" width=\"10\" height=\"10\"><clipart uniqueName=\"\"/></area>"
            << "createClipartArea konnte clipart";
        QTest::newRow("background without picture")
            << "<area areatype=\"IMAGEBACKGROUNDAREA\" width=\"10\" height=\"10\"><imagebackground/></area>"
            << QString();
        // A missing picture keeps its background (and names it); a name that
        // is no file name does not.
        QTest::newRow("background picture named as a folder")
            << "<area areatype=\"IMAGEBACKGROUNDAREA\" width=\"10\" height=\"10\">"
               "<imagebackground filename=\"x/..\"/></area>"
            << "createImageBackgroundArea konnte Datei";
    }
    void areasThatAreNotMade()
    {
        QFETCH(QString, xml);
        QFETCH(QString, message);
        auto model = document(bookType());
        ZelkTest::MessageRecorder messages;
        ETPhotoFunArea* area = reader()->createArea(readTree(xml).documentElement(), model->pageListModel()->page(4),
                                                    QDir(), QDir(myEnv.pictures));
        QVERIFY(!area);
        // An empty message does not mean unchecked: for such a row the log must have stayed
        // silent. A background that names no picture is dropped without a line.
        if (message.isEmpty())
            QVERIFY(messages.messages().isEmpty());
        else
            QVERIFY2(messages.contains(message), qPrintable(messages.messages().join(QLatin1Char('\n'))));
    }

    // A frame of a damaged size is kept with a sound one, and the log says so.
    void areasOfDamagedSizeAreKept_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QSize>("expected");
        // The damaged side takes the length of the sound one, so width 0 with height 50 gives a
        // square of 50 x 50; the row with height 0 works the other way round and gives 120 x 120.
        QTest::newRow("width 0") << "width=\"0\" height=\"50\"" << QSize(50, 50);
        QTest::newRow("width -10") << "width=\"-10\" height=\"50\"" << QSize(50, 50);
        QTest::newRow("height 0") << "width=\"120\" height=\"0\"" << QSize(120, 120);
        QTest::newRow("width not a number") << "width=\"nan\" height=\"50\"" << QSize(50, 50);
        QTest::newRow("width missing") << "height=\"50\"" << QSize(50, 50);
        QTest::newRow("width beyond 100 m") << "width=\"99999999\" height=\"50\"" << QSize(50, 50);
        // An invalid QSize says that no exact size is expected; the test then asks only for a size
        // that is not empty and fits the page.
        QTest::newRow("both 0") << "width=\"0\" height=\"0\"" << QSize();
        // One side is sound here, but the square of 2900 x 2900 made from it would not fit the
        // page, so the result is bounded instead.
        QTest::newRow("width -500 of a tall frame") << "width=\"-500\" height=\"2900\"" << QSize();
    }
    void areasOfDamagedSizeAreKept()
    {
        QFETCH(QString, size);
        QFETCH(QSize, expected);
        auto model = document(bookType());
        ETPhotoFunPage* page = model->pageListModel()->page(4);
        ZelkTest::MessageRecorder messages;
        std::unique_ptr<ETPhotoFunArea> area(reader()->createArea(
            readTree(QStringLiteral("<area areatype=\"DUMMYAREA\" left=\"10\" top=\"20\" %1><rect/></area>")
                         .arg(size))
                .documentElement(),
            page, QDir(), QDir(myEnv.pictures)));
        QVERIFY(area);
        if (expected.isValid()) {
            QCOMPARE(area->rect().size(), expected);
        } else {
            // Nothing sound to go by, or a square that would reach past the
            // page: a size of its own, on the page.
            QVERIFY(!area->rect().isEmpty());
            QVERIFY(area->rect().width() <= page->fullSize().width());
            QVERIFY(area->rect().height() <= page->fullSize().height());
        }
        // From where the file puts it, the frame ends within its page.
        const ETPhotoFunMargins bleed = page->bleedMargins();
        // The page's own coordinates start inside the bleed, so the full page begins at minus the
        // margins: with a bleed of 3 on the left and the top it starts at (-3, -3), and a frame
        // may reach into the bleed without counting as outside.
        const QRect pageRect(QPoint(-bleed.left, -bleed.top), page->fullSize());
        // The place comes from the file's left and top and not from area->rect(), since an area
        // may hold its rectangle in the coordinates of the spread's first page.
        const QRect placed(QPoint(10, 20), area->rect().size());
        QVERIFY2(pageRect.contains(placed), qPrintable(QStringLiteral("%1 x %2 on a page of %3 x %4")
                                                           .arg(placed.width())
                                                           .arg(placed.height())
                                                           .arg(pageRect.width())
                                                           .arg(pageRect.height())));
        // The repair must not be silent, whatever the damage: every row asks for this line in the
        // log.
        QVERIFY2(messages.contains(QStringLiteral("Rahmen mit beschädigter Größe")),
                 qPrintable(messages.messages().join(QLatin1Char('\n'))));
    }

    void photoAreas_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("file");
        // Only the last part of the name counts, after either kind of slash: the folder of another
        // machine is dropped, and a.jpg is looked for in the picture folder handed in.
        QTest::newRow("foreign folder") << "filename=\"C:\\Users\\x\\Bilder\\a.jpg\" scale=\"1\"" << "a.jpg";
        QTest::newRow("relative folder") << "filename=\"Urlaub_qpt-Dateien/b.jpg\" scale=\"1\"" << "b.jpg";
        QTest::newRow("no filename: empty frame") << "scale=\"1\"" << QString();
        QTest::newRow("missing picture: empty frame") << "filename=\"fehlt.jpg\"" << QString();
        QTest::newRow("outside path") << "filename=\"../../../../etc/passwd\"" << QString();
        // No file name remains here. A photo frame then stays, empty, whereas areasThatAreNotMade
        // expects no area at all for a picture background with such a name.
        QTest::newRow("folder name") << "filename=\"..\"" << QString();
    }
    void photoAreas()
    {
        QFETCH(QString, content);
        QFETCH(QString, file);
        auto model = document(bookType());
        // The type in small letters must give the same kind as IMAGEAREA, so type names are
        // matched without regard to case.
        const QString xml = QStringLiteral("<area areatype=\"imagearea\" left=\"5\" top=\"6\" width=\"400\" "
                                           "height=\"300\" sizeborder=\"7\" colorborder=\"#102030\" "
                                           "shadowEnabled=\"1\" shadowDistance=\"9\"><image %1/></area>")
                                .arg(content);
        std::unique_ptr<ETPhotoFunArea> area(reader()->createArea(
            readTree(xml).documentElement(), model->pageListModel()->page(4), QDir(), QDir(myEnv.pictures)));
        QVERIFY(area);
        QCOMPARE(area->areaType(), uint(IMAGEAREA));
        QCOMPARE(area->image() ? area->image()->fileInfo().fileName() : QString(), file);
        // An empty frame keeps its place (on the first page of the spread),
        // border and shadow.
        const ETPhotoFunPage* page = model->pageListModel()->page(4);
        // The rectangle read for page 4 is expected in the coordinates of the first page of its
        // spread, because that is how the area holds it. The const_cast is needed as
        // ETPhotoFunPosition takes a pointer to a page that is not const.
        QCOMPARE(area->rect(), ETPhotoFunPosition(const_cast<ETPhotoFunPage*>(page), QRect(5, 6, 400, 300), 0, 1)
                                   .toFirstBuddyCoordinates()
                                   .rect());
        QCOMPARE(area->borderWidth(), 7);
        QCOMPARE(area->borderColor(), QColor(0x10, 0x20, 0x30));
        QCOMPARE(area->shadow().enabled(), 1);
        QCOMPARE(area->shadow().distance(), 9);
    }

    // Frames of one document that name the same master picture all link it;
    // a master that is no picture is linked by none of them, however often
    // it is named.
    void framesShareTheirMasterPictures()
    {
        const QString project = ZelkTest::makeTempDir(QStringLiteral("masters"));
        QVERIFY(QFile::copy(myEnv.pictures + QStringLiteral("/a.jpg"), project + QStringLiteral("/a.jpg")));
        QVERIFY(QFile::copy(myEnv.pictures + QStringLiteral("/b.jpg"), project + QStringLiteral("/b.jpg")));
        QVERIFY(QFile::copy(myEnv.pictures + QStringLiteral("/b.jpg"), project + QStringLiteral("/gross.jpg")));
        // It has the suffix of a picture but its bytes are plain text, so only an attempt to read
        // it shows that it is no picture.
        QVERIFY(ZelkTest::writeFile(project + QStringLiteral("/notiz.jpg"), "kein Bild"));
        const QString frame = QStringLiteral("<area areatype=\"IMAGEAREA\" left=\"%1\" width=\"40\" height=\"30\">"
                                             "<image filename=\"%2\" filenamemaster=\"%3\"/></area>");
        QString pages;
        // Three pages of three frames: gross.jpg is named six times and notiz.jpg three times, so
        // a master seen before comes up within a page and again on later pages.
        for (int page = 0; page < 3; ++page) {
            pages += QStringLiteral("<page>");
            // The number goes in first, then both names in one call, so that a percent sign in the
            // temporary path is not taken for a place to fill.
            pages += frame.arg(100).arg(QStringLiteral("a.jpg"), project + QStringLiteral("/gross.jpg"));
            pages += frame.arg(200).arg(QStringLiteral("b.jpg"), project + QStringLiteral("/notiz.jpg"));
            pages += frame.arg(300).arg(QStringLiteral("a.jpg"), project + QStringLiteral("/gross.jpg"));
            pages += QStringLiteral("</page>");
        }
        auto model = document(bookType());
        QVERIFY(
            reader()->loadFotoBook(readTree(fileXml(QStringLiteral("productname=\"BKQ6\""), pages)).documentElement(),
                                   model.get(), QDir(project), QDir(project)));
        QMap<QString, QString> masters;
        int frames = 0;
        for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
            for (ETPhotoFunArea* area : page->areas()) {
                // A refused master must not cost the frame its picture: b.jpg is linked although
                // notiz.jpg is not.
                QVERIFY(area->image());
                ETImage* master = area->image()->masterImage();
                masters.insert(area->image()->fileInfo().fileName(), master ? master->fileInfo().fileName() : QString());
                ++frames;
            }
        }
        QCOMPARE(frames, 9);
        QCOMPARE(masters.value(QStringLiteral("a.jpg")), QStringLiteral("gross.jpg"));
        // Not linked: the picture stays its own master.
        QCOMPARE(masters.value(QStringLiteral("b.jpg")), QStringLiteral("b.jpg"));
    }

    void photoCropIsReadBack()
    {
        auto model = document(bookType());
        const QString xml = QStringLiteral("<area areatype=\"IMAGEAREA\" width=\"400\" height=\"300\">"
                                           "<image filename=\"a.jpg\" scale=\"1.5\" left=\"-20\" top=\"-7\" "
                                           "useABK=\"1\" fading=\"fading_nebel.svg\"/></area>");
        std::unique_ptr<ETPhotoFunArea> area(reader()->createArea(
            readTree(xml).documentElement(), model->pageListModel()->page(4), QDir(), QDir(myEnv.pictures)));
        auto* photo = qobject_cast<ETPhotoFunImageAbstract*>(area.get());
        QVERIFY(photo);
        QCOMPARE(photo->photoScale(), 1.5);
        // The file keeps the offsets in the picture's unscaled measure, and reading multiplies
        // them by the scale: -20 * 1.5 = -30, and -7 * 1.5 = -10.5, which is cut to -10.
        QCOMPARE(photo->photoTopLeft(), QPointF(-30, -10));
        QVERIFY(photo->useABK());
        QVERIFY(photo->fading());
        QCOMPARE(photo->fading()->uniqueName(), QStringLiteral("fading_nebel.svg"));
    }

    void pictureBackgroundPositions_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<int>("side");
        QTest::newRow("small letters") << "backgroundPosition=\"bundle\"" << 8;
        // A missing position and one that is not known both fall back to the value of bundle, so
        // the background is still made.
        QTest::newRow("none") << QString() << 8;
        QTest::newRow("unknown") << "backgroundPosition=\"MITTE\"" << 8;
        QTest::newRow("left") << "backgroundPosition=\"left_or_top\"" << 1;
    }
    void pictureBackgroundPositions()
    {
        QFETCH(QString, position);
        QFETCH(int, side);
        auto model = document(bookType());
        // No scale is given, so the reader's default is checked at the end: a.jpg is 400 wide, so
        // a background 800 wide would come out with scale 2.
        const QString xml = QStringLiteral("<area areatype=\"IMAGEBACKGROUNDAREA\" width=\"10\" height=\"10\">"
                                           "<imagebackground filename=\"a.jpg\" %1/></area>")
                                .arg(position);
        std::unique_ptr<ETPhotoFunArea> area(reader()->createArea(
            readTree(xml).documentElement(), model->pageListModel()->page(4), QDir(), QDir(myEnv.pictures)));
        auto* background = qobject_cast<ETPhotoFunImageBackground*>(area.get());
        QVERIFY(background);
        QCOMPARE(int(background->backgroundPosition()), side);
        // Scale 0: the picture's width fills the background's.
        QCOMPARE(background->photoScale(), double(background->rect().width()) / 400.0);
    }

    void calendarWithoutTypeKeepsItsSchemas()
    {
        auto model = document(calendarType());
        const QString xml = QStringLiteral("<area areatype=\"CALENDARIUMAREA\" width=\"2000\" height=\"800\">"
                                           "<calendararea font=\"Arial\" fontsize=\"3\" colorschema=\"Blau\" "
                                           "layoutschema=\"Zeile\" offsetmonth=\"2\"/></area>");
        std::unique_ptr<ETPhotoFunArea> area(reader()->createArea(
            readTree(xml).documentElement(), model->pageListModel()->page(1), QDir(), QDir(myEnv.pictures)));
        auto* calendar = qobject_cast<ETPhotoFunCalendarium*>(area.get());
        QVERIFY(calendar);
        // CALENDAR_DEFAULT fills in for the missing type alone; the schemas, the font size step
        // and the month offset given in the file have to survive beside it.
        QCOMPARE(calendar->parameters().type(), int(CALENDAR_DEFAULT));
        QCOMPARE(calendar->parameters().colorSchema().name(), QStringLiteral("Blau"));
        QCOMPARE(calendar->parameters().layoutSchema().name(), QStringLiteral("Zeile"));
        QCOMPARE(calendar->parameters().fontSizeStep(), 3);
        QCOMPARE(calendar->parameters().offsetMonth(), 2);
    }

    void textsLoseTheirPictures()
    {
        auto model = document(bookType());
        // The HTML is escaped inside the element, so the XML parser hands it over as text with its
        // tags in it. The picture tag is in capitals and without quotes, as HTML allows, so a
        // search for small letters alone would miss it.
        const QString xml = QStringLiteral("<area areatype=\"TEXTAREA\" width=\"400\" height=\"100\" "
                                           "backgroundcolor=\"#ff0000\"><text isSpineText=\"1\">%1</text></area>")
                                .arg(QStringLiteral("&lt;p&gt;Hallo&lt;IMG src=x&gt;Welt&lt;/p&gt;"));
        std::unique_ptr<ETPhotoFunArea> area(reader()->createArea(
            readTree(xml).documentElement(), model->pageListModel()->page(4), QDir(), QDir(myEnv.pictures)));
        auto* text = qobject_cast<ETPhotoFunText*>(area.get());
        QVERIFY(text);
        QVERIFY(!text->toHtml().contains(QStringLiteral("<img"), Qt::CaseInsensitive));
        // The picture became a (non-breaking) blank, no object character.
        QCOMPARE(text->toPlainText(), QStringLiteral("Hallo Welt"));
        QCOMPARE(text->backgroundColor(), QColor(Qt::red));
        QVERIFY(text->isSpineText());
    }

    // Neither the space between a text's box and its letters nor a centring
    // upright in the box (a spine text's) is in its HTML: the file keeps them
    // beside, and the read text has them again (built ahead or when first
    // needed) and writes them back. Files without them leave the text the
    // margin it is made with and centre nothing; damaged margins stay within
    // bounds.
    void textBoxSettingsAreReadBack_data()
    {
        // Asked from a fresh QTextDocument instead of written as a number, so the rows follow
        // whatever default the Qt in use has.
        const qreal plain = QTextDocument().documentMargin();
        // The attribute texts start with a blank because they are put straight behind the closing
        // quote of isPageNumber; without it the XML would not parse.
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<bool>("pageNumber");
        QTest::addColumn<qreal>("margin");
        QTest::addColumn<bool>("centred");
        QTest::newRow("new text's") << " textMargin=\"50\"" << false << qreal(50) << false;
        QTest::newRow("chosen in the dialog") << " textMargin=\"12.5\"" << false << qreal(12.5) << false;
        QTest::newRow("none") << " textMargin=\"0\"" << false << qreal(0) << false;
        QTest::newRow("older file") << "" << false << plain << false;
        // Below zero the margin is not cut to 0 but taken as not given, so the default margin
        // applies.
        QTest::newRow("negative") << " textMargin=\"-7\"" << false << plain << false;
        // Above the bound the margin is cut to 1000 and not replaced by the default, unlike the
        // negative one.
        QTest::newRow("too wide") << " textMargin=\"1e9\"" << false << qreal(1000) << false;
        QTest::newRow("centred") << " textMargin=\"4\" verticallyCentered=\"1\"" << false << qreal(4) << true;
        QTest::newRow("at the top") << " verticallyCentered=\"0\"" << false << plain << false;
        QTest::newRow("page number") << " textMargin=\"5\"" << true << qreal(5) << false;
        // A page number has a default of its own, 5, where other texts of older files get the
        // document's.
        QTest::newRow("page number of an older file") << "" << true << qreal(5) << false;
    }
    void textBoxSettingsAreReadBack()
    {
        QFETCH(QString, attributes);
        QFETCH(bool, pageNumber);
        QFETCH(qreal, margin);
        QFETCH(bool, centred);
        auto model = document(bookType());
        // Numbers are written only while the book numbers its pages.
        const QString xml = fileXml(
            QStringLiteral("productname=\"BKQ6\" normalpages=\"26\" totalpages=\"4\""),
            QStringLiteral("%1<page/><page/><page/><page><area areatype=\"TEXTAREA\" left=\"100\" top=\"200\" "
                           "width=\"900\" height=\"400\" isresizable=\"1\"><text isPageNumber=\"%2\"%3>"
                           "&lt;p&gt;Seite 1&lt;/p&gt;</text></area></page>")
                .arg(pageNumber ? QStringLiteral("<pagenumbering position=\"5\"/>") : QString())
                .arg(pageNumber ? 1 : 0)
                .arg(attributes));
        QVERIFY(reader()->loadFotoBook(readTree(xml).documentElement(), model.get(), QDir(myEnv.pictures),
                                       QDir(myEnv.pictures)));
        auto* text = qobject_cast<ETPhotoFunText*>(model->pageListModel()->page(3)->areas().value(0));
        QVERIFY(text);
        QCOMPARE(text->isPageNumber(), pageNumber);
        QCOMPARE(text->isVerticallyCentered(), centred);
        // This checks the margin that reached the document, the next line the one the area itself
        // answers with. The two must agree, or a text would be laid out with one margin and saved
        // with another.
        QCOMPARE(text->document()->documentMargin(), margin);
        QCOMPARE(text->documentMargin(), margin);
        QCOMPARE(text->toPlainText(), QStringLiteral("Seite 1"));

        const QDomDocument saved =
            reader()->renderFotoBook(model.get(), QDir(myEnv.pictures), nullptr, nullptr, QStringLiteral("."), false);
        QStringList written;
        for (const QDomElement& each : descendants(saved.documentElement(), QStringLiteral("text")))
            written << each.attribute(QStringLiteral("textMargin")) + QLatin1Char(' ')
                           + each.attribute(QStringLiteral("verticallyCentered"));
        // What is written is the corrected value: the file with 1e9 is saved as 1000 and not
        // centred, and an older file gains both attributes on its first save. A list of one entry
        // also shows that no second text was written.
        QCOMPARE(written, QStringList({QString::number(margin) + (centred ? QStringLiteral(" 1") : QStringLiteral(" 0"))}));
    }

    // A text read from a file builds its document when it is first needed;
    // whatever asks first, a resizable frame stored lower than its text has
    // grown before the answer (and a save writes the grown frame).
    void readTextsBuildTheirDocumentWhenFirstNeeded_data()
    {
        QTest::addColumn<QString>("firstNeed");
        QTest::newRow("saved") << QStringLiteral("save");
        QTest::newRow("shown") << QStringLiteral("show");
        QTest::newRow("printed") << QStringLiteral("print");
        QTest::newRow("typed into") << QStringLiteral("type");
        QTest::newRow("undo step") << QStringLiteral("memento");
        QTest::newRow("quality check") << QStringLiteral("acceptable");
    }
    void readTextsBuildTheirDocumentWhenFirstNeeded()
    {
        QFETCH(QString, firstNeed);
        auto model = document(bookType());
        // Three paragraphs need more than the stored height of 20, so building the document has to
        // make the frame grow.
        const QString tall = QStringLiteral("&lt;p&gt;Eins&lt;/p&gt;&lt;p&gt;Zwei&lt;/p&gt;&lt;p&gt;Drei&lt;/p&gt;");
        const QString xml = fileXml(
            QStringLiteral("productname=\"BKQ6\" normalpages=\"26\" totalpages=\"4\""),
            QStringLiteral("<page/><page/><page/><page><area areatype=\"TEXTAREA\" left=\"100\" top=\"200\" "
                           "width=\"900\" height=\"20\" isresizable=\"1\"><text>%1</text></area></page>")
                .arg(tall));
        QVERIFY(reader()->loadFotoBook(readTree(xml).documentElement(), model.get(), QDir(myEnv.pictures),
                                       QDir(myEnv.pictures)));
        // The first inner page: texts on covers keep their size.
        ETPhotoFunPage* page = model->pageListModel()->page(3);
        auto* text = qobject_cast<ETPhotoFunText*>(page->areas().value(0));
        QVERIFY(text);
        // Loading alone must not have built it; if it had, the branches below would prove nothing.
        QVERIFY(!text->hasDocument());
        // Fetched before the branches, so that the item exists while the text has no document yet
        // and its change to the area's document is tested too.
        auto* item = dynamic_cast<ETGraphicsItemText*>(text->graphicsItem());
        QVERIFY(item);
        // Until then the item stands for the stored frame.
        QCOMPARE(item->boundingRect(), QRectF(0, 0, 900, 20));
        QCOMPARE(text->rect().height(), 20);

        int savedHeight = -1;
        if (firstNeed == QLatin1String("save")) {
            // The save is the first to touch the text in this row; a writer that took the stored
            // rectangle before building the document would write 20.
            const QDomDocument saved =
                reader()->renderFotoBook(model.get(), QDir(myEnv.pictures), nullptr, nullptr, QStringLiteral("."), false);
            QDomElement area;
            for (const QDomElement& each : descendants(saved.documentElement(), QStringLiteral("area"))) {
                if (area.isNull() && each.attribute(QStringLiteral("areatype")) == QLatin1String("TEXTAREA"))
                    area = each;
            }
            savedHeight = area.attribute(QStringLiteral("height")).toInt();
            QVERIFY(area.firstChildElement(QStringLiteral("text")).text().contains(QStringLiteral("Zwei")));
        } else if (firstNeed == QLatin1String("show")) {
            ETFotoBookPageBundle* spread = page->buddies();
            QVERIFY(spread && spread->scene());
            QImage image(400, 300, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            ETRenderFlags::apply(&painter, ETRenderFlags::Content);
            spread->scene()->render(&painter, QRectF(image.rect()), spread->scene()->sceneRect());
        } else if (firstNeed == QLatin1String("print")) {
            QImage image(300, 300, QImage::Format_ARGB32);
            QVERIFY(page->buddies()->scene()->renderPageToImage(&image, page, ETRenderFlags::Content));
        } else if (firstNeed == QLatin1String("type")) {
            // Editing switched on first: the item must still type into the area's text.
            item->setTextInteractionFlags(Qt::TextEditorInteraction);
            QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QVERIFY(item->scene());
            // Sent through the scene straight to the item, so neither a view nor the keyboard
            // focus is needed.
            item->scene()->sendEvent(item, &key);
            QVERIFY(text->toPlainText().contains(QLatin1Char('x')));
        } else if (firstNeed == QLatin1String("memento")) {
            std::unique_ptr<ETMementoArea> memento(text->createMemento());
            QVERIFY(memento);
        } else {
            QVERIFY(text->isAcceptable());
        }
        QVERIFY(text->hasDocument());
        // The item shows the area's own document, not one of its own.
        QCOMPARE(item->document(), text->document());
        // Only the start is compared, because one row has typed an x into the text.
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("Eins\nZwei\nDrei")));
        const int documentHeight = int(text->document()->size().height());
        // If the text fitted into 20, the checks below would pass without any growth.
        QVERIFY(documentHeight > 20);
        // The frame grows downwards only: left, top and width stay as stored.
        QCOMPARE(text->rect(), QRect(100, 200, 900, documentHeight));
        QCOMPARE(item->boundingRect().height(), qreal(documentHeight));
        if (savedHeight != -1)
            QCOMPARE(savedHeight, documentHeight);
        // Built once: asking again changes nothing.
        text->buildDocument();
        QCOMPARE(text->rect().height(), documentHeight);
    }

    void orderCopyMasks_data()
    {
        QTest::addColumn<bool>("orderCopy");
        QTest::addColumn<QSize>("maskSize");
        QTest::addColumn<bool>("combined");
        QTest::newRow("mask of the picture's size") << true << QSize(400, 300) << true;
        // A mask of another size is not scaled to fit: the picture stays 1.jpg. Its fading is
        // dropped all the same, as the check of the fading goes by orderCopy and not by combined.
        QTest::newRow("mask of another size") << true << QSize(40, 30) << false;
        QTest::newRow("normal project file") << false << QSize(400, 300) << false;
    }
    void orderCopyMasks()
    {
        QFETCH(bool, orderCopy);
        QFETCH(QSize, maskSize);
        QFETCH(bool, combined);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("ordercopy"));
        QVERIFY(makePicture(folder + QStringLiteral("/1.jpg"), QSize(400, 300), Qt::red));
        // The mask's left half white (shown), right half black (hidden).
        QImage mask(maskSize, QImage::Format_RGB32);
        // Filled first, as the pixels of a new image are undefined. The loop then whitens the
        // columns below half the width; for 400 those are 0 to 199.
        mask.fill(Qt::black);
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width() / 2; ++x)
                mask.setPixel(x, y, qRgb(255, 255, 255));
        // PNG keeps the pixels exactly, so the mask stays pure black and white and the alpha
        // values below can be compared for equality.
        QVERIFY(mask.save(folder + QStringLiteral("/1_alpha.png")));
        auto model = document(bookType());
        const QString xml = fileXml(
            QStringLiteral("productname=\"BKQ6\" normalpages=\"26\" totalpages=\"1\" imagedir=\".\" isDataQpt=\"%1\"")
                .arg(orderCopy ? 1 : 0),
            QStringLiteral("<page><area areatype=\"IMAGEAREA\" width=\"400\" height=\"300\"><image filename=\"1.jpg\" "
                           "scale=\"0\" originalImageHasAlpha=\"1\" alphaFileName=\"1_alpha.png\" "
                           "fading=\"fading_nebel.svg\"/></area></page>"));
        QVERIFY(
            reader()->loadFotoBook(readTree(xml).documentElement(), model.get(), QDir(folder), QDir(myEnv.pictures)));
        // isDataQpt belongs to the shared reader and has to follow each load: the row for the
        // normal file comes after two order copies and must find it off.
        QCOMPARE(reader()->isDataQpt(), orderCopy);
        auto* photo = qobject_cast<ETPhotoFunImageAbstract*>(model->pageListModel()->page(0)->areas().value(0));
        QVERIFY(photo && photo->image());
        QCOMPARE(photo->image()->fileInfo().fileName() != QStringLiteral("1.jpg"), combined);
        // The mask replaces the fading; a plain picture keeps it.
        QCOMPARE(photo->fading() != nullptr, !orderCopy);
        if (combined) {
            const QImage image(photo->image()->absoluteFilePath());
            QVERIFY(image.hasAlphaChannel());
            // With a width of 400 the halves meet at 200: column 10 lies in the white half and is
            // opaque, column 390 in the black one and is fully transparent.
            QCOMPARE(qAlpha(image.pixel(10, 10)), 255);
            QCOMPARE(qAlpha(image.pixel(390, 10)), 0);
        }
    }

    void everyAreaNotifiesOnceAfterTheLastPage()
    {
        auto model = document(bookType());
        QStringList events;
        QList<ETPhotoFunArea*> added;
        // The signals below may fire several times for the same pages; connecting a page twice
        // would list its areas twice.
        QSet<ETPhotoFunPage*> watched;
        // The reader makes the pages anew: each new page is watched.
        const auto watchPages = [&] {
            for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
                if (watched.contains(page))
                    continue;
                watched.insert(page);
                connect(page, &ETPhotoFunPage::areasAdded, this, [&](ETPhotoFunPage*, ETPhotoFunAreaList areas) {
                    for (ETPhotoFunArea* area : areas) {
                        added << area;
                        events << QStringLiteral("added");
                        // Connected only when the area is announced, so a contentChanged sent
                        // earlier would be missed here and leave the list short of its three
                        // content entries.
                        connect(area, &ETPhotoFunArea::contentChanged, this,
                                [&events](ETPhotoFunArea*) { events << QStringLiteral("content"); });
                    }
                });
            }
        };
        // Pages may come into the list by insertion or by a reset of the whole list; both are
        // watched, so that new pages are seen whichever way the model takes.
        connect(model->pageListModel(), &QAbstractItemModel::rowsInserted, this, watchPages);
        connect(model->pageListModel(), &QAbstractItemModel::modelReset, this, watchPages);
        const QString xml = fileXml(
            QStringLiteral("productname=\"BKQ6\" normalpages=\"26\" totalpages=\"2\""),
            QStringLiteral("<page>%1%2</page><page><area areatype=\"IMAGEAREA\" width=\"40\" height=\"30\" "
                           "sizeborder=\"3\"><image filename=\"a.jpg\" scale=\"0\"/></area></page>")
                .arg(dummyArea(100), dummyArea(200)));
        QVERIFY(reader()->loadFotoBook(readTree(xml).documentElement(), model.get(), QDir(myEnv.pictures),
                                       QDir(myEnv.pictures)));
        QCOMPARE(added.size(), 3);
        // All three areas are announced before the first one reports its content, so the reader
        // holds these notices back until the last page is read. Each area reports once, although
        // the picture frame gets a picture, a scale and a border.
        QCOMPARE(events, QStringList({"added", "added", "added", "content", "content", "content"}));
    }

    void roundTrips_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("book") << 0;
        QTest::newRow("calendar") << 1;
        QTest::newRow("gift") << 2;
    }
    // Fills a model, saves it, reads the file into an empty model, saves that again and compares
    // the two files. What the reader drops or changes shows up as a difference, without a list of
    // expected values for each kind of area.
    void roundTrips()
    {
        QFETCH(int, which);
        // Indexed by the which column, so the order must match the rows of roundTrips_data: 0
        // book, 1 calendar, 2 gift.
        const ETProductType types[] = {bookType(), calendarType(), giftType()};
        auto model = document(types[which]);
        model->setStartDate(QDate(2027, 1, 1));
        // The page number settings are set on the book's model only; for the other two the cast
        // gives null and the block is left out.
        if (auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(model.get())) {
            book->pageNumberPosition = 4;
            book->pageNumberTemplate = QStringLiteral("Seite %");
            book->pageNumberBackground = QColor(0xee, 0xee, 0xee);
        }
        // The pictures lie in the project's picture folder, as saving puts them.
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("roundtrip"));
        const QFileInfo file(folder + QStringLiteral("/Urlaub.qpt"));
        const QString pictures = folder + QStringLiteral("/Urlaub_qpt-Dateien");
        QVERIFY(QDir().mkpath(pictures));
        for (const QString& name : {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")})
            QVERIFY(QFile::copy(myEnv.pictures + QLatin1Char('/') + name, pictures + QLatin1Char('/') + name));
        fillEveryKind(model.get(), pictures, which == 0);
        ETXMLBuilder builder;
        const QDomDocument first = reader()->renderFotoBook(model.get(), QDir(folder), nullptr, nullptr,
                                                            QStringLiteral("Urlaub_qpt-Dateien"), false);
        QVERIFY(builder.saveDocument(first, file));

        std::unique_ptr<ETPhotoFunModel> loaded(ETPhotoFunModelFactory::instance()->createEmptyModel(types[which]));
        ETXMLReadTree tree;
        QVERIFY(readXmlFile(file, tree));
        // The folder nichts is not made, so the pictures can be found only through the folder name
        // kept in the file.
        QVERIFY(reader()->loadFotoBook(tree.documentElement(), loaded.get(), QDir(folder),
                                       QDir(folder + QStringLiteral("/nichts"))));
        QVERIFY(areaCount(loaded.get()) > 0);
        const QDomDocument second = reader()->renderFotoBook(loaded.get(), QDir(folder), nullptr, nullptr,
                                                             QStringLiteral("Urlaub_qpt-Dateien"), false);
        // Saved under the same name; the builder keeps the file from before with a ~ added, so the
        // first save is read from that copy and the second from the file itself.
        QVERIFY(builder.saveDocument(second, file));
        QVERIFY(QFileInfo::exists(file.absoluteFilePath() + QLatin1Char('~')));
        // savetime changes from save to save and filenamemaster need not be the same after
        // reading, so both are left out of the compare.
        const QString before = canonical(parseFile(file.absoluteFilePath() + QLatin1Char('~')).documentElement(),
                                         {QStringLiteral("savetime"), QStringLiteral("filenamemaster")});
        const QString after = canonical(parseFile(file.absoluteFilePath()).documentElement(),
                                        {QStringLiteral("savetime"), QStringLiteral("filenamemaster")});
        if (after != before) {
            const QStringList a = after.split(QLatin1Char('\n'));
            const QStringList b = before.split(QLatin1Char('\n'));
            // Goes only as far as the shorter list; when one file merely has more lines at its end
            // nothing is printed here, and the compare below still fails.
            for (int i = 0; i < std::min(a.size(), b.size()); ++i) {
                if (a.at(i) != b.at(i)) {
                    qWarning().noquote() << "first difference, line" << i << "\n" << b.at(i) << "\n" << a.at(i);
                    break;
                }
            }
        }
        QCOMPARE(after, before);
    }

    void damagedFilesNeitherCrashNorReachOutside_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("pages");
        // Both places have to be filled in one call, if need be with an empty text; a %1 or %2
        // left inside a tag would make the XML unreadable.
        const QString photo = QStringLiteral("<page><area areatype=\"IMAGEAREA\" width=\"40\" height=\"30\" %1>"
                                             "<image filename=\"a.jpg\" %2/></area></page>");
        // The count is the largest int, so it must not be used as it stands to make pages or to
        // loop; only three elements are there.
        QTest::newRow("huge totalpages") << "totalpages=\"2147483647\"" << "<page/><page/><page/>";
        QTest::newRow("negative normalpages") << "normalpages=\"-5\"" << "<page/>";
        QTest::newRow("huge normalpages") << "normalpages=\"2147483647\"" << "<page/>";
        // 1e308 is a valid double but far outside the range of int, and converting it unchecked is
        // undefined behaviour in C++; the same goes for nan and inf in the next rows.
        QTest::newRow("z 1e308") << QString() << photo.arg("zposition=\"1e308\"", QString());
        QTest::newRow("z nan") << QString() << photo.arg("zposition=\"nan\" rotation=\"inf\"", QString());
        QTest::newRow("scale inf") << QString() << photo.arg(QString(), "scale=\"inf\" left=\"2147483647\"");
        // left plus width is 2147483647 + 2147483647 and overflows an int, so a right edge cannot
        // be worked out before the values are bounded.
        QTest::newRow("huge geometry")
            << QString()
            << photo.arg("left=\"2147483647\" top=\"-2147483648\" width=\"2147483647\" height=\"2147483647\"",
                         QString());
        QTest::newRow("outside picture") << QString() << photo.arg(QString(), "filename=\"../../../../etc/passwd\"");
        QTest::newRow("outside mask")
            << "isDataQpt=\"1\""
            << photo.arg(QString(), "originalImageHasAlpha=\"1\" alphaFileName=\"/etc/x.png\"");
        QTest::newRow("outside picture folder") << "imagedir=\"../../..\"" << photo.arg(QString(), QString());
        // On Unix /dev/zero can be opened but never ends, so a reader that took in the whole file
        // before checking it would hang here.
        QTest::newRow("device as master") << QString() << photo.arg(QString(), "filenamemaster=\"/dev/zero\"");
        QString nested;
        // 10000 levels, put both into an area and straight into the page: code that calls itself
        // for each level would need as many stack frames.
        for (int i = 0; i < 10000; ++i)
            nested += QStringLiteral("<x>");
        for (int i = 0; i < 10000; ++i)
            nested += QStringLiteral("</x>");
        QTest::newRow("deep nesting") << QString()
                                      << QStringLiteral("<page><area areatype=\"TEXTAREA\" width=\"4\" "
                                                        "height=\"4\">%1</area>%1</page>")
                                             .arg(nested);
    }
    void damagedFilesNeitherCrashNorReachOutside()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, pages);
        const QString project = ZelkTest::makeTempDir(QStringLiteral("damaged"));
        QVERIFY(QFile::copy(myEnv.pictures + QStringLiteral("/a.jpg"), project + QStringLiteral("/a.jpg")));
        // The folder above the project is watched as well, since a path with .. would end up
        // there.
        const QString root = QFileInfo(project).absolutePath();
        const QStringList before = listing(root);
        auto model = document(bookType());
        const QString xml = fileXml(QStringLiteral("productname=\"BKQ6\" %1").arg(attributes), pages);
        // The result is not checked: a file may be refused or read in part. What counts is the
        // state of the model and the folders afterwards.
        reader()->loadFotoBook(readTree(xml).documentElement(), model.get(), QDir(project), QDir(project));
        // Whatever the file says, the model keeps at least one page, and the number asked for in
        // normalpages is bounded: 2147483647 must come down to 2000 or less.
        QVERIFY(model->numberOfPages(true, true) > 0);
        QVERIFY(model->numberOfPages(false, false) <= 2000);
        for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
            for (ETPhotoFunArea* area : page->areas()) {
                if (area->image())
                    QVERIFY(area->image()->absoluteFilePath().startsWith(root));
                if (area->image() && area->image()->masterImage())
                    QVERIFY(area->image()->masterImage()->absoluteFilePath().startsWith(root));
            }
        }
        // Nothing new in the temporary tree but the item registry's pictures.
        QStringList added = listing(root);
        for (const QString& file : before)
            added.removeAll(file);
        for (const QString& file : std::as_const(added))
            QVERIFY2(!file.startsWith(project), qPrintable(file));
    }

    void locrLogin_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("service on") << true;
        QTest::newRow("service off") << false;
    }
    void locrLogin()
    {
        QFETCH(bool, on);
        QVERIFY(setLocrService(myEnv.resources, on));
        // The API object and the secret store outlive a row, so traces of the row before are
        // cleared; otherwise the row with the service off could find the password and the upload
        // switch of the row with it on.
        ETLocrAPI::instance()->setUploadPhotosToService(false);
        ETSecretStore::instance()->removePassword(ETLocrAPI::passwordSecretName(QStringLiteral("berta")));
        auto model = document(bookType());
        // Name and password are scrambled to digits before they go into the XML, so the percent
        // sign, the blank and the umlaut need no escaping there.
        const QString xml = fileXml(QStringLiteral("productname=\"BKQ6\" normalpages=\"26\" totalpages=\"0\""),
                                    QStringLiteral("<extra><onlineservices><servicelocr user=\"%1\" password=\"%2\"/>"
                                                   "</onlineservices></extra>")
                                        .arg(ETOnlineService::encodeCredential(QStringLiteral("berta")),
                                             ETOnlineService::encodeCredential(QStringLiteral("p%ss wört"))));
        QVERIFY(reader()->loadFotoBook(readTree(xml).documentElement(), model.get(), QDir(myEnv.pictures),
                                       QDir(myEnv.pictures)));
        // With the service off nothing of the login is taken over: no user in the model, no
        // password in the store, and the upload switch stays as it was set above.
        QCOMPARE(model->locrServiceData()->first(), on ? QStringLiteral("berta") : QString());
        QCOMPARE(ETSecretStore::instance()->password(ETLocrAPI::passwordSecretName(QStringLiteral("berta"))),
                 on ? QStringLiteral("p%ss wört") : QString());
        QCOMPARE(ETLocrAPI::instance()->uploadPhotosToService(), on);
        // The setting outlives the row, so the service is switched on again for the tests that
        // follow.
        QVERIFY(setLocrService(myEnv.resources, true));
    }

    void credentialScrambling_data()
    {
        QTest::addColumn<QString>("plain");
        // Two scramblings of the empty text must differ as well, so the result holds padding even
        // with nothing to hide.
        QTest::newRow("empty") << QString();
        QTest::newRow("short") << QStringLiteral("anna");
        QTest::newRow("long and special") << QStringLiteral("ein sehr langes Passwort mit Ümlauten & %-Zeichen");
    }
    void credentialScrambling()
    {
        QFETCH(QString, plain);
        const QString scrambled = ETOnlineService::encodeCredential(plain);
        // contains is true for an empty text in any string, hence the exception for that row.
        QVERIFY(!scrambled.contains(plain) || plain.isEmpty());
        for (const QChar c : scrambled)
            QVERIFY(c.isDigit());
        QCOMPARE(ETOnlineService::decodeCredential(scrambled), plain);
        // Random padding: the same text scrambles differently.
        QVERIFY(ETOnlineService::encodeCredential(plain) != scrambled);
        // Input that is not made of digits alone gives an empty text and no half-decoded one.
        QCOMPARE(ETOnlineService::decodeCredential(QStringLiteral("99x")), QString());
    }

private:
    // Every background content kind (one per page) and every area kind.
    void fillEveryKind(ETPhotoFunModel* model, const QString& pictures, bool withPageNumber)
    {
        ETPhotoFunPageListModel* pages = model->pageListModel();
        const int count = pages->numberOfPages(true, true);
        int kindIndex = 0;
        // Page and kind advance together, one kind to a page, and whichever runs out first ends
        // the loop; a product with 3 pages would cover the first 3 kinds only.
        for (int i = 0; i < count && kindIndex < contentKinds().size(); ++i, ++kindIndex) {
            ETTemplate* templ =
                ETTemplateRegistry::instance()->templateByIdentifier(templateName(contentKinds().at(kindIndex)));
            pages->page(i)->setTemplate(templ, contentKinds().at(kindIndex) == 1 ? 4 : 100);
        }
        // The document keeps areas on the first page of a spread.
        ETPhotoFunPage* page = pages->page(count > 4 ? 4 : count - 1);
        if (page->buddies() && page->buddies()->firstPage())
            page = page->buddies()->firstPage();
        ETImage* a = ETItemRegistry::instance()->imageForFile(QFileInfo(pictures + QStringLiteral("/a.jpg")));
        // The areas are handed to the page with addArea and not deleted here. Those given a z
        // position below get different ones, from 0 for the background to 10 for the calendar, so
        // no two of them tie in the stacking order.
        auto* photo = new ETPhotoFunImage(page, QRect(100, 100, 400, 300), 5, 1);
        photo->setImageState(a, QPointF(-20, -30), 1.5, 1,
                             ETAbstractDecoration::findByUniqueName(ETDecorationRegistry::instance()->fadings(),
                                                                    QStringLiteral("fading_nebel.svg")));
        photo->setZPosition(3, false);
        photo->setBorderWidth(6);
        page->addArea(photo, false);
        // No picture is set on this one: an empty frame has to come through saving and reading
        // too.
        auto* empty = new ETPhotoFunImage(page, QRect(600, 100, 200, 200), 0, 1);
        empty->setZPosition(4, false);
        page->addArea(empty, false);
        auto* text = new ETPhotoFunText(page, QRect(100, 600, 500, 100), 0, 0);
        text->setHtml(QStringLiteral("<p>Hallo <b>Welt</b></p>"));
        text->setBackgroundColor(QColor(0x11, 0x22, 0x33));
        text->setZPosition(5, false);
        page->addArea(text, false);
        auto* clipart = new ETPhotoFunClipart(page, QRect(700, 600, 100, 100), 30, 1);
        clipart->setClipart(ETAbstractDecoration::findByUniqueName(ETDecorationRegistry::instance()->cliparts(),
                                                                    QStringLiteral("clipart_stern.svg")));
        clipart->setZPosition(6, false);
        page->addArea(clipart, false);
        auto* dummy = new ETPhotoFunDummy(page, QRect(50, 50, 30, 30), 0, 0);
        dummy->setZPosition(7, false);
        page->addArea(dummy, false);
        auto* hole = new ETPhotoFunHole(page, QRect(900, 50, 30, 30), 0);
        hole->setZPosition(8, false);
        page->addArea(hole, false);
        auto* backside = new ETPhotoFunHoleBackside(page, QRect(950, 50, 30, 30), 0);
        backside->setZPosition(9, false);
        page->addArea(backside, false);
        auto* calendar = new ETPhotoFunCalendarium(
            page, QRect(100, 800, 1000, 400), 0,
            ETCalendariumParameters(QStringLiteral("CALENDAR_ONE_ROW"), QStringLiteral("Arial"), 2,
                                    QStringLiteral("Blau"), QStringLiteral("Zeile"), 1, QStringLiteral("Info")));
        calendar->setZPosition(10, false);
        page->addArea(calendar, false);
        // Added after the areas it lies under, with z position 0, so the order of adding and the
        // stacking order differ.
        auto* background = new ETPhotoFunImageBackground(page, int(BUNDLE), 1);
        background->setImageState(ETItemRegistry::instance()->imageForFile(QFileInfo(pictures + QStringLiteral("/b.jpg"))),
                                  QPointF(-10, -10), 2.0, 0, nullptr);
        background->setZPosition(0, false);
        page->addArea(background, false);
        if (withPageNumber) {
            auto* number = new ETPhotoFunPageNumber(ETPhotoFunPosition(page, QRect(10, 10, 200, 100), 0, 11), 1);
            number->setHtml(QStringLiteral("<p>5</p>"));
            page->addArea(number, false);
        }
    }

    Environment myEnv;
};

ZELK_TEST_MAIN(TestProjectReader)
#include "tst_projectreader.moc"
