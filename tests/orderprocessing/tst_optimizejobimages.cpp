// A picture ordered as prints: the prepared file is cut to the crop type's
// ratio (one pixel trimmed at the short side's ends too), turned as
// ordered, scaled to the highest format's print height with the right-most
// column dropped, and written upright; each entry writes its block of
// order.txt lines and spreads its units over order positions as the bill
// prices them alike; a picture that cannot be read leaves no file.
#include "../images/JpegBuilder.h"
#include "../products/ProductTestSupport.h"
#include "ETAPMBill.h"
#include "ETAPMBillPosition.h"
#include "ETEditImageManipulator.h"
#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETJpegRegionReader.h"
#include "ETOptimizeJobImages.h"
#include "ETOptimizeJobLogFile.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETProductRegistry.h"
#include "ZelkScriptedRequester.h"
#include "ZelkDeclaredParts.h"
#include "ZelkTest.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QSignalSpy>
#include <QTransform>

#include <algorithm>
#include <cstdlib>

#include <memory>

namespace {

ETProductAbstract* optimizeJobImagesProduct(int id)
{
    return ETProductRegistry::instance()->productById(id);
}

// A JPEG whose columns say where they came from: blue outside the kept
// columns, red at the kept left edge, yellow at the kept right edge, green
// between; the top rows of a portrait picture are black.
QImage optimizeJobImagesBands(const QSize& size, int keepLeft, int keepRight)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::blue);
    painter.fillRect(QRect(keepLeft, 0, keepRight - keepLeft + 1, size.height()), Qt::green);
    painter.fillRect(QRect(keepLeft, 0, 12, size.height()), Qt::red);
    painter.fillRect(QRect(keepRight - 11, 0, 12, size.height()), Qt::yellow);
    if (size.height() > size.width())
        painter.fillRect(QRect(0, 0, size.width(), 40), Qt::black);
    return image;
}

// The picture saved as JPEG, with an EXIF block of the capture date and
// orientation when given.
QString optimizeJobImagesSave(const QString& path, const QImage& image, const QByteArray& date = QByteArray(),
                              int orientation = 0)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 92);
    if (!date.isEmpty() || orientation != 0) {
        JpegBuilder::Tiff tiff(false);
        if (orientation != 0)
            tiff.addShort(0, 0x0112, quint16(orientation));
        if (!date.isEmpty()) {
            const int exif = tiff.addIfd();
            tiff.addSubIfd(0, 0x8769, exif);
            tiff.addAscii(exif, 0x9003, date);
        }
        bytes = bytes.left(2) + JpegBuilder::Jpeg().exif(tiff.build()).bytes() + bytes.mid(2);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

bool optimizeJobImagesIs(const QColor& colour, const QColor& expected)
{
    return std::abs(colour.red() - expected.red()) < 60 && std::abs(colour.green() - expected.green()) < 60
           && std::abs(colour.blue() - expected.blue()) < 60;
}

// Smooth colours over the whole picture, so that decoding at a reduced
// scale and scaling leave only a few levels.
QImage optimizeJobImagesGradient(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(x * 255 / size.width(), y * 255 / size.height(),
                           std::abs(x - y) * 255 / std::max(size.width(), size.height()));
    }
    return picture;
}

} // namespace

class TestOptimizeJobImages : public QObject
{
    Q_OBJECT

private:
    QString myPhotos;
    QString myOrder;
    std::unique_ptr<ETOrder> myPrintOrder;

    QStringList orderFiles() const { return QDir(myOrder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

private slots:
    void initTestCase()
    {
        QVERIFY(!ProductTestSupport::useResources(ZelkTest::fixture("orderprocessing/prints")).isEmpty());
        QVERIFY(optimizeJobImagesProduct(9011));
        QVERIFY(optimizeJobImagesProduct(9021));
        QVERIFY(optimizeJobImagesProduct(9041));
        myPhotos = ZelkTest::makeTempDir(QStringLiteral("photos"));
    }

    void init()
    {
        myOrder = ZelkTest::makeTempDir(QStringLiteral("order"));
        ETImageDiskHandlingPool::instance()->setDirectory(QDir(myOrder));
        myPrintOrder = std::make_unique<ETOrder>(7201);
    }

    void cleanup()
    {
        myPrintOrder.reset();
        ETImageDiskHandlingPool::instance()->resetDirectory();
    }

    // The poster is higher than every picture here: nothing is scaled.
    void cutAndTurn_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<int>("cropType");
        QTest::addColumn<int>("turns");
        QTest::addColumn<int>("keepLeft");
        QTest::addColumn<int>("keepRight");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("3:2 whole") << QSize(3000, 2000) << 2 << 0 << 0 << 2999 << QSize(3000, 2000);
        QTest::newRow("2:1 cut to 3:2") << QSize(4000, 2000) << 2 << 0 << 500 << 3497 << QSize(2998, 1998);
        QTest::newRow("2:1 cut to 4:3") << QSize(4000, 2000) << 3 << 0 << 667 << 3330 << QSize(2664, 1998);
        QTest::newRow("4:3 exact") << QSize(4000, 3000) << 3 << 0 << 0 << 3999 << QSize(4000, 3000);
        QTest::newRow("portrait turned once") << QSize(2000, 3000) << 2 << 1 << 0 << 1999 << QSize(3000, 2000);
        QTest::newRow("portrait not turned") << QSize(2000, 3000) << 2 << 0 << 0 << 1999 << QSize(2000, 3000);
        QTest::newRow("not cut") << QSize(4000, 2000) << 1 << 0 << 0 << 3999 << QSize(4000, 2000);
    }
    void cutAndTurn()
    {
        QFETCH(QSize, source);
        QFETCH(int, cropType);
        QFETCH(int, turns);
        QFETCH(int, keepLeft);
        QFETCH(int, keepRight);
        QFETCH(QSize, expected);
        const QString path = optimizeJobImagesSave(myPhotos + QStringLiteral("/cut.jpg"),
                                                   optimizeJobImagesBands(source, keepLeft, keepRight));
        QVERIFY(!path.isEmpty());
        ETImage picture{QFileInfo(path)};
        ETOptimizeJobImages job(myPrintOrder.get(), &picture);
        job.addEntry(1, optimizeJobImagesProduct(9041), 1, cropType, turns);
        QVERIFY(job.targetHeight() >= 3000);
        QVERIFY(job.step());
        QCOMPARE(orderFiles(), QStringList{job.preparedFileName()});
        const QImage prepared(job.preparedFilePath());
        QCOMPARE(prepared.size(), expected);
        if (source.height() > source.width()) {
            if (turns == 0) {
                // Turned back: the black top rows are on top again.
                QVERIFY(optimizeJobImagesIs(prepared.pixelColor(prepared.width() / 2, 5), Qt::black));
                QVERIFY(optimizeJobImagesIs(prepared.pixelColor(4, prepared.height() / 2), Qt::red));
            } else {
                // One quarter turn clockwise: the top rows are on the right.
                QVERIFY(optimizeJobImagesIs(prepared.pixelColor(prepared.width() - 5, prepared.height() / 2), Qt::black));
                QVERIFY(optimizeJobImagesIs(prepared.pixelColor(prepared.width() / 2, 4), Qt::red));
            }
            return;
        }
        // The first and last kept bands at the edges, nothing of the cut-off margins.
        const int y = prepared.height() / 2;
        QVERIFY2(optimizeJobImagesIs(prepared.pixelColor(3, y), Qt::red), qPrintable(prepared.pixelColor(3, y).name()));
        QVERIFY2(optimizeJobImagesIs(prepared.pixelColor(prepared.width() - 4, y), Qt::yellow),
                 qPrintable(prepared.pixelColor(prepared.width() - 4, y).name()));
        QVERIFY(optimizeJobImagesIs(prepared.pixelColor(prepared.width() / 2, y), Qt::green));
    }

    // The cut rectangle in exact numbers: one pixel off the short side's
    // ends, the margin split in halves.
    void cropRectangles_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<int>("cropType");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("3:2 exact") << QSize(3000, 2000) << 2 << QRect(0, 0, 3000, 2000);
        QTest::newRow("too wide 3:2") << QSize(4000, 2000) << 2 << QRect(500, 1, 2998, 1998);
        QTest::newRow("too wide 4:3") << QSize(4000, 2000) << 3 << QRect(667, 1, 2664, 1998);
        QTest::newRow("4:3 exact") << QSize(4000, 3000) << 3 << QRect(0, 0, 4000, 3000);
        QTest::newRow("too tall 3:2") << QSize(3000, 2100) << 2 << QRect(1, 50, 2998, 1998);
        QTest::newRow("margin of one") << QSize(3001, 2000) << 2 << QRect(1, 1, 2998, 1998);
        QTest::newRow("other type") << QSize(4000, 2000) << 5 << QRect(0, 0, 4000, 2000);
    }
    void cropRectangles()
    {
        QFETCH(QSize, source);
        QFETCH(int, cropType);
        QFETCH(QRect, expected);
        QCOMPARE(ETOptimizeJobImages::cropRect(source, cropType), expected);
    }

    // A JPEG print is decoded only where it is kept, at the scale its height
    // needs, and turned as the image cache turns a whole load: the print
    // has the size of one prepared from the whole picture and its pixels,
    // exactly at the whole size, within the render tests' few levels at half
    // or a quarter of it. A grey picture the cache keeps grey is left to the
    // whole load.
    void aJpegIsPreparedFromThePartItKeeps_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("cropType");
        QTest::addColumn<int>("targetHeight");
        QTest::addColumn<int>("quarterTurns");
        QTest::addColumn<bool>("wholeSize");
        QTest::newRow("3:2 at half size") << QSize(1200, 800) << false << 1 << 2 << 350 << 0 << false;
        QTest::newRow("cut to 4:3 at a quarter") << QSize(1200, 600) << false << 1 << 3 << 140 << 1 << false;
        QTest::newRow("portrait by its record") << QSize(1200, 800) << false << 6 << 2 << 350 << 1 << false;
        QTest::newRow("portrait as stored") << QSize(800, 1200) << false << 1 << 3 << 250 << 2 << false;
        QTest::newRow("mirrored") << QSize(1200, 800) << false << 2 << 3 << 350 << 3 << false;
        QTest::newRow("upside down") << QSize(1200, 800) << false << 3 << 2 << 190 << 0 << false;
        QTest::newRow("mirrored upside down") << QSize(1200, 800) << false << 4 << 2 << 350 << 0 << false;
        QTest::newRow("mirrored along the diagonal") << QSize(800, 1200) << false << 5 << 2 << 350 << 0 << false;
        QTest::newRow("mirrored along the other diagonal") << QSize(800, 1200) << false << 7 << 3 << 350 << 1 << false;
        QTest::newRow("turned left, scaled at the whole size") << QSize(1200, 800) << false << 8 << 3 << 450 << 0 << true;
        QTest::newRow("not scaled") << QSize(600, 400) << false << 6 << 2 << 5000 << 3 << true;
        QTest::newRow("not turned by the cache") << QSize(1200, 800) << false << -1 << 2 << 350 << 0 << false;
        QTest::newRow("grey") << QSize(1200, 800) << true << 1 << 2 << 350 << 0 << false;
        QTest::newRow("grey, not turned by the cache") << QSize(1200, 800) << true << -1 << 2 << 350 << 0 << false;
    }
    void aJpegIsPreparedFromThePartItKeeps()
    {
        QFETCH(QSize, stored);
        QFETCH(bool, grey);
        QFETCH(int, orientation);
        QFETCH(int, cropType);
        QFETCH(int, targetHeight);
        QFETCH(int, quarterTurns);
        QFETCH(bool, wholeSize);
        QImage picture = optimizeJobImagesGradient(stored);
        if (grey)
            picture = picture.convertToFormat(QImage::Format_Grayscale8);
        const QString path = myPhotos + QStringLiteral("/part.jpg");
        QVERIFY(picture.save(path, "JPG", 90));

        ETJpegRegionReader reader(path);
        const QImage prepared =
            ETOptimizeJobImages::preparePicture(reader, orientation, targetHeight, cropType, quarterTurns);
        if (grey && orientation < 0) {
            QVERIFY(prepared.isNull());
            return;
        }
        // The whole load as the image cache turns it.
        QImageReader whole(path);
        whole.setAutoTransform(false);
        QImage loaded = whole.read();
        const bool is32Bit = loaded.format() == QImage::Format_RGB32 || loaded.format() == QImage::Format_ARGB32;
        if (orientation >= 0 && ((orientation >= 2 && orientation <= 8) || !is32Bit))
            loaded = ETEditImageManipulator::applyExifOrientation(loaded, orientation);
        const QImage expected = ETOptimizeJobImages::preparePicture(loaded, 1, targetHeight, cropType, quarterTurns);
        QCOMPARE(prepared.size(), expected.size());
        QCOMPARE(prepared.format(), expected.format());
        if (wholeSize) {
            QCOMPARE(prepared, expected);
            return;
        }
        QCOMPARE(prepared.format(), QImage::Format_RGB32);
        int worst = 0;
        for (int y = 0; y < expected.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(prepared.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
            for (int x = 0; x < expected.width(); ++x)
                worst = std::max({worst, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                  std::abs(qBlue(a[x]) - qBlue(b[x]))});
        }
        QVERIFY2(worst <= 6, qPrintable(QString::number(worst)));
    }

    // A reduced load is given up when the print needs more than twice its width.
    void aReducedLoadTooSmall()
    {
        const QImage loaded(400, 300, QImage::Format_RGB32);
        QVERIFY(ETOptimizeJobImages::preparePicture(loaded, 2, 801, 1, 0).isNull());
        QVERIFY(!ETOptimizeJobImages::preparePicture(loaded, 2, 800, 1, 0).isNull());
        QVERIFY(!ETOptimizeJobImages::preparePicture(loaded, 1, 5000, 1, 0).isNull());
    }

    // Two formats: the 20×30 print height, scaled, the right-most column
    // dropped, turned back as shown; each entry's lines.
    void sizeAndLines()
    {
        QImage landscape(3000, 2000, QImage::Format_RGB32);
        landscape.fill(Qt::green);
        // Shown as a portrait by its orientation 6: prepared in the
        // orientation it is shown in, the file saying it needs no turn.
        const QString path = optimizeJobImagesSave(myPhotos + QStringLiteral("/IMG_20081205_holiday_in_the_mountains.jpg"),
                                                   landscape, "2008:12:05 14:03:07", 6);
        QVERIFY(!path.isEmpty());
        ETImage picture{QFileInfo(path)};
        myPrintOrder->setPaperType(2);
        ETOptimizeJobImages job(myPrintOrder.get(), &picture);
        job.addEntry(2, optimizeJobImagesProduct(9011), 1, 2, 0);
        job.addEntry(1, optimizeJobImagesProduct(9021), 0, 2, 0);
        QCOMPARE(job.targetHeight(), 1525);
        QCOMPARE(job.cropType(), 2);
        QVERIFY(job.step());
        QImageReader reader(job.preparedFilePath());
        QCOMPARE(int(reader.transformation()), int(QImageIOHandler::TransformationNone));
        const QImage prepared = reader.read();
        const int scaledWidth = QImage(3000, 2000, QImage::Format_RGB32).scaledToHeight(1525).width();
        QCOMPARE(prepared.size(), QSize(1525, scaledWidth - 1));

        const QString file = job.preparedFileName();
        const QString expected = QStringLiteral("[PHOTOPRODUCT]\nTYPE=P10x15\nDESCRIPTION=10x15\nQTY=2\nOPTIMIZE=1\nFILE=%1\n"
                                                "ORGFILE=IMG_20081205_holiday_in_the_mountains.jpg\n"
                                                "BACKPRINT=n_the_mountains 05.12.08\nPAPERTYPE=2\n\n"
                                                "[PHOTOPRODUCT]\nTYPE=P20x30\nDESCRIPTION=20x30\nQTY=1\nOPTIMIZE=0\nFILE=%1\n"
                                                "ORGFILE=IMG_20081205_holiday_in_the_mountains.jpg\n"
                                                "BACKPRINT=n_the_mountains 05.12.08\nPAPERTYPE=2\n")
                                     .arg(file);
        QCOMPARE(job.toOrderTxt(nullptr, nullptr, nullptr), expected);
    }

    void backprintNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow("long") << "IMG_20081205_holiday_in_the_mountains.jpg" << "n_the_mountains";
        QTest::newRow("short") << "see.jpg" << "see";
        QTest::newRow("hidden") << ".hidden" << ".hidden";
        QTest::newRow("two dots") << "a.b.jpeg" << "a.b";
    }
    void backprintNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        QCOMPARE(ETOptimizeJobImages::backprintName(file), expected);
    }

    // Without a capture date the date is left empty; a DVD entry writes
    // nothing; paper type 1 writes no attribute.
    void noDateAndDvdEntries()
    {
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QString path = optimizeJobImagesSave(myPhotos + QStringLiteral("/IMG_20081205_holiday_in_the_mountains.jpg"), image);
        ETImage picture{QFileInfo(path)};
        ETOptimizeJobImages job(myPrintOrder.get(), &picture);
        job.addEntry(1, ETProductRegistry::instance()->imageDVDProduct(), 0, 1, 0);
        QVERIFY(ETProductRegistry::instance()->imageDVDProduct());
        QCOMPARE(job.toOrderTxt(nullptr, nullptr, nullptr), QString());
        job.addEntry(1, optimizeJobImagesProduct(9011), 1, 1, 0);
        QVERIFY(job.toOrderTxt(nullptr, nullptr, nullptr).contains(QStringLiteral("\nBACKPRINT=n_the_mountains ")));
        ETAPMBill bill(7201, ETOrderGroup::instance()->priceKey(), {});
        bill.addPosition(new ETAPMBillPosition(1, optimizeJobImagesProduct(9011), 1, 0, 19, 1, 1));
        bill.prepareOrderRecords();
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("positions"));
        int counter = 0;
        job.buildXTCI(doc, root, &counter, bill);
        const QList<QDomElement> positions = ZelkTest::childElements(root);
        QCOMPARE(positions.size(), 1);
        QVERIFY(!positions.first().hasAttribute(QStringLiteral("paper_type")));
        QCOMPARE(counter, 1);
    }

    // Five prints priced 3 at one level and 2 at another: two positions
    // with consecutive numbers, each one file part; the log job's part goes
    // with the positions of the job that carries it.
    void positionsByPriceLevel()
    {
        QImage image(900, 600, QImage::Format_RGB32);
        image.fill(Qt::gray);
        const QString path =
            optimizeJobImagesSave(myPhotos + QStringLiteral("/strand.jpg"), image, "2008:12:05 14:03:07");
        ETImage picture{QFileInfo(path)};
        ETProductAbstract* print = optimizeJobImagesProduct(9011);
        ETOptimizeJobImages job(myPrintOrder.get(), &picture);
        job.addEntry(5, print, 1, 2, 0);
        job.setLogFileJob(new ETOptimizeJobLogFile);
        QVERIFY(job.step());
        ETAPMBill bill(7201, ETOrderGroup::instance()->priceKey(), {});
        bill.addPosition(new ETAPMBillPosition(3, print, 1, 0, 19, 3, 1));
        bill.addPosition(new ETAPMBillPosition(2, print, 1, 1, 15, 2, 1));
        bill.prepareOrderRecords();
        QCOMPARE(bill.leadingSameLevelRecords(print), 3);
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("positions"));
        int counter = 4;
        job.buildXTCI(doc, root, &counter, bill);
        QCOMPARE(counter, 6);
        const QList<QDomElement> positions = ZelkTest::childElements(root);
        QCOMPARE(positions.size(), 2);
        QCOMPARE(positions.at(0).attribute(QStringLiteral("quantity")), QStringLiteral("3"));
        QCOMPARE(positions.at(1).attribute(QStringLiteral("quantity")), QStringLiteral("2"));
        QCOMPARE(positions.at(0).attribute(QStringLiteral("pos")), QStringLiteral("4"));
        QCOMPARE(positions.at(1).attribute(QStringLiteral("pos")), QStringLiteral("5"));
        QCOMPARE(positions.at(0).attribute(QStringLiteral("art_id")), QStringLiteral("9011"));
        QCOMPARE(positions.at(0).attribute(QStringLiteral("discount_level")), QStringLiteral("0"));
        QCOMPARE(positions.at(1).attribute(QStringLiteral("discount_level")), QStringLiteral("1"));
        for (const QDomElement& position : positions) {
            QCOMPARE(position.attribute(QStringLiteral("optimize")), QStringLiteral("1"));
            const QDomElement parts = position.firstChildElement(QStringLiteral("parts"));
            const QList<QDomElement> list = ZelkTest::childElements(parts);
            QCOMPARE(list.size(), 2);
            const QDomElement file = list.at(0);
            QCOMPARE(file.attribute(QStringLiteral("type")), QStringLiteral("file"));
            QCOMPARE(file.attribute(QStringLiteral("order_part_id")), QStringLiteral("0"));
            QCOMPARE(file.attribute(QStringLiteral("filename")), job.preparedFilePath());
            QCOMPARE(file.attribute(QStringLiteral("filesize")), QString::number(QFileInfo(job.preparedFilePath()).size()));
            QCOMPARE(file.attribute(QStringLiteral("text")), QStringLiteral("05.12.08 strand.jpg"));
            QCOMPARE(file.attribute(QStringLiteral("optimize")), QStringLiteral("1"));
            QCOMPARE(list.at(1).attribute(QStringLiteral("type")), QStringLiteral("metafile"));
            QCOMPARE(list.at(1).attribute(QStringLiteral("order_part_id")), QStringLiteral("1"));
        }
    }

    // A picture edited for the order only is written to a temporary file
    // named by its date: the lab still reads the original's name in the
    // label, the order.txt lines and the backprint.
    void anEditedPictureKeepsItsOriginalName()
    {
        QImage image(900, 600, QImage::Format_RGB32);
        image.fill(Qt::gray);
        const QString original =
            optimizeJobImagesSave(myPhotos + QStringLiteral("/DSC00013.jpg"), image, "2025:02:14 10:00:00");
        const QString edited = optimizeJobImagesSave(myPhotos + QStringLiteral("/14.02.25 1.jpg"), image,
                                                     "2025:02:14 10:00:00");
        QVERIFY(!original.isEmpty() && !edited.isEmpty());
        ETImage master{QFileInfo(original)};
        ETImage picture{QFileInfo(edited)};
        picture.setMasterImage(&master);
        ETProductAbstract* print = optimizeJobImagesProduct(9011);
        ETOptimizeJobImages job(myPrintOrder.get(), &picture);
        job.addEntry(1, print, 1, 2, 0);
        QVERIFY(job.step());
        const QString lines = job.toOrderTxt(nullptr, nullptr, nullptr);
        QVERIFY2(lines.contains(QStringLiteral("\nORGFILE=DSC00013.jpg\nBACKPRINT=DSC00013 14.02.25\n")),
                 qPrintable(lines));
        ETAPMBill bill(7201, ETOrderGroup::instance()->priceKey(), {});
        bill.addPosition(new ETAPMBillPosition(1, print, 1, 0, 19, 1, 1));
        bill.prepareOrderRecords();
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("positions"));
        int counter = 0;
        job.buildXTCI(doc, root, &counter, bill);
        const QDomElement part =
            root.firstChildElement(QStringLiteral("orderposition")).firstChildElement(QStringLiteral("parts")).firstChildElement(QStringLiteral("part"));
        QCOMPARE(part.attribute(QStringLiteral("text")), QStringLiteral("14.02.25 DSC00013.jpg"));
    }

    // A bill that holds no price for the product: all units in one
    // position, never a loop without end.
    void aBillWithoutRecords()
    {
        QImage image(900, 600, QImage::Format_RGB32);
        image.fill(Qt::gray);
        const QString path = optimizeJobImagesSave(myPhotos + QStringLiteral("/ohne.jpg"), image);
        ETImage picture{QFileInfo(path)};
        ETOptimizeJobImages job(myPrintOrder.get(), &picture);
        job.addEntry(4, optimizeJobImagesProduct(9011), 0, 1, 0);
        ETAPMBill bill;
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("positions"));
        int counter = 0;
        job.buildXTCI(doc, root, &counter, bill);
        const QList<QDomElement> positions = ZelkTest::childElements(root);
        QCOMPARE(positions.size(), 1);
        QCOMPARE(positions.first().attribute(QStringLiteral("quantity")), QStringLiteral("4"));
        QCOMPARE(counter, 1);
    }

    // A damaged picture: no file (no temporary one either), false, the
    // picture named as broken, the user warned through the event loop.
    void aPictureThatCannotBeRead()
    {
        QImage image(900, 600, QImage::Format_RGB32);
        image.fill(Qt::gray);
        const QString path = optimizeJobImagesSave(myPhotos + QStringLiteral("/kaputt.jpg"), image);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.resize(200);
        file.close();
        ETImage picture{QFileInfo(path)};
        ETOptimizeJobImages job(myPrintOrder.get(), &picture);
        job.addEntry(1, optimizeJobImagesProduct(9011), 0, 1, 0);
        ZelkScriptedRequester scripted;
        QSignalSpy steps(&job, &ETOptimizeJob::didSomeHeavyStuff);
        QVERIFY(!job.step());
        QCOMPARE(steps.count(), 1);
        QVERIFY(job.isHeavyStuffDone());
        QCOMPARE(job.brokenFiles(), QStringList{QStringLiteral("kaputt.jpg")});
        QCOMPARE(orderFiles(), QStringList());
        QTRY_COMPARE(scripted.requests().size(), 1);
        QCOMPARE(scripted.requests().first().title, QStringLiteral("Warnung"));
        QVERIFY(scripted.requests().first().text.startsWith(QStringLiteral("Die Datei kaputt.jpg konnte nicht gelesen werden.")));
    }

    // A picture read well whose file the order folder does not take (here
    // a file stands where the folder should be, as a full disk refuses
    // files): false, no file, the file among the unwritten ones, and the
    // picture neither named as broken nor called unreadable.
    void aPictureThatCannotBeWritten()
    {
        QImage image(900, 600, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = optimizeJobImagesSave(myPhotos + QStringLiteral("/heil.jpg"), image);
        ETImage picture{QFileInfo(path)};
        const QString blocked = myOrder + QStringLiteral("/voll");
        QVERIFY(ZelkTest::writeFile(blocked, "no folder"));
        ETImageDiskHandlingPool::instance()->setDirectory(QDir(blocked));
        ETOptimizeJobImages job(myPrintOrder.get(), &picture);
        job.addEntry(1, optimizeJobImagesProduct(9011), 0, 1, 0);
        ZelkScriptedRequester scripted;
        QVERIFY(!job.step());
        QCOMPARE(job.brokenFiles(), QStringList());
        QCOMPARE(job.unwrittenFiles().size(), 1);
        QVERIFY(job.unwrittenFiles().first().startsWith(blocked + QLatin1Char('/')));
        QCOMPARE(orderFiles(), QStringList{QStringLiteral("voll")});
        QTest::qWait(20);
        QVERIFY(scripted.requests().isEmpty());
    }
};

ZELK_TEST_MAIN(TestOptimizeJobImages)
#include "tst_optimizejobimages.moc"
