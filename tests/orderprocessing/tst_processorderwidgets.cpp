// The picture display and the burn step list of the processing screen: the
// picture fitted into 300 x 300, PDF pages, unreadable files and the order's
// files that are no pictures leaving the previous picture; the steps shown
// in bit order, marked while running and when done.
#include "DemoResources.h"
#include "ZelkTest.h"

#include "ETInfoCheckBox.h"
#include "ETInfoCheckBoxStack.h"
#include "ETProcessOrderWidgetBurn.h"
#include "ETProcessOrderWidgetPrepare.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>

class TestProcessOrderWidgets : public QObject
{
    Q_OBJECT

private slots:
    // The step list's pictures come from the resource folder.
    void initTestCase() { QVERIFY(!DemoResources::useCopy().isEmpty()); }

    void pictureDisplayFitsPicturesInto300()
    {
        ETProcessOrderWidgetPrepare display;
        QCOMPARE(display.objectName(), QStringLiteral("picture"));
        QCOMPARE(display.minimumSize(), QSize(400, 300));
        QImage wide(1200, 600, QImage::Format_RGB32);
        wide.fill(Qt::red);
        display.showImage(wide);
        QCOMPARE(display.pixmap().size(), QSize(300, 150));
        display.showImage(QImage());
        QCOMPARE(display.pixmap().size(), QSize(300, 150));
    }

    void pictureDisplayLoadsPicturesButNotPdfsNorOtherFiles()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        QImage tall(400, 800, QImage::Format_RGB32);
        tall.fill(Qt::blue);
        const QString photo = QDir(folder).filePath(QStringLiteral("a.jpg"));
        QVERIFY(tall.save(photo, "JPEG"));
        QImage wide(800, 400, QImage::Format_RGB32);
        wide.fill(Qt::green);
        // A page image that happens to be called ".PDF" is still not shown.
        const QString page = QDir(folder).filePath(QStringLiteral("page.PDF"));
        QVERIFY(wide.save(page, "PNG"));
        ETProcessOrderWidgetPrepare display;
        display.showImage(photo);
        const QSize shown = display.pixmap().size();
        QCOMPARE(shown.height(), 300);
        QVERIFY(shown.width() >= 149 && shown.width() <= 150);
        display.showImage(page);
        QCOMPARE(display.pixmap().size(), shown);
        display.showImage(QDir(folder).filePath(QStringLiteral("missing.jpg")));
        QCOMPARE(display.pixmap().size(), shown);

        // The upload names the order's project copy and log as well: they
        // are not taken for pictures, so no photo is reported broken.
        const QString project = QDir(folder).filePath(QStringLiteral("data.qpt"));
        const QString log = QDir(folder).filePath(QStringLiteral("qpt.log"));
        for (const QString& path : {project, log}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<?xml version=\"1.0\"?><project/>\n");
        }
        ZelkTest::MessageRecorder recorder;
        display.showImage(project);
        display.showImage(log);
        QCOMPARE(display.pixmap().size(), shown);
        QVERIFY2(recorder.warnings().isEmpty(), qPrintable(recorder.warnings().join(QLatin1Char('\n'))));
    }

    void burnStepsFollowTheBurner()
    {
        ETProcessOrderWidgetBurn burn;
        burn.configureBoxStack(16 | 1 | 2);
        QCOMPARE(burn.steps()->shownSteps(), (QList<uint>{1, 2, 16}));
        QCOMPARE(burn.steps()->box(2)->textLabel()->text(), QStringLiteral("Image erzeugen"));
        QVERIFY(burn.steps()->box(2)->iconLabel()->pixmap().isNull());
        burn.beginAction(2);
        const QPixmap working = burn.steps()->box(2)->iconLabel()->pixmap();
        QVERIFY(!working.isNull());
        burn.endAction(2);
        QVERIFY(!burn.steps()->box(2)->iconLabel()->pixmap().isNull());
        QVERIFY(burn.steps()->box(2)->iconLabel()->pixmap().cacheKey() != working.cacheKey());
        burn.configureBoxStack(1);
        QCOMPARE(burn.steps()->shownSteps().first(), 1u);
        QVERIFY(!burn.steps()->box(2));
    }
};

ZELK_TEST_MAIN(TestProcessOrderWidgets)
#include "tst_processorderwidgets.moc"
