#include "ZelkTest.h"

#include "../images/PictureFiles.h"

#include "ETAutoBookClusterOwner.h"
#include "ETAutoBookCompiler.h"
#include "ETCluster.h"
#include "ETClusterItem.h"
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
        const QList<QByteArray> dates{"2008:07:05 16:40:00", "2008:07:05 14:55:00", "2008:07:12 10:00:00",
                                      "2008:07:05 15:00:00", ""};
        for (int i = 0; i < dates.size(); ++i) {
            const QString path =
                PictureFiles::write(dir, QStringLiteral("c%1.jpg").arg(i), QSize(20, 20), Qt::gray, dates.at(i));
            m_pictures << ETItemRegistry::instance()->imageForFile(QFileInfo(path));
            QVERIFY(m_pictures.last());
        }
    }

    // Ordered by capture time, clusters split at gaps over ten minutes,
    // undated pictures in a cluster of their own at the end.
    void compilerOrdersAndClusters()
    {
        Assistant assistant;
        assistant.pictures = m_pictures;
        const ETImageClusterOwner::Clusters clusters = assistant.compileClusters();
        QCOMPARE(clusters.images,
                 (ETImageList{m_pictures[1], m_pictures[3], m_pictures[0], m_pictures[2], m_pictures[4]}));
        QCOMPARE(clusters.ranges, (QList<QPair<int, int>>{{0, 1}, {2, 2}, {3, 3}, {4, 4}}));
        QCOMPARE(clusters.selected.size(), 5);
    }

    // The list takes the assistant's clustering mode (0 without one); a
    // chosen picture becomes a tagged item.
    void clusterListKeepsModeAndChoice()
    {
        Assistant assistant;
        QList<QList<ETImageClusterOwner::ClusterItem>> input{
            {{m_pictures[0], false, 1.0}, {m_pictures[1], true, 0.0}}, {{m_pictures[2], false, 1.0}}};
        std::unique_ptr<ETClusterList> list(
            assistant.createClusterList({{QStringLiteral("clusteringFlags"), 4}}, input));
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->mode, 4);
        QCOMPARE(list->clusterOf(m_pictures[1]), list->clusters.at(0));
        QCOMPARE(list->clusterOf(m_pictures[2]), list->clusters.at(1));
        QCOMPARE(list->clusterOf(m_pictures[3]), nullptr);
        QCOMPARE(list->clusters.at(0)->items.at(1)->tagged, 1);
        QCOMPARE(list->clusters.at(0)->items.at(0)->tagged, 0);
        QCOMPARE(list->taggedImages(), ETImageList{m_pictures[1]});
        QCOMPARE(list->clusters.at(1)->images(), ETImageList{m_pictures[2]});
        std::unique_ptr<ETClusterList> plain(assistant.createClusterList({}, input));
        QCOMPARE(plain->mode, 0);
    }
};

ZELK_TEST_MAIN(TestAutoBookCompiler)
#include "tst_autobookcompiler.moc"
