// The clipart job of a product sent as separate parts, checked on the files
// it leaves in the order folder: the decoration drawn at the print size
// without the photos' minimum, its mask by the kind of transparency, its
// layer, and a clipart without decoration, which leaves nothing and tells
// the user.
#include "OrderRunTestSupport.h"
#include "ETAPMBill.h"
#include "ETDecorationClipart.h"
#include "ETImageDiskHandlingPool.h"
#include "ETOptimizeJobClipartArea.h"
#include "ETOptimizeJobImageWorker.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunPage.h"
#include "ZelkScriptedRequester.h"
#include "ZelkDeclaredParts.h"
#include "ZelkTest.h"

#include <QDir>
#include <QDomDocument>

#include <memory>

namespace {

// A clipart area of 500 x 500 tenths at z 1 showing the SVG (none when empty).
struct OptimizeJobClipartAreaScene
{
    explicit OptimizeJobClipartAreaScene(const QString& svgPath)
    {
        area = new ETPhotoFunClipart(&page, QRect(100, 100, 500, 500), 0, 1);
        page.addArea(area, false);
        ETPhotoFunPosition position = area->position();
        position.setZPosition(1);
        area->setPosition(position);
        if (!svgPath.isEmpty()) {
            decoration = std::make_unique<ETDecorationClipart>(ETThematicCategorySet(), QFileInfo(svgPath));
            area->setClipart(decoration.get());
        }
        job = std::make_unique<ETOptimizeJobClipartArea>(nullptr, area);
    }
    ~OptimizeJobClipartAreaScene()
    {
        area->setClipart(nullptr);
    }

    std::unique_ptr<ETDecorationClipart> decoration;
    OrderRunTestSupport::MarginlessLeftPage page{2};
    ETPhotoFunClipart* area = nullptr;
    std::unique_ptr<ETOptimizeJobClipartArea> job;
};

} // namespace

class TestOptimizeJobClipartArea : public QObject
{
    Q_OBJECT

private:
    QString mySvgs;
    QString myOrder;

    QStringList orderFiles() const
    {
        return QDir(myOrder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private slots:
    void initTestCase() { mySvgs = ZelkTest::makeTempDir(QStringLiteral("svgs")); }

    void init()
    {
        myOrder = ZelkTest::makeTempDir(QStringLiteral("order"));
        ETImageDiskHandlingPool::instance()->setDirectory(QDir(myOrder));
    }

    void cleanup() { ETImageDiskHandlingPool::instance()->resetDirectory(); }

    // 500 tenths at 300 dpi are 591 pixels, 296 at the second attempt; the
    // transparent surroundings make the mask: one bit where the edges fall
    // on whole pixels, grey values along a round edge.
    void aClipartIsDrawnAtPrintSizeWithItsMask_data()
    {
        QTest::addColumn<QByteArray>("shape");
        QTest::addColumn<QString>("maskName");
        QTest::addColumn<QString>("partType");
        QTest::addColumn<QString>("maskLine");
        QTest::newRow("square on whole pixels")
            << QByteArray("<rect x='100' y='100' width='300' height='300' fill='#0000ff'/>") << "I_S.PNG"
            << "stencilmask" << "STENCILMASK1=I_S.PNG";
        QTest::newRow("circle") << QByteArray("<circle cx='295.5' cy='295.5' r='200' fill='#0000ff'/>") << "I_A.JPG"
                                << "alphamask" << "ALPHAMASK1=I_A.JPG";
    }
    void aClipartIsDrawnAtPrintSizeWithItsMask()
    {
        QFETCH(QByteArray, shape);
        QFETCH(QString, maskName);
        QFETCH(QString, partType);
        QFETCH(QString, maskLine);
        const QString svg = mySvgs + QStringLiteral("/%1.svg").arg(QString::fromLatin1(QTest::currentDataTag()));
        ZelkTest::writeFile(svg, "<svg xmlns='http://www.w3.org/2000/svg' width='591' height='591' "
                                 "viewBox='0 0 591 591'>" + shape + "</svg>");
        OptimizeJobClipartAreaScene scene(svg);
        QCOMPARE(scene.job->cutOutImage(2).size(), QSize(296, 296));
        QVERIFY(scene.job->step());
        QCOMPARE(orderFiles(), QStringList({QStringLiteral("I.jpg"), maskName}));
        const QImage picture(myOrder + QStringLiteral("/I.jpg"));
        QCOMPARE(picture.size(), QSize(591, 591));
        QVERIFY(qBlue(picture.pixel(295, 295)) > 200 && qRed(picture.pixel(295, 295)) < 60);
        const QImage mask(myOrder + QLatin1Char('/') + maskName);
        QCOMPARE(mask.size(), QSize(591, 591));
        QVERIFY(qGray(mask.pixel(20, 20)) < 5);
        QVERIFY(qGray(mask.pixel(295, 295)) > 250);

        int counterA = 1;
        const QStringList lines = scene.job->toOrderTxt(&counterA, nullptr, nullptr).split(QLatin1Char('\n'));
        QCOMPARE(counterA, 2);
        QCOMPARE(lines.mid(0, 6), QStringList({QStringLiteral("FILE=I.jpg"), maskLine, QStringLiteral("ALPAGE1=2"),
                                               QStringLiteral("ALWIDTH1=50"), QStringLiteral("ALLAYER1=3002"),
                                               QStringLiteral("ALOPTIMIZE1=0")}));
        const QList<QDomElement> parts = ZelkTest::declaredParts(*scene.job);
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.at(0).attribute(QStringLiteral("position_z")), QStringLiteral("3002"));
        QCOMPARE(parts.at(0).attribute(QStringLiteral("optimize")), QStringLiteral("0"));
        QVERIFY(!parts.at(0).hasAttribute(QStringLiteral("border_width")));
        QCOMPARE(parts.at(1).attribute(QStringLiteral("type")), partType);
        QVERIFY(scene.job->brokenFiles().isEmpty());
    }

    // A save that fails (the picture, or its mask): no file, part or line,
    // and the user is told once.
    void aFailedSaveIsToldOnce_data()
    {
        QTest::addColumn<int>("failingRole");
        QTest::newRow("picture") << int(ETOptimizeJobImageWorker::PictureFile);
        QTest::newRow("mask") << int(ETOptimizeJobImageWorker::MaskFile);
    }
    void aFailedSaveIsToldOnce()
    {
        QFETCH(int, failingRole);
        const QString svg = mySvgs + QStringLiteral("/failing.svg");
        ZelkTest::writeFile(svg, "<svg xmlns='http://www.w3.org/2000/svg' width='591' height='591' viewBox='0 0 591 "
                                 "591'><circle cx='295.5' cy='295.5' r='200' fill='#0000ff'/></svg>");
        OptimizeJobClipartAreaScene scene(svg);
        ETOptimizeJobImageWorker::setSaver([failingRole](ETOptimizeJobImageWorker::FileRole role, const QImage& image,
                                                         const QString& path, ETMetaData*) {
            return int(role) != failingRole && image.save(path);
        });
        ZelkScriptedRequester scripted;
        const bool stepped = scene.job->step();
        ETOptimizeJobImageWorker::setSaver({});
        QVERIFY(!stepped);
        QCOMPARE(orderFiles(), QStringList());
        QVERIFY(ZelkTest::declaredParts(*scene.job).isEmpty());
        QTRY_COMPARE(scripted.requests().size(), 1);
        QTest::qWait(50);
        QCOMPARE(scripted.requests().size(), 1);
    }

    // Nothing to draw: no file, part or line, and the user is told (with
    // an empty name) once the event loop runs; not an unreadable photo.
    void aClipartWithoutDecorationLeavesNothing()
    {
        OptimizeJobClipartAreaScene scene{QString()};
        ZelkScriptedRequester scripted;
        QVERIFY(!scene.job->step());
        QVERIFY(scripted.requests().isEmpty());
        QCOMPARE(orderFiles(), QStringList());
        int counterA = 1;
        QCOMPARE(scene.job->toOrderTxt(&counterA, nullptr, nullptr), QString());
        QCOMPARE(counterA, 1);
        QVERIFY(ZelkTest::declaredParts(*scene.job).isEmpty());
        QVERIFY(scene.job->brokenFiles().isEmpty());
        QTRY_COMPARE(scripted.requests().size(), 1);
        QCOMPARE(scripted.requests().first().text,
                 QStringLiteral("Die Datei  konnte nicht gelesen werden.\nWahrscheinlich ist die Bildinformation defekt."));
    }
};

ZELK_TEST_MAIN(TestOptimizeJobClipartArea)
#include "tst_optimizejobclipartarea.moc"
