// The controller of the image search dialog: one object for the program.
// It keeps the services the dialog offers (locr, Flickr and GeoNames, as the
// application configuration switches them on), the open dialog and its
// widgets, the current service and the one search job that may run. Every
// search, change of service and the end of the dialog first asks a running
// job to stop and waits for it; the job reports only through queued
// signals. The dialog itself is built by ETFactoryDialogOnlineServices.
#pragma once

#include "ETController.h"
#include "ETImage.h"
#include "ETOnlineService.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class ETBackgroundJob;
class ETExpanderButton;
class ETIconSizeSlider;
class ETProgressDialogController;
class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QWidget;

class ETSearchImageController : public ETController
{
    Q_OBJECT

public:
    // The widgets of the open dialog that the controller and the connectors
    // work with.
    struct Widgets
    {
        QWidget* advancedPanel = nullptr;
        QPushButton* searchButton = nullptr;
        ETExpanderButton* expander = nullptr;
        QLineEdit* keyword = nullptr;
        QLineEdit* latitude = nullptr;
        QLineEdit* latitudeMin = nullptr;
        QLineEdit* longitude = nullptr;
        QLineEdit* longitudeMin = nullptr;
        QLineEdit* radius = nullptr;
        QCheckBox* screenshots = nullptr;
        QCheckBox* byDate = nullptr;
        QDateTimeEdit* dateFrom = nullptr;
        QDateTimeEdit* dateTo = nullptr;
        QStackedWidget* results = nullptr;
        ETIconSizeSlider* zoom = nullptr;
        QPushButton* addTo = nullptr;
        QPushButton* selectAll = nullptr;
        QPushButton* first = nullptr;
        QPushButton* previous = nullptr;
        QPushButton* next = nullptr;
        QPushButton* last = nullptr;
        QLabel* paging = nullptr;
    };

    static ETSearchImageController* instance();
    ~ETSearchImageController() override;

    // The services offered: locr when "useLocrService" is set, Flickr when
    // "useFlickrService" is set, then GeoNames when "useGeonamesService" is
    // set.
    QList<ETOnlineService*> allServices() const { return m_allServices; }
    // Replaces the offered services (no dialog may be open).
    void setAllServices(const QList<ETOnlineService*>& services);
    // Whether any service is offered (the search action is offered only then).
    static bool hasSearchServices();
    QList<ETOnlineService*> shownServices() const { return m_shownServices; }
    void setShownServices(const QList<ETOnlineService*>& services) { m_shownServices = services; }
    ETOnlineService* currentService() const { return m_currentService; }
    ETBackgroundJob* runningJob() const { return m_runningJob; }

    QDialog* dialog() const { return m_dialog; }
    // The dialog and the service it was built for (null: all services).
    void setDialog(QDialog* dialog, ETOnlineService* builtFor)
    {
        m_dialog = dialog;
        m_dialogService = builtFor;
    }
    ETOnlineService* dialogService() const { return m_dialogService; }
    Widgets& widgets() { return m_widgets; }

    // What the last opening of the dialog asked for: the picture (null for
    // none) and the service (null for all).
    ETImage* requestedPicture() const { return m_picture; }
    ETOnlineService* requestedService() const { return m_requestedService; }
    void setRequest(ETImage* picture, ETOnlineService* service);

    // The paging caption of the open dialog.
    void setPagingText(const QString& text);
    // Enables the four navigation buttons as the current service asks.
    void enableNavigation(bool first, bool previous, bool next, bool last);

    // Restores the dialog's fields from the settings group "onlineService",
    // and stores them there.
    void restoreSettings();
    void saveDialogSettings();
    // Takes over the GPS position of the picture (degrees and minutes).
    void takePosition(ETImage* picture);

    // Asks every shown service whether it answers, with a progress window;
    // only the services that answered stay shown. A check the user cancels
    // leaves them as they were.
    void checkAvailableServices();
    // Whether building the dialog first runs the check, so that a service
    // that does not answer is named as not available and not offered (on
    // unless switched off; tests of the dialog's own behaviour switch it
    // off).
    void setCheckOnOpen(bool check) { m_checkOnOpen = check; }
    bool checksOnOpen() const { return m_checkOnOpen; }

signals:
    void enableKeywordSearch(bool on);
    void enablePositionSearch(bool on);
    void enableDateSearch(bool on);
    void enableScreenshotSearch(bool on);
    void enableZoom(bool on);
    void enableAddTo(bool on);

public slots:
    void runService();
    void finishedDialog(int result);
    void setServiceButton(int theServiceId);
    void navigateFirst();
    void navigatePrevious();
    void navigateNext();
    void navigateLast();
    void addTo();
    void selectAll();
    void search();
    void textSearchChanged(QString text);
    void jobDone();
    void onClickedShowHide(bool show);
    void dateTimeFromChanged(QDateTime dateTime);
    void dateTimeToChanged(QDateTime dateTime);
    void openUrl(QUrl theUrl);
    void navigateTo(ETOnlineService::Navigate navigate);
    // The number of steps the running search will report (pictures or
    // cards); the progress window's maximum.
    void setSearchSteps(int steps);
    // The services the availability check found answering.
    void setAvailableServices(const QList<ETOnlineService*>& services);
    // The running search found no answer of the service: said once the
    // search has ended.
    void noAnswerFrom(ETOnlineService* service);

private:
    ETSearchImageController();

    // Asks a running job to stop and waits for its jobDone(), processing
    // events in 40 ms steps; a job still queued is taken out of the queue.
    void waitForRunningJob();
    // Deletes the finished jobs whose executing thread has let go of them.
    void deleteEndedJobs();
    void applyCapabilities();
    void setWaitCursor();
    void restoreCursor();
    void endProgress();

    QList<ETOnlineService*> m_allServices;
    QList<ETOnlineService*> m_shownServices;
    QPointer<QDialog> m_dialog;
    Widgets m_widgets;
    QPointer<ETOnlineService> m_currentService;
    ETBackgroundJob* m_runningJob = nullptr;
    // Jobs whose jobDone() came (or that never ran), waiting until their
    // thread has let go of them.
    QList<ETBackgroundJob*> m_endedJobs;
    QTimer* m_endedJobsTimer = nullptr;
    std::unique_ptr<ETProgressDialogController> m_progress;
    QTimer* m_progressCancelTimer = nullptr;
    int m_cursorCount = 0;
    bool m_checkOnOpen = true;
    QPointer<ETImage> m_picture;
    QPointer<ETOnlineService> m_requestedService;
    QPointer<ETOnlineService> m_dialogService;
    // The service whose running search found no answer.
    QPointer<ETOnlineService> m_silentService;
};
