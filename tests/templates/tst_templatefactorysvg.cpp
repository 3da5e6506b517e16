/*
 * Feeds small SVG documents through the SVG template factory and checks the templates that come
 * back: their order and chaining, area geometry, page size, products, key accounts, picture
 * references and the cases that yield an empty list. Most tests put a document together with
 * svgDocument(), hand it to an SvgFiles object, which writes it below a temporary content root and
 * parses it, and then inspect the returned pointers. SvgFiles owns the parsed templates, so it has
 * to outlive every use of the list. Tests that expect a warning create a MessageRecorder before
 * the read, as the messages are issued during parsing.
 */
#include "DemoResources.h"
#include "ZelkTest.h"

#include "ETTemplate.h"
#include "ETTemplateFactorySVG.h"
#include "ETXMLFileReaders.h"

#include <QDir>

#include <memory>
#include <vector>

namespace {

// These three layers are the building blocks of the documents below. A transfer layer gives an
// area of type 2, a render layer one of type 4, and a reference layer gives a content template of
// its own instead of an area.
const QByteArray kPicture = "<g zelk:layertype='transfer'><image x='100' y='100' width='500' height='300'/></g>";
const QByteArray kText = "<g zelk:layertype='render'><text x='100' y='500' zelk:width='500' zelk:height='100'/></g>";
const QByteArray kReference = "<g zelk:layertype='reference'><image zelk:previewref='p.png'/></g>";

// Assembles the smallest document the factory accepts: section attributes and children go into the
// zelk:template element inside metadata, the layers directly below svg. Nothing is escaped, so
// callers pass finished markup. The default size is 2100 by 2970 units, which at the default 254
// dpi is read one to one.
QByteArray svgDocument(const QByteArray& sectionAttributes, const QByteArray& sectionChildren, const QByteArray& layers,
                       const QByteArray& size = "width='2100' height='2970'")
{
    // The adjacent literals are joined before the first +, so the sum starts with a literal plus a
    // QByteArray. Two bare literals with a + between them would not compile.
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
           "xmlns:zelk='urn:zelk:template' "
           + size + "><metadata><zelk:template " + sectionAttributes + ">" + sectionChildren
           + "</zelk:template></metadata>" + layers + "</svg>";
}

// The default code BKQ6 has no alias, so tests that are not about products get a template without
// product warnings.
QByteArray product(const QByteArray& code = "BKQ6")
{
    return "<zelk:product>" + code + "</zelk:product>";
}

// The templates of SVG files of a private content root.
class SvgFiles
{
public:
    // The root ends with a slash because every path is made by plain appending. Each object gets
    // its own temporary folder, so tests and data rows can reuse file names without seeing each
    // other's files.
    SvgFiles()
        : myRoot(ZelkTest::makeTempDir(QStringLiteral("svgroot")) + QLatin1Char('/'))
    {
        // The preview named by kReference. Its bytes are no picture, so the tests depend on the
        // file being there, not on its content.
        ZelkTest::writeFile(myRoot + QStringLiteral("categories/t/p.png"), "not read");
        // A link inside the template folder that leads elsewhere on the disk.
        const QString elsewhere = ZelkTest::makeTempDir(QStringLiteral("elsewhere"));
        // The target behind the link really exists; a refusal of "away/secret.png" therefore comes
        // from where it lies and not from a missing file.
        ZelkTest::writeFile(elsewhere + QStringLiteral("/secret.png"), "outside");
        QFile::link(elsewhere, myRoot + QStringLiteral("categories/t/away"));
    }

    QString root() const { return myRoot; }

    // The path is taken relative to the root and is not checked, so a leading "../" writes beside
    // the root. The test for refused page files relies on that.
    QString write(const QString& relativePath, const QByteArray& content) const
    {
        const QString path = myRoot + relativePath;
        ZelkTest::writeFile(path, content);
        return path;
    }

    // Reads the file (below "categories/t/" unless the name has a folder).
    ETTemplateList read(const QString& name, const QByteArray& content)
    {
        // "page_1.svg" becomes "categories/t/page_1.svg", next to p.png, while
        // "categories/escape_1.svg" is used as it stands.
        const QString path = write(name.contains(QLatin1Char('/')) ? name : QStringLiteral("categories/t/") + name,
                                   content);
        return readPath(path);
    }

    // Parses a file that is already on disk; read() ends here too. The list holds raw pointers and
    // each is also put into myOwned, so the caller must not delete them and may use them, and the
    // previousTemplate() links between them, as long as this object lives.
    ETTemplateList readPath(const QString& path)
    {
        const QDomElement root = readXmlFile(QFileInfo(path));
        const ETTemplateList templates = ETTemplateFactorySVG::instance()->parseTemplatesLocked(root, path);
        for (ETTemplate* templ : templates)
            myOwned.emplace_back(templ);
        return templates;
    }

private:
    QString myRoot;
    // Grows with each read and is emptied only with the object, so the results of an earlier read
    // stay valid after a later one.
    std::vector<std::unique_ptr<ETTemplate>> myOwned;
};

// Reduces a template to its area types in stored order, so that one comparison checks the number,
// kind and sequence of its areas.
QList<int> areaTypes(const ETTemplate* templ)
{
    QList<int> types;
    for (const ETTemplateAreaDefinition& area : templ->areas())
        types.append(area.type());
    return types;
}

} // namespace

// SVG templates: layers, geometry, products, key accounts, multi-page files
// and the malformed files that must give nothing.
class TestTemplateFactorySVG : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots and skips them all when it fails. The product
    // codes, categories and key accounts expected below come from the demo resources set up here.
    void initTestCase() { QVERIFY(!DemoResources::useCopy().isEmpty()); }

    // A content template's number depends on which kinds of layers came before its reference
    // layer. It is neither a running count nor the layer's position: the references at positions
    // 0, 2 and 4 become content0 (nothing before), content2 (a picture before) and content3
    // (picture and text before).
    void referenceSlotsFollowTheLayersSeenSoFar()
    {
        SvgFiles files;
        const ETTemplateList t = files.read(
            QStringLiteral("page_1.svg"),
            svgDocument("", product() + "<zelk:thumbnail xlink:href='thumb.png'/>",
                        kReference + kPicture + kReference + kText + kReference));
        QCOMPARE(t.size(), 4);
        const QString name = QStringLiteral("categories/t/page_1.svg");
        // Content templates come in document order and the layout follows last, although its
        // picture layer stands before two of the references. The layout carries the plain file
        // name without a suffix.
        QCOMPARE(t.at(0)->name(), name + QStringLiteral("_content0"));
        QCOMPARE(t.at(1)->name(), name + QStringLiteral("_content2"));
        QCOMPARE(t.at(2)->name(), name + QStringLiteral("_content3"));
        QCOMPARE(t.at(3)->name(), name);
        // The expected background types follow the content number as 16 shifted left by it: 16 <<
        // 0 is 16, 16 << 2 is 64 and 16 << 3 is 128. The layout has 1.
        QCOMPARE(t.at(0)->backgroundType(), 16);
        QCOMPARE(t.at(1)->backgroundType(), 64);
        QCOMPARE(t.at(2)->backgroundType(), 128);
        QCOMPARE(t.at(3)->backgroundType(), 1);
        // The templates form one chain, each pointing to the one before it, and the three content
        // templates stay on the page that the layout completes. The conditional keeps t.at(-1)
        // from being evaluated for the first template.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(t.at(i)->stayOnPage(), i < 3);
            QCOMPARE(t.at(i)->previousTemplate(), i == 0 ? nullptr : t.at(i - 1));
            QCOMPARE(t.at(i)->category(), 3);
            QCOMPARE(t.at(i)->fileParts().kind(), 2);
        }
        QCOMPARE(t.at(0)->pageCount(), 1);
        // Areas and page size belong to the layout alone. The content templates have no areas and
        // keep the invalid size of a default QSize, which is -1 by -1.
        QCOMPARE(areaTypes(t.at(3)), QList<int>({2, 4}));
        QVERIFY(t.at(0)->areas().isEmpty());
        QCOMPARE(t.at(3)->size(), QSize(2100, 2970));
        QCOMPARE(t.at(0)->size(), QSize(-1, -1));
        // Only the content templates show the thumbnail.
        QCOMPARE(t.at(0)->fileName(), QStringLiteral("categories/t/thumb.png"));
        QCOMPARE(t.at(3)->fileName(), QString());
    }

    // Picture and text layers of one page share a single template. The text layer stands first
    // here, so its type 4 comes before the picture's 2: areas keep document order and are not
    // sorted by type.
    void pictureAndTextGiveOneLayout()
    {
        SvgFiles files;
        const ETTemplateList t = files.read(QStringLiteral("layout_1.svg"), svgDocument("", product(), kText + kPicture));
        QCOMPARE(t.size(), 1);
        QVERIFY(!t.first()->stayOnPage());
        QCOMPARE(areaTypes(t.first()), QList<int>({4, 2}));
        QCOMPARE(t.first()->imageSize(), 0);
        // 16 is the mask of a page without a content type; coverContentType() shows the value a
        // cover gets.
        QCOMPARE(t.first()->pageTypeMask(), 16u);
    }

    // Positions and lengths are converted with 254 / dpi, the trimming is taken off the position,
    // and the transformations are then applied in the order they are written. The rectangle is the
    // unrotated one around the turned centre; the angle is reported separately.
    void areaGeometry_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("rotation");
        QTest::newRow("254 dpi: tenths of a millimetre") << QByteArray("zelk:svg_dpi='254'")
                                                         << QByteArray("x='100' y='50' width='500' height='300'")
                                                         << QRect(100, 50, 500, 300) << 0;
        // Half the resolution doubles each value: 100 * 254 / 127 = 200.
        QTest::newRow("127 dpi doubles") << QByteArray("zelk:svg_dpi='127'")
                                         << QByteArray("x='100' y='50' width='500' height='300'")
                                         << QRect(200, 100, 1000, 600) << 0;
        // 100 * 254 / 300 is 84.67, which is cut to 84 and not rounded to 85.
        QTest::newRow("lengths are cut") << QByteArray("zelk:svg_dpi='300'")
                                         << QByteArray("x='100' y='100' width='100' height='100'")
                                         << QRect(84, 84, 84, 84) << 0;
        // Because lengths are cut, a conversion that left 4069 a hair too small would give 4068.
        // These values guard the one-to-one case against such floating-point loss.
        QTest::newRow("no rounding error at 254") << QByteArray()
                                                  << QByteArray("x='4069' y='8131' width='4073' height='10'")
                                                  << QRect(4069, 8131, 4073, 10) << 0;
        // The left value replaces the general one for that side only: x is 104 - 4 = 100 and y is
        // 110 - 10 = 100. Width and height are untouched.
        QTest::newRow("trimming moves the position") << QByteArray("zelk:trimming='10' zelk:trimming_left='4'")
                                                     << QByteArray("x='104' y='110' width='50' height='50'")
                                                     << QRect(100, 100, 50, 50) << 0;
        // Only a plain number is understood. The attributes with a suffix become 0 while the
        // others in the same element keep their values.
        QTest::newRow("unit suffix reads as 0") << QByteArray()
                                                << QByteArray("x='100mm' y='10' width='50' height='50px'")
                                                << QRect(0, 10, 50, 0) << 0;
        // An image without any geometry attributes gets 1 for each of the four, not 0.
        QTest::newRow("defaults of 1") << QByteArray() << QByteArray() << QRect(1, 1, 1, 1) << 0;
        QTest::newRow("translate") << QByteArray() << QByteArray("x='100' y='50' width='500' height='300' "
                                                                 "transform='translate(10,20)'")
                                   << QRect(110, 70, 500, 300) << 0;
        // The trimming is taken off once, from the position, and not again from the shift: x is
        // 110 - 10 + 10 = 110 and y is 60 - 10 + 20 = 70. Capitals, blanks and a doubled comma are
        // accepted.
        QTest::newRow("translate, no trimming offset")
            << QByteArray("zelk:trimming='10'")
            << QByteArray("x='110' y='60' width='500' height='300' transform=' TRANSLATE( 10 , , 20 ) '")
            << QRect(110, 70, 500, 300) << 0;
        // Both turns go around the centre of the image itself, (200,200), so its position stays
        // and only the angles add up, 30 + 30 = 60.
        QTest::newRow("two rotations add up")
            << QByteArray() << QByteArray("x='100' y='100' width='200' height='200' "
                                          "transform='rotate(30,200,200) rotate(30,200,200)'")
            << QRect(100, 100, 200, 200) << 60;
        // 44.5 becomes 45 here and -44.5 becomes -45 in the next row, so rounding is symmetric.
        // Adding 0.5 and taking the floor would turn the negative one into -44.
        QTest::newRow("half rounds away from zero") << QByteArray()
                                                    << QByteArray("x='100' y='100' width='200' height='200' "
                                                                  "transform='rotate(44.5,200,200)'")
                                                    << QRect(100, 100, 200, 200) << 45;
        QTest::newRow("negative half") << QByteArray()
                                       << QByteArray("x='100' y='100' width='200' height='200' "
                                                     "transform='rotate(-44.5,200,200)'")
                                       << QRect(100, 100, 200, 200) << -45;
        // The centre (200,50) moves to (-50,200) by a quarter turn about the origin. Half the
        // width and height taken off that gives the corner (-150,150), with the size unchanged at
        // 200 by 100.
        QTest::newRow("quarter turn about the origin")
            << QByteArray() << QByteArray("x='100' y='0' width='200' height='100' transform='rotate(90,0,0)'")
            << QRect(-150, 150, 200, 100) << 90;
        // Trimming puts the corner at (0,0) and the turning point at (100,50). The shift moves the
        // image's centre from (100,50) to (200,50), and the half turn takes it to (0,50), so the
        // corner is (-100,0). Turning first and shifting afterwards would give (100,0), so this
        // row also fixes the order.
        QTest::newRow("translate then rotate about a trimmed centre")
            << QByteArray("zelk:trimming='100'")
            << QByteArray("x='100' y='100' width='200' height='100' transform='translate(100,0) rotate(180,200,150)'")
            << QRect(-100, 0, 200, 100) << 180;
    }

    // Runs each row through a document with a single picture layer, so exactly one area is
    // expected. The alignment 7 does not depend on the geometry and is checked for every row.
    void areaGeometry()
    {
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, image);
        QFETCH(QRect, rect);
        QFETCH(int, rotation);
        SvgFiles files;
        const ETTemplateList t = files.read(
            QStringLiteral("geometry_1.svg"),
            svgDocument(section, product(), "<g zelk:layertype='transfer'><image " + image + "/></g>"));
        QCOMPARE(t.size(), 1);
        QCOMPARE(t.first()->areas().size(), 1);
        QCOMPARE(t.first()->areas().first().rect(), rect);
        QCOMPARE(t.first()->areas().first().rotation(), rotation);
        QCOMPARE(t.first()->areas().first().align(), 7);
    }

    // The page loses the trimming of both sides in each direction, and the orientation value is
    // derived from the size that remains.
    void pageSize_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("size");
        QTest::addColumn<QSize>("pageSize");
        QTest::addColumn<int>("orientation");
        QTest::newRow("landscape stays below 1051") << QByteArray() << QByteArray("width='3000' height='2000'")
                                                    << QSize(3000, 2000) << 2;
        QTest::newRow("large landscape") << QByteArray() << QByteArray("width='4000' height='3000'")
                                         << QSize(4000, 3000) << 32;
        QTest::newRow("portrait") << QByteArray() << QByteArray("width='2100' height='2970'") << QSize(2100, 2970) << 1;
        // Width is 1000 - 4 - 10 = 986 and height 1000 - 10 - 10 = 980. The two differ slightly,
        // yet the page gets 4 and not the 2 or 32 of the landscape rows.
        QTest::newRow("trimmed on four sides") << QByteArray("zelk:trimming='10' zelk:trimming_left='4'")
                                               << QByteArray("width='1000' height='1000'") << QSize(986, 980) << 4;
        // As with areas, a number with a unit reads as 0. The page is still created, with a width
        // of 0.
        QTest::newRow("unit suffix") << QByteArray() << QByteArray("width='210mm' height='297'") << QSize(0, 297) << 8;
    }

    void pageSize()
    {
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, size);
        QFETCH(QSize, pageSize);
        QFETCH(int, orientation);
        SvgFiles files;
        const ETTemplateList t = files.read(QStringLiteral("size_1.svg"), svgDocument(section, product(), kPicture, size));
        QCOMPARE(t.size(), 1);
        QCOMPARE(t.first()->size(), pageSize);
        QCOMPARE(t.first()->orientation(), orientation);
    }

    // Resolutions that cannot serve as a divisor or are no number. Each must leave the file
    // readable instead of dropping it.
    void unusableResolutionFallsBackTo254_data()
    {
        QTest::addColumn<QByteArray>("dpi");
        QTest::newRow("zero") << QByteArray("0");
        QTest::newRow("negative") << QByteArray("-300");
        QTest::newRow("no number") << QByteArray("high");
    }

    void unusableResolutionFallsBackTo254()
    {
        QFETCH(QByteArray, dpi);
        SvgFiles files;
        // The recorder has to exist before the read, or the warning about the attribute would be
        // missed.
        ZelkTest::MessageRecorder messages;
        const ETTemplateList t =
            files.read(QStringLiteral("dpi_1.svg"), svgDocument("zelk:svg_dpi='" + dpi + "'", product(), kPicture));
        QCOMPARE(t.size(), 1);
        // The rectangle equals the raw numbers of kPicture, which holds only at 254 dpi.
        QCOMPARE(t.first()->areas().first().rect(), QRect(100, 100, 500, 300));
        QVERIFY(messages.contains(QStringLiteral("zelk:svg_dpi")));
    }

    // The blanks around the word are ignored. The cover's mask replaces the usual one: 0x1F4F does
    // not contain the bit 16 that a page without a content type has.
    void coverContentType()
    {
        SvgFiles files;
        const ETTemplateList t = files.read(
            QStringLiteral("cover_1.svg"),
            svgDocument("", product() + "<zelk:content_type> Cover </zelk:content_type>", kPicture));
        QCOMPARE(t.first()->pageTypeMask(), 0x1F4Fu);
    }

    // Locking has different defaults: an image without the attribute is resizable, a text without
    // it is not, even though the section says 'off'. The attribute on the element itself decides
    // when present, and 'off', 'no' and 'enabled' are all understood.
    void lockingAndFilters()
    {
        SvgFiles files;
        const ETTemplateList t = files.read(
            QStringLiteral("lock_1.svg"),
            svgDocument("zelk:locked='off'", product(),
                        "<g zelk:layertype='transfer'><image filter='url(#grayscale)'/></g>"
                        "<g zelk:layertype='transfer'><image zelk:locked='enabled' filter='Grayscale'/></g>"
                        "<g zelk:layertype='render'><text/><zelk:textarea zelk:locked='no'><tspan>x</tspan>"
                        "</zelk:textarea><rect/></g>"));
        // Three layers still make one template. The rect in the text layer gives no area, which
        // leaves two pictures and two texts.
        QCOMPARE(t.size(), 1);
        const ETTemplateAreaList& areas = t.first()->areas();
        QCOMPARE(areaTypes(t.first()), QList<int>({2, 2, 4, 4}));
        QVERIFY(!t.first()->isLocked());
        QVERIFY(areas.at(0).resizable());
        // The effect is recognised in the form url(#grayscale). The bare word 'Grayscale' in the
        // second image leaves it at 0.
        QCOMPARE(areas.at(0).imageFX(), 1);
        QVERIFY(!areas.at(1).resizable());
        QCOMPARE(areas.at(1).imageFX(), 0);
        QVERIFY(!areas.at(2).resizable());
        QVERIFY(areas.at(3).resizable());
        // The tspan content of the text area is not taken over as default text.
        QCOMPARE(areas.at(3).defaultText(), QString());
    }

    // A file without key accounts is open to everyone; otherwise one matching number among several
    // is enough. 4104 and 4101 suit the demo resources and 9999 does not.
    void keyAccounts_data()
    {
        QTest::addColumn<QByteArray>("accounts");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << QByteArray() << true << QString();
        QTest::newRow("own account") << QByteArray("<zelk:keyaccount> 4104 </zelk:keyaccount>") << true << QString();
        // For a data row Qt turns a bare literal into a QString, so messages can be written as
        // they are while QByteArray columns need the explicit constructor.
        QTest::newRow("foreign account") << QByteArray("<zelk:keyaccount>9999</zelk:keyaccount>") << false
                                         << "not suitable for this keyaccount. file=";
        QTest::newRow("one of two") << QByteArray("<zelk:keyaccount>9999</zelk:keyaccount>"
                                                  "<zelk:keyaccount>4101</zelk:keyaccount>")
                                    << true << QString();
        // Entries that are no number are reported and then ignored. With nothing left the file
        // counts as unrestricted; in the next row 9999 remains and shuts it out.
        QTest::newRow("no number only") << QByteArray("<zelk:keyaccount>acht</zelk:keyaccount>") << true
                                        << "found a non-integer keyaccount=acht in file=";
        QTest::newRow("no number and foreign")
            << QByteArray("<zelk:keyaccount>acht</zelk:keyaccount><zelk:keyaccount>9999</zelk:keyaccount>") << false
            << "not suitable for this keyaccount";
    }

    void keyAccounts()
    {
        QFETCH(QByteArray, accounts);
        QFETCH(bool, read);
        QFETCH(QString, message);
        SvgFiles files;
        ZelkTest::MessageRecorder messages;
        const ETTemplateList t = files.read(QStringLiteral("account_1.svg"), svgDocument("", accounts + product(), kPicture));
        QCOMPARE(t.size(), read ? 1 : 0);
        // An empty message means there is nothing to look for. It does not assert that no message
        // was issued.
        if (!message.isEmpty())
            QVERIFY2(messages.contains(message), qPrintable(messages.messages().join(QLatin1Char('\n'))));
    }

    // Codes are read without regard to case and keep their order in the file. The ids are those of
    // the demo products, and the item types tell the BKQ codes (4) from the YRQ code (256).
    void products_data()
    {
        QTest::addColumn<QByteArray>("codes");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("itemTypes");
        QTest::addColumn<QString>("warning");
        QTest::newRow("lower case") << QByteArray("<zelk:product>bkq6</zelk:product>") << QList<int>{6} << 4
                                    << QString();
        QTest::newRow("unknown code dropped") << QByteArray("<zelk:product>BKQ99</zelk:product><zelk:product>YRQ7"
                                                            "</zelk:product>")
                                              << QList<int>{107} << 256 << "ignoring unknown product type BKQ99";
        // BKQ7 brings the alias 18 along. It is added after all codes of the file, giving 7, 6, 18
        // and not 7, 18, 6.
        QTest::newRow("alias after the own codes")
            << QByteArray("<zelk:product>BKQ7</zelk:product><zelk:product>BKQ6</zelk:product>") << QList<int>{7, 6, 18}
            << 4 << QString();
        // The alias is not added a second time when the file names it, and it then keeps the place
        // it has there.
        QTest::newRow("alias named already") << QByteArray("<zelk:product>BKQ18</zelk:product><zelk:product>BKQ7"
                                                           "</zelk:product>")
                                             << QList<int>{18, 7} << 4 << QString();
        // A file without a usable product is still read. It gives a template with an empty product
        // list and item types 0, plus the warning.
        QTest::newRow("none") << QByteArray() << QList<int>() << 0 << "no known product found";
        QTest::newRow("only unknown") << QByteArray("<zelk:product>YRQ99</zelk:product>") << QList<int>() << 0
                                      << "no known product found";
    }

    void products()
    {
        QFETCH(QByteArray, codes);
        QFETCH(QList<int>, ids);
        QFETCH(int, itemTypes);
        QFETCH(QString, warning);
        SvgFiles files;
        ZelkTest::MessageRecorder messages;
        const ETTemplateList t = files.read(QStringLiteral("products_1.svg"), svgDocument("", codes, kPicture));
        QCOMPARE(t.size(), 1);
        QList<int> read;
        for (const ETProductType& type : t.first()->products())
            read.append(type.id());
        QCOMPARE(read, ids);
        QCOMPARE(t.first()->itemTypes(), itemTypes);
        if (!warning.isEmpty())
            QVERIFY(messages.contains(warning));
    }

    // Follows the values of the section and of one reference image into a content template. The
    // PDF name is joined with underscores from content id, price class, both subclasses and the
    // image's content reference; the slash in "blau/a5" becomes an underscore there but stays in
    // the path prefix.
    void sectionValues()
    {
        SvgFiles files;
        const ETTemplateList t = files.read(
            QStringLiteral("values_1.svg"),
            svgDocument("", product() + "<zelk:subcategory>Meer</zelk:subcategory><zelk:subcategory> Urlaub "
                        "</zelk:subcategory><zelk:ref_content_id>sommer</zelk:ref_content_id>"
                        "<zelk:ref_subclass1>meer</zelk:ref_subclass1><zelk:ref_subclass2>blau/a5"
                        "</zelk:ref_subclass2>",
                        "<g zelk:layertype='reference'><image zelk:priceclass='11' zelk:hiresref='p.png' "
                        "zelk:content_ref='unten'/></g>"));
        QCOMPARE(t.size(), 1);
        const ETTemplate* content = t.first();
        QCOMPARE(content->subcategory(), QStringLiteral("Meer,Urlaub"));
        QCOMPARE(content->subcategories(), QSet<QString>({QStringLiteral("Meer"), QStringLiteral("Urlaub")}));
        QCOMPARE(content->themes(), QStringList(QStringLiteral("sommer")));
        QCOMPARE(content->fileParts().imagePathPrefix(), QStringLiteral("meer/blau/a5"));
        QCOMPARE(content->priceClass().code(), QStringLiteral("11"));
        QCOMPARE(content->fileParts().imageFileName(), QStringLiteral("categories/t/p.png"));
        QCOMPARE(content->pdfName(), QStringLiteral("sommer_11_meer_blau_a5_unten"));
        // Without a zelk:locked attribute on the section the template counts as locked;
        // lockingAndFilters() covers the opposite.
        QVERIFY(content->isLocked());
        // No layout follows in this file, so the content template does not stay on the page,
        // unlike those in the first test.
        QVERIFY(!content->stayOnPage());
    }

    // The high resolution picture is preferred when it exists inside the content root, otherwise
    // the preview is taken. In the template folder p.png exists and q.png does not. A missing
    // preview keeps its name, but a reference that leads outside is dropped.
    void referencePictures_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QString>("imageFileName");
        QTest::addColumn<QString>("warning");
        QTest::newRow("high resolution found") << QByteArray("zelk:hiresref='p.png' zelk:previewref='q.png'")
                                               << "categories/t/p.png" << QString();
        QTest::newRow("preview when the high resolution is missing")
            << QByteArray("zelk:hiresref='gone.png' zelk:previewref='p.png'") << "categories/t/p.png" << QString();
        QTest::newRow("missing preview is kept and warned about")
            << QByteArray("zelk:previewref='q.png'") << "categories/t/q.png"
            << "ETTemplateFactorySVG::parseReferenceSection no image found with name: ";
        // The file lies in categories/t/, two folders below the root, so three steps up end one
        // folder above it. The preview steps in for the refused picture.
        QTest::newRow("high resolution outside the content root")
            << QByteArray("zelk:hiresref='../../../secret.png' zelk:previewref='p.png'") << "categories/t/p.png"
            << "lies outside";
        QTest::newRow("preview outside the content root")
            << QByteArray("zelk:previewref='../../../secret.png'") << QString() << "lies outside";
        // The path text stays within categories/t/ here. Only resolving the link shows that the
        // picture lies elsewhere, so a comparison of path strings would let it through.
        QTest::newRow("high resolution through a link leading outside")
            << QByteArray("zelk:hiresref='away/secret.png' zelk:previewref='p.png'") << "categories/t/p.png"
            << "lies outside";
    }

    void referencePictures()
    {
        QFETCH(QByteArray, image);
        QFETCH(QString, imageFileName);
        QFETCH(QString, warning);
        SvgFiles files;
        files.write(QStringLiteral("secret.png"), "outside");
        ZelkTest::MessageRecorder messages;
        const ETTemplateList t = files.read(
            QStringLiteral("reference_1.svg"),
            svgDocument("", product(), "<g zelk:layertype='reference'><image " + image + "/></g>"));
        QCOMPARE(t.size(), 1);
        QCOMPARE(t.first()->fileParts().imageFileName(), imageFileName);
        if (!warning.isEmpty())
            QVERIFY(messages.contains(warning));
    }

    // A refused thumbnail costs the template only its file name. The template itself must still be
    // created.
    void thumbnailOutsideTheContentRootIsLeftOut()
    {
        SvgFiles files;
        ZelkTest::MessageRecorder messages;
        const ETTemplateList t =
            files.read(QStringLiteral("thumb_1.svg"),
                       svgDocument("", product() + "<zelk:thumbnail xlink:href='../../../x.png'/>", kReference));
        QCOMPARE(t.size(), 1);
        QCOMPARE(t.first()->fileName(), QString());
        QVERIFY(messages.contains(QStringLiteral("lies outside")));
    }

    // One broken part discards the whole file, even when a correct layer stands beside it. Each
    // row also names the message that tells the cause, so that a file rejected for another reason
    // does not pass.
    void malformedFilesGiveNothing_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("warning");
        // The replacement changes each occurrence, start and end tag alike, so the document stays
        // well-formed XML and fails at the missing section, not in the XML parser.
        QTest::newRow("no template section")
            << svgDocument("", product(), kPicture).replace("zelk:template", "zelk:other")
            << "svg parse errror: <zelk:template> subsection not found in section <metadata>";
        QTest::newRow("no metadata") << svgDocument("", product(), kPicture).replace("metadata", "data")
                                     << "svg parse errror: <zelk:template> subsection not found in section <metadata>";
        // The picture layer in front is valid; the unknown one after it still voids the result.
        QTest::newRow("unknown layer type") << svgDocument("", product(), kPicture + "<g zelk:layertype='deko'/>")
                                            << "svg parse error: unknown layer type \"deko\"";
        QTest::newRow("layer without type") << svgDocument("", product(), "<g/>" + kPicture)
                                            << "svg parse error: unknown layer type \"\"";
        QTest::newRow("calendar text layer")
            << svgDocument("", product(), "<g zelk:layertype='render' zelk:layerclass='calendar'><text/></g>")
            << "layerclass \"calendar\" not implemented yet";
        QTest::newRow("no layer") << svgDocument("", product(), QByteArray())
                                  << "svg parse error: no template could be created";
        // The first function is fine and is not reported. The message names just the one that is
        // not supported.
        QTest::newRow("unsupported transformation")
            << svgDocument("", product(),
                           "<g zelk:layertype='transfer'><image transform='translate(1,2) scale(2)'/></g>")
            << "svg parse error: unsupported transformation: scale(2)";
        // A rotation needs an angle and a centre, three numbers in all. An angle alone is not
        // taken as a turn about the origin.
        QTest::newRow("rotation without centre")
            << svgDocument("", product(), "<g zelk:layertype='transfer'><image transform='rotate(30)'/></g>")
            << "svg parse error: no or wrong parameter for rotation";
        QTest::newRow("translation without parentheses")
            << svgDocument("", product(), "<g zelk:layertype='render'><text transform='translate 1,2'/></g>")
            << "svg parse error: no or wrong parameter for translation";
        QTest::newRow("translation with a word")
            << svgDocument("", product(), "<g zelk:layertype='transfer'><image transform='translate(1,zwei)'/></g>")
            << "svg parse error: no or wrong parameter for translation";
        QTest::newRow("unclosed parameters")
            << svgDocument("", product(), "<g zelk:layertype='transfer'><image transform='rotate(1,2,3'/></g>")
            << "svg parse error: no or wrong parameter for rotation";
        // The first page entry refers to the file under test, which malformedFilesGiveNothing()
        // saves as bad_1.svg. That page is readable, so the empty result comes from the second
        // one.
        QTest::newRow("unreadable page")
            << svgDocument("", product() + "<zelk:multipage><zelk:page xlink:href='bad_1.svg'/>"
                                           "<zelk:page xlink:href='missing.svg'/></zelk:multipage>",
                           kPicture)
            << "svg parse error: file ";
    }

    void malformedFilesGiveNothing()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, warning);
        SvgFiles files;
        ZelkTest::MessageRecorder messages;
        // The name is part of the data: the row with the unreadable page links to bad_1.svg.
        QCOMPARE(files.read(QStringLiteral("bad_1.svg"), document).size(), 0);
        QVERIFY2(messages.contains(warning), qPrintable(messages.messages().join(QLatin1Char('\n'))));
    }

    void multiPageFileChainsItsPages()
    {
        SvgFiles files;
        // The fixture is copied below the private root because template names are formed relative
        // to the content root.
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("templates/contentroot/categories/themes")),
                                   files.root() + QStringLiteral("categories/themes")));
        const ETTemplateList t = files.readPath(files.root() + QStringLiteral("categories/themes/sea_1.svg"));
        QCOMPARE(t.size(), 6);
        // Page one: three content slots and the layout; page two: a content
        // slot and a layout.
        QCOMPARE(t.at(3)->name(), QStringLiteral("categories/themes/sea_1.svg"));
        QCOMPARE(t.at(4)->name(), QStringLiteral("categories/themes/sea_2.svg_content0"));
        QCOMPARE(t.at(5)->name(), QStringLiteral("categories/themes/sea_2.svg"));
        // The chain does not break between pages: the first template of page two points to the
        // layout of page one.
        for (int i = 1; i < 6; ++i)
            QCOMPARE(t.at(i)->previousTemplate(), t.at(i - 1));
        QVERIFY(t.at(2)->stayOnPage());
        QVERIFY(!t.at(3)->stayOnPage());
        QVERIFY(t.at(4)->stayOnPage());
        QVERIFY(!t.at(5)->stayOnPage());
        // The count is that of the listed pages and is already set on the first template, although
        // page two is parsed after it.
        QCOMPARE(t.at(0)->pageCount(), 2);
        // Content templates show the first page's thumbnail, also on page two.
        const QString thumbnail = QStringLiteral("categories/themes/sea_thumb.png");
        for (int i : {0, 1, 2, 4})
            QCOMPARE(t.at(i)->fileName(), thumbnail);
        QCOMPARE(t.at(3)->fileName(), QString());
        QCOMPARE(t.at(5)->fileName(), QString());
        QCOMPARE(areaTypes(t.at(5)), QList<int>({2, 4}));
        // The file's own code and its alias.
        QCOMPARE(t.at(0)->products(), QList<ETProductType>({ETProductType(7), ETProductType(18)}));
        QCOMPARE(t.at(0)->fileParts().imageFileName(), QStringLiteral("categories/themes/sea_preview.png"));
        // The same scheme as in sectionValues(), with a second subclass that has no slash in it.
        QCOMPARE(t.at(0)->pdfName(), QStringLiteral("sommer_11_meer_blau_unten"));
    }

    // Page references that must be refused. The first one leads from categories/ two folders up,
    // exactly to where the test puts x.svg.
    void pageFilesOutsideTheContentRootAreRefused_data()
    {
        QTest::addColumn<QByteArray>("href");
        QTest::newRow("up and out") << QByteArray("../../x.svg");
        QTest::newRow("absolute") << QByteArray("/tmp/x.svg");
        QTest::newRow("empty") << QByteArray();
    }

    void pageFilesOutsideTheContentRootAreRefused()
    {
        QFETCH(QByteArray, href);
        SvgFiles files;
        // A page file that would be read if the reference were followed.
        files.write(QStringLiteral("../x.svg"), svgDocument("", product(), kPicture));
        const QByteArray second = svgDocument("", product(), kText);
        // The second page is acceptable and proves that a refused page is skipped without giving
        // up the rest of the file.
        files.write(QStringLiteral("categories/two.svg"), second);
        ZelkTest::MessageRecorder messages;
        const ETTemplateList t = files.read(
            QStringLiteral("categories/escape_1.svg"),
            svgDocument("", product() + "<zelk:multipage><zelk:page xlink:href='" + href
                                + "'/><zelk:page xlink:href='two.svg'/></zelk:multipage>",
                        kPicture));
        QCOMPARE(t.size(), 1);
        // A single text area identifies two.svg. Type 2 would mean that x.svg was followed or that
        // the picture layer of escape_1.svg itself was used; with a page list the pages come from
        // the list.
        QCOMPARE(areaTypes(t.first()), QList<int>({4}));
        QVERIFY(messages.contains(QStringLiteral("refuses page")));
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file; without
// it the class has no meta object and the program does not link.
ZELK_TEST_MAIN(TestTemplateFactorySVG)
#include "tst_templatefactorysvg.moc"
