/*
 * Drives the dialog that searches online services: it reads the fields, lets the chosen service
 * create a background job and shows progress until that job reports. One search runs at a time,
 * marked by m_runningJob; a new search, a change of service and the closing of the dialog all go
 * through waitForRunningJob() first. Jobs that have reported are collected in m_endedJobs and
 * deleted once their execution has ended. Service numbers are indexes into m_shownServices, which
 * an availability check may replace. The fields are kept in the settings between dialogs.
 */
#include "ETSearchImageController.h"

#include "ETLeftSideController.h"

#include "ETApplicationConfig.h"
#include "ETBackgroundJob.h"
#include "ETBackgroundJobManager.h"
#include "ETCheckAvailableServicesThread.h"
#include "ETConfigGeneral.h"
#include "ETExpanderButton.h"
#include "ETFactoryDialogOnlineServices.h"
#include "ETFlickrAPI.h"
#include "ETGeonamesAPI.h"
#include "ETIconSizeSlider.h"
#include "ETImage.h"
#include "ETLocrAPI.h"
#include "ETMetaData.h"
#include "ETOnlineServicePushButton.h"
#include "ETPlatformIndependent.h"
#include "ETProgressDialogController.h"
#include "ExifCoordinate.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>

#include <utility>

namespace {

// Read by restoreSettings() and written by saveDialogSettings(); the keys used in the two must
// stay the same.
const QString kSearchSettingsGroup = QStringLiteral("onlineService");

// A stored date-time: ISO 8601, or the toolkit's text form that older
// versions wrote; invalid when neither reads.
QDateTime searchSettingsDateTime(const QString& text)
{
    QDateTime value = QDateTime::fromString(text, Qt::ISODate);
    // saveDialogSettings() writes the text form, so this second attempt is the one that reads the
    // values stored by this class.
    if (!value.isValid())
        value = QDateTime::fromString(text, Qt::TextDate);
    return value;
}

} // namespace

ETSearchImageController* ETSearchImageController::instance()
{
    // Created on first use and not deleted by this class. The constructor reads the configuration
    // in that first call, so a later change there does not alter the list of services.
    static ETSearchImageController* controller = new ETSearchImageController;
    return controller;
}

ETSearchImageController::ETSearchImageController()
    : ETController(0, nullptr, "ETSearchImageController")
{
    // The order of these checks is the order of the services in m_allServices.
    ETApplicationConfig* config = ETApplicationConfig::instance();
    if (config->useLocrService())
        m_allServices << ETLocrAPI::instance();
    // The user's own Flickr photos are searched with the login of the
    // Flickr page.
    if (config->useFlickrService())
        m_allServices << ETFlickrAPI::instance();
    if (config->useGeonamesService())
        m_allServices << ETGeonamesAPI::instance();
    m_endedJobsTimer = new QTimer(this);
    // Only prepared here: deleteEndedJobs() starts the timer when a job cannot be deleted yet and
    // stops it when none is left.
    m_endedJobsTimer->setInterval(40);
    connect(m_endedJobsTimer, &QTimer::timeout, this, &ETSearchImageController::deleteEndedJobs);
    m_progressCancelTimer = new QTimer(this);
    // Runs only during a search: navigateTo() starts it and endProgress() stops it.
    m_progressCancelTimer->setInterval(40);
    connect(m_progressCancelTimer, &QTimer::timeout, this, [this] {
        // The progress window's cancel ends the search; the results shown
        // so far stay.
        if (m_progress && m_runningJob && m_progress->wasCanceled()) {
            // The job stays in m_runningJob after this, since it has only been asked to stop. Its
            // jobDone still has to arrive, and the search button is enabled again there.
            m_runningJob->markCancelled();
            endProgress();
        }
    });
}

// The connectors are process-wide objects of their own: never deleted here.
ETSearchImageController::~ETSearchImageController() = default;

void ETSearchImageController::setAllServices(const QList<ETOnlineService*>& services)
{
    // The pointers are borrowed, so the services must outlive their use here. m_shownServices is a
    // list of its own and does not change.
    m_allServices = services;
}

bool ETSearchImageController::hasSearchServices()
{
    // Creates the controller if there is none yet, since the list is filled by its constructor.
    return !instance()->m_allServices.isEmpty();
}

void ETSearchImageController::setRequest(ETImage* picture, ETOnlineService* service)
{
    m_picture = picture;
    m_requestedService = service;
}

void ETSearchImageController::setPagingText(const QString& text)
{
    if (m_dialog && m_widgets.paging)
        m_widgets.paging->setText(text);
}

void ETSearchImageController::enableNavigation(bool first, bool previous, bool next, bool last)
{
    // m_dialog guards all the widget pointers: finishedDialog() resets both together, so without a
    // dialog there is nothing to enable.
    if (!m_dialog)
        return;
    m_widgets.first->setEnabled(first);
    m_widgets.previous->setEnabled(previous);
    m_widgets.next->setEnabled(next);
    m_widgets.last->setEnabled(last);
}

void ETSearchImageController::setWaitCursor()
{
    // The application keeps override cursors as a stack. The count records how many of them are
    // this controller's, so that restoreCursor() takes off no cursor set elsewhere.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_cursorCount;
}

void ETSearchImageController::restoreCursor()
{
    // Takes off all the cursors counted, not just the last one: after two calls of setWaitCursor()
    // a single call here brings the normal cursor back.
    while (m_cursorCount > 0) {
        QApplication::restoreOverrideCursor();
        --m_cursorCount;
    }
}

void ETSearchImageController::endProgress()
{
    // May be called with no search running and before any progress window exists; stopping an idle
    // timer does nothing.
    m_progressCancelTimer->stop();
    if (m_progress)
        m_progress->finish();
}

void ETSearchImageController::runService()
{
    // Works only as a slot of the button's signal: called directly, sender() is null and nothing
    // is opened.
    auto* button = qobject_cast<ETOnlineServicePushButton*>(sender());
    if (!button || !button->service())
        return;
    ETFactoryDialogOnlineServices::showSearchDialog(nullptr, button->service());
}

void ETSearchImageController::waitForRunningJob()
{
    ETBackgroundJob* job = m_runningJob;
    if (!job)
        return;
    ETBackgroundJobManager* manager = ETBackgroundJobManager::instance();
    // The loop ends when jobDone(), delivered by processEvents() below, clears m_runningJob. The
    // job may already be deleted by then, so the condition compares the pointers and does not look
    // into the job.
    while (m_runningJob == job) {
        // A job still in its queue never runs and never reports: taken out,
        // it has ended.
        if (manager->removeJob(job) > 0) {
            m_runningJob = nullptr;
            endProgress();
            // Deleted here because no report will come that would put this job into m_endedJobs.
            delete job;
            break;
        }
        // Asked to stop only once it runs: a job cancelled before its start
        // would never report.
        if (job->state() == ETBackgroundJob::Running)
            job->markCancelled();
        QThread::msleep(40);
        // jobDone is connected as queued, so it arrives only through this call; without it the
        // loop would wait forever on a running job. Other events, user input included, are handled
        // here too.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // Reached only when there was a job to wait for, and takes off the caller's wait cursor as
    // well. A caller that goes on working has to set it again.
    restoreCursor();
}

void ETSearchImageController::deleteEndedJobs()
{
    // Runs backwards, so that taking an entry out does not shift those still to be visited.
    for (qsizetype i = m_endedJobs.size() - 1; i >= 0; --i) {
        // A job that has reported may still be on its way out of its run; deleting it before
        // executionEnded() would pull the object from under its own code.
        if (m_endedJobs.at(i)->executionEnded())
            delete m_endedJobs.takeAt(i);
    }
    // The timer runs only while a job is left over, and each timeout comes back to this method.
    if (m_endedJobs.isEmpty())
        m_endedJobsTimer->stop();
    else if (!m_endedJobsTimer->isActive())
        m_endedJobsTimer->start();
}

void ETSearchImageController::finishedDialog(int result)
{
    Q_UNUSED(result);
    setWaitCursor();
    // The order matters: the wait lets jobDone() run while the widgets still exist, and the
    // settings must be saved before m_dialog is cleared, because saveDialogSettings() does nothing
    // without it.
    waitForRunningJob();
    saveDialogSettings();
    if (m_dialog) {
        m_dialog->hide();
        // Deferred deletion lets a call that is still inside the dialog return before the object
        // goes.
        m_dialog->deleteLater();
    }
    m_dialog = nullptr;
    m_dialogService = nullptr;
    m_widgets = Widgets();
    m_currentService = nullptr;
    restoreCursor();
}

void ETSearchImageController::setServiceButton(int theServiceId)
{
    // With three services shown, 0 to 2 are accepted; any other number leaves the current service
    // as it is.
    if (theServiceId < 0 || theServiceId >= m_shownServices.size() || !m_dialog)
        return;
    setWaitCursor();
    // The old search must end before m_currentService changes, as jobDone() updates the navigation
    // of whichever service is current.
    waitForRunningJob();
    m_currentService = m_shownServices.at(theServiceId);
    m_currentService->updateNavigation();
    // The pages of the result stack must be in the order of m_shownServices, because the same
    // number selects both.
    m_widgets.results->setCurrentIndex(theServiceId);
    applyCapabilities();
    m_widgets.searchButton->setEnabled(true);
    restoreCursor();
}

void ETSearchImageController::applyCapabilities()
{
    ETOnlineService* service = m_currentService;
    if (!service)
        return;
    // A bit mask: each signal below carries true when its bit is set, so a service may offer
    // several kinds of search at once.
    const int kinds = service->searchKinds();
    emit enableKeywordSearch(kinds & ETSearchParameters::KindKeyword);
    emit enablePositionSearch(kinds & ETSearchParameters::KindPosition);
    emit enableDateSearch(kinds & ETSearchParameters::KindDate);
    emit enableScreenshotSearch(kinds & ETSearchParameters::KindScreenshots);
    emit enableZoom(service->hasZoom());
    emit enableAddTo(service->canAddSelection());
    // The Geonames service is the exception here: the buttons for adding and selecting pictures
    // are hidden for it, not merely disabled.
    const bool texts = qobject_cast<ETGeonamesAPI*>(service) != nullptr;
    m_widgets.addTo->setVisible(!texts);
    m_widgets.selectAll->setVisible(!texts);
}

void ETSearchImageController::navigateFirst()
{
    navigateTo(ETOnlineService::NavigateFirst);
}

void ETSearchImageController::navigatePrevious()
{
    navigateTo(ETOnlineService::NavigatePrevious);
}

void ETSearchImageController::navigateNext()
{
    navigateTo(ETOnlineService::NavigateNext);
}

void ETSearchImageController::navigateLast()
{
    navigateTo(ETOnlineService::NavigateLast);
}

void ETSearchImageController::search()
{
    navigateTo(ETOnlineService::NavigateNone);
}

void ETSearchImageController::navigateTo(ETOnlineService::Navigate navigate)
{
    if (!m_dialog || !m_currentService)
        return;
    setWaitCursor();
    waitForRunningJob();
    // Set a second time because waitForRunningJob() takes off all wait cursors if it had a job to
    // wait for. If it had none, two are now counted, and the one restoreCursor() at the end
    // removes both.
    setWaitCursor();
    // The open or closed state of the advanced panel is part of the search: it goes into the
    // parameters and helps to decide the kinds.
    const bool advanced = m_widgets.expander->isShown();
    ETSearchParameters parameters;
    parameters.searchTerm = m_widgets.keyword->text();
    parameters.latitude = m_widgets.latitude->text();
    parameters.latitudeMin = m_widgets.latitudeMin->text();
    parameters.longitude = m_widgets.longitude->text();
    parameters.longitudeMin = m_widgets.longitudeMin->text();
    parameters.radius = m_widgets.radius->text();
    parameters.advanced = advanced ? 1 : 0;
    parameters.screenshots = m_widgets.screenshots->isChecked() ? 1 : 0;
    parameters.byDate = m_widgets.byDate->isChecked() ? 1 : 0;
    parameters.dateFrom = m_widgets.dateFrom->dateTime().toString(Qt::ISODate);
    parameters.dateTo = m_widgets.dateTo->dateTime().toString(Qt::ISODate);
    parameters.kinds = ETSearchParameters::kindsFor(advanced, m_widgets.screenshots->isChecked(),
                                                    m_widgets.byDate->isChecked());
    m_currentService->setLastSearch(parameters);

    ETBackgroundJob* job = m_currentService->createSearchJob(navigate, parameters);
    // Without a job nothing has been cleared yet, so the earlier results and their navigation stay
    // usable.
    if (!job) {
        restoreCursor();
        return;
    }
    // Must be set before the job is queued: setSearchSteps(), noAnswerFrom() and the cancel timer
    // ignore everything while no job is marked as running.
    m_runningJob = job;
    m_silentService = nullptr;
    // Queued also when a job runs on this thread: the slot then never meets
    // a job that is still inside its own signal.
    connect(job, &ETBackgroundJob::jobDone, this, &ETSearchImageController::jobDone, Qt::QueuedConnection);
    // Cleared only now that a job exists to bring new results.
    m_currentService->clearResults();
    m_currentService->updateNavigation();
    if (!m_progress)
        m_progress = std::make_unique<ETProgressDialogController>();
    m_progress->start(tr("Bilder laden"), 0, 0, m_dialog);
    connect(job, &ETBackgroundJob::ping, m_progress.get(),
            qOverload<int>(&ETProgressDialogController::increaseProgress));
    m_progressCancelTimer->start();
    // Queued last, after its signals are connected, so that no report can be missed.
    job->enqueue();
    // Off until jobDone(), but a changed field switches it on earlier. A search started then first
    // ends this one through waitForRunningJob().
    m_widgets.searchButton->setEnabled(false);
    enableNavigation(false, false, false, false);
}

void ETSearchImageController::setSearchSteps(int steps)
{
    // A number of steps that comes in after the search has ended is dropped.
    if (m_progress && m_runningJob)
        m_progress->setMaximum(steps);
}

void ETSearchImageController::jobDone()
{
    auto* job = qobject_cast<ETBackgroundJob*>(sender());
    if (job) {
        // The job has reported but may not have left its run yet, so it is handed to the list that
        // deletes it at the right time.
        m_endedJobs << job;
        deleteEndedJobs();
    }
    // A report from a job that is no longer the current one only cleans up after itself. The job
    // may have been deleted just above, so only its address is compared.
    if (job && job != m_runningJob)
        return;
    // This also ends the loop in waitForRunningJob(), if that is what delivered the report.
    m_runningJob = nullptr;
    endProgress();
    if (m_dialog) {
        m_widgets.searchButton->setEnabled(true);
        if (m_currentService)
            m_currentService->updateNavigation();
    }
    restoreCursor();
    // A search that found no answer says so, once the wait is over.
    const QPointer<ETOnlineService> silent = std::exchange(m_silentService, nullptr);
    // Nothing is said if the dialog was closed or another service was chosen since. The mark was
    // taken out above, so a service is reported once per search.
    if (silent && m_dialog && silent == m_currentService)
        silent->tellNotAnswering();
}

void ETSearchImageController::noAnswerFrom(ETOnlineService* service)
{
    // Only remembered here; jobDone() tells the user. A failure noted while no search runs, or by
    // a service other than the current one, is ignored.
    if (m_runningJob && service == m_currentService)
        m_silentService = service;
}

void ETSearchImageController::addTo()
{
    if (!m_dialog || !m_currentService)
        return;
    const QString folder = ETOnlineService::chooseDownloadFolder(m_dialog);
    // Left before the wait cursor is set, so there is nothing to restore.
    if (folder.isEmpty())
        return;
    setWaitCursor();
    m_currentService->downloadPhoto(folder + QLatin1Char('/'), m_dialog);
    // The image browser shows the folder with the downloaded pictures.
    ETLeftSideController::instance()->setCurrentDirectory(folder);
    restoreCursor();
}

void ETSearchImageController::selectAll()
{
    if (m_currentService)
        m_currentService->selectAll();
}

void ETSearchImageController::textSearchChanged(QString text)
{
    Q_UNUSED(text);
    // A changed term allows a new search even while one is still running.
    if (m_dialog)
        m_widgets.searchButton->setEnabled(true);
}

void ETSearchImageController::onClickedShowHide(bool show)
{
    if (!m_dialog)
        return;
    m_widgets.advancedPanel->setVisible(show);
    // Opening or closing the panel changes what navigateTo() would search for, so a new search is
    // allowed.
    m_widgets.searchButton->setEnabled(true);
}

void ETSearchImageController::dateTimeFromChanged(QDateTime dateTime)
{
    Q_UNUSED(dateTime);
    if (!m_dialog)
        return;
    // Each edit limits the other, which keeps the start from passing the end: with 1 May to 10
    // May, the start can go no later than 10 May and the end no earlier than 1 May.
    m_widgets.dateFrom->setMaximumDateTime(m_widgets.dateTo->dateTime());
    m_widgets.dateTo->setMinimumDateTime(m_widgets.dateFrom->dateTime());
}

void ETSearchImageController::dateTimeToChanged(QDateTime dateTime)
{
    // Both limits are worked out from both edits, so it does not matter which one changed.
    dateTimeFromChanged(dateTime);
}

void ETSearchImageController::openUrl(QUrl theUrl)
{
    ETPlatformIndependent::startBrowser(theUrl);
}

void ETSearchImageController::restoreSettings()
{
    ETConfigGeneral* general = ETConfigGeneral::instance();
    // The settings object is used only between openSettings() and closeSettings(), and the group
    // is ended before closing.
    general->openSettings();
    QSettings* settings = general->settings();
    settings->beginGroup(kSearchSettingsGroup);
    const QDateTime now = QDateTime::currentDateTime();
    m_widgets.keyword->setText(settings->value(QStringLiteral("searchTerm")).toString());
    m_widgets.latitude->setText(settings->value(QStringLiteral("latitude"), QStringLiteral("60")).toString());
    m_widgets.latitudeMin->setText(settings->value(QStringLiteral("latitudeMin"), QStringLiteral("40")).toString());
    m_widgets.longitude->setText(settings->value(QStringLiteral("longitude"), QStringLiteral("60")).toString());
    m_widgets.longitudeMin->setText(settings->value(QStringLiteral("longitudeMin"), QStringLiteral("40")).toString());
    m_widgets.radius->setText(settings->value(QStringLiteral("radiusEdit"), QStringLiteral("20")).toString());
    // Kept as text: exactly "true" checks the box, while anything else, a missing entry included,
    // leaves it unchecked.
    m_widgets.screenshots->setChecked(
        settings->value(QStringLiteral("screenshotAndImagesChecked"), QStringLiteral("false")).toString()
        == QLatin1String("true"));
    m_widgets.byDate->setChecked(settings->value(QStringLiteral("dateChecked"), QStringLiteral("false")).toString()
                                 == QLatin1String("true"));
    const QString fromText = settings->value(QStringLiteral("dateFrom")).toString();
    const QString toText = settings->value(QStringLiteral("dateTo")).toString();
    settings->endGroup();
    general->closeSettings();
    // Set the range wide first, so that neither edit clamps the other's
    // value while the stored range is taken over.
    m_widgets.dateFrom->clearMaximumDateTime();
    // Both limits have to go before either value is set: a stored end earlier than the limit left
    // over would otherwise be moved to it.
    m_widgets.dateTo->clearMinimumDateTime();
    // Without stored dates the range runs from 600 days ago to 1200 days ahead. A stored text that
    // cannot be read gives an invalid value, which is replaced by the present time below.
    const QDateTime from = fromText.isEmpty() ? now.addDays(-600) : searchSettingsDateTime(fromText);
    const QDateTime to = toText.isEmpty() ? now.addDays(1200) : searchSettingsDateTime(toText);
    m_widgets.dateFrom->setDateTime(from.isValid() ? from : now);
    m_widgets.dateTo->setDateTime(to.isValid() ? to : now);
    // Puts the limits cleared above back, now for the restored range.
    dateTimeToChanged(m_widgets.dateTo->dateTime());
}

void ETSearchImageController::saveDialogSettings()
{
    // Without a dialog there are no fields to read, and the stored values stay as they are.
    if (!m_dialog || !m_widgets.keyword)
        return;
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->openSettings();
    QSettings* settings = general->settings();
    settings->beginGroup(kSearchSettingsGroup);
    settings->setValue(QStringLiteral("searchTerm"), m_widgets.keyword->text());
    settings->setValue(QStringLiteral("latitude"), m_widgets.latitude->text());
    settings->setValue(QStringLiteral("latitudeMin"), m_widgets.latitudeMin->text());
    settings->setValue(QStringLiteral("longitude"), m_widgets.longitude->text());
    settings->setValue(QStringLiteral("longitudeMin"), m_widgets.longitudeMin->text());
    settings->setValue(QStringLiteral("radiusEdit"), m_widgets.radius->text());
    // Written as the same words that restoreSettings() compares with.
    settings->setValue(QStringLiteral("screenshotAndImagesChecked"),
                       m_widgets.screenshots->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
    settings->setValue(QStringLiteral("dateChecked"),
                       m_widgets.byDate->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
    // The toolkit's text form, which every version reads.
    settings->setValue(QStringLiteral("dateFrom"), m_widgets.dateFrom->dateTime().toString(Qt::TextDate));
    settings->setValue(QStringLiteral("dateTo"), m_widgets.dateTo->dateTime().toString(Qt::TextDate));
    settings->endGroup();
    general->closeSettings();
}

void ETSearchImageController::takePosition(ETImage* picture)
{
    // Without a picture or its metadata the restored or typed position stays.
    if (!picture || !picture->metaData())
        return;
    ETMetaData* meta = picture->metaData();
    const ExifCoordinate latitude = ExifCoordinate::fromVariant(meta->value(ETMetaData::Latitude));
    const ExifCoordinate longitude = ExifCoordinate::fromVariant(meta->value(ETMetaData::Longitude));
    // Only a picture with both coordinates gives the position: one that is
    // all zero leaves the fields as they were.
    if (latitude.isNull() || longitude.isNull())
        return;
    // Seconds are dropped: the fields take degrees and minutes.
    m_widgets.latitude->setText(QString::number(latitude.degrees, 'g', 6));
    // Up to six significant digits without trailing zeros: 8.0 becomes "8" and 8.1234567 becomes
    // "8.12346". A position of 48 degrees, 8 minutes and 30 seconds fills the fields with 48 and
    // 8.
    m_widgets.latitudeMin->setText(QString::number(latitude.minutes, 'g', 6));
    m_widgets.longitude->setText(QString::number(longitude.degrees, 'g', 6));
    m_widgets.longitudeMin->setText(QString::number(longitude.minutes, 'g', 6));
}

void ETSearchImageController::checkAvailableServices()
{
    // A window of its own, apart from the m_progress of the searches. It lives only as long as
    // this method, while the job may live longer.
    ETProgressDialogController progress;
    progress.start(tr("Verfügbare Dienste ermitteln"), 1, 0, m_dialog);
    if (QProgressDialog* window = progress.dialog())
        window->setFixedSize(300, 128);
    auto* job = new ETCheckAvailableServicesThread(this, m_shownServices);
    connect(job, qOverload<>(&ETCheckAvailableServicesThread::increaseProgress), &progress,
            qOverload<>(&ETProgressDialogController::increaseProgress));
    connect(job, qOverload<int>(&ETCheckAvailableServicesThread::increaseProgress), &progress,
            qOverload<int>(&ETProgressDialogController::increaseProgress));
    connect(job, &ETCheckAvailableServicesThread::setProgress, &progress, &ETProgressDialogController::setProgress);
    connect(job, &ETCheckAvailableServicesThread::setLabelText, &progress, &ETProgressDialogController::setLabelText);
    connect(job, &ETCheckAvailableServicesThread::setCancelButtonText, &progress,
            &ETProgressDialogController::setCancelButtonText);
    connect(job, &ETCheckAvailableServicesThread::fireUpdate, &progress, &ETProgressDialogController::fireUpdate);
    connect(job, &ETCheckAvailableServicesThread::servicesAvailable, this,
            &ETSearchImageController::setAvailableServices);
    // The check runs as a background job, yet this method returns only when it has ended or was
    // cancelled; the loop below keeps the window alive meanwhile.
    job->enqueue();
    QCoreApplication::processEvents();
    while (job->state() != ETBackgroundJob::Done && job->state() != ETBackgroundJob::Cancelled) {
        if (progress.wasCanceled()) {
            // A check the user broke off decides nothing: the services stay
            // as they were.
            disconnect(job, &ETCheckAvailableServicesThread::servicesAvailable, this,
                       &ETSearchImageController::setAvailableServices);
            // A result above 0 means the job was still queued and will not run, so it can be
            // deleted at once. The null pointer then skips the clean-up at the end.
            if (ETBackgroundJobManager::instance()->removeJob(job) > 0) {
                delete job;
                job = nullptr;
            } else if (job->state() == ETBackgroundJob::Running) {
                // Only a running job is asked to stop: one cancelled before
                // its start would never end.
                job->markCancelled();
            }
            // A job that was asked to stop may still be running here; it is not waited for.
            break;
        }
        // The progress window shows what was found and takes its cancel.
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    progress.finish();
    if (!job)
        return;
    // The report was queued before the job ended; deliver it, then let the
    // job go once its thread has left it.
    disconnect(job, nullptr, &progress, nullptr);
    // Still inside this method, so that setAvailableServices() has replaced m_shownServices before
    // the caller goes on.
    QCoreApplication::processEvents();
    // A job that has not ended yet stays in this list, and the timer deletes it later.
    m_endedJobs << job;
    deleteEndedJobs();
}

void ETSearchImageController::setAvailableServices(const QList<ETOnlineService*>& services)
{
    // This renumbers the services: a number passed to setServiceButton() refers to the new list
    // from here on.
    m_shownServices = services;
}
