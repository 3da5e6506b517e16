// The two files that describe an order rather than print it: the program's
// log moved into the order folder of an online order (none on CD), and the
// project copy "data.qpt", whose photo areas refer to the pictures prepared
// beside it.
#include "../model/DocumentTestSupport.h"
#include "ETAPMBill.h"
#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETItemFotoBook.h"
#include "ETItemFotoBookLoader.h"
#include "ETLocrServiceData.h"
#include "ETLogger.h"
#include "ETOptimizeJobImageArea.h"
#include "ETOptimizeJobLogFile.h"
#include "ETOptimizeJobQptFile.h"
#include "ETOptimizeJobSeparate.h"
#include "ETOrderGroup.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ZelkDeclaredParts.h"
#include "ZelkTest.h"

#include <QDir>
#include <QDomDocument>

#include <memory>
#include <vector>

using namespace DocumentTestSupport;

namespace {

// The parts the job declares, numbered from 3.
QList<QDomElement> optimizeJobMetafilesParts(ETOptimizeJob& job)
{
    int counter = 3;
    return ZelkTest::declaredParts(job, &counter);
}

// Prepares the book's order files; the job that wrote its project copy, or
// null when the preparation failed.
ETOptimizeJobQptFile* optimizeJobMetafilesCopyJob(ETOptimizeJobSeparate& job)
{
    if (!job.step() || job.jobs().isEmpty())
        return nullptr;
    return qobject_cast<ETOptimizeJobQptFile*>(job.jobs().last());
}

} // namespace

class TestOptimizeJobMetafiles : public QObject
{
    Q_OBJECT

private:
    QString myOrder;

private slots:
    void initTestCase()
    {
        QVERIFY(!ProductTestSupport::useResources(ZelkTest::fixture("orderprocessing/products")).isEmpty());
    }

    void init()
    {
        myOrder = ZelkTest::makeTempDir(QStringLiteral("order"));
        ETImageDiskHandlingPool::instance()->setDirectory(QDir(myOrder));
    }

    void cleanup()
    {
        ETOrderGroup::instance()->setOrderWay(0, 1);
        ETImageDiskHandlingPool::instance()->resetDirectory();
    }

    // Online the log moves into the order folder under a free name and is
    // declared on page 0; the next entry starts a new log. On CD it stays.
    void theLogGoesWithAnOnlineOrder_data()
    {
        QTest::addColumn<bool>("cd");
        QTest::addColumn<bool>("nameTaken");
        QTest::newRow("online") << false << false;
        QTest::newRow("online, name taken") << false << true;
        QTest::newRow("CD") << true << false;
    }
    void theLogGoesWithAnOnlineOrder()
    {
        QFETCH(bool, cd);
        QFETCH(bool, nameTaken);
        // The job goes its own order way, not the cart's.
        ETOrderGroup::instance()->setOrderWay(cd ? 0 : 1, 1);
        if (nameTaken)
            ZelkTest::writeFile(myOrder + QStringLiteral("/qpt.log"), "older");
        ETLogger* log = ETLogger::instance();
        log->log(QStringLiteral("vor der Bestellung"));
        // The log reaches the disk when it is closed.
        log->close();
        const QByteArray before = ZelkTest::readFile(log->path());
        QVERIFY(!before.isEmpty());
        ETOptimizeJobLogFile job;
        job.setOnCD(cd);
        QVERIFY(job.step());
        const QFileInfo file = job.logFile();
        QCOMPARE(file.absolutePath(), QFileInfo(myOrder).absoluteFilePath());
        QCOMPARE(file.fileName() == QStringLiteral("qpt.log"), !nameTaken);
        const QList<QDomElement> parts = optimizeJobMetafilesParts(job);
        if (cd) {
            QVERIFY(!file.exists());
            QVERIFY(parts.isEmpty());
            QVERIFY(QFileInfo::exists(log->path()));
            return;
        }
        QCOMPARE(ZelkTest::readFile(file.absoluteFilePath()), before);
        if (nameTaken)
            QCOMPARE(ZelkTest::readFile(myOrder + QStringLiteral("/qpt.log")), QByteArray("older"));
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts.first().attribute(QStringLiteral("type")), QStringLiteral("metafile"));
        QCOMPARE(parts.first().attribute(QStringLiteral("order_part_id")), QStringLiteral("3"));
        QCOMPARE(parts.first().attribute(QStringLiteral("position_page")), QStringLiteral("0"));
        QVERIFY(!parts.first().hasAttribute(QStringLiteral("position_z")));
        QCOMPARE(parts.first().attribute(QStringLiteral("filename")), file.absoluteFilePath());
        QCOMPARE(parts.first().attribute(QStringLiteral("filesize")), QString::number(before.size()));
        // A new log starts with the next entry.
        log->log(QStringLiteral("nach der Bestellung"));
        log->close();
        QVERIFY(QFileInfo::exists(log->path()));
        QCOMPARE(ZelkTest::readFile(file.absoluteFilePath()), before);
    }

    // The copy reads back into a new document of the book's type; its
    // photo areas name the prepared pictures beside it, its picture folder
    // is "." and it carries no login.
    void theCopyNamesThePreparedPictures()
    {
        std::vector<std::unique_ptr<ETImage>> images;
        auto book = document(6);
        const QString photos = ZelkTest::makeTempDir(QStringLiteral("photos"));
        int placed = 0;
        for (ETPhotoFunPage* page : book->pageListModel()->pages()) {
            if (page->type() != NORMALPAGE || placed == 2)
                continue;
            QImage picture(500, 400, QImage::Format_RGB32);
            picture.fill(placed ? Qt::darkGreen : Qt::darkBlue);
            const QString path = photos + QStringLiteral("/urlaub%1.jpg").arg(placed);
            QVERIFY(picture.save(path, "JPG", 90));
            images.push_back(std::make_unique<ETImage>(QFileInfo(path)));
            auto* area = new ETPhotoFunImage(page, QRect(100, 100, 600, 480), 0, 1);
            page->addArea(area, false);
            area->setAndFitImage(images.back().get());
            ++placed;
        }
        book->setLocrServiceData(ETLocrServiceData(QStringLiteral("anna"), QStringLiteral("geheim"),
                                                   QStringLiteral("k3y")));
        ETItemFotoBook item(book.get());
        ETOptimizeJobSeparate job(&item);
        auto* copyJob = optimizeJobMetafilesCopyJob(job);
        QVERIFY(copyJob);
        const QFileInfo copy(copyJob->copyFile().absoluteFilePath());
        QCOMPARE(copy.fileName(), QStringLiteral("data.qpt"));
        QVERIFY(copy.size() > 0);
        const QString xml = QString::fromUtf8(ZelkTest::readFile(copy.absoluteFilePath()));
        QVERIFY(!xml.contains(QStringLiteral("servicelocr")));
        QDomDocument parsed;
        QVERIFY(bool(parsed.setContent(xml)));
        QCOMPARE(parsed.documentElement().attribute(QStringLiteral("imagedir")), QStringLiteral("."));

        std::unique_ptr<ETPhotoFunModel> read(
            ETPhotoFunModelFactory::instance()->createEmptyModel(book->productType()));
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(copy, read.get()));
        QStringList named;
        for (ETPhotoFunArea* area : read->pageListModel()->allAreas(IMAGEAREA)) {
            ETImage* image = area->image();
            QVERIFY(image);
            QCOMPARE(image->fileInfo().canonicalPath(), copy.canonicalPath());
            QVERIFY(image->fileInfo().size() > 0);
            named << image->fileInfo().fileName();
        }
        QStringList prepared;
        for (ETOptimizeJob* child : job.jobs()) {
            if (auto* photo = qobject_cast<ETOptimizeJobImageArea*>(child))
                prepared << photo->imageFile().fileName();
        }
        named.sort();
        prepared.sort();
        QCOMPARE(named, prepared);
        QCOMPARE(prepared.size(), 2);

        const QList<QDomElement> parts = optimizeJobMetafilesParts(*copyJob);
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts.first().attribute(QStringLiteral("type")), QStringLiteral("metafile"));
        QCOMPARE(parts.first().attribute(QStringLiteral("position_page")), QStringLiteral("0"));
        QCOMPARE(parts.first().attribute(QStringLiteral("filesize")), QString::number(copy.size()));
    }

    // Where the order folder already holds a "data.qpt" (a second book of
    // the order, a second order of the run) the copy gets a numbered name;
    // it is the order copy all the same and says so in its root.
    void everyCopyIsMarkedAsTheOrderCopy_data()
    {
        QTest::addColumn<bool>("nameTaken");
        QTest::newRow("first copy") << false;
        QTest::newRow("name taken") << true;
    }
    void everyCopyIsMarkedAsTheOrderCopy()
    {
        QFETCH(bool, nameTaken);
        if (nameTaken)
            ZelkTest::writeFile(myOrder + QStringLiteral("/data.qpt"), "<fotobook/>");
        auto book = document(6);
        ETItemFotoBook item(book.get());
        ETOptimizeJobSeparate job(&item);
        auto* copyJob = optimizeJobMetafilesCopyJob(job);
        QVERIFY(copyJob);
        const QFileInfo copy(copyJob->copyFile().absoluteFilePath());
        QCOMPARE(copy.fileName() == QStringLiteral("data.qpt"), !nameTaken);
        QDomDocument parsed;
        QVERIFY(bool(parsed.setContent(ZelkTest::readFile(copy.absoluteFilePath()))));
        QCOMPARE(parsed.documentElement().attribute(QStringLiteral("isDataQpt")), QStringLiteral("1"));
        QCOMPARE(parsed.documentElement().attribute(QStringLiteral("imagedir")), QStringLiteral("."));
    }
};

ZELK_TEST_MAIN(TestOptimizeJobMetafiles)
#include "tst_optimizejobmetafiles.moc"
