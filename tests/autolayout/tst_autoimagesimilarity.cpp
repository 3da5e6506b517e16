/*
 * Drives the similarity filter from its dialog to the result list, without a user. Set-up installs
 * the engine and writes four pictures whose colours and capture times make them alike in look or
 * in occasion. Each test ticks one of the two criteria through a scripted dialog runner and
 * compares the names in the search results model. The engine, runner and factories are installed
 * globally, so clean-up removes them again.
 */
#include "../images/ImageListTestSupport.h"

#include "ETAutoImageSimilarity.h"
#include "ETFilterController.h"
#include "ETImageListModel.h"
#include "ETItemUserInterface.h"
#include "ETLeftSideController.h"

#include <QCheckBox>
#include <QDialog>
#include <QSlider>

using namespace ImageListTestSupport;

// The image browser's similarity filter with the assistants' engine behind
// it, as the program installs it.
class TestAutoImageSimilarity : public QObject
{
    Q_OBJECT

private:
    ModeContext m_context;
    QString m_folder;
    ETImage* m_source = nullptr;

    QStringList filtered(bool look, bool occasion)
    {
        // Captures by value because the runner stays installed after filtered() has returned. The
        // controls are found by object name, so renaming one in the dialog gives a null pointer
        // here.
        ETFilterController::setDialogRunner([=](QDialog* dialog) {
            dialog->findChild<QCheckBox*>(QStringLiteral("look"))->setChecked(look);
            dialog->findChild<QCheckBox*>(QStringLiteral("occasion"))->setChecked(occasion);
            dialog->findChild<QSlider*>(QStringLiteral("slider"))->setValue(8);
            return true;
        });
        ETFilterController::instance()->run(m_source);
        return namesOf(ETLeftSideController::instance()->searchResultsModel()->images());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(prepare(&m_context, nullptr));
        ETImageSimilarity::install(ETAutoImageSimilarity::instance());
        // Without a display the filter has to run with a null progress pointer.
        ETItemUserInterface::setProgressFactory([](const QString&, int) -> ETProgressDisplay* { return nullptr; });
        // s, then a 9 minutes later, b 11 minutes after a; c looks like s.
        m_folder = ZelkTest::makeTempDir(QStringLiteral("occasion"));
        m_source = picture(m_folder, QStringLiteral("s.jpg"), Qt::red, "2024:05:01 10:00:00");
        QVERIFY(m_source);
        QVERIFY(picture(m_folder, QStringLiteral("a.jpg"), Qt::blue, "2024:05:01 10:09:00"));
        QVERIFY(picture(m_folder, QStringLiteral("b.jpg"), Qt::blue, "2024:05:01 10:20:00"));
        QVERIFY(picture(m_folder, QStringLiteral("c.jpg"), QColor(250, 5, 0), "2024:05:01 18:00:00"));
    }

    // ETActionContext is cleared here while m_context, a member of the test object, still exists.
    void cleanupTestCase()
    {
        ETImageSimilarity::install(nullptr);
        ETFilterController::setDialogRunner(nullptr);
        ETItemUserInterface::setProgressFactory(nullptr);
        ETActionContext::install(nullptr);
    }

    void sameOccasionJoinsTenMinuteGaps()
    {
        // From s to a is 9 minutes, which joins them; the 11 minutes from a to b break the chain,
        // and c is hours away. The names are compared in order.
        QCOMPARE(filtered(false, true), (QStringList{"s.jpg", "a.jpg"}));
    }

    void similarLookOnTheFiltersGrid()
    {
        // c differs from pure red by only 5 in red and 5 in green, while a and b are blue and drop
        // out.
        QCOMPARE(filtered(true, false), (QStringList{"c.jpg", "s.jpg"}));
        // A missing second picture yields exactly 2.0 instead of a failure.
        QVERIFY(ETImageSimilarity::instance()->distance(m_source, nullptr, 9) == 2.0);
    }
};

ZELK_TEST_MAIN(TestAutoImageSimilarity)
#include "tst_autoimagesimilarity.moc"
