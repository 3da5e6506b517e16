// A catalogue without the picture DVD: the DVD job fails instead of
// describing a product the lab cannot be told about, and describes nothing.
#include "../products/ProductTestSupport.h"
#include "ETAPMBill.h"
#include "ETImage.h"
#include "ETImageDvDJob.h"
#include "ETItemDVD.h"
#include "ETOptimizeJobImages.h"
#include "ETProductRegistry.h"
#include "ZelkTest.h"

class TestImageDvdJobWithoutProduct : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!ProductTestSupport::useResources(ZelkTest::fixture("orderprocessing/products")).isEmpty());
        // The precondition of the test below: the catalogue did load, but it offers no picture
        // DVD.
        QVERIFY(!ETProductRegistry::instance()->imageDVDProduct());
    }

    // The job is put together by hand, without an optimizer. It gets a picture and its prints job,
    // so the missing product is what makes it fail and not an empty show.
    void theJobFails()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("photos"));
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(folder + QStringLiteral("/bild.jpg"), "JPG"));
        ETImage picture{QFileInfo(folder + QStringLiteral("/bild.jpg"))};
        ETItemDVD dvd;
        dvd.addImage(&picture, 0);
        ETOptimizeJobImages pictureJob(nullptr, &picture);
        ETImageDvDJob job(&dvd);
        job.addPictureJob(&pictureJob);
        QTest::ignoreMessage(QtWarningMsg, "ETImageDvDJob::prepareHeavyStuff keine Bild-DVD im Katalog");
        QVERIFY(!job.step());
        // A failed job still counts as done. step() reports the failure, and the job is not left
        // pending.
        QVERIFY(job.isHeavyStuffDone());
        QCOMPARE(job.toOrderTxt(nullptr, nullptr, nullptr), QString());
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("positions"));
        // After the failure the job can still be asked for its text and its declaration. It
        // answers with an empty string, adds no node to root and leaves the counter at 0, so no
        // position number is used up.
        ETAPMBill noBill;
        int counter = 0;
        job.buildXTCI(doc, root, &counter, noBill);
        QCOMPARE(counter, 0);
        QVERIFY(root.firstChild().isNull());
    }
};

ZELK_TEST_MAIN(TestImageDvdJobWithoutProduct)
#include "tst_imagedvdjobwithoutproduct.moc"
