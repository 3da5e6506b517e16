// The area jobs' shared rules on a small book built in code: a cover spread
// (back cover | spine | front cover) and an inner spread whose right page is
// shifted by 30. Which pages take part, for which page an area is written,
// where its picture lands on the print sheet, and the picture's lines of
// "order.txt" and parts of the order declaration, with masks and borders.
#include "../model/PageTestSupport.h"
#include "ETAPMBill.h"
#include "ETFotoBookPageBundle.h"
#include "ETImageDiskHandlingPool.h"
#include "ETOptimizeJobArea.h"
#include "ZelkDeclaredParts.h"
#include "ZelkTest.h"

#include <QDomDocument>

#include <memory>

using PageTestSupport::TestArea;

namespace {

// A page of the book: its size, side, place in the book, margins and
// right-page shift as the product type would give them.
class OptimizeJobAreaPage : public ETPhotoFunPage
{
public:
    // The base page gets the type and a null first argument; size and margins go into myGeometry,
    // while side and index are kept for the overrides below. The second set of margins stays
    // empty.
    OptimizeJobAreaPage(ETPhotoFunPageType type, const QSize& usable, ETPhotoFunPageAlignment side, int index,
                        const ETPhotoFunMargins& margins, int shift = 0)
        : ETPhotoFunPage(nullptr, type), mySide(side), myIndex(index),
          myGeometry(usable, margins, ETPhotoFunMargins(), 1, 0)
    {
        // The geometry is built without a shift, so it is set afterwards. The book gives 30 to the
        // left inner page as well, yet just the right page is expected to move by it.
        myGeometry.horizontalClamp = shift;
    }
    // Returned by value, so a caller that alters the result does not alter the page.
    ETPhotoFunPageGeometry pageGeometry() const override { return myGeometry; }
    ETPhotoFunPageAlignment modelAlignment() const override { return mySide; }
    int index() const override { return myIndex; }

private:
    ETPhotoFunPageAlignment mySide;
    int myIndex;
    ETPhotoFunPageGeometry myGeometry;
};

// Back cover, spine and front cover side by side, then a left and a right
// inner page; the right page is shifted by 30.
struct OptimizeJobAreaBook
{
    // The indexes run on from the cover to the inner pages, 0 to 4, and come back in the tests as
    // ALPAGE and position_page. The margins leave out the side facing the spine or the other inner
    // page: the left inner page has 30 as its third value and the right one 0.
    OptimizeJobAreaBook()
        : back(BACKCOVER, QSize(1500, 2000), ALIGNLEFT, 0, {30, 30, 30, 0}),
          spine(SPINE, QSize(100, 2000), ALIGNSPINE, 1, {30, 30, 0, 0}),
          front(FRONTCOVER, QSize(1500, 2000), ALIGNRIGHT, 2, {30, 30, 0, 30}),
          left(NORMALPAGE, QSize(1400, 2000), ALIGNLEFT, 3, {30, 30, 30, 0}, 30),
          right(NORMALPAGE, QSize(1400, 2000), ALIGNRIGHT, 4, {30, 30, 0, 30}, 30)
    {
        // The order given here is the order on the sheet. With widths of 1500 and 100 before it,
        // the front cover starts at 1600, which the expected cover coordinates rely on.
        cover.appendPages({&back, &spine, &front});
        inner.appendPages({&left, &right});
    }
    // A picture area the page owns.
    TestArea* picture(OptimizeJobAreaPage* page, const QRect& rect, int rotation = 0)
    {
        auto* area = new TestArea(page, rect, IMAGEAREA);
        // This is a local copy, so rotation and z take effect through setPosition() below. Every
        // picture made here has z 5, from which the expected layers 3011 and 1010 follow.
        ETPhotoFunPosition position = area->position();
        position.setRotation(rotation);
        position.setZPosition(5);
        area->setPosition(position);
        // The page takes the area over here, so a test may keep the returned pointer only while
        // its book lives.
        page->addArea(area, false);
        return area;
    }

    // The pages are declared before the bundles that receive their addresses. Members are
    // destroyed in reverse order, so the bundles go first and are not left with pointers to dead
    // pages.
    OptimizeJobAreaPage back, spine, front, left, right;
    ETFotoBookPageBundle cover, inner;
};

// What a picture job of the image kind does with the rules: its picture
// (and mask) file for every page the area is written for.
class OptimizeJobAreaPictureJob : public ETOptimizeJobArea
{
public:
    // Without a third argument the mask is an empty QFileInfo, which both writers below take as
    // "no mask".
    OptimizeJobAreaPictureJob(ETPhotoFunArea* area, const QFileInfo& picture, const QFileInfo& mask = QFileInfo())
        : myArea(area), myPicture(picture), myMask(mask)
    {
    }
    // Two of the three counters are ignored, as a picture is numbered by the first. That one may
    // be null: the tests that pass nullptr still get lines numbered 1.
    QString toOrderTxt(int* counterA, int*, int*) override
    {
        // pagesToOrderTxt() picks the pages, hands out the number n and issues this warning when
        // there are none; the lambda just supplies the lines for one page.
        return pagesToOrderTxt(myArea, counterA, "OptimizeJobAreaPictureJob::toOrderTxt strange: image is on no page!",
                               [this](ETPhotoFunPage* page, int n) {
                                   // The rectangle is converted for the page being written, which
                                   // need not be the page the area belongs to: a front cover
                                   // picture is written for the back cover. The area's own page is
                                   // passed along separately.
                                   return pictureToOrderTxt(n, rectForTransmission(myArea->rect(), myArea, page), page,
                                                            myArea->position().page(), rotationOf(myArea),
                                                            layerOf(myArea, 3000, true), 1, myPicture.fileName(),
                                                            myMask.filePath().isEmpty() ? QString()
                                                                                        : myMask.fileName());
                               });
    }
    // Uses the same pages, rectangle, layer and rotation as toOrderTxt(), so both formats describe
    // one placement. Here the files go in as QFileInfo rather than by name, since a part also
    // states the file's size and, online, its whole path.
    void buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill&) override
    {
        const char* warning = "OptimizeJobAreaPictureJob::buildXTCI strange: image is on no page!";
        // partCounter is passed on through every call, so the ids run on: a picture with a mask
        // that starts at 10 uses 10 and 11 and leaves 12.
        for (ETPhotoFunPage* page : pagesToWrite(myArea, warning))
            pictureToXTCI(doc, parent, partCounter, rectForTransmission(myArea->rect(), myArea, page), page,
                          layerOf(myArea, 3000, true), rotationOf(myArea), 1, myPicture, myMask);
    }

private:
    // Not owned: the area belongs to its page, so the job must not be used after the book is gone.
    ETPhotoFunArea* myArea;
    QFileInfo myPicture;
    QFileInfo myMask;
};

// A file of a few bytes in the order folder.
QFileInfo optimizeJobAreaFile(const QString& name, const QByteArray& content = "picture")
{
    // The name is resolved against the pool's current order folder at the time of the call. The
    // content's length matters to the tests that compare the filesize attribute.
    const QFileInfo file(ETImageDiskHandlingPool::instance()->orderFolder(), name);
    ZelkTest::writeFile(file.absoluteFilePath(), content);
    return file;
}

} // namespace

// Qt Test runs the private slots, and a slot ending in _data supplies the rows for the one named
// like it. Tests that place areas build their own book, so no area carries over from one to the
// next.
class TestOptimizeJobArea : public QObject
{
    Q_OBJECT

private slots:
    // Enum values travel as int, which QFETCH handles without registering the enum types, and are
    // cast back in the test.
    void pagesThatTakePart_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("qualifies");
        QTest::newRow("normal left") << int(NORMALPAGE) << int(ALIGNLEFT) << true;
        QTest::newRow("normal right") << int(NORMALPAGE) << int(ALIGNRIGHT) << true;
        QTest::newRow("back cover, left") << int(BACKCOVER) << int(ALIGNLEFT) << true;
        // Not qualifying does not mean that front cover pictures are lost: they are written
        // through the back cover, as the next test shows.
        QTest::newRow("front cover, right") << int(FRONTCOVER) << int(ALIGNRIGHT) << false;
        QTest::newRow("spine") << int(SPINE) << int(ALIGNSPINE) << false;
        // Both sides are tried, which shows that the type rules an empty page out: a normal page
        // qualifies on either side.
        QTest::newRow("empty page, left") << int(EMPTYPAGE) << int(ALIGNLEFT) << false;
        QTest::newRow("empty page, right") << int(EMPTYPAGE) << int(ALIGNRIGHT) << false;
        QTest::newRow("calendar front") << int(CALENDARFRONT) << int(ALIGNTOP) << true;
        QTest::newRow("calendar back") << int(CALENDARBACK) << int(ALIGNLEFT) << false;
        QTest::newRow("hole page back side") << int(HOLEPAGEBACKSIDE) << int(ALIGNLEFT) << false;
        QTest::newRow("leather") << int(LEATHER) << int(ALIGNLEFT) << false;
        QTest::newRow("full cover, left") << int(FULLCOVER) << int(ALIGNLEFT) << true;
    }
    void pagesThatTakePart()
    {
        QFETCH(int, type);
        QFETCH(int, side);
        QFETCH(bool, qualifies);
        // pageQualifies() is given just the page, so neither a bundle nor an area is needed here.
        OptimizeJobAreaPage page(static_cast<ETPhotoFunPageType>(type), QSize(1000, 1000),
                                 static_cast<ETPhotoFunPageAlignment>(side), 0, {});
        QCOMPARE(ETOptimizeJobArea::pageQualifies(&page), qualifies);
    }

    // An area on the front cover is written once, for the back cover (the
    // left page of the cover spread), in the coordinates of the whole sheet.
    void aCoverAreaIsWrittenOnceForTheSpreadsLeftPage()
    {
        OptimizeJobAreaBook book;
        TestArea* area = book.picture(&book.front, QRect(100, 200, 401, 300));
        QCOMPARE(ETOptimizeJobArea::pagesToWrite(area, "none"), ETPhotoFunPageList({&book.back}));
        // The area was added to the front cover, yet it counts as on the back cover, because that
        // page stands for the whole spread.
        QVERIFY(ETOptimizeJobArea::isOnPage(&book.back, area));
        // Moved by the back cover and the spine (1600) and the back cover's margins.
        QCOMPARE(ETOptimizeJobArea::rectForTransmission(area->rect(), area, &book.back), QRect(1730, 230, 401, 300));

        const QFileInfo picture = optimizeJobAreaFile(QStringLiteral("cover.jpg"));
        OptimizeJobAreaPictureJob job(area, picture);
        int counterA = 1;
        // A cover picture gets no ALPOS or ALROT lines but a title position. ALPAGE1 is the back
        // cover's index 0, and the width of 401 tenths becomes 40 mm.
        QCOMPARE(job.toOrderTxt(&counterA, nullptr, nullptr),
                 QStringLiteral("FILE=cover.jpg\nALPAGE1=0\nALWIDTH1=40\nALLAYER1=3011\nALOPTIMIZE1=1\nALTITLEPOS=1"));
        // One picture uses up one number, even though its spread consists of three pages.
        QCOMPARE(counterA, 2);
        int partCounter = 0;
        const QList<QDomElement> parts = ZelkTest::declaredParts(job, &partCounter);
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts.first().attribute(QStringLiteral("position_page")), QStringLiteral("0"));
        QCOMPARE(parts.first().attribute(QStringLiteral("position_z")), QStringLiteral("3011"));
        QCOMPARE(parts.first().attribute(QStringLiteral("width")), QStringLiteral("400"));
        // Checked by presence, because QDomElement::attribute() gives an empty string for a
        // missing attribute and would not tell missing from empty.
        for (const char* attribute : {"position_x", "position_y", "rotation"})
            QVERIFY2(!parts.first().hasAttribute(QLatin1String(attribute)), attribute);
    }

    // The title goes below the picture unless a text of the cover spread
    // starts above its first picture.
    void theCoverTitlePosition_data()
    {
        QTest::addColumn<int>("textTop");
        QTest::addColumn<QString>("line");
        // A top of -1 marks the row without a text; the test adds a text area just for values from
        // 0 up.
        QTest::newRow("no text") << -1 << "ALTITLEPOS=1";
        // The picture's top is 200 on the same page, so 900 lies below it and 50 in the next row
        // above it.
        QTest::newRow("text below the picture") << 900 << "ALTITLEPOS=1";
        QTest::newRow("text above the picture") << 50 << "ALTITLEPOS=2";
    }
    void theCoverTitlePosition()
    {
        QFETCH(int, textTop);
        QFETCH(QString, line);
        OptimizeJobAreaBook book;
        TestArea* area = book.picture(&book.front, QRect(100, 200, 400, 300));
        if (textTop >= 0)
            book.front.addArea(PageTestSupport::text(&book.front, QRect(100, textTop, 400, 100)), true);
        // The file p.jpg is not created: the lines need its name alone, unlike the declared parts,
        // which state a size.
        OptimizeJobAreaPictureJob job(area, QFileInfo(QStringLiteral("p.jpg")));
        QCOMPARE(job.toOrderTxt(nullptr, nullptr, nullptr).split(QLatin1Char('\n')).last(), line);
    }

    // On a right inner page: once, moved by the margins and the right-page
    // shift of 30, with positions and the turned rotation.
    void aRightPageAreaIsShifted()
    {
        OptimizeJobAreaBook book;
        TestArea* area = book.picture(&book.right, QRect(100, 200, 401, 300), -90);
        QCOMPARE(ETOptimizeJobArea::pagesToWrite(area, "none"), ETPhotoFunPageList({&book.right}));
        // Here x gains 30 from the right-page shift, as this page's inner margin is 0. On the left
        // page below, the same 30 comes from the margin and there is no shift.
        QCOMPARE(ETOptimizeJobArea::rectForTransmission(area->rect(), area, &book.right), QRect(130, 230, 401, 300));
        // The same picture on the left page keeps its place plus the margins.
        TestArea* onLeft = book.picture(&book.left, QRect(100, 200, 401, 300));
        QCOMPARE(ETOptimizeJobArea::rectForTransmission(onLeft->rect(), onLeft, &book.left), QRect(130, 230, 401, 300));

        const QFileInfo picture = optimizeJobAreaFile(QStringLiteral("inner.jpg"), "12345");
        OptimizeJobAreaPictureJob job(area, picture);
        // The position is the centre, not the corner. The sheet rectangle spans x 130 to 530 and y
        // 230 to 529, so its centre is 330 and 379 (379.5 cut by integer division), written as 33
        // and 37.9 mm. The rotation of -90 appears as 270.
        QCOMPARE(job.toOrderTxt(nullptr, nullptr, nullptr),
                 QStringLiteral("FILE=inner.jpg\nALPAGE1=4\nALWIDTH1=40\nALLAYER1=3011\nALOPTIMIZE1=1\n"
                                "ALPOS_X1=33\nALPOS_Y1=37.9\nALROT1=270"));
        // The counter holds the id the next part will get, so starting at 3 gives the part the id
        // 3.
        int partCounter = 3;
        const QList<QDomElement> parts = ZelkTest::declaredParts(job, &partCounter);
        QCOMPARE(parts.size(), 1);
        const QDomElement part = parts.first();
        QCOMPARE(part.attribute(QStringLiteral("order_part_id")), QStringLiteral("3"));
        QCOMPARE(part.attribute(QStringLiteral("type")), QStringLiteral("file"));
        QCOMPARE(part.attribute(QStringLiteral("position_page")), QStringLiteral("4"));
        // The declaration keeps whole tenths of a millimetre where order.txt has millimetres: 330
        // here is ALPOS_X1=33 there.
        QCOMPARE(part.attribute(QStringLiteral("position_x")), QStringLiteral("330"));
        QCOMPARE(part.attribute(QStringLiteral("position_y")), QStringLiteral("379"));
        QCOMPARE(part.attribute(QStringLiteral("rotation")), QStringLiteral("270"));
        QCOMPARE(part.attribute(QStringLiteral("filesize")), QStringLiteral("5"));
        QCOMPARE(part.attribute(QStringLiteral("optimize")), QStringLiteral("1"));
        // An online order names the file with its whole path.
        QCOMPARE(part.attribute(QStringLiteral("filename")), picture.absoluteFilePath());
    }

    // A rectangle 101 wide centred at 1234 on the sheet.
    void widthsAndCentresInBothFormats()
    {
        OptimizeJobAreaBook book;
        // The shift of 30 moves the left edge from 1154 to 1184. The last column is then 1284,
        // which makes a distance of 100 and a centre of 1234.
        TestArea* area = book.picture(&book.right, QRect(1154, 200, 101, 300));
        const QRect sheet = ETOptimizeJobArea::rectForTransmission(area->rect(), area, &book.right);
        QCOMPARE(ETOptimizeJob::xtciWidth(sheet), 100);
        QCOMPARE(ETOptimizeJob::xtciCenterX(sheet), 1234);
        OptimizeJobAreaPictureJob job(area, QFileInfo(QStringLiteral("w.jpg")));
        const QStringList lines = job.toOrderTxt(nullptr, nullptr, nullptr).split(QLatin1Char('\n'));
        QVERIFY(lines.contains(QStringLiteral("ALWIDTH1=10")));
        QVERIFY(lines.contains(QStringLiteral("ALPOS_X1=123.4")));
    }

    // The product's picture counter numbers the pictures: the first file
    // line has no number, every other line of it 1; the second picture's 2.
    void picturesAreNumberedByTheProductsCounter()
    {
        OptimizeJobAreaBook book;
        const QRect rect(100, 100, 300, 300);
        OptimizeJobAreaPictureJob first(book.picture(&book.left, rect), QFileInfo(QStringLiteral("a.jpg")));
        OptimizeJobAreaPictureJob second(book.picture(&book.right, rect), QFileInfo(QStringLiteral("b.jpg")));
        // One counter serves both jobs, so the order of the two calls decides which picture
        // becomes number 1.
        int counterA = 1;
        const QStringList one = first.toOrderTxt(&counterA, nullptr, nullptr).split(QLatin1Char('\n'));
        const QStringList two = second.toOrderTxt(&counterA, nullptr, nullptr).split(QLatin1Char('\n'));
        QCOMPARE(counterA, 3);
        QCOMPARE(one.first(), QStringLiteral("FILE=a.jpg"));
        QVERIFY(one.contains(QStringLiteral("ALPAGE1=3")));
        QVERIFY(one.contains(QStringLiteral("ALLAYER1=3011")));
        QVERIFY(one.contains(QStringLiteral("ALOPTIMIZE1=1")));
        QVERIFY(one.contains(QStringLiteral("ALWIDTH1=30")));
        // From the second picture on, the FILE key carries the number too. ALPAGE2 is 4 because
        // the page index is independent of the picture number.
        QCOMPARE(two.first(), QStringLiteral("FILE2=b.jpg"));
        QVERIFY(two.contains(QStringLiteral("ALPAGE2=4")));
    }

    void masksInBothFormats_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("type");
        // Both masks get the same four bytes as content below, so the kind is told from the file
        // name, not from the data. The upper-case endings must be recognised.
        QTest::newRow("upper-case png") << "I_S.PNG" << "STENCILMASK1=I_S.PNG" << "stencilmask";
        QTest::newRow("jpeg") << "I_A.JPG" << "ALPHAMASK1=I_A.JPG" << "alphamask";
    }
    void masksInBothFormats()
    {
        QFETCH(QString, mask);
        QFETCH(QString, key);
        QFETCH(QString, type);
        OptimizeJobAreaBook book;
        TestArea* area = book.picture(&book.right, QRect(100, 200, 401, 300));
        const QFileInfo picture = optimizeJobAreaFile(QStringLiteral("I.jpg"));
        const QFileInfo maskFile = optimizeJobAreaFile(mask, "mask");
        OptimizeJobAreaPictureJob job(area, picture, maskFile);
        const QStringList lines = job.toOrderTxt(nullptr, nullptr, nullptr).split(QLatin1Char('\n'));
        QCOMPARE(lines.at(0), QStringLiteral("FILE=I.jpg"));
        // The mask line comes directly after the file line, before the page and position lines.
        QCOMPARE(lines.at(1), key);
        int partCounter = 10;
        const QList<QDomElement> parts = ZelkTest::declaredParts(job, &partCounter);
        QCOMPARE(parts.size(), 2);
        // The picture takes id 10 and the mask 11, with the mask pointing back to 10 as the part
        // it belongs to.
        QCOMPARE(partCounter, 12);
        const QDomElement maskPart = parts.at(1);
        QCOMPARE(maskPart.attribute(QStringLiteral("type")), type);
        QCOMPARE(maskPart.attribute(QStringLiteral("order_part_id")), QStringLiteral("11"));
        QCOMPARE(maskPart.attribute(QStringLiteral("reference_order_part_id")), QStringLiteral("10"));
        QCOMPARE(maskPart.attribute(QStringLiteral("optimize")), QStringLiteral("0"));
        QCOMPARE(maskPart.attribute(QStringLiteral("filesize")), QStringLiteral("4"));
        QCOMPARE(maskPart.attribute(QStringLiteral("filename")), maskFile.absoluteFilePath());
        // The mask has to lie exactly over its picture, so it repeats the placement. An attribute
        // missing from both parts also compares equal, as both sides are then empty strings.
        for (const char* same : {"position_page", "position_z", "position_x", "position_y", "rotation"})
            QCOMPARE(maskPart.attribute(QLatin1String(same)), parts.at(0).attribute(QLatin1String(same)));
        QVERIFY(!maskPart.hasAttribute(QStringLiteral("width")));
        // A mask that was not written gets no part.
        QVERIFY(QFile::remove(maskFile.absoluteFilePath()));
        // The job still holds the same file info that led to two parts a moment ago, so whether
        // the mask exists has to be looked up anew for each declaration.
        int again = 0;
        QCOMPARE(ZelkTest::declaredParts(job, &again).size(), 1);
    }

    void borders_data()
    {
        QTest::addColumn<bool>("changeable");
        QTest::addColumn<int>("width");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("xtciWidth");
        QTest::addColumn<QString>("xtciColour");
        // An empty xtciWidth means that no border attributes are expected. Width 0 thus separates
        // the formats: order.txt states it together with the colour, the declaration leaves both
        // out.
        QTest::newRow("width 0 is written in order.txt only")
            << true << 0 << QColor(10, 20, 30) << QStringList({"ALBORDERWIDTH1=0", "ALBORDERCOLOR1=10,20,30"})
            << QString() << QString();
        QTest::newRow("red width 3") << true << 3 << QColor(Qt::red)
                                     << QStringList({"ALBORDERWIDTH1=3", "ALBORDERCOLOR1=255,0,0"}) << "3"
                                     << "#ff0000";
        // Width and colour are set on this area as well, but the changeable flag of 0 suppresses
        // the border in both formats.
        QTest::newRow("no border") << false << 3 << QColor(Qt::red) << QStringList() << QString() << QString();
    }
    void borders()
    {
        QFETCH(bool, changeable);
        QFETCH(int, width);
        QFETCH(QColor, colour);
        QFETCH(QStringList, lines);
        QFETCH(QString, xtciWidth);
        QFETCH(QString, xtciColour);
        OptimizeJobAreaBook book;
        // Built directly because picture() does not pass the fourth argument, which decides
        // whether the area has a border.
        auto* area = new TestArea(&book.left, QRect(0, 0, 100, 100), IMAGEAREA, changeable ? 1 : 0);
        book.left.addArea(area, false);
        area->setBorderWidth(width);
        area->setBorderColor(colour);
        QCOMPARE(ETOptimizeJobArea::borderToOrderTxt(area, 1), lines);
        QDomDocument doc;
        QDomElement part = doc.createElement(QStringLiteral("part"));
        ETOptimizeJobArea::borderToXTCI(part, area);
        // Presence is compared first, since an absent width and an empty one would look the same
        // in the next line.
        QCOMPARE(part.hasAttribute(QStringLiteral("border_width")), !xtciWidth.isEmpty());
        QCOMPARE(part.attribute(QStringLiteral("border_width")), xtciWidth);
        QCOMPARE(part.attribute(QStringLiteral("border_color")), xtciColour);
    }

    void anAreaOnNoPageWritesNothing()
    {
        OptimizeJobAreaBook book;
        // The right page is 1400 x 2000, so a corner at 5000, 5000 lies outside it. Belonging to
        // the page does not help: what counts is where the area lies.
        TestArea* area = book.picture(&book.right, QRect(5000, 5000, 100, 100));
        OptimizeJobAreaPictureJob job(area, QFileInfo(QStringLiteral("lost.jpg")));
        // The expected message must be announced before the call that issues it. Qt Test also
        // fails the test if it does not arrive, so this checks the warning as well.
        QTest::ignoreMessage(QtWarningMsg, "OptimizeJobAreaPictureJob::toOrderTxt strange: image is on no page!");
        int counterA = 1;
        QCOMPARE(job.toOrderTxt(&counterA, nullptr, nullptr), QString());
        // The number is not used up, so the next picture would leave no gap in the numbering. The
        // part counter below stays at 0 for the same reason.
        QCOMPARE(counterA, 1);
        QTest::ignoreMessage(QtWarningMsg, "OptimizeJobAreaPictureJob::buildXTCI strange: image is on no page!");
        int partCounter = 0;
        QVERIFY(ZelkTest::declaredParts(job, &partCounter).isEmpty());
        QCOMPARE(partCounter, 0);
    }

    void fileNamesOfCdAndOnlineOrders()
    {
        const QFileInfo file = optimizeJobAreaFile(QStringLiteral("named.jpg"));
        QCOMPARE(ETOptimizeJobArea::partFileName(file, true), QStringLiteral("named.jpg"));
        QCOMPARE(ETOptimizeJobArea::partFileName(file, false), file.absoluteFilePath());
        // A job is ordered online unless the order way says CD: its parts
        // name the file with its whole path, on CD by its name alone.
        OptimizeJobAreaBook book;
        TestArea* area = book.picture(&book.left, QRect(100, 200, 401, 300));
        OptimizeJobAreaPictureJob job(area, file);
        QVERIFY(!job.onCD());
        // The one-argument form takes the order way from the job, while the static form above is
        // told by its flag.
        QCOMPARE(job.partFileName(file), file.absoluteFilePath());
        QCOMPARE(ZelkTest::declaredParts(job).first().attribute(QStringLiteral("filename")), file.absoluteFilePath());
        // The switch takes effect on a job that has already declared its parts, so the file name
        // is worked out at each declaration.
        job.setOnCD(true);
        QCOMPARE(job.partFileName(file), QStringLiteral("named.jpg"));
        QCOMPARE(ZelkTest::declaredParts(job).first().attribute(QStringLiteral("filename")), QStringLiteral("named.jpg"));
    }

    void millimetresAndLayers()
    {
        // Vertically the rectangle runs from 1000 to 1050, so its centre is 1025, or 102.5 mm.
        const QRect r(1184, 1000, 101, 51);
        QCOMPARE(ETOptimizeJobArea::mmWidth(r), 10.0);
        QCOMPARE(ETOptimizeJobArea::mmCenterX(r), 123.4);
        QCOMPARE(ETOptimizeJobArea::mmCenterY(r), 102.5);
        OptimizeJobAreaBook book;
        TestArea* area = book.picture(&book.left, QRect(0, 0, 10, 10), -90);
        QCOMPARE(ETOptimizeJobArea::rotationOf(area), 270);
        // The expected values fit the base plus twice the z value, plus one when the flag is set:
        // 3000 + 2 * 5 + 1 is 3011, and 1000 + 2 * 5 is 1010. Doubling z leaves a free layer
        // between neighbouring areas.
        QCOMPARE(ETOptimizeJobArea::layerOf(area, 3000, true), 3011);
        QCOMPARE(ETOptimizeJobArea::layerOf(area, 1000, false), 1010);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included here, after
// the class it refers to.
ZELK_TEST_MAIN(TestOptimizeJobArea)
#include "tst_optimizejobarea.moc"
