#include "ZelkTest.h"

#include "../products/ProductTestSupport.h"
#include "../support/ZelkPhotoGenerator.h"

#include "ETAutoBookCompiler.h"
#include "ETImage.h"
#include "ETImageLoader.h"
#include "ETPhotoFunPageModification.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateAreaList.h"
#include "ETTemplateRegistry.h"

#include <algorithm>

namespace {

// What a run made, page by page: layout names, picture file names and the
// headline.
QStringList tstAutoBookEngineDigest(const QList<ETPhotoFunPageModification*>& records)
{
    QStringList digest;
    for (const ETPhotoFunPageModification* record : records) {
        QStringList line;
        for (const ETTemplate* templ : record->templates)
            line << (templ ? templ->name() : QStringLiteral("-"));
        line << QStringLiteral("|");
        for (const ETImage* image : record->images)
            line << image->fileInfo().fileName();
        line << QStringLiteral("|") << record->headline;
        digest << line.join(QLatin1Char(' '));
    }
    return digest;
}

// A layout of the registry with that many picture areas side by side, the
// first portrait when asked.
ETTemplate* tstAutoBookEngineLayout(int pictures, bool portraitFirst)
{
    auto* templ = new ETTemplate();
    templ->setName(QStringLiteral("layout-%1%2").arg(pictures).arg(portraitFirst ? QStringLiteral("p") : QString()));
    templ->setCategory(1);
    templ->setPageTypeMask(16);
    templ->setItemTypes(4);
    templ->setSize(QSize(1200, 600));
    ETTemplateAreaList areas;
    const int width = 1200 / pictures;
    for (int i = 0; i < pictures; ++i) {
        const int height = i == 0 && portraitFirst ? 580 : width * 3 / 4;
        areas << ETTemplateAreaDefinition(IMAGEAREA, QRect(i * width + 5, 10, width - 10, std::min(height, 580)), 0,
                                          true, 7, QString(), 0);
    }
    templ->setAreas(areas);
    return templ;
}

} // namespace

// The book compiler from the pictures to the page records, selection and
// ranking included, as the book assistant runs it.
class TestAutoBookEngine : public QObject
{
    Q_OBJECT

private:
    ETImageList m_pool;

    // One run on the pool: the records and the pictures the run selected.
    QList<ETPhotoFunPageModification*> run(const ETImageList& pool, ETImageList* tagged, int* budget)
    {
        ETAutoBookSettings settings;
        settings.imagesPerPage = 2.5;
        settings.imagesToSelect = 65;
        settings.filterFlags = 7;
        settings.backgroundFlags = 7;
        settings.layoutFlags = 33;
        settings.clusteringFlags = 0;
        const ETProductType type(11);
        ETAutoBookCompiler compiler(settings, type.defaultSellingPages(), type, pool, nullptr);
        compiler.prepare();
        *tagged = compiler.taggedImages();
        *budget = compiler.pageBudget();
        return compiler.contentPages();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!ProductTestSupport::useResources(ZelkTest::fixture(QStringLiteral("model/documents"))).isEmpty());
        ETImageLoader::installServices();
        ETTemplateRegistry* registry = ETTemplateRegistry::instance();
        for (int pictures = 1; pictures <= 5; ++pictures) {
            QVERIFY(registry->addTemplate(tstAutoBookEngineLayout(pictures, false)));
            QVERIFY(registry->addTemplate(tstAutoBookEngineLayout(pictures, true)));
        }
        // Five events on five days in three folders, a minute between the
        // pictures of an event, every third picture portrait.
        const QList<int> sizes{30, 20, 25, 15, 30};
        const QStringList folders{QStringLiteral("strand"), QStringLiteral("strand"), QStringLiteral("berge"),
                                  QStringLiteral("berge"), QStringLiteral("stadt")};
        for (int event = 0; event < sizes.size(); ++event) {
            const QString folder = ZelkTest::makeTempDir(folders.at(event));
            for (int i = 0; i < sizes.at(event); ++i) {
                const int n = int(m_pool.size());
                const QSize size = n % 3 == 0 ? QSize(60, 80) : QSize(80, 60);
                m_pool << ZelkPhotoGenerator::write(
                    folder, QStringLiteral("p%1.jpg").arg(n, 3, 10, QLatin1Char('0')),
                    ZelkPhotoGenerator::texture(size, 40 + (n * 37) % 170, 4 + (n * 11) % 50, quint32(n + 1)),
                    QDateTime(QDate(2009, 7, 1 + 3 * event), QTime(9, 0)).addSecs(60 * i));
                QVERIFY(m_pool.last());
            }
        }
        QCOMPARE(m_pool.size(), 120);
    }

    // Every selected picture on exactly one page, no page without pictures,
    // the pages in capture-time order, as many pages as the budget; the
    // same pool in the same or the reverse order gives the same book.
    void bookFromThePool()
    {
        ETImageList tagged;
        int budget = 0;
        QList<ETPhotoFunPageModification*> records = run(m_pool, &tagged, &budget);
        QCOMPARE(budget, 26);
        QVERIFY(tagged.size() >= 65);
        QCOMPARE(records.size(), budget);

        ETImageList placed;
        QDateTime latest;
        for (const ETPhotoFunPageModification* record : records) {
            QVERIFY(!record->images.isEmpty());
            QDateTime earliest;
            QDateTime last;
            for (ETImage* image : record->images) {
                if (!earliest.isValid() || image->dateTime() < earliest)
                    earliest = image->dateTime();
                if (!last.isValid() || image->dateTime() > last)
                    last = image->dateTime();
            }
            QVERIFY2(!latest.isValid() || latest < earliest, "a page goes back in time");
            latest = last;
            placed += record->images;
        }
        ETImageList sortedPlaced = placed;
        ETImageList sortedTagged = tagged;
        std::sort(sortedPlaced.begin(), sortedPlaced.end());
        std::sort(sortedTagged.begin(), sortedTagged.end());
        QCOMPARE(sortedPlaced, sortedTagged);
        QCOMPARE(QSet<ETImage*>(placed.begin(), placed.end()).size(), placed.size());

        const QStringList digest = tstAutoBookEngineDigest(records);
        qDeleteAll(records);
        ETImageList again;
        records = run(m_pool, &again, &budget);
        QCOMPARE(tstAutoBookEngineDigest(records), digest);
        qDeleteAll(records);
        ETImageList reversed = m_pool;
        std::reverse(reversed.begin(), reversed.end());
        records = run(reversed, &again, &budget);
        QCOMPARE(tstAutoBookEngineDigest(records), digest);
        qDeleteAll(records);
    }
};

ZELK_TEST_MAIN(TestAutoBookEngine)
#include "tst_autobookengine.moc"
