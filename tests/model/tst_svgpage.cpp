/*
 * Loads small SVG page documents through ETPhotoFunSVGRenderer into test pages and checks the
 * areas, templates and messages that result. The documents are put together by string helpers or
 * read from fixture files; load() parses them and hands the root element and a picture folder to
 * the renderer, and summary() turns an area into text for comparison. The other direction, through
 * SvgPageWriter, is covered by a round trip and by fixtures that can be rewritten. Templates,
 * pictures and undo operations live in singletons shared by the tests, so templates are registered
 * before the first test and photos are mostly copied into fresh folders.
 */
#include "PageTestSupport.h"
#include "ZelkTest.h"
#include "svgpage_writer.h"

#include "ETCalendariumParameters.h"
#include "ETFotoBookPageBundle.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunDummy.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageBackground.h"
#include "ETPhotoFunSVGRenderer.h"
#include "ETPhotoFunText.h"
#include "ETTemplateRegistry.h"
#include "ETUndoManager.h"

#include <QDomDocument>
#include <QImage>

#include <sys/stat.h>
#include <sys/types.h>

#include <memory>

using namespace PageTestSupport;

namespace {

// Stands in the fixture files for the absolute picture folder, which differs between machines.
// fixturePage() puts a real folder in, and writerFixtures() turns the folder back into this mark
// before it compares or writes.
const QString PicturesPlaceholder = QStringLiteral("@PICTURES@");

QString fixtureFolder()
{
    return ZelkTest::fixture(QStringLiteral("model/svgpages"));
}

QString fixturePictures()
{
    return fixtureFolder() + QStringLiteral("/pictures");
}

// A page that records the templates it is given, then applies them.
class RecordingPage : public TestPage
{
public:
    // The default size equals the width and height that pageXml() writes, so a page made without
    // arguments fits the documents built here.
    explicit RecordingPage(const QSize& usable = QSize(2000, 1500)) : TestPage(usable) {}

    ETPhotoFunArea* setTemplate(ETTemplate* templ, int flags) override
    {
        // Recorded before the call goes on, null templates included: several tests check that the
        // reader asked for a template even though it had found none.
        given.append(qMakePair(templ, flags));
        return ETPhotoFunPage::setTemplate(templ, flags);
    }

    // One entry for each call, in call order, which is what layerTemplates compares. The pointers
    // are borrowed from the template registry.
    QList<QPair<ETTemplate*, int>> given;
};

// A page element around the page group's children.
QString pageXml(const QString& children)
{
    // The clip path and the page group are the two children below the root. With fewer than two
    // the reader takes another path and looks up the error template, see
    // fewChildrenLookUpTheErrorName.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "version=\"1.1\" height=\"1500\" width=\"2000\" pagenr=\"1\" type=\"1\">"
                          "<clipPath id=\"id1\"><rect x=\"0\" y=\"0\" height=\"1500\" width=\"2000\"/></clipPath>"
                          "<g clip-path=\"url(#id1)\">%1</g></svg>")
        .arg(children);
}

// One area group: its attributes, the rotate group's transform, the clip
// rectangle's attributes and the content element.
QString areaXml(const QString& attributes, const QString& content,
                const QString& clip = QStringLiteral("x=\"0\" y=\"0\" height=\"300\" width=\"400\""),
                const QString& rotate = QStringLiteral("transform=\"rotate(0,200,150)\""))
{
    // The outer group carries type, z and translation, the next one the rotation, the clip
    // rectangle the size, and the innermost group the content. One arg() call with four strings
    // fills all markers in a single pass, so a percent sign in the content is not taken for a
    // marker.
    return QStringLiteral("<g %1><g %2><clipPath id=\"id9\"><rect %3/></clipPath>"
                          "<g clip-path=\"url(#id9)\">%4</g></g></g>")
        .arg(attributes, rotate, clip, content);
}

QString pictureContent(const QString& scale, const QString& translate, const QString& image)
{
    // The scale lies outside the translation, so the translation counts in photo pixels:
    // translate(-7,-3) under scale(2.5,2.5) moves the photo by -17.5 and -7.5.
    return QStringLiteral("<g transform=\"%1\"><g transform=\"%2\">%3</g></g>").arg(scale, translate, image);
}

QDomDocument parse(const QByteArray& xml)
{
    QDomDocument document;
    // The explicit conversion works whether setContent() returns a bool or a result object that
    // converts to one.
    const bool parsed = bool(document.setContent(xml));
    if (!parsed)
        qWarning() << "not parsed:" << xml.left(200);
    // Returned even after a parse error, in which case its root element is null; the warning is
    // the only sign of it, and load() carries on with that element.
    return document;
}

void load(ETPhotoFunPage* page, const QByteArray& xml, const QString& pictureFolder)
{
    const QDomDocument document = parse(xml);
    // The folder passed here is where picture references are looked up by file name, whatever path
    // the document gives.
    ETPhotoFunSVGRenderer::instance()->loadPage(document.documentElement(), page, QDir(pictureFolder));
}

void load(ETPhotoFunPage* page, const QString& xml, const QString& pictureFolder = fixturePictures())
{
    // Only this overload has a default folder. Bytes read from a file need the folder spelled out,
    // since the paths inside them may name another one.
    load(page, xml.toUtf8(), pictureFolder);
}

// What a read area shows of itself, for comparing pages.
QString summary(const ETPhotoFunArea* area)
{
    // Each arg() call fills the lowest marker still left, so the order of the calls has to follow
    // the numbers. A placeholder at 10,20 with z 3 gives "16 10,20 400x300 r0 z3 b0 #808080 c1",
    // the form areaGroups_data expects.
    QString text = QStringLiteral("%1 %2,%3 %4x%5 r%6 z%7 b%8 %9 c%10")
                       .arg(area->areaType())
                       .arg(area->rect().x())
                       .arg(area->rect().y())
                       .arg(area->rect().width())
                       .arg(area->rect().height())
                       .arg(area->rotation())
                       .arg(area->zPosition())
                       .arg(area->borderWidth())
                       .arg(area->borderColor().name())
                       .arg(area->isChangeable() ? 1 : 0);
    // The cast goes to the common base class, so picture areas and photo backgrounds both get file
    // name, scale and offset added; an area without a picture shows "-".
    if (auto* picture = qobject_cast<const ETPhotoFunImageAbstract*>(area)) {
        text += QStringLiteral(" %1 s%2 o%3,%4")
                    .arg(picture->image() ? picture->image()->fileInfo().fileName() : QStringLiteral("-"))
                    .arg(picture->photoScale())
                    .arg(picture->photoTopLeft().x())
                    .arg(picture->photoTopLeft().y());
    }
    return text;
}

QStringList summaries(const ETPhotoFunAreaList& areas)
{
    // The list keeps the page's order of areas, so comparing two lists also finds areas that are
    // equal but have changed places.
    QStringList result;
    for (ETPhotoFunArea* area : areas)
        result.append(summary(area));
    return result;
}

// A text file of fixture contents with the picture folder put in.
QByteArray fixturePage(const QString& name, const QString& pictureFolder = fixturePictures())
{
    // The mark is replaced in the raw bytes before parsing, so it works inside any attribute of
    // the fixture.
    QByteArray bytes = ZelkTest::readFile(fixtureFolder() + QLatin1Char('/') + name);
    bytes.replace(PicturesPlaceholder.toUtf8(), pictureFolder.toUtf8());
    return bytes;
}

// A fresh picture folder holding copies of the fixture pictures under the given names.
QString pictureFolderWith(const QStringList& names)
{
    // Each call makes a new folder, and the item registry knows pictures by path, so a photo
    // copied here carries nothing over from an earlier test, such as a linked master.
    const QString folder = ZelkTest::makeTempDir(QStringLiteral("pictures"));
    for (const QString& name : names)
        QFile::copy(fixturePictures() + QStringLiteral("/a.jpg"), folder + QLatin1Char('/') + name);
    return folder;
}

} // namespace

// A function whose name ends in _data fills the table for the test of the same name; Qt Test then
// runs that test once for each row, with init() before every run.
class TestSvgPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString pictures = fixturePictures();
        // Only a.jpg is looked for, as a sign of all three pictures. To get one of the others
        // written again, set the variable or remove a.jpg.
        if (!QFileInfo::exists(pictures + QStringLiteral("/a.jpg")) || qEnvironmentVariableIsSet("ZELK_WRITE_SVG_FIXTURES"))
            writePictures();
        // Comes after the pictures, since the templates name urlaub.jpg, which writePictures() may
        // have to create first.
        registerTemplates(false);
    }

    // The undo manager outlives the pages of a test, so operations recorded for them are dropped
    // before the next test or data row starts.
    void init() { ETUndoManager::instance()->clearPageOperations(); }

    // --- Structure of the page element

    void fewChildrenLookUpTheErrorName()
    {
        // The registry is emptied and filled again here, this time with the error template, so
        // template pointers fetched earlier must not be used any more.
        ETTemplate* fehler = registerTemplates(true);
        // A root without children and one with a single child: both stay below the two children a
        // page element needs.
        const QStringList pages{QStringLiteral("<svg/>"),
                                QStringLiteral("<svg><clipPath id=\"id1\"><rect width=\"5\" height=\"5\"/></clipPath></svg>")};
        for (const QString& xml : pages) {
            RecordingPage page;
            ZelkTest::MessageRecorder messages;
            load(&page, xml);
            QCOMPARE(page.given.size(), 1);
            QCOMPARE(page.given.at(0).first, fehler);
            // The error template goes in with flags 4, the same value that layerTemplates expects
            // for a background layer.
            QCOMPARE(page.given.at(0).second, 4);
            QVERIFY(page.areas().isEmpty());
            QCOMPARE(messages.count(QStringLiteral("ETPhotoFunSVGRenderer")), 0);
        }
        // Puts back the registry the other tests count on, and at the same time sets up the second
        // half of this test, where the name is not found.
        registerTemplates(false);
        // Without such a template the page stays as it was.
        RecordingPage page;
        load(&page, QStringLiteral("<svg/>"));
        QCOMPARE(page.given.size(), 1);
        // The reader still calls setTemplate(), but with null; the page has to take that without
        // losing or gaining anything.
        QCOMPARE(page.given.at(0).first, nullptr);
        QVERIFY(page.backgroundTemplates().isEmpty());
        QVERIFY(page.areas().isEmpty());
    }

    void pageWithoutLayersAndAreasStaysAsItWas()
    {
        RecordingPage page;
        ETTemplate* urlaub = ETTemplateRegistry::instance()->templateByIdentifier(QStringLiteral("Urlaub,2000,1500,normal"));
        QVERIFY(urlaub);
        // Set on the background directly and not through the page's setTemplate(), so it is not
        // recorded; the single entry checked below comes from the load.
        page.background()->setTemplate(urlaub);
        load(&page, pageXml(QString()));
        QCOMPARE(page.backgroundTemplates(), QList<ETTemplate*>{urlaub});
        QVERIFY(page.areas().isEmpty());
        // No layer was found, so the one call passes null, and the check above shows that this
        // leaves the background set before in place.
        QCOMPARE(page.given.size(), 1);
        QCOMPARE(page.given.at(0).first, nullptr);
    }

    void prettyPrintedPageReadsAsTheCompactOne()
    {
        const QByteArray compact = fixturePage(QStringLiteral("every_area_type.svg"));
        QDomDocument document = parse(compact);
        const QByteArray pretty = document.toByteArray(4);
        // Makes sure that the two inputs really differ: had the indented text come out on one
        // line, the comparison would prove nothing.
        QVERIFY(pretty.count('\n') > 20);
        RecordingPage first;
        RecordingPage second;
        load(&first, compact, fixturePictures());
        load(&second, pretty, fixturePictures());
        // The number is pinned because two empty lists would also compare equal further down.
        QCOMPARE(first.areas().size(), 5);
        QCOMPARE(summaries(second.areas()), summaries(first.areas()));
        // Comments count for nothing either.
        QByteArray commented = pretty;
        // Every group gets a comment in front of it: page group, layers, areas and the groups
        // nested in them. A reader that counted nodes instead of elements would pick the wrong
        // child somewhere.
        commented.replace("<g ", "<!-- Bereich --><g ");
        RecordingPage third;
        load(&third, commented, fixturePictures());
        QCOMPARE(summaries(third.areas()), summaries(first.areas()));
    }

    void layersAreNeverReadAsAreas()
    {
        // A content layer after the background layer, then one area.
        const QString layers = QStringLiteral(
            "<g transform=\"scale(1,1)\" background=\"1\" templatename=\"Urlaub,2000,1500\">"
            "<g transform=\"translate(0,0)\"><image xlink:href=\"x.jpg\" width=\"10\" height=\"10\" useABK=\"0\"/></g></g>"
            "<g transform=\"scale(1,1)\" content_0=\"1\" templatename=\"Rahmen\\blau,0,0\">"
            "<g transform=\"translate(0,0)\"><image xlink:href=\"x.jpg\" width=\"10\" height=\"10\" useABK=\"0\"/></g></g>");
        RecordingPage page;
        ZelkTest::MessageRecorder messages;
        load(&page, pageXml(layers + areaXml(QStringLiteral("areatype=\"16\""), QStringLiteral("<rect/>"))));
        // The layers hold an image inside two transformed groups, much like a picture area, but
        // have no area type. Read as areas they would each give the unknown type warning, so the
        // message count of 0 is part of the proof.
        QCOMPARE(page.areas().size(), 1);
        QCOMPARE(page.areas().at(0)->areaType(), uint(DUMMYAREA));
        QCOMPARE(messages.count(QStringLiteral("ETPhotoFunSVGRenderer")), 0);
    }

    // --- Area groups

    void areaGroups_data()
    {
        // The four columns are the parts that areaXml() puts together, followed by the summary()
        // text of the one area expected. An empty text means that no area may be made at all.
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("rotate");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("expected");
        const QString clip = QStringLiteral("x=\"0\" y=\"0\" height=\"300\" width=\"400\"");
        const QString noTurn = QStringLiteral("transform=\"rotate(0,200,150)\"");
        // summary: type left,top size rotation z border colour changeable
        QTest::newRow("z 3.7") << "areatype=\"16\" zposition=\"3.7\" transform=\"translate(10,20)\"" << noTurn << clip
                               << "16 10,20 400x300 r0 z3 b0 #808080 c1";
        // A z value is cut towards zero, not rounded: -0.5 gives 0, just as 3.7 gives 3 in the row
        // before. With no attribute at all z is 1, as the next row shows.
        QTest::newRow("z -0.5") << "areatype=\"16\" zposition=\"-0.5\"" << noTurn << clip
                                << "16 0,0 400x300 r0 z0 b0 #808080 c1";
        QTest::newRow("no z") << "areatype=\"16\"" << noTurn << clip << "16 0,0 400x300 r0 z1 b0 #808080 c1";
        // Angles lose their fraction the same way on both sides of zero: 45.9 becomes 45, and
        // -45.9 becomes -45 and not -46.
        QTest::newRow("rotate 45.9") << "areatype=\"16\"" << "transform=\"rotate(45.9,200,150)\"" << clip
                                     << "16 0,0 400x300 r45 z1 b0 #808080 c1";
        QTest::newRow("rotate -45.9") << "areatype=\"16\"" << "transform=\"rotate(-45.9,200,150)\"" << clip
                                      << "16 0,0 400x300 r-45 z1 b0 #808080 c1";
        // The rectangle's x and y, 50 and 60 here, have no effect: the place comes from the
        // translation, -5 and 7, and the rectangle gives only the size.
        QTest::newRow("clip x and y") << "areatype=\"16\" transform=\"translate(-5,7)\"" << noTurn
                                      << "x=\"50\" y=\"60\" height=\"30\" width=\"40\""
                                      << "16 -5,7 40x30 r0 z1 b0 #808080 c1";
        QTest::newRow("border 3") << "areatype=\"16\" sizeborder=\"3\" colorborder=\"#ff0000\"" << noTurn << clip
                                  << "16 0,0 400x300 r0 z1 b3 #ff0000 c1";
        // A negative width and an invalid colour are dropped without a message, and the area keeps
        // its defaults, 0 and #808080.
        QTest::newRow("border -1") << "areatype=\"16\" sizeborder=\"-1\"" << noTurn << clip
                                   << "16 0,0 400x300 r0 z1 b0 #808080 c1";
        QTest::newRow("colour invalid") << "areatype=\"16\" colorborder=\"kein\"" << noTurn << clip
                                        << "16 0,0 400x300 r0 z1 b0 #808080 c1";
        QTest::newRow("not resizable") << "areatype=\"16\" isresizable=\"no\"" << noTurn << clip
                                       << "16 0,0 400x300 r0 z1 b0 #808080 c0";
        // An odd word counts as resizable; of the values tried here only "no" switches it off, and
        // borderWidthChangesTheContent relies on "0" doing so too.
        QTest::newRow("resizable odd word") << "areatype=\"16\" isresizable=\"vielleicht\"" << noTurn << clip
                                            << "16 0,0 400x300 r0 z1 b0 #808080 c1";
        // A translation that cannot be read puts the area at 0,0 and does not discard it.
        QTest::newRow("translate garbage") << "areatype=\"16\" transform=\"translate(a,b)\"" << noTurn << clip
                                           << "16 0,0 400x300 r0 z1 b0 #808080 c1";
        // The clip rectangle decides whether there is an area at all. Without a usable size the
        // group is skipped silently, in contrast to an unknown area type, which warns.
        QTest::newRow("clip width 0") << "areatype=\"16\"" << noTurn << "x=\"0\" y=\"0\" height=\"30\" width=\"0\""
                                      << "";
        // 4294967295 is -1 seen as an unsigned 32 bit number, the form in which SvgPageWriter
        // writes an unset size, see writerFormat.
        QTest::newRow("clip height unset") << "areatype=\"16\"" << noTurn
                                           << "x=\"0\" y=\"0\" height=\"4294967295\" width=\"30\"" << "";
        QTest::newRow("no clip path") << "areatype=\"16\"" << noTurn << "" << "";
    }

    void areaGroups()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, rotate);
        QFETCH(QString, clip);
        QFETCH(QString, expected);
        RecordingPage page;
        ZelkTest::MessageRecorder messages;
        QString xml = areaXml(attributes, QStringLiteral("<rect style=\"fill:white\"/>"), clip, rotate);
        // An empty clip column stands for no clip path, but areaXml() always writes one. The text
        // removed here must match its output to the letter, including the blank left in the empty
        // rect element.
        if (clip.isEmpty())
            xml.replace(QStringLiteral("<clipPath id=\"id9\"><rect /></clipPath>"), QString());
        load(&page, pageXml(xml));
        // Holds for every row: bad numbers, odd words and empty clips are all taken without a
        // message.
        QCOMPARE(messages.count(QStringLiteral("ETPhotoFunSVGRenderer")), 0);
        if (expected.isEmpty()) {
            QVERIFY(page.areas().isEmpty());
            return;
        }
        QCOMPARE(page.areas().size(), 1);
        QCOMPARE(summary(page.areas().at(0)), expected);
    }

    void unknownAreaTypesWarn_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<int>("type");
        QTest::newRow("missing") << QString() << 0;
        QTest::newRow("0") << "areatype=\"0\"" << 0;
        // Holes and cliparts are area types the model has, but the reader does not make them from
        // a page; they are reported with their number and leave no area.
        QTest::newRow("hole 64") << "areatype=\"64\"" << 64;
        QTest::newRow("hole backside 128") << "areatype=\"128\"" << 128;
        QTest::newRow("clipart 256") << "areatype=\"256\"" << 256;
        QTest::newRow("not a number") << "areatype=\"zwei\"" << 0;
    }

    void unknownAreaTypesWarn()
    {
        QFETCH(QString, attribute);
        QFETCH(int, type);
        RecordingPage page;
        ZelkTest::MessageRecorder messages;
        load(&page, pageXml(areaXml(attribute, QStringLiteral("<areainhalt_unbekannt/>"))));
        QVERIFY(page.areas().isEmpty());
        // The message names the number as read, so a missing attribute and the word "zwei" are
        // both reported as type 0.
        QVERIFY(messages.contains(QStringLiteral("ETPhotoFunSVGRenderer::createArea areaType=%1 unbekannt.").arg(type)));
    }

    void borderWidthChangesTheContent_data()
    {
        QTest::addColumn<QString>("border");
        QTest::addColumn<int>("contentSignals");
        QTest::newRow("3") << "3" << 1;
        // A width of 0 still counts as set and notifies, although it equals the default; only the
        // negative width is passed over.
        QTest::newRow("0") << "0" << 1;
        QTest::newRow("-1") << "-1" << 0;
    }

    void borderWidthChangesTheContent()
    {
        QFETCH(QString, border);
        QFETCH(int, contentSignals);
        RecordingPage page;
        // Not resizable, as a placeholder is made: no other content change.
        load(&page, pageXml(areaXml(QStringLiteral("areatype=\"16\" isresizable=\"0\" sizeborder=\"%1\"").arg(border),
                                    QStringLiteral("<rect/>"))));
        QCOMPARE(page.areas().size(), 1);
        ETPhotoFunArea* area = page.areas().at(0);
        // The reader hands its areas over with signals off. Changes made while reading are held
        // back, not lost.
        QVERIFY(!area->signalsEnabled());
        QSignalSpy content(area, &ETPhotoFunArea::contentChanged);
        // The spy is in place before the signals come on, because the pending change is sent by
        // this call.
        area->setSignalsEnabled(true);
        QCOMPARE(content.count(), contentSignals);
    }

    void pictureAreasHaveNoShadowAndTextsTheirBackground()
    {
        RecordingPage page;
        const QString folder = pictureFolderWith({QStringLiteral("a.jpg")});
        load(&page,
             pageXml(areaXml(QStringLiteral("areatype=\"2\" zposition=\"2\""),
                             pictureContent(QStringLiteral("scale(1,1)"), QStringLiteral("translate(0,0)"),
                                            QStringLiteral("<image xlink:href=\"a.jpg\"/>")))
                     + areaXml(QStringLiteral("areatype=\"4\" zposition=\"3\""),
                               QStringLiteral("<text>Hallo</text>"))
                     + areaXml(QStringLiteral("areatype=\"4\" zposition=\"4\" backgroundcolor=\"#102030\""),
                               QStringLiteral("<text>Welt</text>"))),
             folder);
        QCOMPARE(page.areas().size(), 3);
        // The document says nothing about a shadow here, and the reader sets one with zeros
        // throughout; roundTrip shows that a shadow the original had is lost as well.
        QCOMPARE(page.areas().at(0)->shadow(), ETShadowConfig(0, 0, 0, 0));
        auto* plain = qobject_cast<ETPhotoFunText*>(page.areas().at(1));
        auto* coloured = qobject_cast<ETPhotoFunText*>(page.areas().at(2));
        QVERIFY(plain && coloured);
        // Without the attribute the colour stays invalid, which is not the same as white or black.
        QVERIFY(!plain->backgroundColor().isValid());
        QCOMPARE(coloured->backgroundColor(), QColor(0x10, 0x20, 0x30));
        QCOMPARE(plain->toPlainText(), QStringLiteral("Hallo"));
    }

    // --- Pictures

    void picturesAreFoundInThePictureFolder_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<bool>("found");
        QTest::newRow("plain") << "a.jpg" << true;
        // Backslashes count as separators, and of the path only the file name is used, so this row
        // and the absolute one both end at a.jpg in the picture folder.
        QTest::newRow("backslashes") << "fotos\\a.jpg" << true;
        QTest::newRow("absolute elsewhere") << "/somewhere/else/a.jpg" << true;
        QTest::newRow("missing") << "fehlt.jpg" << false;
        // After the change of separators the file name is "..", which exists but is a folder;
        // existing alone is not enough to make a picture.
        QTest::newRow("folder") << "fotos\\.." << false;
        QTest::newRow("no href") << "" << false;
    }

    void picturesAreFoundInThePictureFolder()
    {
        QFETCH(QString, href);
        QFETCH(bool, found);
        const QString folder = pictureFolderWith({QStringLiteral("a.jpg")});
        // Picture areas and photo backgrounds are made by separate methods, each with its own
        // message, so both run through every row.
        for (int type : {int(IMAGEAREA), int(IMAGEBACKGROUNDAREA)}) {
            RecordingPage page;
            ZelkTest::MessageRecorder messages;
            const QString image = href.isEmpty() ? QStringLiteral("<image/>")
                                                 : QStringLiteral("<image xlink:href=\"%1\"/>").arg(href);
            load(&page,
                 pageXml(areaXml(QStringLiteral("areatype=\"%1\"").arg(type),
                                 pictureContent(QStringLiteral("scale(1,1)"), QStringLiteral("translate(0,0)"), image))),
                 folder);
            if (found) {
                QCOMPARE(page.areas().size(), 1);
                QCOMPARE(page.areas().at(0)->image()->fileInfo().absoluteFilePath(),
                         QFileInfo(folder + QStringLiteral("/a.jpg")).absoluteFilePath());
                QCOMPARE(messages.count(QStringLiteral("ETPhotoFunSVGRenderer")), 0);
                continue;
            }
            // A picture that cannot be found costs the whole area: no empty frame stays behind,
            // for either type.
            QVERIFY(page.areas().isEmpty());
            // Works out the name the message should carry: a reference without a path falls back
            // to "unbekannt.jpeg", otherwise it is the last part after the separators are changed.
            const QString name = href.isEmpty() ? QStringLiteral("unbekannt.jpeg")
                                                : QFileInfo(QString(href).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
            const QString path = QFileInfo(QDir(folder), name).absoluteFilePath();
            const QString method = type == IMAGEAREA ? QStringLiteral("createImageArea")
                                                     : QStringLiteral("createImageBackgroundArea");
            QVERIFY2(messages.contains(QStringLiteral("ETPhotoFunSVGRenderer::%1 konnte Datei %2 nicht finden.")
                                           .arg(method, path)),
                     qPrintable(messages.messages().join(QLatin1Char('\n'))));
            // Nothing was registered for the missing file.
            if (!QFileInfo(path).isDir())
                QCOMPARE(ETItemRegistry::instance()->imageForPath(QFileInfo(path)), nullptr);
        }
    }

    void pictureContentWithoutPictureElement()
    {
        RecordingPage page;
        ZelkTest::MessageRecorder messages;
        // The image element itself is absent here, which is not the same as naming a file that
        // does not exist: the picture area stays as an empty frame, the photo background is left
        // out, and neither is reported.
        const QString empty = pictureContent(QStringLiteral("scale(1,1)"), QStringLiteral("translate(0,0)"), QString());
        load(&page, pageXml(areaXml(QStringLiteral("areatype=\"2\""), empty)
                            + areaXml(QStringLiteral("areatype=\"32\""), empty)));
        // An empty picture frame; no photo background.
        QCOMPARE(page.areas().size(), 1);
        QVERIFY(page.areas().at(0)->isImage());
        QVERIFY(page.areas().at(0)->isEmpty());
        QCOMPARE(messages.count(QStringLiteral("ETPhotoFunSVGRenderer")), 0);
    }

    void pictureCrop_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("translate");
        QTest::addColumn<double>("expectedScale");
        // The offset is the translation times the scale, rounded to whole numbers. In the first
        // row -7 x 2.5 = -17.5 becomes -18 and -3 x 2.5 = -7.5 becomes -8.
        QTest::addColumn<QPointF>("expectedTopLeft");
        // The photo a.jpg is 40 x 30 pixels in a frame of 400 x 300.
        QTest::newRow("scale 2.5") << "scale(2.5,2.5)" << "translate(-7,-3)" << 2.5 << QPointF(-18, -8);
        // The first scale factor serves both directions: the y offset is 1 x 12 = 12, and the 9 is
        // not used.
        QTest::newRow("scale 12") << "scale(12,9)" << "translate(-3,1)" << 12.0 << QPointF(-36, 12);
        // A scale of 0 means fit the frame: 400 / 40 and 300 / 30 both give 10. The translation is
        // dropped and the photo starts at 0,0. An absent or negative scale is treated alike.
        QTest::newRow("fit") << "scale(0,0)" << "translate(-7,-3)" << 10.0 << QPointF(0, 0);
        QTest::newRow("no scale") << "" << "translate(5,5)" << 10.0 << QPointF(0, 0);
        QTest::newRow("negative fits") << "scale(-2,-2)" << "translate(5,5)" << 10.0 << QPointF(0, 0);
    }

    void pictureCrop()
    {
        QFETCH(QString, scale);
        QFETCH(QString, translate);
        QFETCH(double, expectedScale);
        QFETCH(QPointF, expectedTopLeft);
        RecordingPage page;
        const QString folder = pictureFolderWith({QStringLiteral("a.jpg")});
        // The row without a scale needs an outer group with no transform attribute at all, which
        // pictureContent() cannot write.
        const QString content = scale.isEmpty()
            ? QStringLiteral("<g><g transform=\"%1\"><image xlink:href=\"a.jpg\" useABK=\"1\"/></g></g>").arg(translate)
            : pictureContent(scale, translate, QStringLiteral("<image xlink:href=\"a.jpg\" useABK=\"1\"/>"));
        load(&page, pageXml(areaXml(QStringLiteral("areatype=\"2\""), content)), folder);
        QCOMPARE(page.areas().size(), 1);
        auto* area = qobject_cast<ETPhotoFunImage*>(page.areas().at(0));
        QVERIFY(area);
        // The expected scales and offsets all rest on this size; if a.jpg is ever replaced, this
        // line says so before the numbers below fail.
        QCOMPARE(area->image()->size(), QSize(40, 30));
        QCOMPARE(area->photoScale(), expectedScale);
        QCOMPARE(area->photoTopLeft(), expectedTopLeft);
        QVERIFY(area->useABK());
    }

    void fittedPictureIsCentred()
    {
        // A frame of other proportions than the photo: covered and centred.
        RecordingPage page;
        const QString folder = pictureFolderWith({QStringLiteral("a.jpg")});
        load(&page,
             pageXml(areaXml(QStringLiteral("areatype=\"2\""),
                             pictureContent(QStringLiteral("scale(0,0)"), QStringLiteral("translate(0,0)"),
                                            QStringLiteral("<image xlink:href=\"a.jpg\"/>")),
                             QStringLiteral("x=\"0\" y=\"0\" height=\"600\" width=\"400\""))),
             folder);
        auto* area = qobject_cast<ETPhotoFunImage*>(page.areas().at(0));
        QVERIFY(area);
        // The larger of 400 / 40 = 10 and 600 / 30 = 20 wins, so the frame is covered. The photo
        // is then 800 wide, and half of the 400 that stick out gives the offset of -200.
        QCOMPARE(area->photoScale(), 20.0);
        QCOMPARE(area->photoTopLeft(), QPointF(-200, 0));
    }

    void masterPictures_data()
    {
        QTest::addColumn<QString>("master");
        QTest::addColumn<bool>("linked");
        QTest::newRow("regular picture") << "@FIXTURES@/master.jpg" << true;
        // A link is followed to its target: the name compared below is master.jpg and not
        // link.jpg.
        QTest::newRow("link to a picture") << "@TEMP@/link.jpg" << true;
        QTest::newRow("missing") << "@TEMP@/fehlt.jpg" << false;
        // Reading /dev/zero never comes to an end, so a reader that opened it to look for a
        // picture would not return. The same device is offered below under a picture name, since
        // the ending says nothing about the file.
        QTest::newRow("device") << "/dev/zero" << false;
        QTest::newRow("device under a picture name") << "@TEMP@/zero.jpg" << false;
        QTest::newRow("fifo") << "@TEMP@/fifo.jpg" << false;
        QTest::newRow("folder") << "@TEMP@/ordner.jpg" << false;
        QTest::newRow("text file") << "@FIXTURES@/notes.txt" << false;
        QTest::newRow("the photo itself") << "@TEMP@/photo.jpg" << false;
        QTest::newRow("empty") << "" << false;
    }

    void masterPictures()
    {
        QFETCH(QString, master);
        QFETCH(bool, linked);
        const QString folder = pictureFolderWith({QStringLiteral("photo.jpg")});
        QVERIFY(QFile::link(fixturePictures() + QStringLiteral("/master.jpg"), folder + QStringLiteral("/link.jpg")));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder + QStringLiteral("/zero.jpg")));
        // Opening a fifo for reading normally waits until someone writes to it, and nobody does
        // here; a reader that opened it would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("/fifo.jpg")).constData(), 0600), 0);
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/ordner.jpg")));
        // The table is filled before the folder exists, so its rows carry marks that are replaced
        // by real paths only here.
        master.replace(QStringLiteral("@FIXTURES@"), fixturePictures()).replace(QStringLiteral("@TEMP@"), folder);
        for (int type : {int(IMAGEAREA), int(IMAGEBACKGROUNDAREA)}) {
            // A fresh photo per kind: a master link stays with the registry's picture.
            const QString photoName = QStringLiteral("photo%1.jpg").arg(type);
            QVERIFY(QFile::copy(fixturePictures() + QStringLiteral("/a.jpg"), folder + QLatin1Char('/') + photoName));
            QString masterPath = master;
            // The photo has another name in each round, so the row that names the photo as its own
            // master has to be pointed at the current one.
            if (masterPath.endsWith(QStringLiteral("/photo.jpg")))
                masterPath = folder + QLatin1Char('/') + photoName;
            RecordingPage page;
            load(&page,
                 pageXml(areaXml(QStringLiteral("areatype=\"%1\"").arg(type),
                                 pictureContent(QStringLiteral("scale(1,1)"), QStringLiteral("translate(0,0)"),
                                                QStringLiteral("<image xlink:href=\"%1\" xlink:href-master=\"%2\"/>")
                                                    .arg(photoName, masterPath)))),
                 folder);
            QCOMPARE(page.areas().size(), 1);
            ETImage* photo = page.areas().at(0)->image();
            QVERIFY(photo);
            // Without a linked master masterImage() returns the photo itself, not null, so the
            // rows that must not link compare with the photo.
            if (linked)
                QCOMPARE(photo->masterImage()->fileInfo().fileName(), QStringLiteral("master.jpg"));
            else
                QCOMPARE(photo->masterImage(), photo);
        }
    }

    void photoBackgrounds_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("wholeSpread");
        QTest::addColumn<double>("expectedScale");
        QTest::addColumn<int>("expectedPosition");
        // Two pages of 2000 x 1500 without bleed in no document (so with no
        // side of their own: a photo background covers the spread); a.jpg
        // is 40 pixels wide. A scale of 0 here stands for area width / 40.
        QTest::newRow("fit to the spread") << "scale(0,0)" << "1" << 0.0 << int(BUNDLE);
        // Asking for less than the whole spread makes no difference here, since a page outside a
        // document has no side to which the photo could be limited.
        QTest::newRow("page without side") << "scale(0,0)" << "0" << 0.0 << int(BUNDLE);
        QTest::newRow("scale read") << "scale(60,60)" << "1" << 60.0 << int(BUNDLE);
        QTest::newRow("negative scale fits") << "scale(-1,1)" << "1" << 0.0 << int(BUNDLE);
    }

    void photoBackgrounds()
    {
        QFETCH(QString, scale);
        QFETCH(QString, wholeSpread);
        QFETCH(double, expectedScale);
        QFETCH(int, expectedPosition);
        TestPage left(QSize(2000, 1500));
        TestPage right(QSize(2000, 1500));
        ETFotoBookPageBundle bundle;
        // The bundle makes the two pages one spread of 4000 by 1500, which is what a photo
        // background covers.
        bundle.appendPages({&left, &right});
        const QString folder = pictureFolderWith({QStringLiteral("a.jpg")});
        load(&left,
             pageXml(areaXml(QStringLiteral("areatype=\"32\""),
                             pictureContent(scale, QStringLiteral("translate(-1,0)"),
                                            QStringLiteral("<image xlink:href=\"fotos\\a.jpg\" useABK=\"1\" "
                                                           "useOnCompleteBundle=\"%1\"/>")
                                                .arg(wholeSpread)))),
             folder);
        QCOMPARE(left.areas().size(), 1);
        auto* area = qobject_cast<ETPhotoFunImageBackground*>(left.areas().at(0));
        QVERIFY(area);
        QCOMPARE(int(area->backgroundPosition()), expectedPosition);
        // The scale for the fitted rows is taken from the area's real width. The bound of 3900
        // first proves that it spans both pages; a width of exactly 4000 then gives 4000 / 40 =
        // 100.
        if (expectedScale == 0.0) {
            QVERIFY(area->position().rect().width() > 3900);
            expectedScale = area->position().rect().width() / 40.0;
        }
        QCOMPARE(area->photoScale(), expectedScale);
        // The translation of -1 holds for the fitted rows too, so scale 60 gives -60 and a fitted
        // 100 gives -100. A fitted picture area, as in pictureCrop, drops it instead.
        QCOMPARE(area->photoTopLeft(), QPointF(qRound(-expectedScale), 0));
        QVERIFY(area->useABK());
        QCOMPARE(area->image()->fileInfo().fileName(), QStringLiteral("a.jpg"));
    }

    // --- Texts and calendars

    void textFontSizesAndSpine()
    {
        RecordingPage page;
        const QString html = QStringLiteral("<html><body><p><span style=\"font-size:10pt;\">klein</span>"
                                            "<span style=\"font-size:1000pt;\">riesig</span></p></body></html>");
        // The HTML is escaped so that it arrives as the text of the element; left as it is, its
        // tags would become child elements of the page document.
        load(&page, pageXml(areaXml(QStringLiteral("areatype=\"4\""),
                                    QStringLiteral("<text isSpineText=\"1\">%1</text>").arg(html.toHtmlEscaped()))
                            + areaXml(QStringLiteral("areatype=\"4\""), QStringLiteral("<text>x</text>"))));
        QCOMPARE(page.areas().size(), 2);
        auto* text = qobject_cast<ETPhotoFunText*>(page.areas().at(0));
        QVERIFY(text);
        QVERIFY(text->isSpineText());
        QVERIFY(!qobject_cast<ETPhotoFunText*>(page.areas().at(1))->isSpineText());
        const QString read = text->toHtml();
        // Point sizes are multiplied by 2.65 and cut to whole numbers: 10 x 2.65 = 26.5 gives 26.
        // The 1000pt in the same text stays unscaled, as the next check shows.
        QVERIFY2(read.contains(QStringLiteral("font-size:26pt")), qPrintable(read));
        QVERIFY2(read.contains(QStringLiteral("font-size:1000pt")), qPrintable(read));
        QVERIFY(!read.contains(QStringLiteral("font-size:10pt")));
    }

    void calendarParameters_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("extra");
        // The font size is multiplied by 2.36 and cut: 10 gives 23.6 and thus a step of 23. With
        // no type given the default calendar is used.
        QTest::newRow("fontsize 10, no type")
            << "font=\"DejaVu Sans\" fontsize=\"10\" colorschema=\"Blau\" layoutschema=\"Klassisch\""
            << "CALENDAR_DEFAULT" << 23 << 0 << "";
        // A negative size is cut towards zero as well: -3 x 2.36 = -7.08 becomes -7.
        QTest::newRow("all attributes")
            << "type=\"CALENDAR_MONTH_ONLY\" font=\"DejaVu Sans\" fontsize=\"-3\" colorschema=\"Blau\" "
               "layoutschema=\"Klassisch\" offsetmonth=\"2\" extrainformation=\"Geburtstage\""
            << "CALENDAR_MONTH_ONLY" << -7 << 2 << "Geburtstage";
        QTest::newRow("nothing") << "" << "CALENDAR_DEFAULT" << 0 << 0 << "";
    }

    void calendarParameters()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, type);
        QFETCH(int, step);
        QFETCH(int, offset);
        QFETCH(QString, extra);
        RecordingPage page;
        load(&page, pageXml(areaXml(QStringLiteral("areatype=\"8\" transform=\"translate(100,200)\""),
                                    QStringLiteral("<calendararea width=\"1\" height=\"1\" %1/>").arg(attributes))));
        QCOMPARE(page.areas().size(), 1);
        auto* calendar = qobject_cast<ETPhotoFunCalendarium*>(page.areas().at(0));
        QVERIFY(calendar);
        // The calendar element claims a width and height of 1, but the size comes from the clip
        // rectangle of the area, 400 by 300, and the place from the translation.
        QCOMPARE(calendar->rect(), QRect(100, 200, 400, 300));
        const ETCalendariumParameters& parameters = calendar->parameters();
        // Only the type of this object matters; building it from the name lets the test compare
        // types without knowing how a name is turned into one.
        const ETCalendariumParameters named(type, QString(), 0, QString(), QString(), 0, QString());
        QCOMPARE(parameters.type(), named.type());
        QCOMPARE(parameters.fontSizeStep(), step);
        QCOMPARE(parameters.offsetMonth(), offset);
        QCOMPARE(parameters.extraInformation(), extra);
        // The row without attributes leaves out font and schemas, so there is no name to compare
        // for it.
        if (!attributes.isEmpty()) {
            QCOMPARE(parameters.fontFamily(), QStringLiteral("DejaVu Sans"));
            QCOMPARE(parameters.colorSchema().name(), QStringLiteral("Blau"));
            QCOMPARE(parameters.layoutSchema().name(), QStringLiteral("Klassisch"));
        }
    }

    // --- Layers

    void layerTemplates()
    {
        ETTemplateRegistry* registry = ETTemplateRegistry::instance();
        // Looked up by the full identifier: name, width, height, first theme and PDF name, as
        // registerTemplates() puts them together. The lookups are repeated in each test because
        // the registry can be refilled between tests.
        ETTemplate* urlaub = registry->templateByIdentifier(QStringLiteral("Urlaub,2000,1500,normal,hoch"));
        ETTemplate* rahmen = registry->templateByIdentifier(QStringLiteral("Rahmen/blau,0,0,x"));
        ETTemplate* maske = registry->templateByIdentifier(QStringLiteral("Maske,0,0,x"));
        ETTemplate* karte = registry->templateByIdentifier(QStringLiteral("Karte,0,0,x"));
        ETTemplate* vollbild = registry->templateByIdentifier(QStringLiteral("Vollbild,0,0,x"));
        QVERIFY(urlaub && rahmen && maske && karte && vollbild);
        RecordingPage page;
        // A photo background the page holds already stays: the background
        // layer (a template with a size, so a layout without areas) goes in
        // with flags 4 and the content layers bring no layout.
        auto* keptBackground = new ETPhotoFunImageBackground(&page, true, 1);
        page.addArea(keptBackground, false);
        // Written in ascending order of the kind bit; applied in the reader's order.
        load(&page, fixturePage(QStringLiteral("layers.svg")), fixturePictures());
        // Five calls for five layers: the number also shows that the reader makes no further call
        // with null when layers were found.
        QCOMPARE(page.given.size(), 5);
        QCOMPARE(page.given.at(0), qMakePair(urlaub, 4));
        // By the background types set in registerTemplates() the content layers come in the order
        // 2, 8, 4, 16. This is not simply ascending, since Karte goes in before Vollbild, and all
        // of them carry flags 100.
        QCOMPARE(page.given.at(1), qMakePair(maske, 100));
        QCOMPARE(page.given.at(2), qMakePair(karte, 100));
        QCOMPARE(page.given.at(3), qMakePair(vollbild, 100));
        QCOMPARE(page.given.at(4), qMakePair(rahmen, 100));
        QVERIFY(page.backgroundTemplates().contains(rahmen));
        // Areas follow the layers, the first area group too.
        QCOMPARE(page.areas().size(), 2);
        QCOMPARE(page.areas().at(0), keptBackground);
        QCOMPARE(page.areas().at(1)->areaType(), uint(DUMMYAREA));
    }

    void backgroundNameGetsItsSuffix_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("identifier");
        // The stored name may stop after the size or after the theme; the reader still finds the
        // template whose identifier goes on with the rest.
        QTest::newRow("two commas") << "Urlaub,2000,1500" << "Urlaub,2000,1500,normal,hoch";
        QTest::newRow("three commas") << "Urlaub,2000,1500,normal" << "Urlaub,2000,1500,normal,hoch";
        // The escaped pair is one backslash in the document. It is turned into the slash that the
        // registered name has, and a name that is complete already gets nothing added.
        QTest::newRow("backslashes") << "Rahmen\\blau,0,0,x" << "Rahmen/blau,0,0,x";
        QTest::newRow("unknown") << "Winter,1,1" << "";
    }

    void backgroundNameGetsItsSuffix()
    {
        QFETCH(QString, stored);
        QFETCH(QString, identifier);
        RecordingPage page;
        load(&page, pageXml(QStringLiteral("<g background=\"1\" templatename=\"%1\"><g/></g>").arg(stored)));
        QCOMPARE(page.given.size(), 1);
        ETTemplate* found = page.given.at(0).first;
        // A template that was not found is recorded as null and shows as an empty text here, which
        // is what the "unknown" row expects.
        QCOMPARE(found ? found->identifier() : QString(), identifier);
    }

    // --- Spreads and round trips

    void areasLandOnTheFirstPageOfTheSpread()
    {
        TestPage left(QSize(2000, 1500));
        TestPage right(QSize(2000, 1500));
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&left, &right});
        // The load is given the right page, but the areas of a spread are kept by its first page,
        // so the right page has to stay empty.
        load(&right, pageXml(areaXml(QStringLiteral("areatype=\"16\" zposition=\"7\" transform=\"translate(100,50)\""),
                                     QStringLiteral("<rect/>"))
                             + areaXml(QStringLiteral("areatype=\"4\" zposition=\"2\""), QStringLiteral("<text>a</text>"))));
        QVERIFY(right.areas().isEmpty());
        QCOMPARE(left.areas().size(), 2);
        ETPhotoFunArea* dummy = left.areas().at(0);
        QCOMPARE(dummy->zPosition(), 7);
        QCOMPARE(left.areas().at(1)->zPosition(), 2);
        // Kept in the first page's coordinates, on the right page.
        QCOMPARE(dummy->position().page(), &left);
        // The document says x = 100 on the right page; the left page is 2000 wide without bleed,
        // so in its coordinates the area lies at 2000 + 100 = 2100.
        QCOMPARE(dummy->rect(), QRect(QPoint(2100, 50), QSize(400, 300)));
        QCOMPARE(dummy->position().toBuddyCoordinates(&right).rect().topLeft(), QPoint(100, 50));
        for (ETPhotoFunArea* area : left.areas())
            QVERIFY(!area->signalsEnabled());
        // The move to the first page happened while signals were off. Attached now, the spy
        // catches the one position change that is sent when they are switched on.
        QSignalSpy moved(dummy, &ETPhotoFunArea::positionChanged);
        dummy->setSignalsEnabled(true);
        QCOMPARE(moved.count(), 1);
    }

    void pageWithoutLayerKeepsItsLowestArea()
    {
        RecordingPage page;
        load(&page, fixturePage(QStringLiteral("no_layer.svg")), fixturePictures());
        QCOMPARE(page.areas().size(), 2);
        // With no layer in front of them, the first area group must not be taken for one. Both
        // areas have to survive, and the one with z 1 is in front although writerFixtures adds it
        // last.
        QCOMPARE(page.areas().at(0)->zPosition(), 1);
    }

    void roundTrip()
    {
        const QString folder = pictureFolderWith({QStringLiteral("rund.jpg")});
        TestPage original(QSize(2000, 1500));
        makeEveryAreaType(&original, folder);
        SvgPageWriter writer{QDir(folder)};
        const QByteArray written = writer.pageDocument(&original, false);

        TestPage read(QSize(2000, 1500));
        ZelkTest::MessageRecorder messages;
        load(&read, written, folder);
        // Whatever the writer produces must be readable without a message, so this comes before
        // the details.
        QCOMPARE(messages.count(QStringLiteral("ETPhotoFunSVGRenderer")), 0);
        // Checked before the loop, which uses one index for both lists; the areas were added in
        // order of z, so equal indexes mean the same area.
        QCOMPARE(read.areas().size(), original.areas().size());
        for (int i = 0; i < original.areas().size(); ++i) {
            ETPhotoFunArea* before = original.areas().at(i);
            ETPhotoFunArea* after = read.areas().at(i);
            QCOMPARE(after->areaType(), before->areaType());
            QCOMPARE(after->rect(), before->rect());
            QCOMPARE(after->zPosition(), before->zPosition());
            QCOMPARE(after->rotation(), before->rotation());
            QCOMPARE(after->borderWidth(), before->borderWidth());
            QCOMPARE(after->borderColor(), before->borderColor());
            QCOMPARE(after->isChangeable(), before->isChangeable());
            // The same pointer, not just an equal picture: the registry returns one object for one
            // path, and both pages name the same file.
            QCOMPARE(after->image(), before->image());
        }
        auto* picture = qobject_cast<ETPhotoFunImage*>(read.areas().at(0));
        auto* originalPicture = qobject_cast<ETPhotoFunImage*>(original.areas().at(0));
        QCOMPARE(picture->photoScale(), originalPicture->photoScale());
        QCOMPARE(picture->photoTopLeft(), originalPicture->photoTopLeft());
        QCOMPARE(picture->useABK(), originalPicture->useABK());
        // The losses: shadow off, font sizes x 2.65, calendar step x 2.36 and its type.
        QVERIFY(originalPicture->hasShadow());
        QCOMPARE(picture->shadow(), ETShadowConfig(0, 0, 0, 0));
        auto* text = qobject_cast<ETPhotoFunText*>(read.areas().at(1));
        // 12 x 2.65 = 31.8, cut to 31. Each further trip through writer and reader would enlarge
        // the text again.
        QVERIFY(text->toHtml().contains(QStringLiteral("font-size:31pt")));
        QCOMPARE(text->backgroundColor(), QColor(QStringLiteral("#00ff00")));
        auto* calendar = qobject_cast<ETPhotoFunCalendarium*>(read.areas().at(2));
        // 4 x 2.36 = 9.44, cut to 9. The type falls back to the default although the original
        // calendar was CALENDAR_MONTH_ONLY.
        QCOMPARE(calendar->parameters().fontSizeStep(), 9);
        QCOMPARE(calendar->parameters().offsetMonth(), 3);
        QCOMPARE(calendar->parameters().type(),
                 ETCalendariumParameters(QStringLiteral("CALENDAR_DEFAULT"), QString(), 0, QString(), QString(), 0,
                                         QString())
                     .type());
        auto* background = qobject_cast<ETPhotoFunImageBackground*>(read.areas().at(4));
        QCOMPARE(background->backgroundPosition(), BUNDLE);
        QCOMPARE(background->photoScale(), 50.0);
    }

    void writerFormat()
    {
        // Sizes unsigned, scales in %g, colours as names.
        QCOMPARE(SvgPageWriter::unsignedNumber(-1), QStringLiteral("4294967295"));
        QCOMPARE(SvgPageWriter::scaleNumber(2.0), QStringLiteral("2"));
        // Six significant digits are kept, so 1/24 is written as 0.0416667; a scale read back may
        // differ slightly from the one written.
        QCOMPARE(SvgPageWriter::scaleNumber(1.0 / 24.0), QStringLiteral("0.0416667"));
        QCOMPARE(SvgPageWriter::scaleNumber(0.0), QStringLiteral("0"));
        // A page of size -1 stands for one whose size was never set. It is written all the same,
        // with -1 appearing as 4294967295 in both the root and the clip rectangle.
        TestPage unset(QSize(-1, -1));
        SvgPageWriter writer{QDir(fixturePictures())};
        const QDomDocument document = parse(writer.pageDocument(&unset, false));
        const QDomElement svg = document.documentElement();
        QCOMPARE(svg.attribute(QStringLiteral("width")), QStringLiteral("4294967295"));
        QCOMPARE(svg.firstChildElement().firstChildElement().attribute(QStringLiteral("height")),
                 QStringLiteral("4294967295"));
        // The last child of the root is the page group, which exists but is empty when the page
        // has neither layers nor areas.
        QVERIFY(svg.lastChildElement().firstChild().isNull());
    }

    // The writer's fixtures are what it writes today (ZELK_WRITE_SVG_FIXTURES=1 rewrites them).
    void writerFixtures()
    {
        const bool rewrite = qEnvironmentVariableIsSet("ZELK_WRITE_SVG_FIXTURES");
        const QString pictures = fixturePictures();
        const auto check = [&](const QString& name, ETPhotoFunPage* page, bool pretty) {
            // The braces matter: with round brackets around QDir(pictures) the line would declare
            // a function and not an object.
            SvgPageWriter writer{QDir(pictures)};
            QByteArray written = writer.pageDocument(page, pretty);
            // Done after writing, so the stored file holds the mark and not this machine's path;
            // fixturePage() does the reverse when the file is read.
            written.replace(pictures.toUtf8(), PicturesPlaceholder.toUtf8());
            const QString path = fixtureFolder() + QLatin1Char('/') + name;
            // When rewriting, the file is written first and then compared like any other, so that
            // run also proves that it can be read back. A failed check leaves only this lambda,
            // and the next page is still tried.
            if (rewrite)
                QVERIFY(ZelkTest::writeFile(path, written));
            QCOMPARE(ZelkTest::readFile(path), written);
        };
        {
            TestPage page(QSize(2000, 1500));
            page.background()->setTemplate(ETTemplateRegistry::instance()->templateByIdentifier(
                QStringLiteral("Urlaub,2000,1500,normal")));
            page.background()->setTemplate(ETTemplateRegistry::instance()->templateByIdentifier(
                QStringLiteral("Rahmen/blau,0,0,x")));
            makeEveryAreaType(&page, pictures);
            check(QStringLiteral("every_area_type.svg"), &page, false);
        }
        {
            TestPage page(QSize(2000, 1500));
            // The templates are set in the order of the types 1, 16, 2, 8, 4, which is neither the
            // order in the file nor the one in which the reader applies them.
            for (const char* name :
                 {"Urlaub,2000,1500,normal", "Rahmen/blau,0,0,x", "Maske,0,0,x", "Karte,0,0,x", "Vollbild,0,0,x"})
                page.background()->setTemplate(ETTemplateRegistry::instance()->templateByIdentifier(QLatin1String(name)));
            page.addArea(new ETPhotoFunDummy(&page, QRect(10, 10, 100, 100), 0, 1), false);
            check(QStringLiteral("layers.svg"), &page, true);
        }
        {
            TestPage page(QSize(2000, 1500));
            auto* lowest = new ETPhotoFunDummy(&page, QRect(10, 10, 100, 100), 0, 1);
            lowest->setZPosition(1, false);
            auto* upper = new ETPhotoFunDummy(&page, QRect(20, 10, 100, 100), 0, 1);
            upper->setZPosition(2, false);
            // The upper area is added before the lowest one, so the order of adding and the order
            // of z disagree in this fixture; pageWithoutLayerKeepsItsLowestArea builds on that.
            page.addArea(upper, false);
            page.addArea(lowest, false);
            check(QStringLiteral("no_layer.svg"), &page, false);
        }
    }

    void handMadeFixtures_data()
    {
        // The warnings column counts messages of the reader. An area can be left out without one,
        // as happens with empty clips, so the two numbers need not add up to the groups in the
        // file.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("areas");
        QTest::addColumn<int>("warnings");
        QTest::newRow("no children") << "no_children.svg" << 0 << 0;
        QTest::newRow("fewer than two children") << "few_children.svg" << 0 << 0;
        QTest::newRow("no layer and no area") << "no_layer_no_area.svg" << 0 << 0;
        // Three placeholders, the text, the placeholder at the coordinate
        // limits, the picture and the photo background of absurd numbers;
        // four unknown types; no area for the empty clips.
        QTest::newRow("edge numbers") << "edge_numbers.svg" << 7 << 4;
        QTest::newRow("backslash hrefs") << "backslash_hrefs.svg" << 2 << 0;
        QTest::newRow("pretty with a comment") << "pretty.svg" << 2 << 0;
        QTest::newRow("missing pictures") << "missing_picture.svg" << 1 << 2;
        // Seven photos with seven different masters: none of the masters costs an area or gives a
        // message, whether it links or not. Which of them link is checked in
        // masterVariantsOfTheFixture.
        QTest::newRow("master variants") << "master_variants.svg" << 7 << 0;
        QTest::newRow("fonts") << "fonts.svg" << 2 << 0;
        QTest::newRow("second layer") << "second_layer.svg" << 1 << 0;
        // The last three files come from writerFixtures. Their area numbers have to change
        // together with makeEveryAreaType() and the pages made there.
        QTest::newRow("writer: every area type") << "every_area_type.svg" << 5 << 0;
        QTest::newRow("writer: layers") << "layers.svg" << 1 << 0;
        QTest::newRow("writer: no layer") << "no_layer.svg" << 2 << 0;
    }

    void handMadeFixtures()
    {
        QFETCH(QString, file);
        QFETCH(int, areas);
        QFETCH(int, warnings);
        // Copies: a master linked here must not stay with the fixture's own pictures.
        const QString folder = pictureFolderWith({QStringLiteral("a.jpg")});
        QFile::copy(fixturePictures() + QStringLiteral("/master.jpg"), folder + QStringLiteral("/master.jpg"));
        QFile::copy(fixturePictures() + QStringLiteral("/notes.txt"), folder + QStringLiteral("/notes.txt"));
        RecordingPage page;
        ZelkTest::MessageRecorder messages;
        // The same folder goes in twice, once for the mark inside the file, which covers absolute
        // paths such as masters, and once as the place to look for pictures.
        load(&page, fixturePage(file, folder), folder);
        QCOMPARE(page.areas().size(), areas);
        QCOMPARE(messages.count(QStringLiteral("ETPhotoFunSVGRenderer::")), warnings);
        for (ETPhotoFunArea* area : page.areas()) {
            QVERIFY(area->rect().width() > 0 && area->rect().height() > 0);
            // Coordinates are held within 1000000 on each side, however absurd the numbers in the
            // document, which keeps later sums of position and size far from integer overflow.
            QVERIFY(std::abs(area->rect().left()) <= 1000000 && std::abs(area->rect().top()) <= 1000000);
        }
    }

    void masterVariantsOfTheFixture()
    {
        // The same photo with each master in turn: only the regular picture links.
        const QString folder = pictureFolderWith({QStringLiteral("a.jpg")});
        QFile::copy(fixturePictures() + QStringLiteral("/master.jpg"), folder + QStringLiteral("/master.jpg"));
        QFile::copy(fixturePictures() + QStringLiteral("/notes.txt"), folder + QStringLiteral("/notes.txt"));
        const QByteArray bytes = fixturePage(QStringLiteral("master_variants.svg"), folder);
        const QDomDocument document = parse(bytes);
        // Goes to the page group directly so that each area group can be passed to createArea()
        // alone; loadPage() would read all seven at once, and the shared photo would keep only one
        // final state.
        const QDomElement pageGroup = ETPhotoFunSVGRenderer::childAt(document.documentElement(), 2).toElement();
        QStringList linked;
        for (QDomElement group = pageGroup.firstChildElement(); !group.isNull(); group = group.nextSiblingElement()) {
            TestPage page(QSize(2000, 1500));
            // createArea() does not add the area to the page, so the caller has to delete it. It
            // is declared after the page and therefore goes first.
            std::unique_ptr<ETPhotoFunArea> area(
                ETPhotoFunSVGRenderer::instance()->createArea(group, &page, QDir(folder)));
            QVERIFY(area && area->image());
            linked.append(area->image()->masterImage()->fileInfo().fileName());
            // All groups name the same photo and thus share one object in the registry. Without
            // this reset the master linked by the first group would still be there for the
            // following ones.
            area->image()->setMasterImage(nullptr);
        }
        // Only the first group links. For the other six masterImage() is the photo itself, which
        // shows as a.jpg.
        QCOMPARE(linked, QStringList({QStringLiteral("master.jpg"), QStringLiteral("a.jpg"), QStringLiteral("a.jpg"),
                                      QStringLiteral("a.jpg"), QStringLiteral("a.jpg"), QStringLiteral("a.jpg"),
                                      QStringLiteral("a.jpg")}));
    }

    // Every fixture page reads without a crash or a leak, also on the right page of a spread.
    void fixturesAndCorpusRead()
    {
        QFileInfoList files = QDir(fixtureFolder()).entryInfoList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
        // Reads the fuzz corpus as well when it is there; listing a folder that does not exist
        // gives an empty list, so its absence is no error.
        files += QDir(ZelkTest::fixturesDir() + QStringLiteral("/../../fuzz/corpus/svgpage"))
                     .entryInfoList(QDir::Files, QDir::Name);
        // Guards against a wrong fixture path, with which the loop would run over nothing and the
        // test would pass.
        QVERIFY(files.size() >= 10);
        const QString folder = pictureFolderWith({QStringLiteral("a.jpg")});
        for (const QFileInfo& file : files) {
            TestPage left(QSize(2000, 1500));
            TestPage right(QSize(2000, 1500));
            ETFotoBookPageBundle bundle;
            bundle.appendPages({&left, &right});
            QByteArray bytes = ZelkTest::readFile(file.absoluteFilePath());
            bytes.replace(PicturesPlaceholder.toUtf8(), folder.toUtf8());
            // Broken input is expected to cause many messages, so they are swallowed. The handler
            // is global to the process, hence the narrow span and the return to the previous one
            // right after the load.
            QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
            load(&right, bytes, folder);
            qInstallMessageHandler(previous);
            // Whatever a file contains, no area may stay on the right page; those that were made
            // are on the left one and have a real size.
            QVERIFY(right.areas().isEmpty());
            for (ETPhotoFunArea* area : left.areas())
                QVERIFY2(area->rect().width() > 0 && area->rect().height() > 0, qPrintable(file.fileName()));
        }
    }

    void bookReferencesFollowTheAreas()
    {
        const QString folder = pictureFolderWith({QStringLiteral("ref.jpg")});
        const QString picture = pictureContent(QStringLiteral("scale(1,1)"), QStringLiteral("translate(0,0)"),
                                               QStringLiteral("<image xlink:href=\"ref.jpg\"/>"));
        // This area names a photo that does not exist but a master that does. The area is not
        // made, so its master must not add a reference to ref.jpg.
        const QString missing = pictureContent(QStringLiteral("scale(1,1)"), QStringLiteral("translate(0,0)"),
                                               QStringLiteral("<image xlink:href=\"weg.jpg\" xlink:href-master=\"%1\"/>")
                                                   .arg(folder + QStringLiteral("/ref.jpg")));
        ETImage* photo = nullptr;
        {
            // Held by pointer in a block of its own, so that the page and its areas are gone
            // before the last check.
            auto page = std::make_unique<TestPage>(QSize(2000, 1500));
            load(page.get(),
                 pageXml(areaXml(QStringLiteral("areatype=\"2\""), picture)
                         + areaXml(QStringLiteral("areatype=\"32\""), picture)
                         + areaXml(QStringLiteral("areatype=\"2\""), missing)),
                 folder);
            QCOMPARE(page->areas().size(), 2);
            photo = page->areas().at(0)->image();
            QCOMPARE(page->areas().at(1)->image(), photo);
            QCOMPARE(ETItemRegistry::instance()->imageForFile(QFileInfo(folder + QStringLiteral("/ref.jpg"))), photo);
            // Two areas show the photo, so the count is 2. The third one would have made it 3 if
            // its master had been counted.
            QCOMPARE(photo->bookReferences(), 2);
        }
        // Destroying the page released both references, while the photo itself lives on in the
        // registry and can still be asked.
        QCOMPARE(photo->bookReferences(), 0);
    }

private:
    // The test templates in the registry (with one named "fehler" when asked); that one.
    static ETTemplate* registerTemplates(bool withFehler)
    {
        ETTemplateRegistry* registry = ETTemplateRegistry::instance();
        // Always starts from an empty registry, so calling this twice does not leave two templates
        // of the same name. Pointers from an earlier call are not to be used afterwards.
        registry->removeAllTemplates();
        const QString folder = fixtureFolder() + QStringLiteral("/templates");
        const auto add = [&](const QString& name, int backgroundType, const QString& suffix) {
            auto* templ = new ETTemplate();
            templ->setName(name);
            templ->setCategory(2);
            templ->setBackgroundType(backgroundType);
            // Identifier: name, width, height, first theme, then the PDF name.
            templ->setSize(name == QLatin1String("Urlaub") ? QSize(2000, 1500) : QSize(0, 0));
            // The suffix supplies the end of the identifier: "normal,hoch" gives the theme normal
            // and the PDF name hoch, so Urlaub becomes "Urlaub,2000,1500,normal,hoch". A lone "x"
            // is only a theme, as in "Maske,0,0,x".
            const QStringList parts = suffix.split(QLatin1Char(','));
            templ->setThemes({parts.first()});
            if (parts.size() > 1)
                templ->setPdfName(parts.at(1));
            templ->fileParts().setKind(1);
            templ->fileParts().setFolder(folder);
            templ->setFileName(QStringLiteral("urlaub.jpg"));
            registry->addTemplate(templ);
            return templ;
        };
        // The numbers are the background types, one bit each: 1 for the background proper and 2,
        // 4, 8 and 16 for the content layers. layerTemplates depends on which name has which bit.
        add(QStringLiteral("Urlaub"), 1, QStringLiteral("normal,hoch"));
        add(QStringLiteral("Rahmen/blau"), 16, QStringLiteral("x"));
        add(QStringLiteral("Maske"), 2, QStringLiteral("x"));
        add(QStringLiteral("Karte"), 8, QStringLiteral("x"));
        add(QStringLiteral("Vollbild"), 4, QStringLiteral("x"));
        // Without the error template the result is null, which initTestCase and the second half of
        // fewChildrenLookUpTheErrorName ignore.
        return withFehler ? add(QStringLiteral("fehler"), 1, QStringLiteral("x")) : nullptr;
    }

    // A picture (with shadow and a crop), a text, a calendar, a placeholder
    // and a photo background of the whole spread, in this order of z.
    static void makeEveryAreaType(ETPhotoFunPage* page, const QString& folder)
    {
        // Takes the first .jpg by name, so the photo depends on the folder: rund.jpg in roundTrip,
        // a.jpg among the fixture pictures. A new picture that sorts before a.jpg would change the
        // written fixtures.
        const QStringList photos = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
        ETImage* photo = ETItemRegistry::instance()->imageForFile(QFileInfo(QDir(folder), photos.value(0)));
        QVERIFY(photo);
        auto* picture = new ETPhotoFunImage(page, QRect(100, 200, 400, 300), 15, 1);
        // At scale 11 the 40 x 30 photo measures 440 x 330 and covers the 400 x 300 frame even
        // when moved by -22 and -11. Both offsets are multiples of 11, so they are stored as -2
        // and -1 and come back without rounding loss.
        picture->setImageState(photo, QPointF(-22, -11), 11.0, 1, nullptr);
        picture->setBorderWidth(4);
        picture->setBorderColor(QColor(QStringLiteral("#123456")));
        // The z values run from 1 to 5 in the order of adding, so that the indexes used in
        // roundTrip, such as 1 for the text and 4 for the background, hold before and after the
        // trip.
        picture->setZPosition(1, false);
        page->addArea(picture, false);

        auto* text = new ETPhotoFunText(page, QRect(700, 100, 600, 200), -30, 0);
        text->setHtml(QStringLiteral("<p><span style=\"font-size:12pt;\">Sommer</span></p>"));
        text->setBackgroundColor(QColor(QStringLiteral("#00ff00")));
        text->setZPosition(2, false);
        page->addArea(text, false);

        const ETCalendariumParameters parameters(QStringLiteral("CALENDAR_MONTH_ONLY"), QStringLiteral("DejaVu Sans"), 4,
                                                 QStringLiteral("Blau"), QStringLiteral("Klassisch"), 3, QString());
        auto* calendar = new ETPhotoFunCalendarium(page, QRect(100, 900, 1800, 500), 0, parameters);
        calendar->setZPosition(3, false);
        page->addArea(calendar, false);

        // Made with 0 as its last argument, so it is not changeable, unlike the picture; roundTrip
        // compares this for each area.
        auto* dummy = new ETPhotoFunDummy(page, QRect(1500, 500, 300, 300), 90, 0);
        dummy->setZPosition(4, false);
        page->addArea(dummy, false);

        auto* background = new ETPhotoFunImageBackground(page, true, 1);
        // A scale of 50 makes the 40 pixel photo 2000 wide. It is an explicit scale and not a
        // fitted one, so it has to come back unchanged.
        background->setImageState(photo, QPointF(0, 0), 50.0, 0, nullptr);
        background->setZPosition(5, false);
        page->addArea(background, false);
    }

    // The fixture pictures: a 40 x 30 photo, a 20 x 20 master, a 300 x 200 template picture.
    static void writePictures()
    {
        const auto write = [](const QString& path, const QSize& size, const QColor& from, const QColor& to) {
            QImage image(size, QImage::Format_RGB32);
            for (int x = 0; x < size.width(); ++x) {
                // The share runs from 0 to just below 1, for 40 columns to 39 / 40, so the last
                // column comes close to the end colour without quite reaching it.
                const double t = double(x) / size.width();
                const QColor c(int(from.red() + t * (to.red() - from.red())),
                               int(from.green() + t * (to.green() - from.green())),
                               int(from.blue() + t * (to.blue() - from.blue())));
                for (int y = 0; y < size.height(); ++y)
                    image.setPixelColor(x, y, c);
            }
            // The folder has to exist before saving, since QImage::save() does not create it.
            QDir().mkpath(QFileInfo(path).absolutePath());
            QVERIFY(image.save(path, "JPEG", 80));
        };
        // These sizes are built into the expected numbers of the crop, fit and background tests,
        // so changing one means working those out again.
        write(fixturePictures() + QStringLiteral("/a.jpg"), QSize(40, 30), Qt::red, Qt::blue);
        write(fixturePictures() + QStringLiteral("/master.jpg"), QSize(20, 20), Qt::green, Qt::darkGreen);
        write(fixtureFolder() + QStringLiteral("/templates/urlaub.jpg"), QSize(300, 200), Qt::yellow, Qt::white);
    }
};

ZELK_TEST_MAIN(TestSvgPage)
#include "tst_svgpage.moc"
