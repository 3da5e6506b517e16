/*
 * Joins three things for the connectors: the result list, the account and the download of results.
 * Pictures arrive through the addImageModel signal, the view shows the model, and selection
 * changes come back to itemSelectionChanged(), which keeps the "Hinzufügen" button and the
 * whole-search mark in step. The whole-search mark decides whether a download also covers the
 * pages not shown. Logging in runs through loginDialog(), which has the account ask for the login
 * and the connector's acceptLogin() check it. Requests, records and addresses come from the
 * virtual methods a connector overrides.
 */
#include "ETOnlinePhotoService.h"

#include "ETDownloadFileName.h"
#include "ETIconSizeSlider.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETImageLoader.h"
#include "ETOnlineAccount.h"
#include "ETOnlineCredentials.h"
#include "ETPlatformIndependent.h"
#include "ETSearchImageController.h"
#include "ETUniqueFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>

ETOnlinePhotoService::ETOnlinePhotoService(ETImageListModel* resultModel, ETOnlineAccount* account,
                                           const Offer& offer)
    : m_resultModel(resultModel)
    , m_account(account)
    , m_offer(offer)
{
    m_resultModel->setParent(this);
    // The signal is emitted on a worker; the default connection type queues the call into the
    // thread the model lives in.
    connect(this, &ETOnlinePhotoService::addImageModel, m_resultModel, &ETImageListModel::addImage);
}

ETOnlinePhotoService::~ETOnlinePhotoService()
{
    // Deleting a child takes it off its parent's list, so the QObject destructor does not delete
    // the model again.
    delete m_resultModel;
    m_resultModel = nullptr;
}

ETImageListView* ETOnlinePhotoService::resultListView() const
{
    return m_resultView;
}

QWidget* ETOnlinePhotoService::setupWidgets(QWidget* parent)
{
    // The unique connection keeps a second call from making the slider resize the icons twice per
    // move.
    if (ETIconSizeSlider* zoom = ETSearchImageController::instance()->widgets().zoom)
        connect(zoom, &QSlider::valueChanged, this, &ETOnlinePhotoService::sliderZoomChanged, Qt::UniqueConnection);
    m_resultView = makeResultView(parent);
    m_resultView->setModel(m_resultModel);
    // The view gets its selection model from setModel(), so this connection can only be made
    // afterwards.
    if (m_resultView->selectionModel())
        connect(m_resultView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &ETOnlinePhotoService::itemSelectionChanged);
    // 110 pixels is what sliderZoomChanged() yields for a slider value of 35.
    m_resultModel->resizeIcons(110);
    return m_resultView;
}

ETImageListView* ETOnlinePhotoService::makeResultView(QWidget* parent)
{
    return new ETImageListView(parent, ETImageListModelDraggable | ETImageListModelFlag8);
}

void ETOnlinePhotoService::clearResults()
{
    // Reset before itemSelectionChanged() runs below, which would otherwise take the emptied list
    // for an unmarked result and rewrite the paging caption.
    m_wholeSearchMarked = false;
    pagingRef().total = 0;
    m_resultModel->clearAndDeleteImageList(true);
    // The emptied list drops its marks without a word: "Hinzufügen" follows
    // them now, not at the next click in the list.
    itemSelectionChanged();
}

void ETOnlinePhotoService::updateNavigation()
{
    ETOnlineService::updateNavigation();
    enablePagingWidgets();
    // Paging is refreshed for every service, the "select all" button only where the offer ties it
    // to the result list.
    if (!m_offer.resultListDrivesButtons)
        return;
    const ETSearchImageController::Widgets& widgets = ETSearchImageController::instance()->widgets();
    if (widgets.selectAll)
        widgets.selectAll->setEnabled(m_resultModel->rowCount() > 0);
}

void ETOnlinePhotoService::downloadPhoto(const QString& folder, QWidget* parent)
{
    if (!m_resultView)
        return;
    // The search's other pages are asked for one by one while the download
    // runs, under its progress window: a broad search neither holds the
    // program before the window opens nor goes on after "Abbrechen".
    QList<PageDownloads> further;
    if (wholeSearchMarked()) {
        // Each entry holds its own copy of page and folder, because it runs later, when the
        // download reaches that page.
        for (const ETResultPaging& page : otherResultPages())
            further << [this, page, folder](QList<std::function<Download()>>* downloads) {
                return downloadsOfPage(page, folder, downloads);
            };
    }
    downloadSelection(m_resultView->selectedImages(), parent,
                      [this, &folder](ETImage* image) { return selectedDownload(image, folder); }, further);
}

bool ETOnlinePhotoService::downloadsOfPage(const ETResultPaging& page, const QString& folder,
                                           QList<std::function<Download()>>* downloads)
{
    Q_UNUSED(page);
    Q_UNUSED(folder);
    Q_UNUSED(downloads);
    // False tells the download that the page did not come; a connector with several result pages
    // overrides this.
    return false;
}

QList<ETResultPaging> ETOnlinePhotoService::otherResultPages() const
{
    const ETResultPaging shown = paging();
    QList<ETResultPaging> others;
    // Also keeps a page size of zero out of the division below.
    if (shown.pageSize <= 0 || shown.total <= shown.pageSize)
        return others;
    // Rounds up so that a partly filled last page counts: 45 results at 20 per page give 64 / 20 =
    // 3 pages, numbered 0 to 2. With page 1 shown, pages 0 and 2 are returned.
    const int pages = (shown.total + shown.pageSize - 1) / shown.pageSize;
    for (int page = 0; page < pages; ++page) {
        if (page == shown.page)
            continue;
        ETResultPaging other = shown;
        other.page = page;
        others << other;
    }
    return others;
}

bool ETOnlinePhotoService::wholeSearchMarked() const
{
    // Unmarking a result shown takes the whole search back.
    return m_wholeSearchMarked && m_resultView && m_resultModel->rowCount() > 0
        && m_resultView->selectedImages().size() >= m_resultModel->rowCount();
}

// The empty Download stands for nothing to fetch; connectors whose results can be downloaded
// override this.
ETOnlineService::Download ETOnlinePhotoService::selectedDownload(ETImage* image, const QString& folder) const
{
    Q_UNUSED(image);
    Q_UNUSED(folder);
    return Download();
}

bool ETOnlinePhotoService::canAddSelection() const
{
    return m_resultView && !m_resultView->selectedImages().isEmpty();
}

void ETOnlinePhotoService::selectAll()
{
    if (!m_resultView)
        return;
    m_resultView->selectAll();
    // The tooltip promises every result found, not the page shown: the
    // results of the other pages are marked too, and the caption says so.
    const ETResultPaging shown = paging();
    // An empty list is never marked, so a later search does not start out with its other pages
    // included.
    m_wholeSearchMarked = m_resultModel->rowCount() > 0;
    // The caption changes only if results lie beyond this page: with 20 rows and a total of 45 it
    // says 45 are marked, with a total of 20 it stays.
    if (m_wholeSearchMarked && shown.total > m_resultModel->rowCount())
        ETSearchImageController::instance()->setPagingText(
            tr("%1 (alle %2 markiert)").arg(pagingText(shown), QString::number(shown.total)));
}

bool ETOnlinePhotoService::hasZoom() const
{
    return true;
}

QString ETOnlinePhotoService::infoUrl() const
{
    return homepageUrl().toString();
}

QString ETOnlinePhotoService::icon() const
{
    return ETPlatformIndependent::instance()->resourcePath(m_offer.iconFile);
}

int ETOnlinePhotoService::searchKinds() const
{
    return m_offer.searchKinds;
}

bool ETOnlinePhotoService::offersUploadAfterOrder() const
{
    return m_offer.uploadAfterOrder;
}

bool ETOnlinePhotoService::offersSearch() const
{
    return m_offer.search;
}

QString ETOnlinePhotoService::thumbnailFolder() const
{
    // The account number in the path keeps the thumbnails of different master keys apart, and the
    // offer's folder those of different services.
    return ETOnlineService::thumbnailFolder()
        + QStringLiteral("%1/%2/thumbs/").arg(ETPlatformIndependent::masterKeyAccountNumber()).arg(m_offer.searchFolder);
}

void ETOnlinePhotoService::sliderZoomChanged(int value)
{
    m_resultModel->resizeIcons(2 * value + 40);
}

void ETOnlinePhotoService::itemSelectionChanged()
{
    // A result unmarked: only the marked ones of the page are meant now.
    if (m_wholeSearchMarked && !wholeSearchMarked()) {
        // Dropping the flag makes this final: marking the missing result again by hand covers just
        // the page, and only selectAll() brings the whole search back.
        m_wholeSearchMarked = false;
        ETSearchImageController::instance()->setPagingText(pagingText(paging()));
    }
    if (!m_offer.resultListDrivesButtons)
        return;
    if (QPushButton* add = ETSearchImageController::instance()->widgets().addTo)
        add->setEnabled(canAddSelection());
}

ETOnlineCredentials* ETOnlinePhotoService::accountLogin() const
{
    return m_account ? m_account->credentials() : nullptr;
}

void ETOnlinePhotoService::loadSettings()
{
    if (m_account)
        m_account->load();
}

void ETOnlinePhotoService::saveSettings()
{
    if (m_account)
        m_account->save();
}

bool ETOnlinePhotoService::logout(bool clear)
{
    // Through the account's save(), logout(false) keeps the stored login while ending the one of
    // this run; logout(true) removes both.
    if (m_account)
        m_account->logout(clear);
    return true;
}

bool ETOnlinePhotoService::login(bool logIn)
{
    // Cancelled (0) and refused (-1) both become false here; a caller that must tell them apart
    // calls loginDialog() itself.
    if (logIn)
        return loginDialog() == 1;
    return logout(true);
}

int ETOnlinePhotoService::loginDialog()
{
    // The guard emits the signal on every way out, including the early returns, after the account
    // has reached its final state.
    const auto told = qScopeGuard([this] { emit loginChanged(); });
    m_loginUnanswered = false;
    if (!m_account)
        return 0;
    // Saves and drops the login of the run, then reads it afresh, so that the dialog starts from
    // the stored values and askLogin() finds a login object.
    logout(false);
    loadSettings();
    if (!m_account->askLogin(tr("Anmelden"), loginPrompt(), loginLink())) {
        // Cancelling ends the run's login, but the stored one stays and fills the dialog next
        // time.
        logout(false);
        return 0;
    }
    // Cleared so that the value read after the check tells about this login and not about an
    // earlier request.
    setLastRequestUnanswered(false);
    // Nobody counts as logged in while the service checks the login (the
    // page's button keeps offering "Anmelden"); a window says that the
    // program waits, and its cancel ends the check: not logged in.
    m_account->setChecking(true);
    bool cancelled = false;
    const bool accepted = waitForAnswer(tr("Die Anmeldung bei %1 wird geprüft ...").arg(name()), nullptr,
                                        [this] { return acceptLogin(*m_account->credentials()); }, &cancelled);
    // Has to be taken back on every outcome, or hasCredentials() would go on answering false even
    // for an accepted login.
    m_account->setChecking(false);
    // The accepted login is so far only in memory; saveSettings() or a later logout(false) stores
    // it.
    if (accepted)
        return 1;
    if (cancelled) {
        dropFailedLogin();
        return 0;
    }
    // Separates a service that gave no answer from one that said no. In both cases the login
    // object still exists, and dropFailedLogin() is what discards it.
    m_loginUnanswered = lastRequestUnanswered();
    return -1;
}

void ETOnlinePhotoService::dropFailedLogin()
{
    // Emptying just the password before logout(false) makes save() remove the secret but keep the
    // user name; logout(true) would lose the name too.
    if (ETOnlineCredentials* login = accountLogin())
        login->setPassword(QString());
    logout(false);
}

QString ETOnlinePhotoService::loginPrompt() const
{
    return QString();
}

QUrl ETOnlinePhotoService::loginLink() const
{
    return QUrl();
}

bool ETOnlinePhotoService::acceptLogin(ETOnlineCredentials& login)
{
    Q_UNUSED(login);
    return true;
}

bool ETOnlinePhotoService::isUserLoggedIn() const
{
    // False without an account, and also while loginDialog() has the login checked.
    return m_account && m_account->hasCredentials();
}

QString ETOnlinePhotoService::loggedInUserName() const
{
    const ETOnlineCredentials* login = accountLogin();
    return login ? login->userName : QString();
}

ETUploadResult ETOnlinePhotoService::uploadPhoto(QString& photoId, const QString& file, const QString& albumName)
{
    Q_UNUSED(photoId);
    Q_UNUSED(file);
    Q_UNUSED(albumName);
    ETUploadResult result;
    // Zero marks the upload as failed, and photoId is left untouched.
    result.ok = 0;
    return result;
}

QStringList ETOnlinePhotoService::pictureSuffixes()
{
    QStringList suffixes;
    for (const QString& filter : ETImageLoader::fileFilters()) {
        // Turns "*.jpg" into "jpg"; filters of another form are left out.
        if (filter.startsWith(QLatin1String("*.")))
            suffixes << filter.mid(2);
    }
    return suffixes;
}

QString ETOnlinePhotoService::uniqueDownloadFile(const QString& folder, const QString& name)
{
    // The name is made safe before the search for a free one, so that uniqueness is tested on the
    // name really written.
    const QString safe = ETDownloadFileName::safeFileName(name, pictureSuffixes());
    return ETUniqueFileName::instance()->uniqueFileInfo(QFileInfo(QDir(folder), safe)).absoluteFilePath();
}
