/*
 * Holds what photo services share: defaults that answer empty, the paging state behind the
 * navigation buttons, the plain HTTP requests and the download of pictures. The post and get
 * methods run through onlineServiceTransfer, which logs failures, retries where that is allowed
 * and notes per thread whether the service stayed silent. Picture files go through downloadFile,
 * which can take its login from a table shared by the threads. Requests of the GUI thread are
 * stopped by cancelGuiRequests and stay refused until allowGuiRequests; waitForAnswer keeps that
 * order around a request.
 */
#include "ETOnlineService.h"

#include "ETBackgroundJob.h"
#include "ETConfigGeneral.h"
#include "ETIconSizeSlider.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETLeftSideController.h"
#include "ETMetaData.h"
#include "ETNetworking.h"
#include "ETNetworkingCurl.h"
#include "ETNetworkingRedaction.h"
#include "ETPlatformIndependent.h"
#include "ETProgressDialogController.h"
#include "ETRequesterController.h"
#include "ETSearchImageController.h"
#include "ETThreadSanitizer.h"
#include "ETWaitCursor.h"
#include "ETXMLFileReaders.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <QUrlQuery>

#include <algorithm>
#include <mutex>

namespace {

// Seconds a plain post may take (the lab client's post time-out).
constexpr int kOnlineServicePostTimeout = 120;

// Query items whose values never reach the log.
const char* const kOnlineServiceSecretItems[] = {"auth_token", "api_sig", "api_signature"};

// The address as the log may show it: no user info, secret items as "set".
QString onlineServiceLoggedAddress(const QUrl& address)
{
    // The item names are compared exactly, case included. A query "auth_token=abc&page=2" is
    // logged as "auth_token=set&page=2".
    QUrl shown = address.adjusted(QUrl::RemoveUserInfo);
    QUrlQuery query(shown);
    const auto items = query.queryItems(QUrl::FullyEncoded);
    bool changed = false;
    QUrlQuery cleaned;
    for (const auto& item : items) {
        const bool secret = std::any_of(std::begin(kOnlineServiceSecretItems), std::end(kOnlineServiceSecretItems),
                                        [&item](const char* name) { return item.first == QLatin1String(name); });
        cleaned.addQueryItem(item.first, secret ? QStringLiteral("set") : item.second);
        changed = changed || secret;
    }
    // An address without secret items keeps its query just as it was written; only a changed one
    // is put together anew.
    if (changed)
        shown.setQuery(cleaned);
    return ETNetworkingRedaction::redact(shown.toString(QUrl::FullyEncoded));
}

// PostXml and PostData travel alike and differ only in what the caller makes of the reply.
// Multipart is the one kind that is not sent a second time.
enum class OnlineServiceTransfer { PostXml, PostData, GetWithLogin, Multipart };

// Whether the last plain request of this thread found the service silent.
thread_local bool onlineServiceLastUnanswered = false;

// The plain requests of the GUI thread that run now, and whether the user
// stopped them (cancelGuiRequests). Only the GUI thread touches them: its
// cancel button is clicked while its request waits in a local event loop.
QSet<ETNetworkingCurl*>& onlineServiceGuiTransfers()
{
    static QSet<ETNetworkingCurl*> transfers;
    return transfers;
}
// Stays set after the running requests have ended, so later requests of the GUI thread are refused
// too until allowGuiRequests takes it back.
bool onlineServiceGuiCancelled = false;

// False as well while no application object exists; requests then run without being registered and
// cannot be cancelled here.
bool onlineServiceOnGuiThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// One plain request on a connection of its own: the reply body of an HTTP
// status up to 299, or false and a warning. Host or proxy not found and no
// connection (5, 6, 7) are tried once more when the platform can establish
// a connection; forms are never sent twice.
bool onlineServiceTransfer(OnlineServiceTransfer kind, const char* operation, const QUrl& address,
                           const QString& body, const QString& login, const QPair<QString, QString>& fileField,
                           QByteArray* reply)
{
    // The query is set on the connection after it was made, so that the
    // connection's own log line carries no item of it.
    const QString base = address.adjusted(QUrl::RemoveQuery).toString(QUrl::FullyEncoded);
    // Cleared at the start so that a result of an earlier request is not taken for this one. A
    // cancelled request leaves it false: the user stopped it, the service was not silent.
    onlineServiceLastUnanswered = false;
    bool askedForConnection = false;
    const bool onGuiThread = onlineServiceOnGuiThread();
    for (;;) {
        // Tested at the top of each pass, so a stop also prevents the second try after
        // establishConnection, and a request begun while the stop still holds makes no connection
        // at all.
        if (onGuiThread && onlineServiceGuiCancelled) {
            qWarning().noquote() << QStringLiteral("ETOnlineService::%1(%2) cancelled")
                                        .arg(QLatin1String(operation), onlineServiceLoggedAddress(address));
            return false;
        }
        std::unique_ptr<ETNetworkingCurl> connection(ETNetworking::instance()->createCurlConnection(base));
        if (onGuiThread)
            onlineServiceGuiTransfers().insert(connection.get());
        // Declared after the connection and therefore run before it is destroyed, on every way out
        // of the pass. The set thus holds no pointer to a connection that is gone, which
        // cancelGuiRequests would otherwise call.
        const auto unregister = qScopeGuard([&connection, onGuiThread] {
            if (onGuiThread)
                onlineServiceGuiTransfers().remove(connection.get());
        });
        // A form carries the query items as its fields: they do not travel in
        // the address as well (a token or signature would reach server logs).
        connection->setUrl(kind == OnlineServiceTransfer::Multipart ? base : address.toString(QUrl::FullyEncoded));
        int result = 0;
        switch (kind) {
        case OnlineServiceTransfer::PostXml:
        case OnlineServiceTransfer::PostData:
            result = connection->postString(body, kOnlineServicePostTimeout);
            break;
        case OnlineServiceTransfer::GetWithLogin:
            connection->setProxyAuth(login);
            result = connection->get();
            break;
        case OnlineServiceTransfer::Multipart:
            if (!login.isEmpty())
                connection->setProxyAuth(login);
            result = connection->postForm(address, fileField);
            break;
        }
        if (result == 0) {
            // Result 0 only says that the transfer itself worked; the HTTP status still decides. A
            // 404 returns false with the silent mark off, a 503 returns false with it on.
            const long status = connection->httpCode();
            if (status > 299) {
                // A server that cannot serve now has not answered the
                // question; a refusal (401, 404 ...) has.
                onlineServiceLastUnanswered = status >= 500;
                qWarning().noquote() << QStringLiteral("ETOnlineService::%1(%2) HTTP %3")
                                            .arg(QLatin1String(operation), onlineServiceLoggedAddress(address))
                                            .arg(status);
                return false;
            }
            *reply = connection->replyData();
            return true;
        }
        // A cancelled transfer comes back with an error code like any other. Going round again
        // reaches the test at the top, which logs the stop once and returns before a new
        // connection is made.
        if (onGuiThread && onlineServiceGuiCancelled)
            continue;   // told above, with nothing retried
        const bool unreachable = result == 5 || result == 6 || result == 7;
        // Code 6 on the first pass asks for a connection and, if there is one, starts a second
        // pass. Code 6 again, or any code other than these three, falls through to the warning.
        // The flag keeps the loop to two passes.
        if (unreachable && !askedForConnection && kind != OnlineServiceTransfer::Multipart) {
            askedForConnection = true;
            if (ETPlatformIndependent::instance()->establishConnection())
                continue;
        }
        onlineServiceLastUnanswered = true;
        qWarning().noquote() << QStringLiteral("ETOnlineService::%1(%2) transfer error %3")
                                    .arg(QLatin1String(operation), onlineServiceLoggedAddress(address))
                                    .arg(result);
        return false;
    }
}

// The logins registered for store origins, by "scheme://host:port".
struct OnlineServiceOriginLogins
{
    // Guards the table below: logins are set and looked up from whatever thread calls, so each
    // access takes this lock first.
    std::mutex mutex;
    QHash<QString, QPair<QString, QString>> logins;
};

OnlineServiceOriginLogins& onlineServiceOriginLogins()
{
    static OnlineServiceOriginLogins logins;
    return logins;
}

// Builds the key from scheme, host and port alone, so path and query do not matter. The default
// port is written out: an https address without a port and one with port 443 give the same key,
// while the same host under http gets port 80 and a key of its own.
QString onlineServiceOriginKey(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
    return scheme + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':') + QString::number(port);
}

// Answers a document object in every case, so a null from the request methods means that the
// transfer failed. Whether the reply held usable XML must be read from the document's content.
std::unique_ptr<QDomDocument> onlineServiceDocument(const QByteArray& reply)
{
    auto document = std::make_unique<QDomDocument>();
    setXmlContentWithinLimits(*document, reply);
    return document;
}

} // namespace

ETOnlineService::ETOnlineService(QObject* parent)
    : QObject(parent)
{
}

ETOnlineService::~ETOnlineService() = default;

bool ETOnlineService::isAvailable()
{
    return false;
}

// Null stands for a service without a search of its own; a caller has to test the result before
// starting it.
ETBackgroundJob* ETOnlineService::createSearchJob(Navigate navigate, const ETSearchParameters& parameters)
{
    Q_UNUSED(navigate);
    Q_UNUSED(parameters);
    return nullptr;
}

QWidget* ETOnlineService::setupWidgets(QWidget* parent)
{
    return new QLabel(parent);
}

// Only the total goes back to 0, which makes pagingText show the plain heading; the page number
// stays as it is.
void ETOnlineService::clearResults()
{
    m_paging.total = 0;
}

void ETOnlineService::saveSettings()
{
}

void ETOnlineService::updateNavigation()
{
    ETSearchImageController::instance()->setPagingText(pagingText(m_paging));
}

// First and previous depend on the same test, next and last on the other, so each pair is switched
// together. Every widget may be missing and is tested before use.
void ETOnlineService::enablePagingWidgets()
{
    const ETSearchImageController::Widgets& widgets = ETSearchImageController::instance()->widgets();
    if (widgets.keyword)
        widgets.keyword->setEnabled(true);
    if (widgets.zoom)
        widgets.zoom->setEnabled(true);
    if (widgets.first)
        widgets.first->setEnabled(m_paging.hasPreviousPage());
    if (widgets.previous)
        widgets.previous->setEnabled(m_paging.hasPreviousPage());
    if (widgets.next)
        widgets.next->setEnabled(m_paging.hasNextPage());
    if (widgets.last)
        widgets.last->setEnabled(m_paging.hasNextPage());
}

// Works through a list that grows while it runs: the selected pictures first, then one further
// page, that page's pictures, the next page and so on. With 3 pictures and 2 pages the maximum
// starts at 5; a page of 20 raises it to 25 and one of 10 to 35, which matches the 3 + 1 + 20 + 1
// + 10 steps.
void ETOnlineService::downloadSelection(const QList<ETImage*>& selected, QWidget* parent,
                                        const std::function<Download(ETImage*)>& downloadFor,
                                        const QList<PageDownloads>& furtherPages)
{
    // The file of each download is chosen when its turn comes: names taken
    // by the files before it are not given twice.
    QList<std::function<Download()>> downloads;
    // The callbacks refer to downloadFor instead of copying it, which holds because the list does
    // not outlive this call.
    for (ETImage* image : selected)
        downloads << [&downloadFor, image] { return downloadFor(image); };
    if (downloads.isEmpty() && furtherPages.isEmpty())
        return;
    QList<ETImage*> fetched;
    ETProgressDialogController progress;
    // A further page is a step of its own: asking the service for it may
    // take a while, and "Abbrechen" stops before the next one.
    progress.start(tr("Bilder übertragen"), int(downloads.size() + furtherPages.size()), 0, parent);
    qsizetype nextPage = 0;
    for (qsizetype next = 0; next < downloads.size() || nextPage < furtherPages.size();) {
        if (next < downloads.size()) {
            const Download download = downloads.at(next++)();
            // An empty file name means that this picture is skipped. A failed download is passed
            // over in the same way: the loop goes on and the step still counts.
            if (!download.file.isEmpty() && downloadFile(download.url, download.file)) {
                if (ETImage* downloaded = ETItemRegistry::instance()->imageForFile(QFileInfo(download.file)))
                    fetched << downloaded;
            }
        } else {
            QList<std::function<Download()>> ofPage;
            const bool came = furtherPages.at(nextPage++)(&ofPage);
            downloads << ofPage;
            progress.setMaximum(progress.maximum() + int(ofPage.size()));
            // A page that failed ends the asking for pages, but the downloads it had already
            // handed over are in the list and are still carried out.
            if (!came)
                nextPage = furtherPages.size();
        }
        progress.increaseProgress(1);
        // Lets the click on the cancel button arrive, since this loop keeps the GUI thread busy;
        // without it the test below would have nothing to see.
        QCoreApplication::processEvents();
        if (progress.wasCanceled())
            break;
    }
    // Reached after a cancel too, so pictures that were loaded before it are still added to the
    // results.
    if (!fetched.isEmpty())
        ETLeftSideController::instance()->addSearchResults(fetched, true, true);
}

// Answers the parsed address only for https, or for http when the host is this computer itself;
// anything else gives an empty address, which callers must take as a refusal. Surrounding blanks
// are dropped before the strict parse.
QUrl ETOnlineService::allowedRoot(const QString& text)
{
    const QUrl root(text.trimmed(), QUrl::StrictMode);
    // A login written into the address would be sent to the service with
    // every request and kept in the log: such an address is refused.
    if (!root.isValid() || root.host().isEmpty() || !root.userInfo().isEmpty())
        return QUrl();
    const QString scheme = root.scheme().toLower();
    if (scheme == QLatin1String("https")
        || (scheme == QLatin1String("http") && ETNetworkingCurl::isLoopbackHost(root.host())))
        return root;
    return QUrl();
}

// 0 stands for no picture, no metadata or no stored number. ETOnlineRecordTable counts its
// references from 1, so a lookup with 0 finds nothing and callers need no test of their own.
qint64 ETOnlineService::recordReference(const ETImage* image)
{
    return image && image->metaData() ? image->metaData()->value(ETMetaData::OnlineId).toLongLong() : 0;
}

void ETOnlineService::downloadPhoto(const QString& folder, QWidget* parent)
{
    Q_UNUSED(folder);
    Q_UNUSED(parent);
}

QString ETOnlineService::name() const
{
    return QString();
}

void ETOnlineService::searchDialogOpened()
{
}

QString ETOnlineService::disclaimer() const
{
    return QString();
}

QString ETOnlineService::licenseUrl() const
{
    return QString();
}

QString ETOnlineService::description() const
{
    return QString();
}

QUrl ETOnlineService::homepageUrl() const
{
    return QUrl();
}

QString ETOnlineService::infoUrl() const
{
    return QString();
}

QString ETOnlineService::icon() const
{
    return QString();
}

int ETOnlineService::searchKinds() const
{
    return ETSearchParameters::KindKeyword;
}

bool ETOnlineService::hasZoom() const
{
    return false;
}

bool ETOnlineService::canAddSelection() const
{
    return false;
}

void ETOnlineService::selectAll()
{
}

bool ETOnlineService::login(bool logIn)
{
    Q_UNUSED(logIn);
    return true;
}

bool ETOnlineService::offersUploadAfterOrder() const
{
    return false;
}

bool ETOnlineService::offersSearch() const
{
    return false;
}

QString ETOnlineService::thumbnailFolder() const
{
    return ETPlatformIndependent::instance()->tempDir().filePath(QStringLiteral("kvb")) + QLatin1Char('/');
}

// A total of 0 gives the heading without numbers. The three numbers are filled in by a single arg
// call, in one pass over the translated text.
QString ETOnlineService::pagingText(const ETResultPaging& paging)
{
    if (paging.total == 0)
        return tr("Suchergebnisse");
    return tr("Bilder %1-%2 von %3")
        .arg(QString::number(paging.firstShown()), QString::number(paging.lastShown()), QString::number(paging.total));
}

// Moves only the stored page. Neither the shown text nor the buttons follow by themselves;
// updateNavigation and enablePagingWidgets do that from the same paging state.
void ETOnlineService::applyNavigation(Navigate navigate)
{
    switch (navigate) {
    case NavigateNone:
        break;
    case NavigateFirst:
        m_paging.page = 0;
        break;
    case NavigatePrevious:
        m_paging.previousPage();
        break;
    case NavigateNext:
        m_paging.nextPage();
        break;
    case NavigateLast:
        m_paging.lastPage();
        break;
    }
}

void ETOnlineService::clearThumbnailFolder()
{
    const QString folder = thumbnailFolder();
    // An empty path must stop here: QDir takes it as the current directory, and the loop below
    // would delete the files there.
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    // Hidden and system files are listed too, so that they do not stay behind. Subfolders are left
    // out, and with them everything they contain.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        // Only plain files of the folder itself; a link is never followed.
        if (entry.isSymLink() || !entry.isFile())
            continue;
        QFile::remove(entry.filePath());
    }
}

// The name is escaped inside the message, which is rich text, so a "<" or "&" in it shows as
// written. The title gets the name unescaped.
void ETOnlineService::tellNotAnswering() const
{
    const QString shown = name();
    ETRequesterController::instance()->information(
        shown, tr("<qt>Zur Zeit antwortet der Dienst %1 nicht. Bitte versuchen Sie es später noch einmal.</qt>")
                   .arg(QLatin1Char('"') + shown.toHtmlEscaped() + QLatin1Char('"')));
}

// The mark belongs to the calling thread and is overwritten by its next request. Ask on the thread
// that made the request, and before it makes another one.
bool ETOnlineService::lastRequestUnanswered()
{
    return onlineServiceLastUnanswered;
}

void ETOnlineService::cancelGuiRequests()
{
    if (!onlineServiceOnGuiThread())
        return;
    // The flag goes up before the transfers are stopped, so that each one, when it returns with an
    // error, finds the stop and does not try again.
    onlineServiceGuiCancelled = true;
    for (ETNetworkingCurl* transfer : std::as_const(onlineServiceGuiTransfers()))
        transfer->cancel();
}

void ETOnlineService::allowGuiRequests()
{
    if (onlineServiceOnGuiThread())
        onlineServiceGuiCancelled = false;
}

bool ETOnlineService::guiRequestsCancelled()
{
    return onlineServiceOnGuiThread() && onlineServiceGuiCancelled;
}

// Runs the request under a progress dialog whose cancel button stops the GUI thread's requests.
// The request has to run on this thread through the plain request methods for the button to reach
// it. The answer is false both for a failure and for a stop; the optional flag tells the two
// apart.
bool ETOnlineService::waitForAnswer(const QString& label, QWidget* parent, const std::function<bool()>& request,
                                    bool* cancelled)
{
    const ETWaitCursor wait;
    // Takes back a stop left over from earlier, which would refuse this request at once. It has to
    // come before the dialog is connected, or it could wipe out a new click.
    allowGuiRequests();
    ETProgressDialogController waiting;
    waiting.start(label, 0, 0, parent);
    if (QProgressDialog* dialog = waiting.dialog()) {
        QObject::connect(dialog, &QProgressDialog::canceled, dialog, [] { cancelGuiRequests(); });
        // Cancelled as soon as it showed: nothing is asked.
        if (dialog->wasCanceled())
            cancelGuiRequests();
    }
    const bool answered = request();
    // Read before allowGuiRequests lowers the flag; after that the stop could no longer be told.
    const bool stopped = guiRequestsCancelled();
    allowGuiRequests();
    waiting.finish(0);
    if (cancelled)
        *cancelled = stopped;
    // A request that succeeded although the user had cancelled counts as not answered.
    return answered && !stopped;
}

// Sets the mark of the calling thread only, for a result that onlineServiceTransfer did not itself
// produce. The next plain request on this thread clears it again.
void ETOnlineService::setLastRequestUnanswered(bool unanswered)
{
    onlineServiceLastUnanswered = unanswered;
}

void ETOnlineService::reportNoAnswer()
{
    // The dialog lives on the GUI thread; the report comes before the job's
    // end, which is posted after it.
    static ETThreadSanitizer::HandOver reportAnnouncement;
    // Queued to this object, so the call runs in its thread and is dropped by Qt if the service is
    // destroyed before its turn.
    QMetaObject::invokeMethod(
        this, reportAnnouncement.task([this] { ETSearchImageController::instance()->noAnswerFrom(this); }),
        Qt::QueuedConnection);
}

void ETOnlineService::openLinksInBrowser(QLabel* label)
{
    // With this switched on the label would open the link itself and linkActivated would not be
    // emitted.
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The address as the link gives it, encoded.
    connect(label, &QLabel::linkActivated, label, [](const QString& address) {
        // The label is the context of the connection, which ends with it. Call openLinksInBrowser
        // once per label: a second call would add a second connection, and one click would open
        // the page twice.
        ETPlatformIndependent::instance()->startBrowser(address);
    });
}

// Starts at the last download folder, or at the general picture folder while none is stored. The
// choice is saved at once and becomes the next start; a cancelled dialog gives an empty string and
// leaves the settings alone.
QString ETOnlineService::chooseDownloadFolder(QWidget* parent)
{
    ETConfigGeneral* general = ETConfigGeneral::instance();
    QString start = general->downloadPicturesFromInternet();
    if (start.isEmpty())
        start = general->picturesStartFolder();
    const QString folder = ETRequesterController::getExistingDirectory(
        start, true, tr("Wählen Sie ein Download Verzeichnis aus"), parent);
    if (folder.isEmpty())
        return QString();
    general->setDownloadPicturesFromInternet(folder);
    general->save();
    return folder;
}

std::unique_ptr<QDomDocument> ETOnlineService::postRequest(const QString& body, const QString& url)
{
    QByteArray reply;
    if (!onlineServiceTransfer(OnlineServiceTransfer::PostXml, "postRequest", QUrl(url), body, QString(), {}, &reply))
        return nullptr;
    return onlineServiceDocument(reply);
}

// An empty result can mean a failed request or an empty reply. lastRequestUnanswered adds only
// whether the service was silent; a refusal such as 404 leaves it false.
QByteArray ETOnlineService::postData(const QString& body, const QString& url)
{
    QByteArray reply;
    if (!onlineServiceTransfer(OnlineServiceTransfer::PostData, "postData", QUrl(url), body, QString(), {}, &reply))
        return QByteArray();
    return reply;
}

std::unique_ptr<QDomDocument> ETOnlineService::getWithLogin(const QString& url, const QString& user,
                                                            const QString& password)
{
    QByteArray reply;
    if (!onlineServiceTransfer(OnlineServiceTransfer::GetWithLogin, "getWithLogin", QUrl(url), QString(),
                               user + QLatin1Char(':') + password, {}, &reply))
        return nullptr;
    return onlineServiceDocument(reply);
}

std::unique_ptr<QDomDocument> ETOnlineService::postMultipart(const QUrl& url, const QPair<QString, QString>& fileField)
{
    QByteArray reply;
    if (!onlineServiceTransfer(OnlineServiceTransfer::Multipart, "postMultipart", url, QString(), QString(), fileField,
                               &reply))
        return nullptr;
    return onlineServiceDocument(reply);
}

std::unique_ptr<QDomDocument> ETOnlineService::postMultipart(const QUrl& url, const QPair<QString, QString>& fileField,
                                                             const QString& user, const QString& password)
{
    QByteArray reply;
    // Without a user the login has to stay empty. Joined regardless it would be ":", which counts
    // as a login and would be set on the connection.
    const QString login = user.isEmpty() ? QString() : user + QLatin1Char(':') + password;
    if (!onlineServiceTransfer(OnlineServiceTransfer::Multipart, "postMultipart", url, QString(), login, fileField,
                               &reply))
        return nullptr;
    return onlineServiceDocument(reply);
}

// An empty user removes the entry of the origin, and a second login for the same origin replaces
// the first. Path and query of the address are ignored, so the login holds for all pictures below
// that scheme, host and port.
void ETOnlineService::setOriginLogin(const QUrl& origin, const QString& user, const QString& password)
{
    if (!origin.isValid() || origin.host().isEmpty())
        return;
    OnlineServiceOriginLogins& registry = onlineServiceOriginLogins();
    std::scoped_lock lock(registry.mutex);
    if (user.isEmpty())
        registry.logins.remove(onlineServiceOriginKey(origin));
    else
        registry.logins.insert(onlineServiceOriginKey(origin), qMakePair(user, password));
}

bool ETOnlineService::downloadFile(const QString& url, const QString& file)
{
    return downloadFile(url, file, QString(), QString());
}

// Finds the login in three steps: the given user, then the one written in the address, then the
// one registered for the origin by setOriginLogin. The address has to pass the web address test
// before any of this, and an empty file name ends the call without a warning.
bool ETOnlineService::downloadFile(const QString& url, const QString& file, const QString& user,
                                   const QString& password)
{
    const QUrl address(url, QUrl::StrictMode);
    const QString shown = onlineServiceLoggedAddress(address);
    if (!ETNetworkingCurl::isWebAddress(address)) {
        qWarning().noquote() << QStringLiteral("ETOnlineService::downloadFile: Adresse nicht erlaubt: %1").arg(shown);
        return false;
    }
    if (file.isEmpty())
        return false;
    // Name and password are taken from the same source. A given user with an empty password does
    // not fall back on the password in the address.
    QString name = user.isEmpty() ? address.userName(QUrl::FullyDecoded) : user;
    QString secret = user.isEmpty() ? address.password(QUrl::FullyDecoded) : password;
    if (name.isEmpty()) {
        // A registered store's pictures authenticate by their origin.
        OnlineServiceOriginLogins& registry = onlineServiceOriginLogins();
        // The lock ends with this block and both strings are copied out, so a long download does
        // not hold up other threads that need the table.
        std::scoped_lock lock(registry.mutex);
        const auto found = registry.logins.constFind(onlineServiceOriginKey(address));
        if (found != registry.logins.constEnd()) {
            name = found->first;
            secret = found->second;
        }
    }
    const QString plain = address.adjusted(QUrl::RemoveUserInfo).toString(QUrl::FullyEncoded);

    std::unique_ptr<ETNetworkingCurl> connection(
        ETNetworking::instance()->createCurlConnection(address.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery)
                                                           .toString(QUrl::FullyEncoded)));
    // The login travels in the address: the transfer layer then sends it
    // at once as Basic authorization (a picture store may serve pictures
    // without asking) and never to another host after a redirect; its log
    // shows the password as "set".
    QUrl withLogin = address.adjusted(QUrl::RemoveUserInfo);
    if (!name.isEmpty()) {
        // Both setters take plain, decoded text, which is why the parts were read fully decoded
        // above. A "%" in a password stays a character and is encoded once when the address is
        // written out.
        withLogin.setUserName(name);
        withLogin.setPassword(secret);
    }
    connection->setUrl(name.isEmpty() ? plain : withLogin.toString(QUrl::FullyEncoded));
    const int result = connection->download(file);
    if (result != 0) {
        qWarning().noquote() << QStringLiteral("ETOnlineService::downloadFile: %1 nicht geladen (%2, HTTP %3)")
                                    .arg(shown)
                                    .arg(result)
                                    .arg(connection->httpCode());
        return false;
    }
    return true;
}

// Writes the text as digits only: two for the width, then a key and a value for each byte, both
// padded to that width, then three for the length. "abc" is filled up to 20 bytes, so at width 3
// the result has 2 + 20 * 6 + 3 = 125 digits. A text of more than 999 encoded bytes gives an empty
// string.
QString ETOnlineService::encodeCredential(const QString& plain)
{
    // Percent encoding leaves only ASCII bytes, and the limit and the length count these, not
    // characters: "ä" becomes "%C3%A4" and counts as 6.
    const QByteArray text = QUrl::toPercentEncoding(plain);
    // The length field has three digits.
    if (text.size() > 999)
        return QString();
    QByteArray bytes = text;
    QRandomGenerator* random = QRandomGenerator::global();
    while (bytes.size() < 20)
        bytes.append(char(random->bounded(256)));
    QList<int> numbers;
    numbers.reserve(bytes.size() * 2);
    int width = 1;
    for (const char c : std::as_const(bytes)) {
        // The value is the byte combined with its key by exclusive or, which the same key undoes.
        // Byte 97 with key 12 gives 109, and 12 with 109 gives 97 again; at width 3 the pair is
        // written "012109".
        const int key = int(random->bounded(255));
        const int value = (uchar(c) ^ key) & 0xFF;
        numbers << key << value;
        // One width serves all numbers, the longest of them deciding. Without it decodeCredential
        // could not tell where a number ends.
        width = std::max({width, int(QString::number(key).size()), int(QString::number(value).size())});
    }
    QString result = QStringLiteral("%1").arg(width, 2, 10, QLatin1Char('0'));
    for (const int n : std::as_const(numbers))
        result += QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    // The length before the filling, not that of the filled bytes; decodeCredential uses it to
    // leave the added bytes out.
    result += QStringLiteral("%1").arg(text.size(), 3, 10, QLatin1Char('0'));
    return result;
}

// Reads the layout of encodeCredential backwards and gives an empty string for anything that does
// not fit it. An encoded empty text gives the same result, so a caller cannot tell the two apart.
QString ETOnlineService::decodeCredential(const QString& scrambled)
{
    if (scrambled.size() < 5)
        return QString();
    for (const QChar c : scrambled) {
        // isDigit also accepts digits of other scripts; the second test keeps to 0 to 9.
        if (!c.isDigit() || c.unicode() > '9')
            return QString();
    }
    const int width = scrambled.left(2).toInt();
    const int length = scrambled.right(3).toInt();
    const QString pairs = scrambled.mid(2, scrambled.size() - 5);
    // The width is tested first because it is a divisor in the last part. At width 3 each pair
    // takes 6 digits, so 120 digits pass as 20 pairs and 121 are refused.
    if (width < 1 || width > 3 || pairs.size() % (2 * width) != 0)
        return QString();
    const int count = int(pairs.size() / (2 * width));
    // The length may be smaller than the number of pairs, since short texts are filled up, but not
    // larger, or the loop would read past the pairs.
    if (length > count)
        return QString();
    QByteArray bytes;
    bytes.reserve(length);
    for (int i = 0; i < length; ++i) {
        const int key = pairs.mid(2 * i * width, width).toInt();
        const int value = pairs.mid((2 * i + 1) * width, width).toInt();
        // Three digits can hold up to 999, which does not fit into a byte.
        if (key > 255 || value > 255)
            return QString();
        bytes.append(char(key ^ value));
    }
    return QUrl::fromPercentEncoding(bytes);
}

// Takes over a new box and drops the connections of the former one to this service. Null only
// forgets the box; the remembered choice stays and is put into the next one.
void ETOnlineService::setUploadCheckBox(QCheckBox* box)
{
    if (m_uploadCheckBox)
        m_uploadCheckBox->disconnect(this);
    m_uploadCheckBox = box;
    if (!box)
        return;
    // Set before the box is connected, so that showing the remembered choice does not call
    // uploadPhotosToServiceStateChanged as a click would.
    box->setChecked(m_uploadAfterOrder);
    connectUploadCheckBox();
}

void ETOnlineService::connectUploadCheckBox()
{
    connect(m_uploadCheckBox.data(), &QCheckBox::stateChanged, this, [this](int state) {
        // A partly checked box counts as not checked. The choice is stored before the hook runs,
        // so the hook already finds the new value.
        m_uploadAfterOrder = state == Qt::Checked;
        uploadPhotosToServiceStateChanged(state);
    });
}

void ETOnlineService::setUploadAfterOrderChecked(bool checked)
{
    // Stored first, so the choice also holds without a box and reaches the next one through
    // setUploadCheckBox.
    m_uploadAfterOrder = checked;
    if (!m_uploadCheckBox)
        return;
    // The box is cut off while it is set and connected again afterwards: a change made by the
    // program does not reach the hook. Connecting without this cut would add a second connection
    // and call the hook twice per click.
    m_uploadCheckBox->disconnect(this);
    m_uploadCheckBox->setChecked(checked);
    connectUploadCheckBox();
}

// A present box has the last word; the stored choice answers only while there is none.
bool ETOnlineService::uploadPhotosToService() const
{
    return m_uploadCheckBox ? m_uploadCheckBox->isChecked() : m_uploadAfterOrder;
}

void ETOnlineService::uploadPhotosToServiceStateChanged(int state)
{
    Q_UNUSED(state);
}

void ETOnlineService::openUrlLogo(QUrl url)
{
    ETSearchImageController::instance()->openUrl(url);
}
