/*
 * Runs ETFilterController's search for similar pictures without a user and without real image
 * comparison. A dialog runner sets the controls, TableSimilarity answers from fixed tables, and
 * CancellingProgress can stop a search after a given number of steps. A run goes from the dialog's
 * choice through the comparisons to the search results model of ETLeftSideController, where the
 * tests read the file names. Controller, configuration and results are shared instances that keep
 * their state between tests, so init() resets the results and each test sets the choice it relies
 * on.
 */
#include "ImageListTestSupport.h"

#include "ETConfigGeneral.h"
#include "ETFilterController.h"
#include "ETImageListModel.h"
#include "ETImageSimilarity.h"
#include "ETImageLoader.h"
#include "ETItemUserInterface.h"
#include "ETLeftSideController.h"
#include "ETPlatformIndependent.h"
#include "ETProgressDisplay.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QSlider>

using namespace ImageListTestSupport;

namespace {

// Distances to the source picture by file name (1.0 for others), and
// occasions as groups of file names, in capture order; it records the grid
// sizes it is asked for.
class TableSimilarity : public ETImageSimilarity
{
public:
    TableSimilarity(const QHash<QString, double>& table, const QList<QStringList>& occasions)
        : m_table(table)
        , m_occasions(occasions)
    {
    }
    // The second picture is ignored, as the table holds distances to one source. The default of
    // 1.0 lies far above the largest threshold tested, 0.23, so an unlisted picture does not count
    // as alike.
    double distance(ETImage* first, ETImage*, int cells) override
    {
        grids << cells;
        return m_table.value(first->fileInfo().fileName(), 1.0);
    }
    // Returns the members of the picture's group that are also in pictures, or an empty list if no
    // group names it. Progress may be null; otherwise it advances by one for each picture looked
    // at, not just for the matches.
    QList<ETImage*> occasionOf(const QList<ETImage*>& pictures, ETImage* picture, ETProgressDisplay* progress) override
    {
        QList<ETImage*> result;
        for (const QStringList& occasion : std::as_const(m_occasions)) {
            if (!occasion.contains(picture->fileInfo().fileName()))
                continue;
            for (ETImage* image : ETImageList::sorted(pictures, true)) {
                if (occasion.contains(image->fileInfo().fileName()))
                    result << image;
                if (progress)
                    progress->increaseProgress(1);
            }
        }
        return result;
    }
    QList<int> grids;

private:
    QHash<QString, double> m_table;
    QList<QStringList> m_occasions;
};

// Cancels once it has been advanced cancelAfter times (never with -1).
class CancellingProgress : public ETProgressDisplay
{
public:
    // Records its label at construction, which lets a test see afterwards which phases ran. Steps
    // count from zero for each object, so a limit of 1 cancels after the first advance of that
    // phase.
    CancellingProgress(int cancelAfter, QStringList* labels, const QString& label) : m_cancelAfter(cancelAfter)
    {
        labels->append(label);
    }
    void setProgress(int) override {}
    void increaseProgress(int steps) override { m_steps += steps; }
    bool wasCanceled() override { return m_cancelAfter >= 0 && m_steps >= m_cancelAfter; }

private:
    int m_cancelAfter;
    int m_steps = 0;
};

ETFilterController* filterController()
{
    return ETFilterController::instance();
}

QStringList searchResults()
{
    return namesOf(ETLeftSideController::instance()->searchResultsModel()->images());
}

} // namespace

class TestFilterController : public QObject
{
    Q_OBJECT

private:
    ModeContext m_context;
    QString m_folder;
    ETImage* m_source = nullptr;
    int m_cancelAfter = -1;
    QStringList m_labels;
    // The distances are clear of the thresholds in use: at slider 8 the limit is 0.13, so a with
    // 0.01 and c with 0.02 pass and b with 0.9 fails. The two occasions share no picture, so
    // occasionOf() lists none twice.
    TableSimilarity m_similarity{{{QStringLiteral("a.jpg"), 0.01}, {QStringLiteral("b.jpg"), 0.9},
                                  {QStringLiteral("c.jpg"), 0.02}},
                                 {{QStringLiteral("s.jpg"), QStringLiteral("a.jpg"), QStringLiteral("b.jpg")},
                                  {QStringLiteral("c.jpg")}}};

    // Takes the dialog's state as the user left it.
    void choose(bool look, bool occasion, int slider, bool accepted)
    {
        // Captures by value, because the runner is called later, when choose() has returned and
        // its parameters are gone. The returned flag stands for the dialog being accepted or
        // cancelled.
        ETFilterController::setDialogRunner([=](QDialog* dialog) {
            dialog->findChild<QCheckBox*>(QStringLiteral("look"))->setChecked(look);
            dialog->findChild<QCheckBox*>(QStringLiteral("occasion"))->setChecked(occasion);
            dialog->findChild<QSlider*>(QStringLiteral("slider"))->setValue(slider);
            return accepted;
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(prepare(&m_context, nullptr));
        // The lambda reads m_cancelAfter when a progress display is created, so a test has to set
        // it before calling run().
        ETItemUserInterface::setProgressFactory([this](const QString& label, int) -> ETProgressDisplay* {
            return new CancellingProgress(m_cancelAfter, &m_labels, label);
        });
        // One occasion in the morning (a, b, s), another in the evening (c).
        m_folder = ZelkTest::makeTempDir(QStringLiteral("filter"));
        QVERIFY(picture(m_folder, QStringLiteral("a.jpg"), Qt::red, "2024:05:01 10:20:00"));
        QVERIFY(picture(m_folder, QStringLiteral("b.jpg"), Qt::red, "2024:05:01 10:40:00"));
        QVERIFY(picture(m_folder, QStringLiteral("c.jpg"), Qt::red, "2024:05:01 18:00:00"));
        // The source has the earliest capture time but the last file name. That makes capture
        // order (s, a, b, c) differ from name order (a, b, c, s), and the results show which one
        // was used.
        m_source = picture(m_folder, QStringLiteral("s.jpg"), Qt::red, "2024:05:01 10:00:00");
        QVERIFY(m_source);
        // a and c look like s, b does not.
        ETImageSimilarity::install(&m_similarity);
    }

    void cleanupTestCase()
    {
        // The runner, the engine and the factory are static hooks, and the last two point into
        // this object, so they are withdrawn before it goes away.
        ETFilterController::setDialogRunner(nullptr);
        ETImageSimilarity::install(nullptr);
        ETItemUserInterface::setProgressFactory(nullptr);
        ETActionContext::install(nullptr);
    }

    void init()
    {
        m_cancelAfter = -1;
        m_labels.clear();
        ETLeftSideController::instance()->setSearchResults(ETImageList{m_source});
    }

    // Each slider step adds 0.01 to a base of 0.05, so 8 gives 0.13 and 18 gives 0.23. The grid
    // gets coarser as the limit loosens: still 9 at step 8, 8 from step 9 and 4 at the end.
    void sliderGivesStrictness_data()
    {
        QTest::addColumn<int>("slider");
        QTest::addColumn<double>("threshold");
        QTest::addColumn<int>("grid");
        QTest::newRow("0") << 0 << 0.05 << 9;
        QTest::newRow("8") << 8 << 0.13 << 9;
        QTest::newRow("9") << 9 << 0.14 << 8;
        QTest::newRow("10") << 10 << 0.15 << 8;
        QTest::newRow("17") << 17 << 0.22 << 4;
        QTest::newRow("18") << 18 << 0.23 << 4;
    }

    void sliderGivesStrictness()
    {
        QFETCH(int, slider);
        QFETCH(double, threshold);
        QFETCH(int, grid);
        std::unique_ptr<QDialog> dialog(filterController()->createOptionsDialog());
        dialog->findChild<QSlider*>(QStringLiteral("slider"))->setValue(slider);
        filterController()->applyOptions(dialog.get(), true);
        QVERIFY(qFuzzyCompare(filterController()->threshold(), threshold));
        QCOMPARE(filterController()->gridSize(), grid);
    }

    void dialogOpensWithTheStoredChoice()
    {
        // The stored text holds look, occasion and slider position in this order.
        ETConfigGeneral::instance()->setFilterController(QStringLiteral("1,0,12"));
        std::unique_ptr<QDialog> dialog(filterController()->createOptionsDialog());
        auto* look = dialog->findChild<QCheckBox*>(QStringLiteral("look"));
        auto* occasion = dialog->findChild<QCheckBox*>(QStringLiteral("occasion"));
        auto* slider = dialog->findChild<QSlider*>(QStringLiteral("slider"));
        QVERIFY(look && occasion && slider);
        QVERIFY(look->isChecked());
        QVERIFY(!occasion->isChecked());
        QCOMPARE(slider->value(), 12);
        QCOMPARE(slider->maximum(), 18);
        QVERIFY(slider->isEnabled());
        look->setChecked(false);
        QVERIFY(!slider->isEnabled());
        QCOMPARE(dialog->size(), QSize(500, 250));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Ähnliche Bilder suchen"));
        QCOMPARE(occasion->text(), QStringLiteral("bei der selben Gelegenheit fotografiert wurden"));
        QCOMPARE(look->text(), QStringLiteral("ähnlich aussehen"));
    }

    void cancelStoresTheChoiceButKeepsTheResults()
    {
        ETConfigGeneral::instance()->setFilterController(QStringLiteral("1,1,8"));
        std::unique_ptr<QDialog> dialog(filterController()->createOptionsDialog());
        // Puts a known state in force first: both criteria on and a threshold of 0.13. The
        // cancelled choice below would give 0.08 and no occasion, so leftovers of it would show.
        filterController()->applyOptions(dialog.get(), true);
        choose(true, false, 3, false);
        filterController()->run(m_source);
        QCOMPARE(ETConfigGeneral::instance()->filterController(), QStringLiteral("1,0,3"));
        QVERIFY(filterController()->sameOccasion());
        QVERIFY(qFuzzyCompare(filterController()->threshold(), 0.13));
        QCOMPARE(searchResults(), QStringList{QStringLiteral("s.jpg")});
    }

    // Matches by look come in name order, those by occasion in capture order. With both, the look
    // matches stand first and the occasion adds just b, since s and a are already listed. With
    // neither, the list is empty, without even the source.
    void filterResults_data()
    {
        QTest::addColumn<bool>("look");
        QTest::addColumn<bool>("occasion");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("neither") << false << false << QStringList();
        QTest::newRow("look") << true << false << QStringList{"a.jpg", "c.jpg", "s.jpg"};
        QTest::newRow("occasion") << false << true << QStringList{"s.jpg", "a.jpg", "b.jpg"};
        QTest::newRow("both, each once") << true << true << QStringList{"a.jpg", "c.jpg", "s.jpg", "b.jpg"};
    }

    void filterResults()
    {
        QFETCH(bool, look);
        QFETCH(bool, occasion);
        QFETCH(QStringList, found);
        choose(look, occasion, 8, true);
        filterController()->run(m_source);
        QCOMPARE(searchResults(), found);
        QCOMPARE(ETLeftSideController::instance()->searchResultsModel()->rowCount(), found.size());
        QCOMPARE(m_labels.contains(QStringLiteral("4 Vergleiche auf Ähnlichkeit...")), look);
        QCOMPARE(m_labels.contains(QStringLiteral("Zeitlich ähnliche aussuchen...")), occasion);
    }

    void cancelledComparisonKeepsWhatWasFound()
    {
        // One step is enough to compare a. The search then stops before c, and the source is not
        // added either.
        m_cancelAfter = 1;
        choose(true, false, 8, true);
        filterController()->run(m_source);
        QCOMPARE(searchResults(), QStringList{"a.jpg"});
    }

    void missingFolderGivesNothing()
    {
        const QString gone = ZelkTest::makeTempDir(QStringLiteral("gone"));
        ETImage* lonely = picture(gone, QStringLiteral("x.jpg"));
        QVERIFY(lonely);
        // The ETImage outlives its file here. The run still replaces the results, so the s.jpg
        // that init() put there has to be gone.
        QVERIFY(QDir(gone).removeRecursively());
        choose(true, true, 8, true);
        filterController()->run(lonely);
        QVERIFY(filterController()->imagesOfFolder().isEmpty());
        QCOMPARE(searchResults(), QStringList());
    }

    // The comparison asks for the grid of the strictness chosen.
    void comparisonUsesTheSlidersGrid()
    {
        m_similarity.grids.clear();
        choose(true, false, 18, true);
        filterController()->run(m_source);
        // The folder holds four pictures but three distances are asked for: the source is not
        // compared with itself. The list is cleared above because earlier tests have filled it.
        QCOMPARE(m_similarity.grids, QList<int>(3, ETFilterController::gridSizeFor(18)));
    }

    // Without an installed engine nothing looks alike and a picture is an
    // occasion of its own.
    void withoutEngineOnlyTheSourceIsFound()
    {
        ETImageSimilarity::install(nullptr);
        // Both criteria are on, so the source could be found by either; it still has to appear
        // once.
        choose(true, true, 8, true);
        filterController()->run(m_source);
        QCOMPARE(searchResults(), QStringList{QStringLiteral("s.jpg")});
        ETImageSimilarity::install(&m_similarity);
    }
};

ZELK_TEST_MAIN(TestFilterController)
#include "tst_filtercontroller.moc"
