#include "ZelkTest.h"

#include "../images/PictureFiles.h"

#include "ETAutoBookClusterOwner.h"
#include "ETAutoBookCompiler.h"
#include "ETClusterList.h"
#include "ETImage.h"
#include "ETImageLoader.h"
#include "ETItemRegistry.h"

#include <memory>

namespace {

class Assistant : public ETAutoBookClusterOwner
{
public:
    ETImageList pictures;
    QWidget* clusterParentWidget() override { return nullptr; }
    ETImageList clusterSourceImages() override { return pictures; }
    QList<ETTemplateList*> templateLists() override { return {}; }
    int documentPageValue() override { return 24; }
    ETProductType productType() override { return ETProductType(); }
};

} // namespace

class TestAutoBookCompiler : public QObject
{
    Q_OBJECT

private:
    ETImageList m_pictures;

private slots:
    void initTestCase()
    {
        ETImageLoader::installServices();
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("compiler"));
        const QList<QByteArray> dates{"2008:07:05 16:40:00", "2008:07:05 14:05:00", "2008:07:12 10:00:00",
                                      "2008:07:05 15:00:00", ""};
        for (int i = 0; i < dates.size(); ++i) {
            const QString path =
                PictureFiles::write(dir, QStringLiteral("c%1.jpg").arg(i), QSize(20, 20), Qt::gray, dates.at(i));
            m_pictures << ETItemRegistry::instance()->imageForFile(QFileInfo(path));
            QVERIFY(m_pictures.last());
        }
    }

    // Ordered by capture time, clusters split at gaps over two hours,
    // undated pictures in a cluster of their own at the end.
    void compilerOrdersAndClusters()
    {
        Assistant assistant;
        assistant.pictures = m_pictures;
        const ETImageClusterOwner::Clusters clusters = assistant.compileClusters();
        QCOMPARE(clusters.images,
                 (ETImageList{m_pictures[1], m_pictures[3], m_pictures[0], m_pictures[2], m_pictures[4]}));
        QCOMPARE(clusters.ranges, (QList<QPair<int, int>>{{0, 2}, {3, 3}, {4, 4}}));
        QCOMPARE(clusters.selected.size(), 5);
    }

    void clusterListKeepsFlagsAndWeights()
    {
        Assistant assistant;
        QList<QList<ETImageClusterOwner::ClusterItem>> input{
            {{m_pictures[0], false, 1.0}, {m_pictures[1], true, 0.0}}, {{m_pictures[2], false, 1.0}}};
        std::unique_ptr<ETClusterList> list(assistant.createClusterList({{QStringLiteral("k"), 3}}, input));
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->parameters().value(QStringLiteral("k")).toInt(), 3);
        QCOMPARE(list->clusterOf(m_pictures[1]), 0);
        QCOMPARE(list->clusterOf(m_pictures[2]), 1);
        QCOMPARE(list->clusterOf(m_pictures[3]), -1);
        QVERIFY(list->cluster(0).items.at(1).selected);
        QCOMPARE(list->cluster(0).items.at(1).weight, 0.0);
        QCOMPARE(list->imagesOf(1), ETImageList{m_pictures[2]});
    }
};

ZELK_TEST_MAIN(TestAutoBookCompiler)
#include "tst_autobookcompiler.moc"
