// The project file as written: root attributes of every document kind, page
// numbering, page-type names, photo crops, cliparts without decoration,
// golden files of a calendar and a gift, and the order copy (also written on
// another thread).
#include "ProjectV3TestSupport.h"
#include "../model/PageTestSupport.h"

#include "ETAbstractDecoration.h"
#include "ETLocrAPI.h"
#include "ETLocrServiceData.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunDummy.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageBackground.h"
#include "ETPhotoFunModelFotoBook.h"
#include "ETPhotoFunPageNumber.h"
#include "ETPhotoFunText.h"
#include "ETSecretStore.h"

#include <QTest>

#include <thread>

using namespace ProjectV3;

namespace {

// The defaults stand for an ordinary save: no prepared files and no order copy mark. Photo paths
// are written relative to the folder, so passing the pictures folder gives plain names such as
// "a.jpg". The image folder name is fixed here, which lets the tests compare "imagedir" with a
// literal.
QDomDocument render(ETPhotoFunModel* model, const QDir& folder, const ETPreparedFileMap* images = nullptr,
                    const ETPreparedFileMap* alphas = nullptr, bool isDataQpt = false)
{
    return ETItemFotoBookLoaderVersion3_0::instance()->renderFotoBook(model, folder, images, alphas,
                                                                      QStringLiteral("Urlaub_qpt-Dateien"), isDataQpt);
}

// Without an image the area is still added to the page, as an empty photo. With one, it gets the
// offset (-10, -20) at scale 1, so that an order copy, which writes zeros there, differs visibly
// from the state set here. The returned pointer is also the key under which callers enter the
// photo in an ETPreparedFileMap.
ETPhotoFunImage* addPhoto(ETPhotoFunPage* page, ETImage* image, const QRect& rect, int z)
{
    auto* area = new ETPhotoFunImage(page, rect, 0, 1);
    if (image)
        area->setImageState(image, QPointF(-10, -20), 1.0, 1, nullptr);
    area->setZPosition(z, false);
    page->addArea(area, false);
    return area;
}

} // namespace

// The tests render documents to XML in memory and inspect the DOM, so no project file is written.
// Each test builds its own document from one of the three product types, changes a page of it,
// renders it and looks the page up again by the same index in the list of "page" elements.
class TestProjectWriter : public QObject
{
    Q_OBJECT

private slots:
    // Fills the environment that the later tests read. If the check fails, QtTest skips the
    // remaining test functions, so none of them runs without resources.
    void initTestCase()
    {
        myEnv = ProjectV3::prepare();
        QVERIFY(!myEnv.resources.isEmpty());
    }

    // The column "which" is the index into the array of product types in the test body. The
    // expected start date is empty for the book and the gift, although the test sets a date on all
    // three documents.
    void everyKindCarriesEveryRootAttribute_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("numbering");
        QTest::addColumn<QString>("startDate");
        QTest::newRow("book") << 0 << true << QString();
        QTest::newRow("calendar") << 1 << false << QStringLiteral("01.01.2027");
        QTest::newRow("gift") << 2 << false << QString();
    }
    void everyKindCarriesEveryRootAttribute()
    {
        QFETCH(int, which);
        QFETCH(bool, numbering);
        QFETCH(QString, startDate);
        const ETProductType types[] = {bookType(), calendarType(), giftType()};
        auto model = document(types[which]);
        QVERIFY(model);
        model->setStartDate(QDate(2027, 1, 1));
        const QDomElement root = render(model.get(), QDir(myEnv.pictures)).documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("fotobook"));
        // This loop checks presence alone, because an attribute may be there and still be empty:
        // "startdatecalendarium" is written as an empty text for a book. QDomElement::attribute
        // returns an empty string for a missing attribute too, so comparing values could not tell
        // the two cases apart.
        for (const char* name : {"version", "savetime", "theme", "productname", "producttype", "fotobooksize",
                                 "totalpages", "normalpages", "covercolor", "startdatecalendarium", "programversion",
                                 "productvariant", "productparameter", "isDataQpt", "imagedir"})
            QVERIFY2(root.hasAttribute(QString::fromLatin1(name)), name);
        QCOMPARE(root.attribute(QStringLiteral("version")), QStringLiteral("3.0"));
        QCOMPARE(root.attribute(QStringLiteral("startdatecalendarium")), startDate);
        // The expected count comes from the model with the same arguments as in the check of the
        // "page" elements below, so the attribute and the number of elements written must agree.
        QCOMPARE(root.attribute(QStringLiteral("totalpages")).toInt(), model->numberOfPages(true, true));
        QCOMPARE(root.attribute(QStringLiteral("isDataQpt")), QStringLiteral("0"));
        QCOMPARE(root.attribute(QStringLiteral("imagedir")), QStringLiteral("Urlaub_qpt-Dateien"));
        QCOMPARE(!childElements(root, QStringLiteral("pagenumbering")).isEmpty(), numbering);
        QCOMPARE(childElements(root, QStringLiteral("page")).size(), model->numberOfPages(true, true));
        // "pagenumbering" comes first, then "extra", then the pages.
        const QString first = root.firstChildElement().tagName();
        QCOMPARE(first, numbering ? QStringLiteral("pagenumbering") : QStringLiteral("extra"));
    }

    // With position 0 the "pagenumbering" element stays in the file but carries nothing except
    // that position, not even an outline. A number area on a page is not dropped either: it is
    // written as an empty TEXTAREA, so the page keeps its area element.
    void numberingOffWritesThePositionAlone()
    {
        auto model = document(bookType());
        auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(model.get());
        QVERIFY(book);
        book->pageNumberPosition = 0;
        ETPhotoFunPage* page = model->pageListModel()->page(4);
        auto* number = new ETPhotoFunPageNumber(ETPhotoFunPosition(page, QRect(10, 10, 200, 100), 0, 3), 1);
        // The colour is set on purpose, so that the missing "backgroundcolor" attribute below
        // shows that the writer left it out and not that there was nothing to write.
        number->setBackgroundColor(Qt::yellow);
        page->addArea(number, false);

        const QDomElement root = render(model.get(), QDir(myEnv.pictures)).documentElement();
        const QDomElement numbering = root.firstChildElement(QStringLiteral("pagenumbering"));
        QCOMPARE(numbering.attributes().count(), 1);
        QCOMPARE(numbering.attribute(QStringLiteral("position")), QStringLiteral("0"));
        QVERIFY(!numbering.hasChildNodes());
        const QDomElement area = childElements(root, QStringLiteral("page")).at(4).firstChildElement(QStringLiteral("area"));
        QCOMPARE(area.attribute(QStringLiteral("areatype")), QStringLiteral("TEXTAREA"));
        QVERIFY(!area.hasChildNodes());
        QVERIFY(!area.hasAttribute(QStringLiteral("backgroundcolor")));
    }

    // A position other than 0 brings the full set of attributes and one outline child. The first
    // font flag is the one written as "fontbold"; "fontitalics" is checked to stay "0", which
    // would reveal flags written under the wrong name.
    void numberingOnWritesEverySetting()
    {
        auto model = document(bookType());
        auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(model.get());
        book->pageNumberPosition = 4;
        // An invalid colour is written as a bare "#", while a valid one gets six hex digits, as in
        // "#123456" for the text colour set next.
        book->pageNumberBackground = QColor();
        book->pageNumberColor = QColor(0x12, 0x34, 0x56);
        book->pageNumberFontFlags[0] = 1;
        ETPhotoFunPage* page = model->pageListModel()->page(4);
        page->addArea(new ETPhotoFunPageNumber(ETPhotoFunPosition(page, QRect(10, 10, 200, 100), 0, 3), 1), false);

        const QDomElement root = render(model.get(), QDir(myEnv.pictures)).documentElement();
        const QDomElement numbering = root.firstChildElement(QStringLiteral("pagenumbering"));
        QCOMPARE(numbering.attribute(QStringLiteral("bgcolor")), QStringLiteral("#"));
        QCOMPARE(numbering.attribute(QStringLiteral("textcolor")), QStringLiteral("#123456"));
        QCOMPARE(numbering.attribute(QStringLiteral("fontbold")), QStringLiteral("1"));
        QCOMPARE(numbering.attribute(QStringLiteral("fontitalics")), QStringLiteral("0"));
        QCOMPARE(childElements(numbering, QStringLiteral("outline")).size(), 1);
        const QDomElement text = childElements(root, QStringLiteral("page"))
                                     .at(4)
                                     .firstChildElement(QStringLiteral("area"))
                                     .firstChildElement(QStringLiteral("text"));
        QCOMPARE(text.attribute(QStringLiteral("isPageNumber")), QStringLiteral("1"));
        // The written number is that of the page in the book, taken from the page itself, and must
        // not be confused with the list index 4 used to fetch it.
        QCOMPARE(text.attribute(QStringLiteral("pageNumber")).toInt(), page->numberInBook());
    }

    void pageTypeNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("back cover") << 4 << "HARDCOVERBACK";
        QTest::newRow("foil cover") << 8 << "FOILCOVERFRONT";
        QTest::newRow("calendar front") << 256 << "CALENDERCOVERFRONT";
        QTest::newRow("no name") << 128 << "unknown";
    }
    // Calls renderPage directly with a small document of its own, since the type attribute needs
    // no complete file. The number is cast to the page type and set on an ordinary book page, so
    // names of other products' pages can be checked without building those products. A type
    // without a name is written as "unknown" and the page is still rendered.
    void pageTypeNames()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        auto model = document(bookType());
        ETPhotoFunPage* page = model->pageListModel()->page(5);
        page->setPageType(static_cast<ETPhotoFunPageType>(type));
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("fotobook"));
        doc.appendChild(root);
        const QDomElement element = ETItemFotoBookLoaderVersion3_0::instance()->renderPage(
            doc, root, page, QDir(myEnv.pictures), nullptr, nullptr);
        QCOMPARE(element.attribute(QStringLiteral("type")), name);
    }

    // The offset is divided by the scale and then rounded, with halves going up: 30.4 / 1.5 =
    // 20.27 gives 20, and -10.6 / 1.5 = -7.07 gives -7. At scale 1, 2.5 becomes 3 but -2.5 becomes
    // -2, not -3. Scale 0 must not divide: a photo then keeps its rounded offset, 7.6 as 8,
    // whereas a background gets 0 for both values. The scale text has six significant digits, so
    // 1.23456789 becomes "1.23457".
    void photoCrops_data()
    {
        QTest::addColumn<bool>("background");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<QString>("scaleText");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::newRow("divided, halves upward") << false << 1.5 << QPointF(30.4, -10.6) << "1.5" << 20 << -7;
        QTest::newRow("halves at scale 1") << false << 1.0 << QPointF(2.5, -2.5) << "1" << 3 << -2;
        QTest::newRow("six digits") << false << 1.23456789 << QPointF(0, 0) << "1.23457" << 0 << 0;
        QTest::newRow("scale 0 undivided") << false << 0.0 << QPointF(7.6, -3.2) << "0" << 8 << -3;
        QTest::newRow("background") << true << 2.0 << QPointF(-40.0, 10.0) << "2" << -20 << 5;
        QTest::newRow("background at 0") << true << 0.0 << QPointF(-40.0, 10.0) << "0" << 0 << 0;
    }
    void photoCrops()
    {
        QFETCH(bool, background);
        QFETCH(double, scale);
        QFETCH(QPointF, offset);
        QFETCH(QString, scaleText);
        QFETCH(int, left);
        QFETCH(int, top);
        auto model = document(bookType());
        ETPhotoFunPage* page = model->pageListModel()->page(4);
        // Both kinds are handled through their common base, so the image state is set by the same
        // call and the rows differ just in the class of the area. That class decides the tag of
        // the content element, which is why the element is fetched below without naming a tag.
        ETPhotoFunImageAbstract* area = nullptr;
        if (background)
            area = new ETPhotoFunImageBackground(page, int(BUNDLE), 1);
        else
            area = new ETPhotoFunImage(page, QRect(0, 0, 400, 300), 0, 1);
        area->setImageState(picture(myEnv, QStringLiteral("a.jpg")), offset, scale, 0, nullptr);
        page->addArea(area, false);
        const QDomElement root = render(model.get(), QDir(myEnv.pictures)).documentElement();
        const QDomElement content = childElements(root, QStringLiteral("page"))
                                        .at(4)
                                        .firstChildElement(QStringLiteral("area"))
                                        .firstChildElement();
        QCOMPARE(content.tagName(), background ? QStringLiteral("imagebackground") : QStringLiteral("image"));
        QCOMPARE(content.attribute(QStringLiteral("scale")), scaleText);
        QCOMPARE(content.attribute(QStringLiteral("left")).toInt(), left);
        QCOMPARE(content.attribute(QStringLiteral("top")).toInt(), top);
        QCOMPARE(content.attribute(QStringLiteral("filename")), QStringLiteral("a.jpg"));
    }

    // The photo is added first but has z-position 2, and the clipart added after it has 1, so the
    // expected order in the file is the reverse of the order of adding. A photo without an image
    // still yields an "image" element, reduced to three attributes, and its area keeps the shadow
    // settings.
    void emptyPhotoAndClipartWithoutDecoration()
    {
        auto model = document(bookType());
        ETPhotoFunPage* page = model->pageListModel()->page(4);
        addPhoto(page, nullptr, QRect(0, 0, 100, 100), 2);
        auto* clipart = new ETPhotoFunClipart(page, QRect(0, 0, 50, 50), 0, 1);
        clipart->setZPosition(1, false);
        page->addArea(clipart, false);
        const QDomElement pageElement =
            childElements(render(model.get(), QDir(myEnv.pictures)).documentElement(), QStringLiteral("page")).at(4);
        const QList<QDomElement> areas = childElements(pageElement, QStringLiteral("area"));
        QCOMPARE(areas.size(), 2);
        // Ascending z-position: the clipart first.
        const QDomElement clipartContent = areas.at(0).firstChildElement(QStringLiteral("clipart"));
        // Both checks are needed: attribute() returns an empty string for a missing attribute as
        // well, so the second one alone would also pass if the name were not written.
        QVERIFY(clipartContent.hasAttribute(QStringLiteral("uniqueName")));
        QVERIFY(clipartContent.attribute(QStringLiteral("uniqueName")).isEmpty());
        const QDomElement image = areas.at(1).firstChildElement(QStringLiteral("image"));
        QCOMPARE(image.attributes().count(), 3);
        QVERIFY(areas.at(1).hasAttribute(QStringLiteral("shadowEnabled")));
    }

    void kindsWithoutNameStillSave()
    {
        auto model = document(bookType());
        ETPhotoFunPage* page = model->pageListModel()->page(4);
        addBackgroundTemplate(QStringLiteral("Fremd"), 2048, QStringLiteral("normal"), myEnv.backgroundPicture);
        page->background()->setTemplate(ETTemplateRegistry::instance()->templateByIdentifier(QStringLiteral("Fremd")));
        auto* strange = new PageTestSupport::TestArea(page, QRect(0, 0, 20, 20), NULLAREA);
        page->addArea(strange, false);
        // The recorder has to exist before render is called, since the messages checked below are
        // emitted during rendering.
        ZelkTest::MessageRecorder messages;
        const QDomElement pageElement =
            childElements(render(model.get(), QDir(myEnv.pictures)).documentElement(), QStringLiteral("page")).at(4);
        const QDomElement background = pageElement.firstChildElement(QStringLiteral("background"));
        // The attribute holds several fields separated by commas; section 0 cuts out the first,
        // which is the template's identifier.
        QCOMPARE(background.attribute(QStringLiteral("templatename")).section(QLatin1Char(','), 0, 0),
                 QStringLiteral("Fremd"));
        QCOMPARE(background.attributes().count(), 4);
        QVERIFY(messages.contains(
            QStringLiteral("ETItemFotoBookLoaderVersion3_0::renderBackground unbekannter ContentTyp: 2048")));
        const QDomElement area = pageElement.firstChildElement(QStringLiteral("area"));
        QCOMPARE(area.attribute(QStringLiteral("areatype")), QStringLiteral("NULLAREA"));
        QCOMPARE(area.firstChildElement().tagName(), QStringLiteral("unbekannte_area1"));
        QVERIFY(messages.contains(QStringLiteral("unbekannte_area1")));
    }

    void goldenFiles_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("golden");
        QTest::newRow("book") << 0 << "v3book.qpt";
        QTest::newRow("calendar") << 1 << "v3calendar.qpt";
        QTest::newRow("gift") << 2 << "v3gift.qpt";
        QTest::newRow("order copy") << 3 << "v3ordercopy.qpt";
    }
    // Builds one page with many kinds of content per row and compares the result with a stored
    // file. Row 3 uses the gift type again, but renders it as an order copy. The areas get
    // different z-positions (dummy 1, calendar 2, photo 3, clipart 4, text 5), so their order in
    // the file is fixed and does not depend on the order in which they are added here. Changing a
    // value here means changing the golden file as well.
    void goldenFiles()
    {
        QFETCH(int, which);
        QFETCH(QString, golden);
        const ETProductType types[] = {bookType(), calendarType(), giftType(), giftType()};
        auto model = document(types[which]);
        model->setStartDate(QDate(2027, 1, 1));
        // The content goes to page 3 of the book, page 1 of the calendar and page 0 of the gift
        // and of the order copy. The golden files contain it at these places.
        ETPhotoFunPage* page = model->pageListModel()->page(which == 0 ? 3 : which == 1 ? 1 : 0);
        QVERIFY(page);
        if (which == 0) {
            auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(model.get());
            book->pageNumberPosition = 2;
            book->pageNumberTemplate = QStringLiteral("- % -");
            page->setTemplate(ETTemplateRegistry::instance()->templateByIdentifier(templateName(1)), 4);
            auto* text = new ETPhotoFunText(page, QRect(100, 900, 800, 200), 0, 0);
            text->setHtml(QStringLiteral("<p>Am <b>Meer</b></p>"));
            text->setBackgroundColor(QColor(0xff, 0xee, 0xdd));
            text->setZPosition(5, false);
            page->addArea(text, false);
            auto* number = new ETPhotoFunPageNumber(ETPhotoFunPosition(page, QRect(10, 2800, 200, 100), 0, 6), 1);
            number->setHtml(QStringLiteral("<p>1</p>"));
            page->addArea(number, false);
        }
        auto* photo = addPhoto(page, picture(myEnv, QStringLiteral("a.jpg")), QRect(100, 100, 400, 300), 3);
        photo->setBorderColor(QColor(0x20, 0x40, 0x60));
        auto* clipart = new ETPhotoFunClipart(page, QRect(600, 100, 200, 200), 15, 1);
        clipart->setClipart(ETAbstractDecoration::findByUniqueName(ETDecorationRegistry::instance()->cliparts(),
                                                                    QStringLiteral("clipart_stern.svg")));
        clipart->setZPosition(4, false);
        page->addArea(clipart, false);
        auto* dummy = new ETPhotoFunDummy(page, QRect(50, 500, 300, 100), 0, 0);
        dummy->setZPosition(1, false);
        page->addArea(dummy, false);
        if (which == 1) {
            auto* calendar = new ETPhotoFunCalendarium(
                page, QRect(0, 1200, 2970, 800), 0,
                ETCalendariumParameters(QStringLiteral("CALENDAR_ONE_ROW"), QStringLiteral("Arial"), 2,
                                        QStringLiteral("Blau"), QStringLiteral("Zeile"), 1, QStringLiteral("Info")));
            calendar->setZPosition(2, false);
            page->addArea(calendar, false);
        }
        // The keys are area pointers, so the maps can be built only after the photo exists. They
        // are passed on in row 3 alone; the other rows go through render without prepared files.
        const ETPreparedFileMap images {{photo, QStringLiteral("/auftrag/0001_a.jpg")}};
        const ETPreparedFileMap alphas {{photo, QStringLiteral("/auftrag/0001_a_alpha.png")}};
        const QDomDocument doc =
            which == 3 ? ETItemFotoBookLoaderVersion3_0::instance()->renderFotoBook(
                             model.get(), QDir(QStringLiteral("/auftrag")), &images, &alphas, QStringLiteral("."), true)
                       : render(model.get(), QDir(myEnv.pictures));
        // Paths and numbers of this run stand as placeholders in the golden
        // files; the rich text's HTML names the system's default font, so the
        // texts are compared by the round trip instead.
        const QStringList skipped = {QStringLiteral("savetime"), QStringLiteral("programversion"),
                                     QStringLiteral("filenamemaster")};
        // Both sides go through the same conversion with the same skipped names. An attribute that
        // changes with each run must be in that list, or the comparison would fail on every run.
        const QString written = canonical(doc.documentElement(), skipped, false);
        const QString goldenPath = ZelkTest::fixture(QStringLiteral("projectfiles/") + golden);
        const QString expected = canonical(parseFile(goldenPath).documentElement(), skipped, false);
        // The whole document is printed before the comparison because QCOMPARE leaves the function
        // when it fails. Without quoting, the line breaks stay intact and the output can be read
        // and compared with the golden file.
        if (written != expected)
            qWarning().noquote() << QString::fromUtf8(doc.toByteArray(1));
        QCOMPARE(written, expected);
    }

    // Renders the same document twice, first as an ordinary save and then as an order copy. The
    // first carries the login's user name in encoded form; the second must hold no login element
    // at all, although the model still has the login.
    void orderCopy()
    {
        auto model = document(bookType());
        model->setLocrServiceData(ETLocrServiceData(QStringLiteral("anna"), QString(), QString()));
        ETSecretStore::instance()->setPassword(ETLocrAPI::passwordSecretName(QStringLiteral("anna")),
                                               QStringLiteral("geheim"));
        ETPhotoFunPage* page = model->pageListModel()->page(4);
        // One photo is entered in the maps and the other is not, to cover both ways of writing the
        // file name. Their z-positions 1 and 2 make the mapped one the first "image" element,
        // which the indexes 0 and 1 below rely on.
        auto* mapped = addPhoto(page, picture(myEnv, QStringLiteral("a.jpg")), QRect(0, 0, 400, 300), 1);
        auto* unmapped = addPhoto(page, picture(myEnv, QStringLiteral("b.jpg")), QRect(500, 0, 300, 400), 2);
        Q_UNUSED(unmapped);
        const QString order = ZelkTest::makeTempDir(QStringLiteral("order"));
        const ETPreparedFileMap images {{mapped, order + QStringLiteral("/0001_a.jpg")}};
        const ETPreparedFileMap alphas {{mapped, order + QStringLiteral("/0001_a_alpha.png")}};

        // An ordinary save names the user of the login (never the password).
        const QDomElement saved = render(model.get(), QDir(myEnv.pictures)).documentElement();
        const QList<QDomElement> logins = descendants(saved, QStringLiteral("servicelocr"));
        QCOMPARE(logins.size(), 1);
        QCOMPARE(ETOnlineService::decodeCredential(logins.first().attribute(QStringLiteral("user"))),
                 QStringLiteral("anna"));
        QVERIFY(!logins.first().hasAttribute(QStringLiteral("password")));

        const QDomDocument doc = ETItemFotoBookLoaderVersion3_0::instance()->renderFotoBook(
            model.get(), QDir(order), &images, &alphas, QStringLiteral("."), true);
        const QDomElement root = doc.documentElement();
        QCOMPARE(root.attribute(QStringLiteral("isDataQpt")), QStringLiteral("1"));
        QCOMPARE(root.attribute(QStringLiteral("imagedir")), QStringLiteral("."));
        QVERIFY(descendants(root, QStringLiteral("servicelocr")).isEmpty());
        const QList<QDomElement> contents = descendants(root, QStringLiteral("image"));
        QCOMPARE(contents.size(), 2);
        // Both photos were added with offset (-10, -20) and scale 1, yet the order copy writes 0
        // for scale, left and top. This holds for the photo without a prepared file too.
        for (const QDomElement& content : contents) {
            QCOMPARE(content.attribute(QStringLiteral("scale")), QStringLiteral("0"));
            QCOMPARE(content.attribute(QStringLiteral("left")), QStringLiteral("0"));
            QCOMPARE(content.attribute(QStringLiteral("top")), QStringLiteral("0"));
        }
        // The map holds absolute paths inside the order folder; the file gets them relative to
        // that folder, so just the name remains.
        QCOMPARE(contents.at(0).attribute(QStringLiteral("filename")), QStringLiteral("0001_a.jpg"));
        QCOMPARE(contents.at(0).attribute(QStringLiteral("alphaFileName")), QStringLiteral("0001_a_alpha.png"));
        // Not in the map: the path relative to the order folder.
        QCOMPARE(contents.at(1).attribute(QStringLiteral("filename")),
                 QDir(order).relativeFilePath(myEnv.pictures + QStringLiteral("/b.jpg")));
        // An empty alpha attribute and a missing one both satisfy this comparison.
        QCOMPARE(contents.at(1).attribute(QStringLiteral("alphaFileName")), QString());
        ETSecretStore::instance()->removePassword(ETLocrAPI::passwordSecretName(QStringLiteral("anna")));
    }

    // Rendering an order copy must not depend on the thread it runs on. The page therefore has a
    // photo with a prepared file, a rich text and a template, so that more than one kind of
    // content is rendered away from the main thread.
    void orderCopyOnAnotherThreadIsTheSame()
    {
        auto model = document(bookType());
        ETPhotoFunPage* page = model->pageListModel()->page(4);
        auto* mapped = addPhoto(page, picture(myEnv, QStringLiteral("a.jpg")), QRect(0, 0, 400, 300), 1);
        auto* text = new ETPhotoFunText(page, QRect(0, 400, 500, 100), 0, 0);
        text->setHtml(QStringLiteral("<p>Hallo</p>"));
        page->addArea(text, false);
        page->setTemplate(ETTemplateRegistry::instance()->templateByIdentifier(templateName(1)), 4);
        const QDir order(ZelkTest::makeTempDir(QStringLiteral("threadorder")));
        const ETPreparedFileMap images {{mapped, order.absoluteFilePath(QStringLiteral("1.jpg"))}};
        // Returns the canonical text instead of the document, so the two results can be compared
        // as plain strings and no DOM nodes pass between threads.
        const auto write = [&] {
            return canonical(ETItemFotoBookLoaderVersion3_0::instance()
                                 ->renderFotoBook(model.get(), order, &images, nullptr, QStringLiteral("."), true)
                                 .documentElement());
        };
        const QString onGui = write();
        QString onWorker;
        // The first rendering has finished before the worker starts, and the main thread only
        // waits in join, so the two never use the model at the same time. After the join onWorker
        // is completely written, and the comparison takes place on the test's own thread, where
        // QCOMPARE can end the test function.
        std::thread worker([&] { onWorker = write(); });
        worker.join();
        QCOMPARE(onWorker, onGui);
    }

private:
    // Set once in initTestCase and then only read: the tests take the pictures folder, the test
    // pictures and the background picture from it.
    Environment myEnv;
};

ZELK_TEST_MAIN(TestProjectWriter)
#include "tst_projectwriter.moc"
