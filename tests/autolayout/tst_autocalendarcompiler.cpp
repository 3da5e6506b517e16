#include "ZelkTest.h"

#include "../support/ZelkPhotoGenerator.h"

#include "ETAutoCalendarCompiler.h"
#include "ETAutoColorSchemaMap.h"
#include "ETCalendariumColorSchema.h"
#include "ETCalendariumParameters.h"
#include "ETCluster.h"
#include "ETClusterItem.h"
#include "ETClusterList.h"
#include "ETEnumRegistryTypes.h"
#include "ETImage.h"
#include "ETPhotoFunPageModification.h"
#include "ETTemplate.h"
#include "ETTemplateAreaList.h"

#include <memory>
#include <vector>

namespace {

// A calendar layout with the number of picture areas (the caller owns it).
std::unique_ptr<ETTemplate> tstAutoCalendarLayout(const QString& name, int pictures)
{
    auto layout = std::make_unique<ETTemplate>();
    layout->setName(name);
    ETTemplateAreaList areas;
    for (int i = 0; i < pictures; ++i)
        areas.append(ETTemplateAreaDefinition(IMAGEAREA, QRect(10 + 60 * i, 10, 50, 40), 0, true, 7, QString(), 0));
    layout->setAreas(areas);
    return layout;
}

} // namespace

class TestAutoCalendarCompiler : public QObject
{
    Q_OBJECT

    // Pictures in capture order; their key colour is set, so no picture is
    // read.
    ETImageList m_pictures;
    std::unique_ptr<ETTemplate> m_single = tstAutoCalendarLayout(QStringLiteral("monat"), 1);
    std::unique_ptr<ETTemplate> m_upper = tstAutoCalendarLayout(QStringLiteral("oben"), 2);
    std::unique_ptr<ETTemplate> m_lower = tstAutoCalendarLayout(QStringLiteral("unten"), 1);
    ETCalendariumColorSchema m_grey;
    ETCalendariumColorSchema m_red;
    ETCalendariumColorSchema m_redToo;

    // A compiler whose settings bring a cluster list of the first n
    // pictures (tagged), split into three clusters; the schemas are grey
    // and red (and a second red one after them).
    std::unique_ptr<ETAutoCalendarCompiler> compiler(int n, const ETTemplateList& layouts)
    {
        ETAutoBookSettings settings;
        settings.clusteringFlags = 1;
        settings.calendarTemplates = layouts;
        auto* list = new ETClusterList(1);
        ETCluster* cluster = nullptr;
        for (int i = 0; i < n; ++i) {
            if (i % 10 == 0)
                cluster = new ETCluster(list);
            (new ETClusterItem(m_pictures.at(i), cluster))->setTagged(true);
        }
        settings.clusters = list;
        auto made = std::make_unique<ETAutoCalendarCompiler>(settings, 13, ETProductType(107), m_pictures.mid(0, n),
                                                             nullptr);
        made->colorSchemas.schemas = {{&m_grey, QColor(Qt::gray)},
                                      {&m_red, QColor(200, 30, 30)},
                                      {&m_redToo, QColor(200, 30, 30)}};
        made->prepare();
        return made;
    }

private slots:
    void initTestCase()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("kalender"));
        for (int i = 0; i < 40; ++i) {
            ETImage* picture = ZelkPhotoGenerator::write(folder, QStringLiteral("k%1.jpg").arg(i, 2, 10, QLatin1Char('0')),
                                                         ZelkPhotoGenerator::solid(QSize(40, 30), Qt::red),
                                                         QDateTime(QDate(2012, 1, 1), QTime(8, 0)).addDays(i));
            QVERIFY(picture);
            picture->setAverageColor(QColor(210, 20, 20));
            m_pictures << picture;
        }
        m_grey.setName(QStringLiteral("Grau"));
        m_red.setName(QStringLiteral("Rot"));
        m_redToo.setName(QStringLiteral("Rot 2"));
    }

    // Equal shares n·m/12 in whole numbers; what does not divide evenly
    // falls on the later months.
    void monthsShareThePictures_data()
    {
        QTest::addColumn<int>("tagged");
        QTest::addColumn<QList<int>>("perMonth");
        QTest::newRow("24") << 24 << QList<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
        QTest::newRow("13") << 13 << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
        QTest::newRow("5") << 5 << QList<int>{0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1};
        QTest::newRow("none") << 0 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    void monthsShareThePictures()
    {
        QFETCH(int, tagged);
        QFETCH(QList<int>, perMonth);
        auto run = compiler(tagged, {m_upper.get()});
        const QList<ETPhotoFunPageModification*> records = run->contentPages();
        QCOMPARE(run->clusters->count(), 12);
        QList<int> counts;
        ETImageList inOrder;
        for (ETCluster* month : std::as_const(run->clusters->clusters)) {
            counts << int(month->items.size());
            inOrder << month->images();
        }
        QCOMPARE(counts, perMonth);
        // Every picture once, in cluster order.
        QCOMPARE(inOrder, m_pictures.mid(0, tagged));
        // A record per month, also for a month without pictures.
        QCOMPARE(records.size(), 12);
        for (int m = 0; m < 12; ++m)
            QCOMPARE(int(records.at(m)->images.size()), std::min(perMonth.at(m), 2));
        QVERIFY(run->coverPages().isEmpty());
        QVERIFY(run->templatePages().isEmpty());
        qDeleteAll(records);
    }

    // Two layouts a month: two records each, the upper layout's areas
    // filled first.
    void twoPagesPerMonth_data()
    {
        QTest::addColumn<int>("tagged");
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("lower");
        QTest::newRow("one a month") << 12 << 1 << 0;
        QTest::newRow("two a month") << 24 << 2 << 0;
        QTest::newRow("three a month") << 36 << 2 << 1;
    }
    void twoPagesPerMonth()
    {
        QFETCH(int, tagged);
        QFETCH(int, upper);
        QFETCH(int, lower);
        auto run = compiler(tagged, {m_upper.get(), m_lower.get()});
        const QList<ETPhotoFunPageModification*> records = run->contentPages();
        QCOMPARE(records.size(), 24);
        for (int m = 0; m < 12; ++m) {
            const ETPhotoFunPageModification* top = records.at(2 * m);
            const ETPhotoFunPageModification* bottom = records.at(2 * m + 1);
            QCOMPARE(top->templates.last(), m_upper.get());
            QCOMPARE(bottom->templates.last(), m_lower.get());
            QCOMPARE(int(top->images.size()), upper);
            QCOMPARE(int(bottom->images.size()), lower);
            // Both pages of a month share its colours.
            QCOMPARE(top->calendarParameters, bottom->calendarParameters);
        }
        qDeleteAll(records);
    }

    // A month's schema is the one nearest to its pictures' colour; an empty
    // month takes the one nearest to grey. No background in the pool: the
    // record has the layout alone.
    void schemaFollowsThePictures()
    {
        auto run = compiler(5, {m_single.get()});
        const QList<ETPhotoFunPageModification*> records = run->contentPages();
        QCOMPARE(records.size(), 12);
        for (int m = 0; m < 12; ++m) {
            const ETPhotoFunPageModification* record = records.at(m);
            QVERIFY(record->calendarParameters);
            const QString expected = record->images.isEmpty() ? QStringLiteral("Grau") : QStringLiteral("Rot");
            QCOMPARE(record->calendarParameters->colorSchema().name(), expected);
            QCOMPARE(record->templates, ETTemplateList({m_single.get()}));
        }
        qDeleteAll(records);
    }

    // Least squared RGB distance; of equally near schemas the first in list
    // order; none without schemas.
    void nearestSchema_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("expected");
        QTest::newRow("red") << QColor(255, 0, 0) << QStringLiteral("Rot");
        QTest::newRow("grey") << QColor(128, 128, 128) << QStringLiteral("Grau");
        QTest::newRow("between, tie") << QColor(100, 100, 100) << QStringLiteral("Blau");
        QTest::newRow("black") << QColor(0, 0, 0) << QStringLiteral("Blau");
    }
    void nearestSchema()
    {
        QFETCH(QColor, colour);
        QFETCH(QString, expected);
        ETCalendariumColorSchema blue;
        blue.setName(QStringLiteral("Blau"));
        ETCalendariumColorSchema blueToo;
        blueToo.setName(QStringLiteral("Blau 2"));
        ETAutoColorSchemaMap map(QList<const ETCalendariumColorSchema*>{});
        QCOMPARE(map.nearest(colour), static_cast<const ETCalendariumColorSchema*>(nullptr));
        // From (100,100,100): blue and its twin 2304, grey 2352.
        map.schemas = {{&blue, QColor(100, 100, 148)},
                       {&blueToo, QColor(100, 100, 148)},
                       {&m_grey, QColor(128, 128, 128)},
                       {&m_red, QColor(255, 0, 0)}};
        QCOMPARE(map.nearest(colour)->name(), expected);
        QCOMPARE(ETAutoColorSchemaMap::distance(QColor(1, 2, 3), QColor(4, 6, 15)), 9 + 16 + 144);
    }
};

ZELK_TEST_MAIN(TestAutoCalendarCompiler)
#include "tst_autocalendarcompiler.moc"
