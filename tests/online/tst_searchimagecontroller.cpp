/*
 * Drives the online search dialog through its child widgets, with a scripted picture service that
 * records what it is asked to do. A test opens the dialog through the factory, finds widgets by
 * object name, clicks or types, and then checks the service's records and the controller. The job
 * manager gets no threads of its own, so a queued job waits until a test runs the queue or hands
 * the job to its own thread. The controller is shared by all tests, so cleanup() closes the dialog
 * and empties the queue after each one.
 */
#include "ZelkJobQueue.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETBackgroundJob.h"
#include "ETBackgroundJobManager.h"
#include "ETCheckAvailableServicesThread.h"
#include "ETConfigGeneral.h"
#include "ETDirView.h"
#include "ETExpanderButton.h"
#include "ETFactoryDialogOnlineServices.h"
#include "ETGeonamesAPI.h"
#include "ETImage.h"
#include "ETLeftSideController.h"
#include "ETMetaData.h"
#include "ETOnlineServicePushButton.h"
#include "ETPlatformIndependent.h"
#include "ETSearchImageController.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

// How many test jobs saw their cancel (the controller deletes ended jobs).
std::atomic<int> searchImageTestCancels{0};

// A search job that, when asked to, runs until it is cancelled.
class SearchImageTestJob : public ETBackgroundJob
{
public:
    explicit SearchImageTestJob(bool block)
        : ETBackgroundJob(1)
        , m_block(block)
    {
    }
protected:
    void run() override
    {
        // With m_block false the loop is skipped and the job ends at once. Otherwise it looks for
        // the cancel every 5 ms, at most 1000 times, so a job that nobody cancels still ends after
        // about five seconds.
        for (int i = 0; m_block && i < 1000; ++i) {
            if (isCancelled()) {
                // Runs in whichever thread executes the job while the test reads the counter from
                // its own, hence the atomic.
                searchImageTestCancels.fetch_add(1);
                return;
            }
            QThread::msleep(5);
        }
    }

private:
    const bool m_block;
};

// A picture service that searches by keyword and position (kinds 3), pages
// and answers the availability probe as told.
class SearchImageTestService : public ETOnlineService
{
public:
    explicit SearchImageTestService(const QString& name, bool available = true)
        : m_name(name)
        , m_available(available)
    {
    }
    // Read when a job is created and copied into it: changing the flag later affects the next
    // search, not a job that already exists.
    bool blockJobs = false;
    // Every job created so far, in order. The list does not own them, and an entry may point to a
    // deleted job once that job has ended, so tests clear the list before they count.
    QList<ETBackgroundJob*> jobs;
    // The label of the latest setupWidgets() call; it belongs to the parent widget passed there.
    QLabel* results = nullptr;
    QStringList downloadFolders;

    QString name() const override { return m_name; }
    int searchKinds() const override { return 3; }
    bool canAddSelection() const override { return true; }
    bool isAvailable() override { return m_available; }
    QWidget* setupWidgets(QWidget* parent) override
    {
        results = new QLabel(m_name, parent);
        return results;
    }
    void updateNavigation() override
    {
        ETOnlineService::updateNavigation();
        // Switches on all the navigation buttons after the base class has done its part, so that
        // tests find "next" enabled whenever no search is running.
        ETSearchImageController::instance()->enableNavigation(true, true, true, true);
    }
    void downloadPhoto(const QString& folder, QWidget*) override { downloadFolders << folder; }
    ETBackgroundJob* createSearchJob(Navigate navigate, const ETSearchParameters&) override
    {
        // Paging yields no job; only a fresh search does. navigationWithoutAJobRestoresTheCursor()
        // depends on this null.
        if (navigate != NavigateNone)
            return nullptr;
        auto* job = new SearchImageTestJob(blockJobs);
        jobs << job;
        return job;
    }

private:
    QString m_name;
    bool m_available;
};

// Finds a widget of the open dialog by its object name. The result is null when no dialog is open
// or no such child exists, and some tests use that null to show that a radio button was not
// created.
template<typename T>
T* searchImageTestChild(const char* name)
{
    QDialog* dialog = ETFactoryDialogOnlineServices::searchDialog();
    return dialog ? dialog->findChild<T*>(QLatin1String(name)) : nullptr;
}

} // namespace

// The image search dialog driven through its widgets: the dialog for all
// services and for one, what each service offers, the search kinds, the
// settings, the picture's position, the one running job, the progress
// window's cancel and the availability check.
class TestSearchImageController : public QObject
{
    Q_OBJECT

    SearchImageTestService m_locr{QStringLiteral("locr")};
    ETSearchImageController* m_controller = nullptr;

    void openForAll()
    {
        // The order of the list gives the radio buttons their numbers: GeoNames becomes
        // serviceRadio0 and locr serviceRadio1.
        m_controller->setAllServices({ETGeonamesAPI::instance(), &m_locr});
        ETFactoryDialogOnlineServices::showSearchDialog(nullptr, nullptr);
        // A failing QVERIFY leaves only this helper; the calling test carries on, though it is
        // marked as failed.
        QVERIFY(ETFactoryDialogOnlineServices::searchDialog());
    }

    // Ends the dialog through the window's close box.
    void closeDialog()
    {
        if (QDialog* dialog = ETFactoryDialogOnlineServices::searchDialog())
            dialog->close();
        // Events are handled once for the closing itself and again after the queue has run, so
        // that whatever the finished jobs posted arrives before the next test.
        QCoreApplication::processEvents();
        ZelkJobQueue::runQueuedJobs();
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        // With no worker threads a queued job stays put until a test takes it, which makes the
        // counts of queued and finished jobs predictable.
        ETBackgroundJobManager::setThreadCount(0);
        m_controller = ETSearchImageController::instance();
        // The dialog's own behaviour: the services here answer or not as
        // each test says (the check on opening has tests of its own).
        m_controller->setCheckOnOpen(false);
    }

    // Qt Test calls this after every test function and every data row, also after a failed one, so
    // each starts without a dialog, without queued jobs and with a service that does not block.
    void cleanup()
    {
        closeDialog();
        QVERIFY(!ETFactoryDialogOnlineServices::searchDialog());
        m_locr.blockJobs = false;
        ZelkJobQueue::runQueuedJobs();
        QCoreApplication::processEvents();
        // Qt keeps override cursors on a stack, so a wait cursor that was set but not restored
        // would still show up here.
        QCOMPARE(QApplication::overrideCursor(), static_cast<QCursor*>(nullptr));
    }

    void dialogForAllServices()
    {
        openForAll();
        QDialog* dialog = ETFactoryDialogOnlineServices::searchDialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Bilder und Texte aus dem Internet laden"));
        auto* geonames = searchImageTestChild<QRadioButton>("serviceRadio0");
        auto* locr = searchImageTestChild<QRadioButton>("serviceRadio1");
        // isVisibleTo() asks whether the widget would show if the dialog did, so the answer does
        // not depend on the state of the window itself.
        QVERIFY(geonames->isVisibleTo(dialog) && locr->isVisibleTo(dialog));
        // GeoNames first: texts only, keyword only.
        QVERIFY(geonames->isChecked());
        QVERIFY(!searchImageTestChild<QPushButton>("addTo")->isVisibleTo(dialog));
        QVERIFY(!searchImageTestChild<QPushButton>("selectAll")->isVisibleTo(dialog));
        QVERIFY(searchImageTestChild<QLineEdit>("keyword")->isEnabled());
        QVERIFY(!searchImageTestChild<QLineEdit>("latitude")->isEnabled());
        QVERIFY(!searchImageTestChild<QPushButton>("next")->isEnabled());
        QCOMPARE(searchImageTestChild<QLabel>("paging")->text(), QStringLiteral("Suchergebnisse"));
        // The picture service offers its buttons and the position search.
        QTest::mouseClick(locr, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(m_controller->currentService(), &m_locr);
        QVERIFY(searchImageTestChild<QPushButton>("addTo")->isVisibleTo(dialog));
        QVERIFY(searchImageTestChild<QLineEdit>("latitude")->isEnabled());
        // The service reports kinds 3, the keyword (1) and position (2) bits; the date bit (4) is
        // not among them, so the box stays disabled.
        QVERIFY(!searchImageTestChild<QCheckBox>("byDate")->isEnabled());
        QVERIFY(searchImageTestChild<QPushButton>("searchButton")->isEnabled());
    }

    // "Hinzufügen" downloads the chosen results into the folder the user
    // picks, and the image browser's folder tree then shows that folder; a
    // cancelled choice downloads nothing.
    void addToDownloadsAndShowsTheFolder()
    {
        ETDirView folders;
        ETLeftSideController::instance()->setDirView(&folders);
        // The canonical path lets the comparison below hold even if the temporary folder is
        // reached through a symbolic link.
        const QString chosen = QDir(ZelkTest::makeTempDir(QStringLiteral("downloads"))).canonicalPath();
        openForAll();
        // The click goes to (5, 5) because the default is the widget's centre, which in a wide
        // radio button can lie beyond its text, where a click has no effect.
        QTest::mouseClick(searchImageTestChild<QRadioButton>("serviceRadio1"), Qt::LeftButton, {}, QPoint(5, 5));
        QPushButton* addTo = searchImageTestChild<QPushButton>("addTo");
        QVERIFY(addTo->isEnabled());
        m_locr.downloadFolders.clear();
        {
            ZelkScriptedRequester requester;
            // The answer has to be in place before the click, since the folder question is asked
            // and answered while the click is still being handled.
            requester << ZelkScriptedRequester::Answer::cancel();
            QTest::mouseClick(addTo, Qt::LeftButton);
            QCOMPARE(requester.count(), 1);
        }
        QVERIFY(m_locr.downloadFolders.isEmpty());
        {
            ZelkScriptedRequester requester;
            requester << ZelkScriptedRequester::Answer::file(chosen);
            QTest::mouseClick(addTo, Qt::LeftButton);
        }
        // Exactly one download is recorded, from the second click, and the folder reaches the
        // service with a slash appended.
        QCOMPARE(m_locr.downloadFolders, QStringList({chosen + QLatin1Char('/')}));
        QCOMPARE(QDir(ETLeftSideController::instance()->currentDirectory()).canonicalPath(), chosen);
        // The tree view is a local object, so the controller must let go of it before the function
        // ends.
        ETLeftSideController::instance()->setDirView(nullptr);
    }

    void closeHidesAndTheNextShowIsTheSameDialog()
    {
        openForAll();
        ETConfigGeneral::instance()->openSettings();
        // Removing the group name drops every key below it, so a search term left by an earlier
        // test cannot spoil the check that nothing was stored.
        ETConfigGeneral::instance()->settings()->remove(QStringLiteral("onlineService"));
        ETConfigGeneral::instance()->closeSettings();
        QDialog* dialog = ETFactoryDialogOnlineServices::searchDialog();
        // keyClicks() adds to the text already there, and the field may have been filled from
        // stored settings.
        searchImageTestChild<QLineEdit>("keyword")->clear();
        QTest::keyClicks(searchImageTestChild<QLineEdit>("keyword"), QStringLiteral("Dom"));
        QTest::mouseClick(searchImageTestChild<QPushButton>("close"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        ETFactoryDialogOnlineServices::showSearchDialog(nullptr, nullptr);
        // The same pointer shows that the button only hid the dialog, so the typed text survived
        // in the widget and not through the settings.
        QCOMPARE(ETFactoryDialogOnlineServices::searchDialog(), dialog);
        QCOMPARE(searchImageTestChild<QLineEdit>("keyword")->text(), QStringLiteral("Dom"));
        // "Schließen" stored nothing; the close box stores the fields.
        ETConfigGeneral::instance()->openSettings();
        QVERIFY(!ETConfigGeneral::instance()->settings()->contains(QStringLiteral("onlineService/searchTerm")));
        ETConfigGeneral::instance()->closeSettings();
        closeDialog();
        ETConfigGeneral::instance()->openSettings();
        QCOMPARE(ETConfigGeneral::instance()->settings()->value(QStringLiteral("onlineService/searchTerm")).toString(),
                 QStringLiteral("Dom"));
        ETConfigGeneral::instance()->closeSettings();
        ETFactoryDialogOnlineServices::showSearchDialog(nullptr, nullptr);
        QVERIFY(ETFactoryDialogOnlineServices::searchDialog() != nullptr);
        // closeDialog() ended the earlier dialog, so this text can only have come back through the
        // settings.
        QCOMPARE(searchImageTestChild<QLineEdit>("keyword")->text(), QStringLiteral("Dom"));
    }

    void runServiceOpensTheDialogForOneService()
    {
        m_controller->setAllServices({ETGeonamesAPI::instance(), &m_locr});
        ETOnlineServicePushButton logo(&m_locr, nullptr);
        connect(&logo, &QPushButton::clicked, m_controller, &ETSearchImageController::runService);
        QTest::mouseClick(&logo, Qt::LeftButton);
        QDialog* dialog = ETFactoryDialogOnlineServices::searchDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("locr Webalbum"));
        // The two checks differ: the first radio button exists but is hidden, as there is nothing
        // to choose from, while the second was never created and the lookup gives null.
        QVERIFY(!searchImageTestChild<QRadioButton>("serviceRadio0")->isVisibleTo(dialog));
        QVERIFY(!searchImageTestChild<QRadioButton>("serviceRadio1"));
        QCOMPARE(m_controller->shownServices(), QList<ETOnlineService*>{&m_locr});
        QCOMPARE(m_controller->currentService(), &m_locr);
    }

    void searchKinds_data()
    {
        QTest::addColumn<bool>("panelOpen");
        QTest::addColumn<bool>("screenshots");
        QTest::addColumn<bool>("byDate");
        QTest::addColumn<int>("kinds");
        // The expected number is a sum of bits: keyword 1, position 2, date 4, screenshots 8. A
        // closed panel leaves just the keyword, 1, whatever is ticked; an open one with both boxes
        // gives 1 + 2 + 4 + 8 = 15.
        QTest::newRow("closed panel, both boxes ticked") << false << true << true << 1;
        QTest::newRow("open panel, both boxes ticked") << true << true << true << 15;
        QTest::newRow("open panel, no box") << true << false << false << 3;
        QTest::newRow("open panel, date") << true << false << true << 7;
    }
    void searchKinds()
    {
        QFETCH(bool, panelOpen);
        QFETCH(bool, screenshots);
        QFETCH(bool, byDate);
        QFETCH(int, kinds);
        ETFactoryDialogOnlineServices::showSearchDialog(nullptr, &m_locr);
        // setChecked() works on a disabled box as well, which a click would not; the date box is
        // disabled for this service.
        searchImageTestChild<QCheckBox>("screenshots")->setChecked(screenshots);
        searchImageTestChild<QCheckBox>("byDate")->setChecked(byDate);
        if (panelOpen)
            QTest::mouseClick(searchImageTestChild<ETExpanderButton>("expander"), Qt::LeftButton);
        // Every row relies on the panel being closed in a newly opened dialog, since the click
        // toggles it.
        QCOMPARE(searchImageTestChild<QWidget>("advancedPanel")->isVisibleTo(ETFactoryDialogOnlineServices::searchDialog()),
                 panelOpen);
        searchImageTestChild<QLineEdit>("keyword")->clear();
        QTest::keyClicks(searchImageTestChild<QLineEdit>("keyword"), QStringLiteral("Dom"));
        QTest::mouseClick(searchImageTestChild<QPushButton>("searchButton"), Qt::LeftButton);
        // The parameters are known as soon as the click returns; the job itself is still queued
        // and is run by cleanup().
        QCOMPARE(m_locr.lastSearch().kinds, kinds);
        QCOMPARE(m_locr.lastSearch().advanced, panelOpen ? 1 : 0);
        QCOMPARE(m_locr.lastSearch().searchTerm, QStringLiteral("Dom"));
    }

    void oldTextDateReads()
    {
        const QDateTime from(QDate(2009, 3, 14), QTime(10, 30, 0));
        const QDateTime to(QDate(2012, 7, 1), QTime(8, 0, 0));
        ETConfigGeneral::instance()->openSettings();
        QSettings* settings = ETConfigGeneral::instance()->settings();
        // The start date is written in Qt's text format and the end date in ISO format, and both
        // must be read. They have to be stored before the dialog opens, because that is when it
        // fills its fields.
        settings->setValue(QStringLiteral("onlineService/dateFrom"), QStringLiteral("Sat Mar 14 10:30:00 2009"));
        settings->setValue(QStringLiteral("onlineService/dateTo"), to.toString(Qt::ISODate));
        ETConfigGeneral::instance()->closeSettings();
        ETFactoryDialogOnlineServices::showSearchDialog(nullptr, &m_locr);
        QCOMPARE(searchImageTestChild<QDateTimeEdit>("dateFrom")->dateTime(), from);
        QCOMPARE(searchImageTestChild<QDateTimeEdit>("dateTo")->dateTime(), to);
        // The start date also limits the end date field, so the range cannot be turned round.
        QCOMPARE(searchImageTestChild<QDateTimeEdit>("dateTo")->minimumDateTime(), from);
    }

    void picturePositionPrefillsTheFields()
    {
        ETImage picture(QFileInfo(ZelkTest::makeTempDir(QStringLiteral("gps")) + QStringLiteral("/koeln.jpg")));
        picture.metaData()->value(ETMetaData::Width);
        QMap<int, QVariant> values;
        // Degrees, minutes and seconds. The minutes field is expected to show 56 and not 56.4, so
        // the 24 seconds are not folded into it.
        values.insert(ETMetaData::Latitude, QVariantList{50.0, 56.0, 24.0});
        values.insert(ETMetaData::Longitude, QVariantList{6.0, 57.0, 36.0});
        picture.metaData()->setValues(values);
        ETFactoryDialogOnlineServices::showSearchDialog(&picture, &m_locr);
        QCOMPARE(ETFactoryDialogOnlineServices::searchPicture(), &picture);
        QCOMPARE(searchImageTestChild<QLineEdit>("latitude")->text(), QStringLiteral("50"));
        QCOMPARE(searchImageTestChild<QLineEdit>("latitudeMin")->text(), QStringLiteral("56"));
        QCOMPARE(searchImageTestChild<QLineEdit>("longitude")->text(), QStringLiteral("6"));
        QCOMPARE(searchImageTestChild<QLineEdit>("longitudeMin")->text(), QStringLiteral("57"));
    }

    void fieldsAcceptOnlyTheirPatterns_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Keys are typed one at a time and a key that breaks the pattern is dropped while the rest
        // stay: "123" stops at "12", and "2x0" loses just its letter and becomes "20".
        QTest::newRow("degrees take two digits") << "latitude" << "123" << "12";
        QTest::newRow("degrees with a fraction") << "longitude" << "-6,95" << "-6,95";
        QTest::newRow("minutes take three digits") << "latitudeMin" << "1234" << "123";
        QTest::newRow("radius takes four digits") << "radius" << "12345" << "1234";
        QTest::newRow("no letters") << "radius" << "2x0" << "20";
    }
    void fieldsAcceptOnlyTheirPatterns()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        ETFactoryDialogOnlineServices::showSearchDialog(nullptr, &m_locr);
        auto* edit = searchImageTestChild<QLineEdit>(qPrintable(field));
        // Any prefilled text would count towards the length limit, so the field is emptied first.
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
    }

    void nothingOpensWithoutAService()
    {
        m_controller->setAllServices({});
        QVERIFY(!ETSearchImageController::hasSearchServices());
        ETFactoryDialogOnlineServices::showSearchDialog(nullptr, nullptr);
        QVERIFY(!ETFactoryDialogOnlineServices::searchDialog());
        // The controller is shared, so the services are put back for the tests that follow.
        m_controller->setAllServices({ETGeonamesAPI::instance(), &m_locr});
        QVERIFY(ETSearchImageController::hasSearchServices());
    }

    void newSearchStopsTheRunningOne()
    {
        ETFactoryDialogOnlineServices::showSearchDialog(nullptr, &m_locr);
        m_locr.blockJobs = true;
        m_locr.jobs.clear();
        auto* keyword = searchImageTestChild<QLineEdit>("keyword");
        auto* searchButton = searchImageTestChild<QPushButton>("searchButton");
        QTest::keyClicks(keyword, QStringLiteral("Dom"));
        QTest::mouseClick(searchButton, Qt::LeftButton);
        QCOMPARE(m_locr.jobs.size(), 1);
        auto* first = static_cast<SearchImageTestJob*>(m_locr.jobs.first());
        // The counter is shared by all tests and is set back before the job can be cancelled.
        searchImageTestCancels.store(0);
        // While it runs: no second "Suchen", no navigation, the wait cursor.
        QVERIFY(!searchButton->isEnabled());
        QVERIFY(!searchImageTestChild<QPushButton>("next")->isEnabled());
        QVERIFY(QApplication::overrideCursor());
        // The spy has to exist before the worker starts, or it could miss the signal.
        QSignalSpy done(first, &ETBackgroundJob::jobDone);
        // A worker takes the job.
        ETBackgroundJob* taken = ETBackgroundJobManager::instance()->nextJob();
        // nextJob() takes the job out of the queue, so from here on it can only be stopped through
        // its cancel flag and not by being dropped.
        QCOMPARE(taken, first);
        std::thread worker([taken] { taken->execute(); });
        // Waits until the job really runs; a search started earlier might meet a job that has not
        // begun, which is a different case.
        QTRY_COMPARE(first->state(), int(ETBackgroundJob::Running));
        // The next job shall end at once; the first one keeps its own copy of the flag and goes on
        // blocking.
        m_locr.blockJobs = false;
        // Return in the keyword field searches again: the first job is asked
        // to stop and waited for.
        QTest::keyClick(keyword, Qt::Key_Return);
        worker.join();
        // Checked after the join, when the worker has certainly left run(): the first job ended
        // through its cancel and not by running out of rounds.
        QCOMPARE(searchImageTestCancels.load(), 1);
        QCOMPARE(done.count(), 1);
        QCOMPARE(m_locr.jobs.size(), 2);
        QCOMPARE(m_controller->runningJob(), m_locr.jobs.at(1));
        // Only the second search is left in the queue; it runs here, in the test's own thread.
        QCOMPARE(ZelkJobQueue::runQueuedJobs(), 1);
        // The controller learns of the job's end through the event loop; until then runningJob()
        // may still be set and the buttons disabled.
        QCoreApplication::processEvents();
        QCOMPARE(m_controller->runningJob(), static_cast<ETBackgroundJob*>(nullptr));
        QVERIFY(searchButton->isEnabled());
        QVERIFY(searchImageTestChild<QPushButton>("next")->isEnabled());
        QCOMPARE(QApplication::overrideCursor(), static_cast<QCursor*>(nullptr));
    }

    void queuedSearchIsDroppedByTheNextOne()
    {
        ETFactoryDialogOnlineServices::showSearchDialog(nullptr, &m_locr);
        m_locr.jobs.clear();
        QTest::keyClicks(searchImageTestChild<QLineEdit>("keyword"), QStringLiteral("Dom"));
        QTest::keyClick(searchImageTestChild<QLineEdit>("keyword"), Qt::Key_Return);
        QTest::keyClick(searchImageTestChild<QLineEdit>("keyword"), Qt::Key_Return);
        // Both searches created a job, but no worker took the first, so the second search removes
        // it from the queue and one remains. Compare newSearchStopsTheRunningOne(), where the job
        // is already running.
        QCOMPARE(m_locr.jobs.size(), 2);
        QCOMPARE(ZelkJobQueue::queuedCount(), 1);
        QCOMPARE(ZelkJobQueue::runQueuedJobs(), 1);
        QCoreApplication::processEvents();
        QVERIFY(searchImageTestChild<QPushButton>("searchButton")->isEnabled());
    }

    void navigationWithoutAJobRestoresTheCursor()
    {
        ETFactoryDialogOnlineServices::showSearchDialog(nullptr, &m_locr);
        m_locr.jobs.clear();
        auto* next = searchImageTestChild<QPushButton>("next");
        QVERIFY(next->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        // The service was asked for the next page and returned null, so there is no job whose end
        // could restore the cursor and the buttons; the controller must do so straight away.
        QVERIFY(m_locr.jobs.isEmpty());
        QCOMPARE(QApplication::overrideCursor(), static_cast<QCursor*>(nullptr));
        QVERIFY(next->isEnabled());
    }

    void progressCancelEndsTheJobAndKeepsTheResults()
    {
        // Created before the search starts, so that the progress window is already answered by the
        // script.
        ZelkScriptedRequester requester;
        ETFactoryDialogOnlineServices::showSearchDialog(nullptr, &m_locr);
        m_locr.blockJobs = true;
        m_locr.jobs.clear();
        QTest::keyClicks(searchImageTestChild<QLineEdit>("keyword"), QStringLiteral("Dom"));
        QTest::keyClick(searchImageTestChild<QLineEdit>("keyword"), Qt::Key_Return);
        // value(0) gives null for an empty list, which the check below reports, where first()
        // would assert.
        auto* job = static_cast<SearchImageTestJob*>(m_locr.jobs.value(0));
        QVERIFY(job);
        searchImageTestCancels.store(0);
        ETBackgroundJob* taken = ETBackgroundJobManager::instance()->nextJob();
        std::thread worker([taken] { taken->execute(); });
        QTRY_COMPARE(job->state(), int(ETBackgroundJob::Running));
        // A marker text: if cancelling cleared or rebuilt the results, the comparison at the end
        // would fail.
        m_locr.results->setText(QStringLiteral("3 Bilder"));
        requester.setProgressCanceled(true);
        // QTRY_COMPARE handles events while it waits, which lets the controller notice the
        // cancelled progress window and pass the cancel on to the job.
        QTRY_COMPARE(searchImageTestCancels.load(), 1);
        worker.join();
        // Needs the waiting form too, since the end of the job reaches the controller through the
        // event loop after the worker has finished.
        QTRY_COMPARE(m_controller->runningJob(), static_cast<ETBackgroundJob*>(nullptr));
        QCOMPARE(m_locr.results->text(), QStringLiteral("3 Bilder"));
        QVERIFY(searchImageTestChild<QPushButton>("searchButton")->isEnabled());
    }

    void availabilityLines()
    {
        SearchImageTestService up(QStringLiteral("oben"), true);
        SearchImageTestService down(QStringLiteral("unten"), false);
        ETCheckAvailableServicesThread job(m_controller, {&down, &up});
        QSignalSpy labels(&job, &ETCheckAvailableServicesThread::setLabelText);
        QSignalSpy found(&job, &ETCheckAvailableServicesThread::servicesAvailable);
        // Executed directly and not queued, so the check runs in this thread and the spies are
        // filled when the call returns.
        job.execute();
        QCOMPARE(found.count(), 1);
        QCOMPARE(found.first().first().value<QList<ETOnlineService*>>(), QList<ETOnlineService*>{&up});
        QCOMPARE(labels.first().first().toString(), QStringLiteral("<b>Suche nach: \"unten\"</b>"));
        // The last label lists the results so far in the order asked: "unten" comes first because
        // it is first in the list given to the job.
        QCOMPARE(labels.last().first().toString(),
                 QStringLiteral("<br><font color=\"#220000\">nicht Verfügbar</font>: \"unten\""
                                "<br><font color=\"#002200\">Verfügbar</font>: \"oben\""));
    }

    void availabilityCheckKeepsTheAnsweringServices()
    {
        ZelkScriptedRequester requester;
        SearchImageTestService up(QStringLiteral("oben"), true);
        SearchImageTestService down(QStringLiteral("unten"), false);
        m_controller->setShownServices({&up, &down});
        // The worker: whatever is queued runs while the check waits.
        QTimer worker;
        // checkAvailableServices() waits for a queued job while events are handled. With no worker
        // threads, this timer is what runs the job during that wait.
        connect(&worker, &QTimer::timeout, [] { ZelkJobQueue::runQueuedJobs(); });
        worker.start(5);
        m_controller->checkAvailableServices();
        worker.stop();
        // The service that did not answer is removed from the list of shown services.
        QCOMPARE(m_controller->shownServices(), QList<ETOnlineService*>{&up});
    }

    // Opening the dialog asks the services first: one that does not answer
    // is named as not available and not offered; with none answering the
    // user is told so and no dialog opens.
    void openingChecksWhichServicesAnswer()
    {
        SearchImageTestService up(QStringLiteral("oben"), true);
        SearchImageTestService down(QStringLiteral("unten"), false);
        // Declared after the two services and therefore run before they are destroyed: the dialog
        // is closed and the controller's list replaced while the pointers are still valid, also
        // when a check fails halfway.
        const auto restore = qScopeGuard([this] {
            closeDialog();
            m_controller->setCheckOnOpen(false);
            m_controller->setAllServices({ETGeonamesAPI::instance(), &m_locr});
        });
        ZelkScriptedRequester requester;
        m_controller->setAllServices({&down, &up});
        m_controller->setCheckOnOpen(true);
        // The worker: whatever is queued runs while the check waits.
        QTimer worker;
        connect(&worker, &QTimer::timeout, [] { ZelkJobQueue::runQueuedJobs(); });
        worker.start(5);
        ETFactoryDialogOnlineServices::showSearchDialog(nullptr, nullptr);
        worker.stop();
        QDialog* dialog = ETFactoryDialogOnlineServices::searchDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(m_controller->shownServices(), QList<ETOnlineService*>{&up});
        // "oben" is second in the list given but gets number 0, because the buttons are numbered
        // after the silent service has been left out.
        QCOMPARE(searchImageTestChild<QRadioButton>("serviceRadio0")->text(), QStringLiteral("oben"));
        QVERIFY(!searchImageTestChild<QRadioButton>("serviceRadio1"));
        auto* unavailable = searchImageTestChild<QLabel>("unavailableServices");
        QVERIFY(unavailable && unavailable->isVisibleTo(dialog));
        QCOMPARE(unavailable->text(), QStringLiteral("<qt><font color=\"#220000\">nicht Verfügbar</font>: \"unten\"</qt>"));
        QCOMPARE(m_controller->currentService(), &up);
        QVERIFY(requester.errors().isEmpty());
        // The dialog must be gone before the second half, or the check for "no dialog" would find
        // this one.
        closeDialog();

        m_controller->setAllServices({&down});
        // The message box is modal, so its answer is set up before the dialog is asked for.
        requester << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        worker.start(5);
        ETFactoryDialogOnlineServices::showSearchDialog(nullptr, nullptr);
        worker.stop();
        QVERIFY(!ETFactoryDialogOnlineServices::searchDialog());
        // One question in all: the first opening, with a service that answered, did not ask
        // anything.
        QCOMPARE(requester.count(), 1);
        QCOMPARE(requester.lastRequest().title, QStringLiteral("Bilder und Texte aus dem Internet laden"));
        QVERIFY2(requester.lastRequest().text.contains(QStringLiteral("\"unten\"")), qPrintable(requester.lastRequest().text));
        QVERIFY(requester.errors().isEmpty());
    }
};

ZELK_TEST_MAIN(TestSearchImageController)
#include "tst_searchimagecontroller.moc"
