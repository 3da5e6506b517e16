/*
 * Proves that a picture used in the photo book still gets a visible mark, drawn by the model
 * itself, when the resource directory holds no marker icon. The test points the program at a bare
 * resource directory, asks for the marker before a model exists, then gets the icon of one white
 * picture from the model and reads single pixels of it.
 */
#include "PictureFiles.h"
#include "ZelkTest.h"

#include "ETImage.h"
#include "ETImageCacheLoadMode.h"
#include "ETImageListModel.h"
#include "ETImageLoader.h"
#include "ETItemRegistry.h"
#include "ETPlatformIndependent.h"

// Without the marker file the photo-book mark is a red corner line. The
// marker is read once per process, so this runs on its own.
class TestImageListModelMarker : public QObject
{
    Q_OBJECT

private slots:
    void missingMarkerDrawsARedLine()
    {
        ETImageLoader::installServices();
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(QDir(resources).mkpath(QStringLiteral("icons/shared")));
        QVERIFY(QFile::copy(ZelkTest::sourceResourcesDir() + QStringLiteral("/icons/midres_not_ready.png"),
                            resources + QStringLiteral("/icons/midres_not_ready.png")));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
        QVERIFY(ETImageListModel::inFotoBookIcon().isNull());

        const QString dir = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        const QString path = PictureFiles::write(dir, QStringLiteral("white.jpg"), QSize(70, 70), Qt::white);
        ETImage* image = ETItemRegistry::instance()->imageForFile(QFileInfo(path));
        QVERIFY(image);
        image->addBookReferences(1);
        ETImageListModel model(0);
        model.setImages(ETImageList{image}, true);
        QVERIFY(PictureFiles::waitForPicture(image, QSize(70, 70)));
        const QImage icon = model.data(model.index(0, 0), Qt::DecorationRole).value<QImage>();
        // Both red points have x + y = 20, so they lie on one diagonal across the top left corner;
        // (30, 30) lies well past it and stays near white, with some room for JPEG loss.
        QCOMPARE(icon.pixel(10, 10), qRgb(255, 0, 0));
        QCOMPARE(icon.pixel(0, 20), qRgb(255, 0, 0));
        QVERIFY(qGreen(icon.pixel(30, 30)) > 240);
    }
};

ZELK_TEST_MAIN(TestImageListModelMarker)
#include "tst_imagelistmodelmarker.moc"
