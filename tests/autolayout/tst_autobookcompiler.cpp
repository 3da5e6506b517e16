#include "ZelkTest.h"

#include "../images/PictureFiles.h"
#include "../products/ProductTestSupport.h"
#include "../support/ZelkPhotoGenerator.h"

#include "ETAutoBackgroundPool.h"
#include "ETAutoBookClusterOwner.h"
#include "ETAutoBookCompiler.h"
#include "ETAutoTemplateChooser.h"
#include "ETCluster.h"
#include "ETClusterItem.h"
#include "ETClusterList.h"
#include "ETFotoBookPageBundle.h"
#include "ETImage.h"
#include "ETImageListModelClustered.h"
#include "ETImageLoader.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPageModification.h"
#include "ETPriceClass.h"
#include "ETTemplate.h"
#include "ETTemplateLayoutInfo.h"
#include "ETTemplateRegistry.h"
#include "ETTheme.h"
#include "ETThemeFactory.h"
#include "ETThemeLookup.h"

#include <memory>

namespace {

using TstAutoBookCompilerInts = QList<int>;

// The assistant as the clustered picture list sees it.
class TstAutoBookCompilerAssistant : public ETAutoBookClusterOwner
{
public:
    ETImageList pictures;
    ETAutoBookSettings runSettings;
    QWidget* clusterParentWidget() override { return nullptr; }
    ETImageList clusterSourceImages() override { return pictures; }
    ETAutoBookSettings settings() const override { return runSettings; }
    int pageCount() const override { return 24; }
    ETProductType productType() override { return ETProductType(6); }
};

// A book compiler filling the given document instead of the editor's.
class TstAutoBookCompilerOnDocument : public ETAutoBookCompiler
{
public:
    using ETAutoBookCompiler::ETAutoBookCompiler;
    ETPhotoFunModel* model = nullptr;
    ETPhotoFunModel* document() const override { return model; }
};

// The themes the documents of this test are set up in.
class TstAutoBookCompilerThemes : public ETThemeLookup
{
public:
    bool hasTheme(const QString& id) const override
    {
        return id == QStringLiteral("leer") || id == QStringLiteral("herbst") || id == QStringLiteral("winter");
    }
};

void tstAutoBookCompilerDelete(QList<ETPhotoFunPageModification*>& records)
{
    qDeleteAll(records);
    records.clear();
}

} // namespace

class TestAutoBookCompiler : public QObject
{
    Q_OBJECT

private:
    ETImageList m_pictures;
    ETImageList m_many;
    QString m_folder;
    TstAutoBookCompilerThemes m_themes;
    QList<ETTemplate*> m_templates;

    // A template of that many chained pages.
    ETTemplate* chain(const QString& name, int pages)
    {
        auto* first = new ETTemplate();
        first->setName(name);
        first->setCategory(1);
        m_templates << first;
        ETTemplate* last = first;
        for (int i = 1; i < pages; ++i) {
            auto* next = new ETTemplate();
            next->setName(QStringLiteral("%1-%2").arg(name).arg(i + 1));
            next->setCategory(1);
            last->setNextTemplate(next, false);
            m_templates << next;
            last = next;
        }
        return first;
    }

    // A cover template of the registry for the product type 6.
    static ETTemplate* coverTemplate(const QString& name, const QString& theme, const QString& referenceId)
    {
        auto* templ = new ETTemplate();
        templ->setName(name);
        templ->setCategory(2);
        templ->setStringList(theme);
        templ->setPriceClass(ETPriceClass(referenceId.isEmpty() ? QStringLiteral("11") : QStringLiteral("0")));
        templ->setReferenceId(referenceId);
        templ->setProducts({ETProductType(6)});
        templ->setFileName(QStringLiteral("einband.jpg"));
        templ->setPageTypeMask(BACKCOVER | SPINE | FRONTCOVER);
        ETTemplateRegistry::instance()->addTemplate(templ);
        return templ;
    }

    // A cluster list of the pictures in clusters of five, every picture of
    // the tagged positions tagged.
    ETClusterList* dialogClusters(int tagged) const
    {
        auto* list = new ETClusterList(0);
        ETCluster* cluster = nullptr;
        for (int i = 0; i < m_many.size(); ++i) {
            if (i % 5 == 0)
                cluster = new ETCluster(list);
            (new ETClusterItem(m_many.at(i), cluster))->setTagged(i < tagged);
        }
        return list;
    }

    // A new photo book of the type 6 set up in a theme without cover.
    static ETPhotoFunModel* book()
    {
        const ETProductType type(6);
        ETPhotoFunModel* model = ETPhotoFunModelFactory::instance()->createEmptyModel(type);
        model->setUp(type, QStringLiteral("leer"));
        return model;
    }

    ETAutoBookSettings settingsWith(const ETTemplateList& templates, int start, int freePages) const
    {
        ETAutoBookSettings settings;
        settings.contentTemplates = templates;
        settings.startFromScratch = start;
        settings.freePages = freePages;
        return settings;
    }

private slots:
    void initTestCase()
    {
        // The product families of the documents, with one photo book per
        // binding.
        const QString resources =
            ProductTestSupport::useResources(ZelkTest::fixture(QStringLiteral("model/documents")));
        QVERIFY(!resources.isEmpty());
        QFile::remove(resources + QStringLiteral("/fotobook.xml"));
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("autolayout/books/fotobook.xml")),
                            resources + QStringLiteral("/fotobook.xml")));
        ETImageLoader::installServices();
        ETThemeLookup::install(&m_themes);
        for (const QString& id : {QStringLiteral("leer"), QStringLiteral("herbst"), QStringLiteral("winter")}) {
            ETTheme theme(id, id);
            theme.setBindings(0xFFFF);
            theme.setNoCoverAtStartup(id == QStringLiteral("winter"));
            ETThemeFactory::instance()->addTheme(theme);
        }

        const QString dir = ZelkTest::makeTempDir(QStringLiteral("compiler"));
        const QList<QByteArray> dates{"2008:07:05 16:40:00", "2008:07:05 14:55:00", "2008:07:12 10:00:00",
                                      "2008:07:05 15:00:00", ""};
        for (int i = 0; i < dates.size(); ++i) {
            const QString path =
                PictureFiles::write(dir, QStringLiteral("c%1.jpg").arg(i), QSize(20, 20), Qt::gray, dates.at(i));
            m_pictures << ETItemRegistry::instance()->imageForFile(QFileInfo(path));
            QVERIFY(m_pictures.last());
        }
        m_folder = ZelkTest::makeTempDir(QStringLiteral("many"));
        // Large enough to cover a book's whole cover as its background.
        for (int i = 0; i < 20; ++i) {
            m_many << ZelkPhotoGenerator::write(m_folder, QStringLiteral("m%1.jpg").arg(i, 2, 10, QLatin1Char('0')),
                                                ZelkPhotoGenerator::solid(QSize(1200, 900), Qt::gray),
                                                QDateTime(QDate(2009, 6, 3), QTime(10, 0)).addSecs(60 * i));
            QVERIFY(m_many.last());
        }
    }

    void cleanupTestCase()
    {
        ETThemeLookup::install(nullptr);
        qDeleteAll(m_templates);
    }

    // The preview selects every picture when asked for all: ordered by
    // capture time, clusters split at gaps over ten minutes, undated
    // pictures in a cluster of their own at the end.
    void compilerOrdersAndClusters()
    {
        TstAutoBookCompilerAssistant assistant;
        assistant.pictures = m_pictures;
        assistant.runSettings.imagesToSelect = 5;
        assistant.runSettings.clusteringFlags = 0;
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
        TstAutoBookCompilerAssistant assistant;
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

    // The dialog's clusters are taken as they are: the cover candidates are
    // every n-th tagged picture (n a sixth of them) and the cover the one at
    // n / 2; without any tagged picture there is no cover at all.
    void coverFromTheDialogsClusters_data()
    {
        QTest::addColumn<int>("tagged");
        QTest::addColumn<TstAutoBookCompilerInts>("candidates");
        QTest::addColumn<int>("cover");
        QTest::addColumn<int>("coverPages");
        QTest::newRow("17 tagged") << 17 << TstAutoBookCompilerInts{1, 3, 5, 7, 9, 11, 13, 15} << 1 << 1;
        QTest::newRow("5 tagged") << 5 << TstAutoBookCompilerInts{} << 0 << 0;
        QTest::newRow("none tagged") << 0 << TstAutoBookCompilerInts{} << -1 << 0;
    }
    void coverFromTheDialogsClusters()
    {
        QFETCH(int, tagged);
        QFETCH(TstAutoBookCompilerInts, candidates);
        QFETCH(int, cover);
        QFETCH(int, coverPages);
        ETAutoBookSettings settings;
        settings.clusters = dialogClusters(tagged);
        ETClusterList* given = settings.clusters;
        TstAutoBookCompilerOnDocument compiler(settings, 24, ETProductType(6), m_many, nullptr);
        compiler.prepare();
        QCOMPARE(compiler.clusters, given);
        QVERIFY(!compiler.settings.clusters);
        QCOMPARE(compiler.taggedImages(), m_many.mid(0, tagged));
        ETImageList expected;
        for (int i : candidates)
            expected << m_many.at(i);
        QCOMPARE(compiler.coverImages, expected);
        QCOMPARE(compiler.cover, cover < 0 ? nullptr : m_many.at(cover));
        QList<ETPhotoFunPageModification*> records = compiler.coverPages();
        QCOMPARE(records.size(), coverPages);
        tstAutoBookCompilerDelete(records);
        // The clustered list reads the clusters in order.
        QCOMPARE(compiler.allClusterImages(), m_many);
        QCOMPARE(compiler.clusterRanges(), (QList<QPair<int, int>>{{0, 4}, {5, 9}, {10, 14}, {15, 19}}));
        QCOMPARE(compiler.clusterImageLists().size(), 4);
    }

    // The pages left for the pictures: the page count without the content
    // templates' pages (one more for the type 13), the free pages and the
    // used pages the run keeps.
    void pageBudget_data()
    {
        QTest::addColumn<TstAutoBookCompilerInts>("chains");
        QTest::addColumn<int>("freePages");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("templatePages");
        QTest::addColumn<int>("budget");
        QTest::newRow("24 - 3 - 2 - 5") << TstAutoBookCompilerInts{1, 2} << 2 << 0 << 6 << 3 << 14;
        QTest::newRow("from scratch keeps no page") << TstAutoBookCompilerInts{1, 2} << 2 << 1 << 6 << 3 << 19;
        QTest::newRow("type 13 takes one more") << TstAutoBookCompilerInts{3} << 0 << 1 << 13 << 4 << 20;
        QTest::newRow("type 13 without templates") << TstAutoBookCompilerInts{} << 0 << 1 << 13 << 0 << 24;
    }
    void pageBudget()
    {
        QFETCH(TstAutoBookCompilerInts, chains);
        QFETCH(int, freePages);
        QFETCH(int, start);
        QFETCH(int, type);
        QFETCH(int, templatePages);
        QFETCH(int, budget);
        ETTemplateList templates;
        for (int pages : chains)
            templates << chain(QStringLiteral("budget"), pages);
        // Pictures on the fifth normal page: five used pages.
        std::unique_ptr<ETPhotoFunModel> model(book());
        const ETPhotoFunPageList normal = model->pageListModel()->normalPages();
        QVERIFY(normal.size() > 5);
        normal.at(4)->setImageBackground(m_many.first(), false, false);
        QCOMPARE(model->pageListModel()->numberOfUsedNormalPages(), 5);
        TstAutoBookCompilerOnDocument compiler(settingsWith(templates, start, freePages), 24, ETProductType(type),
                                               {}, nullptr);
        compiler.model = model.get();
        QCOMPARE(compiler.templatePageCount(), templatePages);
        QCOMPARE(compiler.pageBudget(), budget);
    }

    // One record per page of the content templates: the template on the
    // first page of its chain, blanks for the chain's further pages, and a
    // blank first for the type 13.
    void templatePages_data()
    {
        QTest::addColumn<TstAutoBookCompilerInts>("chains");
        QTest::addColumn<int>("type");
        QTest::addColumn<TstAutoBookCompilerInts>("templated");
        QTest::newRow("a chain of 3 pages") << TstAutoBookCompilerInts{3} << 6 << TstAutoBookCompilerInts{1, 0, 0};
        QTest::newRow("type 13") << TstAutoBookCompilerInts{3} << 13 << TstAutoBookCompilerInts{0, 1, 0, 0};
        QTest::newRow("two templates, a missing one left out")
            << TstAutoBookCompilerInts{1, 0, 2} << 6 << TstAutoBookCompilerInts{1, 1, 0};
        QTest::newRow("none") << TstAutoBookCompilerInts{} << 13 << TstAutoBookCompilerInts{};
    }
    void templatePages()
    {
        QFETCH(TstAutoBookCompilerInts, chains);
        QFETCH(int, type);
        QFETCH(TstAutoBookCompilerInts, templated);
        ETTemplateList templates;
        for (int pages : chains)
            templates << (pages > 0 ? chain(QStringLiteral("inhalt"), pages) : nullptr);
        TstAutoBookCompilerOnDocument compiler(settingsWith(templates, 1, 0), 24, ETProductType(type), {}, nullptr);
        QList<ETPhotoFunPageModification*> records = compiler.templatePages();
        TstAutoBookCompilerInts found;
        int next = 0;
        for (const ETPhotoFunPageModification* record : records) {
            found << int(record->templates.size());
            QVERIFY(record->images.isEmpty());
            QCOMPARE(int(record->pageType), 16);
            if (!record->templates.isEmpty()) {
                while (!templates.at(next))
                    ++next;
                QCOMPARE(record->templates.first(), templates.at(next++));
            }
        }
        QCOMPARE(found, templated);
        tstAutoBookCompilerDelete(records);
    }

    // The cover as the type's bindings ask: hard- and softcover books and
    // booklets get one record with up to four cover pictures (the cover
    // picture as photo background without a cover template); foil and
    // leather covers are designed without pictures; a clamp binder takes
    // the first cover picture, after two blank pages for the types 10 and
    // 11, when the configuration calls its cover designable.
    void coverPages_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("designable");
        QTest::addColumn<int>("binding");
        QTest::addColumn<TstAutoBookCompilerInts>("pictures");
        QTest::addColumn<bool>("background");
        // binding 0: as the configuration says.
        QTest::newRow("hardcover") << 6 << true << 0 << TstAutoBookCompilerInts{4} << true;
        QTest::newRow("softcover") << 7 << true << 0 << TstAutoBookCompilerInts{4} << true;
        QTest::newRow("booklet") << 18 << true << 0 << TstAutoBookCompilerInts{4} << true;
        QTest::newRow("foil") << 15 << true << 0 << TstAutoBookCompilerInts{} << false;
        QTest::newRow("leather") << 16 << true << 0 << TstAutoBookCompilerInts{} << false;
        QTest::newRow("clamp alone") << 11 << false << 0 << TstAutoBookCompilerInts{} << false;
        QTest::newRow("clamp, type 11") << 11 << true << 1 << TstAutoBookCompilerInts{0, 0, 1} << false;
        QTest::newRow("clamp, type 10") << 10 << true << 1 << TstAutoBookCompilerInts{0, 0, 1} << false;
        QTest::newRow("clamp, type 6") << 6 << true << 1 << TstAutoBookCompilerInts{1} << false;
    }
    void coverPages()
    {
        QFETCH(int, type);
        QFETCH(bool, designable);
        QFETCH(int, binding);
        QFETCH(TstAutoBookCompilerInts, pictures);
        QFETCH(bool, background);
        ETAutoBookSettings settings;
        settings.clusters = dialogClusters(20);
        TstAutoBookCompilerOnDocument compiler(settings, 24, ETProductType(type), m_many, nullptr);
        compiler.prepare();
        QCOMPARE(compiler.coverImages.size(), 6);
        // The clamp rows ask the step for a designable cover: the
        // configuration lists a clamp binder's binding alone, which is not.
        if (binding == 0)
            QCOMPARE(ETProductType(type).hasDesignableCover(), designable);
        QList<ETPhotoFunPageModification*> records =
            binding == 0 ? compiler.coverPages() : compiler.coverPagesFor(designable, binding);
        TstAutoBookCompilerInts found;
        for (const ETPhotoFunPageModification* record : records) {
            found << int(record->images.size());
            QVERIFY(record->templates.isEmpty());
        }
        QCOMPARE(found, pictures);
        if (!records.isEmpty()) {
            QCOMPARE(records.last()->images, compiler.coverImages.mid(0, pictures.last()));
            QCOMPARE(records.last()->imageBackground, background ? compiler.cover : nullptr);
            QCOMPARE(records.last()->imageBackgroundOption, background ? 1 : 0);
        }
        tstAutoBookCompilerDelete(records);
    }

    // A cover template goes onto the document's first page at once, not
    // into the records: the theme's, unless the theme shows no cover at
    // start, and the content template's related cover in any case.
    void coverTemplateGoesOntoTheFirstPage_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("related");
        QTest::addColumn<QString>("onPage");
        QTest::newRow("the theme's cover") << QStringLiteral("herbst") << false << QStringLiteral("herbst-einband");
        QTest::newRow("no cover at start") << QStringLiteral("winter") << false << QString();
        QTest::newRow("the content template's cover") << QStringLiteral("winter") << true << QStringLiteral("cover_7");
    }
    void coverTemplateGoesOntoTheFirstPage()
    {
        QFETCH(QString, theme);
        QFETCH(bool, related);
        QFETCH(QString, onPage);
        static ETTemplate* herbst = coverTemplate(QStringLiteral("herbst-einband"), QStringLiteral("herbst"), {});
        static ETTemplate* winter = coverTemplate(QStringLiteral("winter-einband"), QStringLiteral("winter"), {});
        static ETTemplate* relatedCover = coverTemplate(QStringLiteral("cover_7"), QString(), QStringLiteral("cover_7"));
        Q_UNUSED(herbst);
        Q_UNUSED(winter);
        ETTemplateList templates;
        if (related) {
            ETTemplate* content = chain(QStringLiteral("inhalt"), 1);
            content->setReferenceId(QStringLiteral("inhalt_7"));
            templates << content;
        }
        std::unique_ptr<ETPhotoFunModel> model(book());
        model->setTheme(ETThemeFactory::instance()->themeById(theme));
        ETPhotoFunPage* first = model->pageListModel()->page(0);
        QVERIFY(first->backgroundTemplates().isEmpty());
        ETAutoBookSettings settings = settingsWith(templates, 1, 0);
        settings.clusters = dialogClusters(20);
        TstAutoBookCompilerOnDocument compiler(settings, 24, ETProductType(6), m_many, nullptr);
        compiler.model = model.get();
        compiler.prepare();
        QList<ETPhotoFunPageModification*> records = compiler.coverPages();
        QCOMPARE(records.size(), 1);
        QVERIFY(records.first()->templates.isEmpty());
        QCOMPARE(records.first()->images, compiler.coverImages.mid(0, 4));
        QStringList names;
        for (const ETTemplate* templ : first->backgroundTemplates())
            names << templ->name();
        QCOMPARE(names, onPage.isEmpty() ? QStringList() : QStringList{onPage});
        QCOMPARE(records.first()->imageBackground, onPage.isEmpty() ? compiler.cover : nullptr);
        QVERIFY(relatedCover);
        tstAutoBookCompilerDelete(records);
    }

    // Without a cover layout the cover's background is a photo that covers
    // the whole cover well enough: the cover photo, else the first such
    // candidate; a too small or damaged photo never, nor one that is no
    // candidate. Twelve tagged photos: the cover is the second, the
    // candidates every second from it.
    void coverBackgroundIsGoodEnough_data()
    {
        QTest::addColumn<QList<int>>("large");
        QTest::addColumn<int>("damaged");
        QTest::addColumn<int>("background");
        QTest::newRow("the cover photo") << QList<int>{1, 5} << -1 << 1;
        QTest::newRow("cover photo too small") << QList<int>{2, 5, 7} << -1 << 5;
        QTest::newRow("cover photo damaged") << QList<int>{1, 3} << 1 << 3;
        QTest::newRow("every candidate too small") << QList<int>{0, 2} << -1 << -1;
    }
    void coverBackgroundIsGoodEnough()
    {
        QFETCH(QList<int>, large);
        QFETCH(int, damaged);
        QFETCH(int, background);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("cover"));
        ETImageList photos;
        auto* clusters = new ETClusterList(0);
        auto* cluster = new ETCluster(clusters);
        for (int i = 0; i < 12; ++i) {
            const QSize size = large.contains(i) ? QSize(1200, 900) : QSize(40, 30);
            const QString name = QStringLiteral("c%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
            QByteArray bytes = ZelkPhotoGenerator::jpeg(ZelkPhotoGenerator::solid(size, Qt::darkGreen),
                                                        QDateTime(QDate(2011, 4, 2), QTime(9, i)));
            if (i == damaged)
                bytes.chop(bytes.size() / 3);
            QVERIFY(ZelkTest::writeFile(folder + QLatin1Char('/') + name, bytes));
            photos << ETItemRegistry::instance()->imageForFile(QFileInfo(folder + QLatin1Char('/') + name));
            (new ETClusterItem(photos.last(), cluster))->setTagged(true);
        }
        std::unique_ptr<ETPhotoFunModel> model(book());
        model->setTheme(ETThemeFactory::instance()->themeById(QStringLiteral("winter")));
        ETAutoBookSettings settings = settingsWith({}, 1, 0);
        settings.clusters = clusters;
        TstAutoBookCompilerOnDocument compiler(settings, 24, ETProductType(6), photos, nullptr);
        compiler.model = model.get();
        compiler.prepare();
        QCOMPARE(compiler.cover, photos.at(1));
        QList<ETPhotoFunPageModification*> records = compiler.coverPages();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first()->imageBackground, background < 0 ? nullptr : photos.at(background));
        // The cover's pictures are the candidates all the same.
        QCOMPARE(records.first()->images, compiler.coverImages.mid(0, 4));
        tstAutoBookCompilerDelete(records);
    }

    // With photo backgrounds allowed, a cluster's page takes as background
    // its first photo that covers the spread well enough: not too small, not
    // damaged; without one the page keeps the pool's background.
    void pageBackgroundIsGoodEnough_data()
    {
        QTest::addColumn<QList<int>>("large");
        QTest::addColumn<int>("damaged");
        QTest::addColumn<int>("background");
        QTest::newRow("the first photo") << QList<int>{0, 1, 2, 3, 4, 5} << -1 << 0;
        QTest::newRow("first photo too small") << QList<int>{2, 3} << -1 << 2;
        QTest::newRow("first photo damaged") << QList<int>{0, 1, 2, 3, 4, 5} << 0 << 1;
        QTest::newRow("every photo too small") << QList<int>{} << -1 << -1;
    }
    void pageBackgroundIsGoodEnough()
    {
        QFETCH(QList<int>, large);
        QFETCH(int, damaged);
        QFETCH(int, background);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("spread"));
        ETClusterList list;
        auto* cluster = new ETCluster(&list);
        for (int i = 0; i < 6; ++i) {
            const QSize size = large.contains(i) ? QSize(1200, 900) : QSize(100, 77);
            const QString path = folder + QStringLiteral("/s%1.jpg").arg(i);
            QByteArray bytes = ZelkPhotoGenerator::jpeg(ZelkPhotoGenerator::solid(size, Qt::darkBlue),
                                                        QDateTime(QDate(2011, 4, 2), QTime(9, i)));
            if (i == damaged)
                bytes.chop(bytes.size() / 3);
            QVERIFY(ZelkTest::writeFile(path, bytes));
            (new ETClusterItem(ETItemRegistry::instance()->imageForFile(QFileInfo(path)), cluster))->setTagged(true);
        }
        std::unique_ptr<ETPhotoFunModel> model(book());
        ETPhotoFunPage* inSpread = nullptr;
        for (ETPhotoFunPage* page : model->pageListModel()->normalPages()) {
            if (!inSpread && page->buddies() && page->buddies()->pages().size() > 1)
                inSpread = page;
        }
        QVERIFY(inSpread);
        ETAutoTemplateChooser chooser(QList<ETTemplateLayoutInfo*>{}, 0, 0);
        ETAutoBackgroundPool pool(32);
        pool.samplePage = inSpread;
        ETTemplate white;
        for (int key = 0; key < 360; key += 30)
            pool.groups[key] << &white;
        QList<ETPhotoFunPageModification*> records = cluster->createPages(3, &chooser, &pool, true, 0);
        QCOMPARE(records.size(), 3);
        ETPhotoFunPageModification* first = records.first();
        if (background < 0) {
            QCOMPARE(first->imageBackground, nullptr);
            QCOMPARE(first->templates.value(0), &white);
        } else {
            QCOMPARE(first->imageBackground, cluster->items.at(background)->image);
            // A landscape photo covers the whole spread.
            QCOMPARE(first->imageBackgroundOption, 1);
            QVERIFY(!first->templates.contains(&white));
        }
        tstAutoBookCompilerDelete(records);
    }

    // The assistant's preview selects and clusters the pool through the
    // owner: the clustered list shows the events in time order with exactly
    // the selected pictures marked, and the list it builds from them makes
    // the book's compiler take those pictures without selecting again.
    void previewThroughTheOwner()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("events"));
        ETImageList pool;
        const QList<int> sizes{7, 7, 6};
        for (int event = 0; event < sizes.size(); ++event) {
            for (int i = 0; i < sizes.at(event); ++i) {
                const int n = int(pool.size());
                pool << ZelkPhotoGenerator::write(
                    folder, QStringLiteral("e%1.jpg").arg(n, 2, 10, QLatin1Char('0')),
                    ZelkPhotoGenerator::texture(QSize(80, 60), 60 + 7 * n, 5 + 3 * n, quint32(n + 1)),
                    QDateTime(QDate(2009, 6, 3 + 2 * event), QTime(10, 0)).addSecs(90 * i));
                QVERIFY(pool.last());
            }
        }
        TstAutoBookCompilerAssistant assistant;
        // The pool as the user added it: the last event first.
        assistant.pictures = pool.mid(14) + pool.mid(0, 14);
        assistant.runSettings.imagesToSelect = 8;
        assistant.runSettings.filterFlags = 6;
        assistant.runSettings.clusteringFlags = 0;
        ETImageListModelClustered model(&assistant);
        model.reOrganize();

        QCOMPARE(model.clusters(), (QList<QPair<int, int>>{{0, 6}, {7, 13}, {14, 19}}));
        QCOMPARE(model.rowCount(), 23);
        int headers = 0;
        ETImageList shown;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            if (model.isHeaderRow(index))
                ++headers;
            else
                shown << model.imageAt(index);
        }
        QCOMPARE(headers, 3);
        QCOMPARE(shown, pool);
        QCOMPARE(model.marked().size(), 8);
        for (int event = 0; event < 3; ++event) {
            const QPair<int, int> range = model.clusters().at(event);
            int marked = 0;
            for (int i = range.first; i <= range.second; ++i)
                marked += model.marked().contains(pool.at(i)) ? 1 : 0;
            QVERIFY2(marked >= 2, "every event keeps its best pictures");
        }

        ETAutoBookSettings settings = assistant.runSettings;
        settings.clusters = model.createClusterList({{QStringLiteral("clusteringFlags"), 0}});
        QVERIFY(settings.clusters);
        ETClusterList* given = settings.clusters;
        TstAutoBookCompilerOnDocument compiler(settings, 24, ETProductType(6), assistant.pictures, nullptr);
        compiler.prepare();
        QCOMPARE(compiler.clusters, given);
        const ETImageList tagged = compiler.taggedImages();
        QCOMPARE(tagged.size(), 8);
        QCOMPARE(QSet<ETImage*>(tagged.begin(), tagged.end()), model.marked());
        ETImageList inOrder;
        for (ETImage* picture : pool) {
            if (model.marked().contains(picture))
                inOrder << picture;
        }
        QCOMPARE(tagged, inOrder);
        // 8 tagged: every picture is a cover candidate, the first the cover.
        QCOMPARE(compiler.coverImages, inOrder);
        QCOMPARE(compiler.cover, inOrder.first());
    }

    // Reorganizing spreads a cluster's tagged items over its sub-clusters
    // and itself in month order; without sub-clusters nothing moves.
    void reorganizeSpreadsOverTheMonths()
    {
        ETClusterList list(1);
        auto* march = new ETCluster(nullptr);
        march->month = 3;
        auto* april = new ETCluster(&list);
        april->month = 4;
        auto* may = new ETCluster(nullptr);
        may->month = 5;
        for (int i = 0; i < 11; ++i)
            (new ETClusterItem(m_many.at(i), april))->setTagged(i != 5);
        april->addSubCluster(may);
        april->addSubCluster(march);
        auto* alone = new ETCluster(&list);
        (new ETClusterItem(m_many.at(12), alone))->setTagged(true);
        list.reorganizeAll();
        // 10 tagged for 3 months: 3, then 4 (3.33 is not below 3 / 1), then the rest.
        QCOMPARE(march->images(), m_many.mid(0, 3));
        QCOMPARE(april->taggedImages(), (ETImageList{m_many.at(3), m_many.at(4), m_many.at(6), m_many.at(7)}));
        QCOMPARE(april->items.size(), 5);
        QCOMPARE(may->images(), m_many.mid(8, 3));
        QCOMPARE(may->items.first()->cluster, may);
        QCOMPARE(alone->images(), ETImageList{m_many.at(12)});
        delete march;
        delete may;
    }
};

ZELK_TEST_MAIN(TestAutoBookCompiler)
#include "tst_autobookcompiler.moc"
