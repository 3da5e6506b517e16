/*
 * Talks to the Flickr web service: logs the user in, searches the user's photos page by page,
 * fetches thumbnails and photo data, uploads, and reads and fills photo sets. A search starts in
 * createSearchJob, which sees to the login, and goes on in searchInBackground on a worker thread;
 * its results return to the GUI thread by a posted call. Most requests are lists of names and
 * values that restCall turns into an address, signed where asked, and the parse methods read the
 * XML replies. The login record is one static object, so the search job is given the token instead
 * of reading it there.
 */
#include "ETFlickrAPI.h"

#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETDownloadFileName.h"
#include "ETFlickrBackgroundThread.h"
#include "ETImage.h"
#include "ETImageFlickrControllerImageListModel.h"
#include "ETOnlineRecordTable.h"
#include "ETItemRegistry.h"
#include "ETMetaData.h"
#include "ETPlatformIndependent.h"
#include "ETRequesterController.h"
#include "ETSearchGeometry.h"
#include "ETSecretStore.h"
#include "ETThreadSanitizer.h"

#include <QCryptographicHash>
#include <QDomElement>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSettings>
#include <QTimer>
#include <QtDebug>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>

namespace {

// The page ("page", counted from 1 in the reply) and the total of a list of
// photos; both 1 where the reply leaves them out.
void flickrReadPaging(const QDomElement& element, ETResultPaging& paging)
{
    // The service counts pages from 1, the paging from 0: page "3" is stored as 2, and searchItems
    // adds the 1 again.
    paging.page = element.hasAttribute(QStringLiteral("page"))
        ? element.attribute(QStringLiteral("page")).simplified().toInt() - 1
        : 1;
    paging.total = element.hasAttribute(QStringLiteral("total"))
        ? element.attribute(QStringLiteral("total")).simplified().toInt()
        : 1;
}

// The login record: the only place where the login state lives.
std::unique_ptr<ETFlickrAuth>& flickrLoginRecord()
{
    // Handed out by reference so that callers can create, replace or drop the record in place.
    // Null means no login.
    static std::unique_ptr<ETFlickrAuth> record;
    return record;
}

QUrl& flickrAuthorisationAddress()
{
    static QUrl address;
    return address;
}

const QString flickrSettingsGroup = QStringLiteral("flickrService");

QString flickrConfigValue(const char* attribute)
{
    return ETApplicationConfig::instance()->getAttribute(QStringLiteral("flickr"), QLatin1String(attribute)).trimmed();
}

// The photo records of the run by the reference their pictures carry.
ETOnlineRecordTable<ETFlickrPhoto>& flickrPhotoTable()
{
    return ETOnlineRecordTable<ETFlickrPhoto>::ofRun();
}

// Counts the thumbnails of the run: no two share a file name.
std::atomic<int> flickrThumbnailCounter{0};

// A suffix of a picture format the program reads; "jpg" for anything else
// (a reply's format must not shape a path).
QString flickrSafeSuffix(const QString& format)
{
    const QString name =
        ETDownloadFileName::safeFileName(QStringLiteral("flickr.") + format, ETOnlinePhotoService::pictureSuffixes());
    const QString suffix = QFileInfo(name).suffix();
    return suffix.isEmpty() ? QStringLiteral("jpg") : suffix;
}

// Without an "rsp" element the result is a null element. Looking for a child of a null element
// gives null again, so callers can chain their lookups and test the last result alone.
QDomElement flickrRsp(const QDomDocument& reply)
{
    const QDomElement root = reply.documentElement();
    return root.tagName() == QLatin1String("rsp") ? root : reply.firstChildElement(QStringLiteral("rsp"));
}

} // namespace

ETFlickrAPI* ETFlickrAPI::instance()
{
    static ETFlickrAPI* service = new ETFlickrAPI;
    return service;
}

// The list model made here has to be an ETImageFlickrControllerImageListModel, because model()
// casts to that type without a check.
ETFlickrAPI::ETFlickrAPI()
    : ETOnlinePhotoService(new ETImageFlickrControllerImageListModel(ETImageListModelDraggable | ETImageListModelFlag8),
                           nullptr,
                           {.iconFile = QStringLiteral("icons/shared/icon_flickr_ntos.png"),
                            .searchFolder = QStringLiteral("flickrSearch"),
                            .searchKinds = ETSearchParameters::KindKeyword | ETSearchParameters::KindPosition
                                | ETSearchParameters::KindDate | ETSearchParameters::KindScreenshots,
                            .search = true,
                            // Its results are added like locr's: "Alles
                            // Markieren" once results show, "Hinzufügen" with
                            // a selection.
                            .resultListDrivesButtons = true})
{
}

ETImageFlickrControllerImageListModel* ETFlickrAPI::model() const
{
    return static_cast<ETImageFlickrControllerImageListModel*>(resultModel());
}

qint64 ETFlickrAPI::keepPhoto(ETFlickrPhoto* photo)
{
    return flickrPhotoTable().keep(photo);
}

int ETFlickrAPI::nextThumbnailNumber()
{
    return ++flickrThumbnailCounter;
}

ETFlickrPhoto* ETFlickrAPI::photoForReference(qint64 reference)
{
    return flickrPhotoTable().find(reference);
}

// May open dialogs, since a missing login is made up for at once. loginDialog gives 1 for logged
// in, 0 for broken off by the user and -1 for failed. 0 ends quietly, -1 first tells the user that
// the service did not answer or that the login failed. Both return null, so no search starts.
ETBackgroundJob* ETFlickrAPI::createSearchJob(Navigate navigate, const ETSearchParameters&)
{
    if (!isLoggedIn()) {
        // A log-in the user broke off is no failure: nothing more is said.
        const int loggedIn = loginDialog();
        if (loggedIn < 0 && loginUnanswered())
            tellNotAnswering();
        else if (loggedIn < 0)
            ETRequesterController::instance()->information(tr("Flickr Login"), tr("Anmeldung fehlgeschlagen."));
        if (loggedIn != 1)
            return nullptr;
    }
    // The paging has to move first, because the job is given paging() as it then stands. The token
    // goes along so that the search request need not read the login record on the worker thread.
    applyNavigation(navigate);
    const ETFlickrAuth* record = auth();
    return new ETFlickrBackgroundThread(this, record ? record->token : QString(), paging(), lastSearch());
}

// Works with the paging, search and token of the job. The records go into the table before any
// picture is announced, so photoForReference can find the record of each picture shown. The lists
// of photos and references run in parallel: entry i of one belongs to entry i of the other.
void ETFlickrAPI::searchInBackground(ETFlickrBackgroundThread* job)
{
    ETResultPaging paging = job->paging();
    QList<ETFlickrPhoto*> photos;
    const bool answered = request(paging, photos, job->search(), job->token());
    QList<qint64> references;
    for (ETFlickrPhoto* photo : std::as_const(photos))
        references << keepPhoto(photo);
    // The result list and the paging belong to the GUI thread, where the
    // paging buttons and the downloads read them; the job runs on a worker.
    // The hand-over announces the posted call, which ThreadSanitizer cannot
    // see inside the toolkit's event queue.
    static ETThreadSanitizer::HandOver resultsAnnouncement;
    // The lambda takes copies, as it runs later, when the locals here may be gone. Without an
    // answer the empty list replaces the old results, while the old paging stays.
    QMetaObject::invokeMethod(this, resultsAnnouncement.task([this, photos, paging, answered] {
                                  m_photos = photos;
                                  if (answered)
                                      pagingRef() = paging;
                              }),
                              Qt::QueuedConnection);
    if (!answered) {
        reportNoAnswer();
        return;
    }
    const QString folder = thumbnailFolder();
    QDir().mkpath(folder);
    ETItemRegistry* registry = ETItemRegistry::instance();
    for (int i = 0; i < photos.size(); ++i) {
        ETFlickrPhoto* photo = photos.at(i);
        const int number = nextThumbnailNumber();
        const QString file =
            folder + QStringLiteral("%1_thumb.%2").arg(number).arg(flickrSafeSuffix(photo->originalformat));
        // Size code 2 is the "_t" file. A picture whose thumbnail cannot be fetched is not
        // announced, but its record stays in the table.
        if (!downloadFile(photoFileUrl(*photo, 2), file))
            continue;
        ETImage* image = registry->imageForFile(QFileInfo(file));
        if (!image || !image->metaData())
            continue;
        image->metaData()->setValue(ETMetaData::OnlineId, references.at(i));
        photoGetInfo(*photo);
        // The sizes are asked for first because bestSourceUrl picks from them. If that request
        // gets no reply, the picture is still announced, but without a source address and master
        // entry.
        if (photoGetSizes(*photo)) {
            const QUrl source(bestSourceUrl(*photo));
            image->metaData()->setValue(ETMetaData::OnlineUrl, source);
            registry->registerMaster(source, image);
        }
        image->setTitle(photo->title);
        // Asked after the requests for this picture, so a cancelled job still finishes them but no
        // longer announces the picture.
        if (job->isCancelled())
            return;
        emit addImageModel(image);
    }
}

// Code 6, the original, needs the original's secret and format; otherwise code 3, the "_m" file,
// is taken. A picture without a record gives an empty Download.
ETOnlineService::Download ETFlickrAPI::selectedDownload(ETImage* image, const QString& folder) const
{
    const ETFlickrPhoto* photo = photoForReference(recordReference(image));
    if (!photo)
        return Download();
    const int code = !photo->originalsecret.isEmpty() && !photo->originalformat.isEmpty() ? 6 : 3;
    return Download{photoFileUrl(*photo, code),
                    uniqueDownloadFile(folder, QStringLiteral("flickr_o.%1").arg(flickrSafeSuffix(photo->originalformat)))};
}

// Fetches another page of the last search without touching the shown results or their paging. The
// caller gets one function per photo instead of a finished download, so the target name is chosen
// when the function runs. A page that does not come adds nothing and gives false; the warning
// counts from 1, so page 2 is logged as 3.
bool ETFlickrAPI::downloadsOfPage(const ETResultPaging& page, const QString& folder,
                                 QList<std::function<Download()>>* downloads)
{
    // The request notes what the service answered in the paging it is given.
    ETResultPaging other = page;
    QList<ETFlickrPhoto*> found;
    const bool came = request(other, found, lastSearch());
    if (!came)
        qWarning().noquote() << QStringLiteral("ETFlickrAPI: page %1 of the search did not come").arg(page.page + 1);
    for (const ETFlickrPhoto* photo : std::as_const(found)) {
        // The function outlives the photo, which is deleted at the end of this method, so it
        // carries a copy of the record.
        const ETFlickrPhoto record = *photo;
        *downloads << [record, folder] {
            const int code = !record.originalsecret.isEmpty() && !record.originalformat.isEmpty() ? 6 : 3;
            return Download{photoFileUrl(record, code),
                            uniqueDownloadFile(folder, QStringLiteral("flickr_o.%1")
                                                           .arg(flickrSafeSuffix(record.originalformat)))};
        };
    }
    qDeleteAll(found);
    return came;
}

ETFlickrAPI::~ETFlickrAPI()
{
    logout(false);
}

QString ETFlickrAPI::apiKey()
{
    return flickrConfigValue("apikey");
}

QString ETFlickrAPI::sharedSecret()
{
    return flickrConfigValue("sharedsecret");
}

QUrl ETFlickrAPI::webRoot()
{
    return allowedRoot(flickrConfigValue("web"));
}

QUrl ETFlickrAPI::apiRoot()
{
    return allowedRoot(flickrConfigValue("api"));
}

QUrl ETFlickrAPI::wwwRoot()
{
    return allowedRoot(flickrConfigValue("www"));
}

// The farm takes the place of the placeholder in the configured address. An empty or non-numeric
// farm gives an empty address, and photoFileUrl then returns an empty string.
QUrl ETFlickrAPI::staticRoot(const QString& farm)
{
    // The farm number becomes part of the host name: only digits may go in.
    bool number = false;
    farm.toUInt(&number);
    if (!number)
        return QUrl();
    return allowedRoot(flickrConfigValue("static").arg(farm));
}

// Joins the two paths with a single slash: "/x/" and "/services/rest/" give "/x/services/rest/".
// Names and values are encoded before they are joined, so an "&" inside a value ("a&b" becomes
// "a%26b") cannot split an item. An empty root gives an empty address, for which restCall sends
// nothing.
QUrl ETFlickrAPI::addressWith(const QUrl& root, const QString& path, const QueryItems& items)
{
    if (root.isEmpty())
        return QUrl();
    QUrl address = root;
    QString base = address.path();
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    address.setPath(base + path);
    QStringList query;
    for (const auto& item : items)
        query << QString::fromLatin1(QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second));
    address.setQuery(query.join(QLatin1Char('&')), QUrl::StrictMode);
    return address;
}

// Builds the address twice: first without the signature, to compute it over the items, then with
// it as the last item. signature() stops at "api_sig", so it gives the same value for the finished
// address.
QUrl ETFlickrAPI::signedAddressWith(const QUrl& root, const QString& path, const QueryItems& items)
{
    QUrl address = addressWith(root, path, items);
    if (address.isEmpty())
        return address;
    QueryItems all = items;
    all << qMakePair(QStringLiteral("api_sig"), signature(address));
    return addressWith(root, path, all);
}

// Reads the items back from the query, so what is signed is what is sent. With the secret S and
// the query b=2&a=1 the text to hash is "Sa1b2". A name without "=" counts with an empty value.
// Because of the sorting, callers can list their items in any order.
QString ETFlickrAPI::signature(const QUrl& url)
{
    // The service's scheme: the secret, then every name and value in the
    // order of name and value, MD5 in lower-case hex. Values count decoded.
    QList<QPair<QString, QString>> items;
    const QString query = url.query(QUrl::FullyEncoded);
    const QStringList pairs = query.split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString& pair : pairs) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString name = QUrl::fromPercentEncoding(pair.left(equals < 0 ? pair.size() : equals).toLatin1());
        const QString value = equals < 0 ? QString() : QUrl::fromPercentEncoding(pair.mid(equals + 1).toLatin1());
        if (name == QLatin1String("api_sig"))
            break;
        items << qMakePair(name, value);
    }
    std::sort(items.begin(), items.end());
    QString text = sharedSecret();
    for (const auto& item : std::as_const(items))
        text += item.first + item.second;
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// The items travel in the query of the address; the body is empty. Null stands for a missing reply
// as well as for an address that could not be built. A reply may still be an error report from the
// service, so callers must look for the element they need.
std::unique_ptr<QDomDocument> ETFlickrAPI::restCall(const QueryItems& items, bool sign)
{
    const QString path = QStringLiteral("/services/rest/");
    const QUrl address = sign ? signedAddressWith(webRoot(), path, items) : addressWith(webRoot(), path, items);
    if (address.isEmpty())
        return nullptr;
    return postRequest(QString(), QString::fromLatin1(address.toEncoded()));
}

// True as soon as a record exists, even a stored one that loginDialog has loaded but not yet had
// confirmed; isUserLoggedIn leaves that time out.
bool ETFlickrAPI::isLoggedIn()
{
    return flickrLoginRecord() != nullptr;
}

const ETFlickrAuth* ETFlickrAPI::auth()
{
    return flickrLoginRecord().get();
}

QUrl ETFlickrAPI::authorisationUrl()
{
    return flickrAuthorisationAddress();
}

// Asks the service whether it still takes the stored token; just a "user" inside "auth" counts as
// yes. During loginDialog the request goes through loginRequest, so that the user can stop the
// wait. A stopped wait looks like a missing reply here, and loginDialog tells the two apart by
// m_loginStopped.
bool ETFlickrAPI::checkToken()
{
    const auto& record = flickrLoginRecord();
    if (!record || record->token.isEmpty())
        return false;
    const QueryItems items{{QStringLiteral("method"), QStringLiteral("flickr.auth.checkToken")},
                           {QStringLiteral("auth_token"), record->token},
                           {QStringLiteral("api_key"), apiKey()}};
    const std::unique_ptr<QDomDocument> reply = m_loggingIn ? loginRequest(items, nullptr) : restCall(items, true);
    if (!reply) {
        qWarning() << "Error ETFlickrAPI::checkToken() retDoc == NULL";
        return false;
    }
    return !flickrRsp(*reply).firstChildElement(QStringLiteral("auth")).firstChildElement(QStringLiteral("user")).isNull();
}

// Trades the frob for a token once the user has allowed access in the browser. Token and user
// names go straight into the shared record; saving them is left to loginDialog.
bool ETFlickrAPI::updateToken()
{
    const auto& record = flickrLoginRecord();
    if (!record || record->frob.isEmpty())
        return false;
    const QueryItems items{{QStringLiteral("method"), QStringLiteral("flickr.auth.getToken")},
                           {QStringLiteral("api_key"), apiKey()},
                           {QStringLiteral("frob"), record->frob}};
    const std::unique_ptr<QDomDocument> reply = m_loggingIn ? loginRequest(items, nullptr) : restCall(items, true);
    if (!reply) {
        qWarning() << "Error ETFlickrAPI::updateToken() retDoc == NULL";
        return false;
    }
    // A reply without "auth" keeps the previous token.
    const QDomElement authElement = flickrRsp(*reply).firstChildElement(QStringLiteral("auth"));
    if (!authElement.isNull()) {
        const QDomElement token = authElement.firstChildElement(QStringLiteral("token"));
        if (!token.isNull())
            record->token = token.text();
        const QDomElement user = authElement.firstChildElement(QStringLiteral("user"));
        if (!user.isNull()) {
            record->nsid = user.attribute(QStringLiteral("nsid"));
            record->fullname = user.attribute(QStringLiteral("fullname"));
            record->username = user.attribute(QStringLiteral("username"));
        }
    }
    return !record->token.isEmpty();
}

bool ETFlickrAPI::login()
{
    return loginDialog() == 1;
}

// Sends a signed request inside waitForAnswer. A stopped wait drops the reply even if one has
// arrived. Both cancelled and m_loginStopped are raised here but not lowered, so one stop among
// the requests of a login stays noted until the next loginDialog.
std::unique_ptr<QDomDocument> ETFlickrAPI::loginRequest(const QueryItems& items, bool* cancelled)
{
    std::unique_ptr<QDomDocument> reply;
    bool stopped = false;
    waitForAnswer(tr("Warte auf Antwort von %1 ...").arg(name()), nullptr,
                  [&reply, &items] {
                      reply = restCall(items, true);
                      return reply != nullptr;
                  },
                  &stopped);
    if (cancelled)
        *cancelled = *cancelled || stopped;
    m_loginStopped = m_loginStopped || stopped;
    return stopped ? nullptr : std::move(reply);
}

// Gives 1 for logged in, 0 for broken off by the user, -1 for failed. If the service takes the
// stored token, no question appears. Otherwise the user agrees, the service issues a frob, the
// browser opens the page for granting access, and the button of the second question makes
// updateToken fetch the token. The frob has to come before the address, which contains it, and the
// grant before the token.
int ETFlickrAPI::loginDialog()
{
    // The stored login read below is no login until the service took it:
    // the page's button offers "Anmelden" meanwhile.
    m_loggingIn = true;
    m_loginStopped = false;
    // Runs on every way out. The flag falls before the signal, so whoever then asks isUserLoggedIn
    // gets the final state.
    const auto told = qScopeGuard([this] {
        m_loggingIn = false;
        emit loginChanged();
    });
    setLoginUnanswered(false);
    logout(false);
    loadSettings();
    if (checkToken())
        return 1;
    // Without this test the user would be asked to log in right after stopping the wait.
    if (m_loginStopped) {
        logout(false);
        return 0;
    }

    ETRequesterController* requester = ETRequesterController::instance();
    const QString title = tr("Flickr Anmeldung");
    bool ok = false;
    bool brokenOff = false;
    const QString first = QStringLiteral("<b>\"") + ETApplicationConfig::instance()->programName() + QStringLiteral("\" ")
        + tr("benötigt Ihre Authorisierung, bevor Sie Ihre Photos von Flickr herunterladen können.")
        + QStringLiteral("</b><br>") + tr("Die Authorisierung ist ein einfacher Vorgang und wird in Ihrem Browser durchgeführt.")
        + QStringLiteral("<br>") + tr("Starten Sie das Herunterladen der Fotos nach erfolgreicher Anmeldung.");
    if (requester->messageBox(title, first, QMessageBox::Information, int(QMessageBox::Ok) | int(QMessageBox::Default),
                              int(QMessageBox::Cancel) | int(QMessageBox::Escape), 0, nullptr, tr("Anmelden"), tr("Abbrechen"))
        == QMessageBox::Ok) {
        bool cancelled = false;
        const std::unique_ptr<QDomDocument> reply = loginRequest(
            {{QStringLiteral("method"), QStringLiteral("flickr.auth.getFrob")}, {QStringLiteral("api_key"), apiKey()}},
            &cancelled);
        brokenOff = cancelled;
        const QDomElement frob =
            reply ? flickrRsp(*reply).firstChildElement(QStringLiteral("frob")) : QDomElement();
        if (!reply)
            qWarning() << "Error ETFlickrAPI::login() retDoc == NULL";
        if (!frob.isNull()) {
            // loadSettings leaves no record when the stored login is incomplete, so one is made
            // here to hold the frob.
            auto& record = flickrLoginRecord();
            if (!record)
                record = std::make_unique<ETFlickrAuth>();
            record->frob = frob.text();
            flickrAuthorisationAddress() = signedAddressWith(webRoot(), QStringLiteral("/services/auth/"),
                                                             {{QStringLiteral("api_key"), apiKey()},
                                                              {QStringLiteral("perms"), QStringLiteral("write")},
                                                              {QStringLiteral("frob"), record->frob}});
            // The browser opens once the next question is on the screen.
            QTimer browserTimer;
            // The timer needs the event loop that the question below runs while it waits. Being
            // local, it ends with this block, so the browser cannot open after the login is over.
            browserTimer.setSingleShot(true);
            connect(&browserTimer, &QTimer::timeout, this, &ETFlickrAPI::showBrowser);
            browserTimer.start(600);
            const QString second = QStringLiteral("<b>")
                + tr("Nach erfolgreicher Autorisierung der Anwendung im Browser, können Sie das Herunterladen von "
                     "Bildern starten.")
                + QStringLiteral("</b><br>") + tr("Nach der Anmeldung betätigen Sie den ") + QStringLiteral("\"")
                + tr("Anmeldung abschliessen") + QStringLiteral("\"") + tr(" Button.");
            if (requester->messageBox(title, second, QMessageBox::Information, int(QMessageBox::Ok) | int(QMessageBox::Default),
                                      int(QMessageBox::Cancel) | int(QMessageBox::Escape), 0, nullptr,
                                      tr("Anmeldung abschließen"), tr("Abbrechen"))
                == QMessageBox::Ok)
                ok = updateToken();
            else
                brokenOff = true;
        }
    } else {
        brokenOff = true;
    }
    // A login is kept for the next start at once; a failed one still writes
    // what the record holds (a new frob).
    if (ok)
        saveSettings();
    else
        logout(false);
    if (isLoggedIn())
        return 1;
    // A wait for the service that the user stopped breaks the login off.
    if (brokenOff || m_loginStopped)
        return 0;
    // Reached when the login failed without the user breaking it off. createSearchJob reads the
    // note to choose its message.
    setLoginUnanswered(lastRequestUnanswered());
    return -1;
}

// With clear the record is emptied before it is saved, which blanks the stored names and removes
// the stored token; without it the stored login survives and just the one in memory goes. Saving
// has to come before the reset, as saveSettings does nothing without a record. For the same reason
// a logout without a record leaves the stored login untouched, even with clear.
bool ETFlickrAPI::logout(bool clear)
{
    auto& record = flickrLoginRecord();
    if (!record)
        return true;
    if (clear)
        *record = ETFlickrAuth();
    saveSettings();
    record.reset();
    return true;
}

// Names and frob come from the settings, the token from the secret store. An incomplete record is
// dropped again, so afterwards there is either a complete record or none.
void ETFlickrAPI::loadSettings()
{
    auto& record = flickrLoginRecord();
    if (!record)
        record = std::make_unique<ETFlickrAuth>();
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->openSettings();
    QSettings* settings = general->settings();
    settings->beginGroup(flickrSettingsGroup);
    record->fullname = settings->value(QStringLiteral("fullname")).toString();
    record->username = settings->value(QStringLiteral("username")).toString();
    record->frob = settings->value(QStringLiteral("frob")).toString();
    record->nsid = settings->value(QStringLiteral("nsid")).toString();
    // A token kept in the clear by an older version moves to the secret store.
    const QString plainToken = settings->value(QStringLiteral("token")).toString();
    if (settings->contains(QStringLiteral("token"))) {
        // The token is moved before the old entry is removed and before it is read back below, so
        // such a login is found in this same call. An empty old entry is removed without touching
        // the secret store.
        if (!plainToken.isEmpty())
            ETSecretStore::instance()->setPassword(QLatin1String(TokenSecretName), plainToken);
        settings->remove(QStringLiteral("token"));
    }
    settings->endGroup();
    general->closeSettings();
    record->token = ETSecretStore::instance()->password(QLatin1String(TokenSecretName));
    if (!record->isComplete())
        record.reset();
}

// Stores what the record holds, empty fields included, which is how logout(true) wipes the stored
// login. Without a record nothing is written, so what is stored stays.
void ETFlickrAPI::saveSettings()
{
    const auto& record = flickrLoginRecord();
    if (!record)
        return;
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->openSettings();
    QSettings* settings = general->settings();
    settings->beginGroup(flickrSettingsGroup);
    settings->setValue(QStringLiteral("fullname"), record->fullname);
    settings->setValue(QStringLiteral("username"), record->username);
    settings->setValue(QStringLiteral("frob"), record->frob);
    settings->setValue(QStringLiteral("nsid"), record->nsid);
    settings->remove(QStringLiteral("token"));
    settings->endGroup();
    general->closeSettings();
    // An empty token removes the stored one.
    ETSecretStore::instance()->setPassword(QLatin1String(TokenSecretName), record->token);
}

// A logout also opens the service's own logout page, because dropping the record here does not end
// the session in the browser. On logging out, false means that there was no login to end.
bool ETFlickrAPI::login(bool logIn)
{
    if (logIn)
        return login();
    if (!isLoggedIn())
        return false;
    ETPlatformIndependent::startBrowser(addressWith(webRoot(), QStringLiteral("/logout.gne"), {}));
    logout(true);
    return true;
}

bool ETFlickrAPI::isUserLoggedIn() const
{
    return !m_loggingIn && isLoggedIn();
}

QString ETFlickrAPI::loggedInUserName() const
{
    const ETFlickrAuth* record = auth();
    return record ? record->username : QString();
}

void ETFlickrAPI::showBrowser()
{
    // Without a browser the user opens the address by hand and then
    // finishes the log-in with the question's button.
    ETPlatformIndependent::startBrowser(flickrAuthorisationAddress(), [](const QString& address) {
        ETRequesterController::instance()->browserNotStarted(
            address, tr("Flickr Anmeldung"),
            tr("Erlauben Sie dort den Zugriff und betätigen Sie danach den Button \"Anmeldung abschließen\"."));
    });
}

// Sends flickr.test.echo as an XML-RPC call whose one parameter is a struct with the member
// api_key. Any reply that is not an empty document counts, even one that reports a fault, so true
// says that the service answers, not that it accepts the key.
bool ETFlickrAPI::isAvailable()
{
    QDomDocument call;
    QDomElement methodCall = call.createElement(QStringLiteral("methodCall"));
    call.appendChild(methodCall);
    QDomElement methodName = call.createElement(QStringLiteral("methodName"));
    methodName.appendChild(call.createTextNode(QStringLiteral("flickr.test.echo")));
    methodCall.appendChild(methodName);
    QDomElement params = call.createElement(QStringLiteral("params"));
    methodCall.appendChild(params);
    QDomElement param = call.createElement(QStringLiteral("param"));
    params.appendChild(param);
    QDomElement paramValue = call.createElement(QStringLiteral("value"));
    param.appendChild(paramValue);
    QDomElement structure = call.createElement(QStringLiteral("struct"));
    paramValue.appendChild(structure);
    QDomElement member = call.createElement(QStringLiteral("member"));
    structure.appendChild(member);
    QDomElement memberName = call.createElement(QStringLiteral("name"));
    memberName.appendChild(call.createTextNode(QStringLiteral("api_key")));
    member.appendChild(memberName);
    QDomElement memberValue = call.createElement(QStringLiteral("value"));
    member.appendChild(memberValue);
    QDomElement text = call.createElement(QStringLiteral("string"));
    text.appendChild(call.createTextNode(apiKey()));
    memberValue.appendChild(text);

    const QUrl address = addressWith(apiRoot(), QStringLiteral("/services/xmlrpc/"), {});
    const std::unique_ptr<QDomDocument> reply =
        address.isEmpty() ? nullptr : postRequest(call.toString(1), QString::fromLatin1(address.toEncoded()));
    if (!reply) {
        qWarning() << "Error ETFlickrAPI::isAvailable() retDoc == NULL";
        return false;
    }
    return !reply->toString(1).isEmpty();
}

// The order of the items does not matter, since signature() sorts them. "me" stands for the
// logged-in user, which is why the token has to go along. An empty search term leaves the tags out
// instead of sending an empty value.
ETFlickrAPI::QueryItems ETFlickrAPI::searchItems(const ETResultPaging& paging, const ETSearchParameters& search,
                                                 const QString& token)
{
    QueryItems items;
    items << qMakePair(QStringLiteral("method"), QStringLiteral("flickr.photos.search"));
    items << qMakePair(QStringLiteral("user_id"), QStringLiteral("me"));
    if ((search.kinds & ETSearchParameters::KindKeyword) && !search.searchTerm.isEmpty()) {
        items << qMakePair(QStringLiteral("tags"), search.searchTerm);
        items << qMakePair(QStringLiteral("machine_tag_mode"), QStringLiteral("OR"));
    }
    items << qMakePair(QStringLiteral("license"), QStringLiteral("4,5"));
    items << qMakePair(QStringLiteral("per_page"), QString::number(paging.pageSize));
    // Page 0 is sent as 1. The sum is made in 64 bits, so the largest int does not overflow.
    items << qMakePair(QStringLiteral("page"), QString::number(qint64(paging.page) + 1));
    items << qMakePair(QStringLiteral("extras"), QStringLiteral("original_format,original_secret"));
    items << qMakePair(QStringLiteral("sort"), QStringLiteral("relevance"));
    if (search.advanced != 0) {
        if (search.kinds & ETSearchParameters::KindScreenshots)
            items << qMakePair(QStringLiteral("content_type"), QStringLiteral("4"));
        if (search.kinds & ETSearchParameters::KindDate) {
            items << qMakePair(QStringLiteral("min_taken_date"), search.dateFrom);
            items << qMakePair(QStringLiteral("max_taken_date"), search.dateTo);
        }
        // The fields are read as numbers with a decimal point only; what
        // does not read ("50,5", empty) counts as 0.
        const double latitude = search.latitude.toDouble() + search.latitudeMin.toDouble() / 60.0;
        const double longitude = search.longitude.toDouble() + search.longitudeMin.toDouble() / 60.0;
        double latMin = 0;
        double latMax = 0;
        double lonMin = 0;
        double lonMax = 0;
        searchBoundingBox(latitude, longitude, search.radius.toDouble(), latMin, latMax, lonMin, lonMax);
        // The corners go out with longitude before latitude, the lower corner first.
        // QString::number writes a decimal point in any locale, so the comma is free to separate
        // the values. Six significant digits are kept: 48.123456 becomes 48.1235.
        items << qMakePair(QStringLiteral("bbox"), QStringLiteral("%1,%2,%3,%4")
                                                       .arg(QString::number(lonMin, 'g', 6), QString::number(latMin, 'g', 6),
                                                            QString::number(lonMax, 'g', 6),
                                                            QString::number(latMax, 'g', 6)));
    }
    items << qMakePair(QStringLiteral("api_key"), apiKey());
    items << qMakePair(QStringLiteral("auth_token"), token);
    return items;
}

bool ETFlickrAPI::request(ETResultPaging& paging, QList<ETFlickrPhoto*>& photos, const ETSearchParameters& search)
{
    const ETFlickrAuth* record = auth();
    return request(paging, photos, search, record ? record->token : QString());
}

// True means that a reply came, even one without "photos", which leaves list and paging as they
// were. The photos are allocated with new and become the caller's business: searchInBackground
// hands them to the table, downloadsOfPage deletes them.
bool ETFlickrAPI::request(ETResultPaging& paging, QList<ETFlickrPhoto*>& photos, const ETSearchParameters& search,
                          const QString& token)
{
    const std::unique_ptr<QDomDocument> reply = restCall(searchItems(paging, search, token), true);
    if (!reply) {
        qWarning() << "Error ETFlickrAPI::request() retDoc == NULL";
        return false;
    }
    const QDomElement element = flickrRsp(*reply).firstChildElement(QStringLiteral("photos"));
    if (!element.isNull())
        parsePhotos(element, photos, paging);
    return true;
}

// Appends one record per child element and does not clear the list first. The format falls back to
// "jpg", so for these photos it is the original's secret that decides between the codes 6 and 3.
bool ETFlickrAPI::parsePhotos(const QDomElement& element, QList<ETFlickrPhoto*>& photos, ETResultPaging& paging)
{
    flickrReadPaging(element, paging);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto* photo = new ETFlickrPhoto;
        photo->id = child.attribute(QStringLiteral("id")).simplified();
        photo->owner = child.attribute(QStringLiteral("owner")).simplified();
        photo->secret = child.attribute(QStringLiteral("secret")).simplified();
        photo->server = child.attribute(QStringLiteral("server")).simplified();
        photo->farm = child.attribute(QStringLiteral("farm")).simplified();
        photo->title = child.attribute(QStringLiteral("title")).simplified();
        photo->originalformat = child.attribute(QStringLiteral("originalformat")).simplified();
        photo->originalsecret = child.attribute(QStringLiteral("originalsecret")).simplified();
        if (photo->originalformat.isEmpty())
            photo->originalformat = QStringLiteral("jpg");
        photos << photo;
    }
    return true;
}

// False means that no reply came. A reply without sizes gives true and an empty collection, for
// which bestSourceUrl builds the address from the record.
bool ETFlickrAPI::photoGetSizes(ETFlickrPhoto& photo)
{
    const std::unique_ptr<QDomDocument> reply = restCall({{QStringLiteral("method"), QStringLiteral("flickr.photos.getSizes")},
                                                          {QStringLiteral("api_key"), apiKey()},
                                                          {QStringLiteral("photo_id"), photo.id}},
                                                         false);
    if (!reply) {
        qWarning() << "Error ETFlickrAPI::photoGetSizes() retDoc == NULL";
        return false;
    }
    parseSizes(*reply, photo);
    return true;
}

// Old sizes are cleared first, so a second call leaves nothing stale. The service's label is the
// key by which bestSourceUrl looks a size up.
void ETFlickrAPI::parseSizes(const QDomDocument& reply, ETFlickrPhoto& photo)
{
    photo.sizes.clear();
    const QDomElement sizes = flickrRsp(reply).firstChildElement(QStringLiteral("sizes"));
    for (QDomElement child = sizes.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto size = QSharedPointer<ETFlickrPhotoSize>::create();
        size->width = child.attribute(QStringLiteral("width")).toInt();
        size->height = child.attribute(QStringLiteral("height")).toInt();
        size->source = child.attribute(QStringLiteral("source"));
        size->url = child.attribute(QStringLiteral("url"));
        photo.sizes.insert(child.attribute(QStringLiteral("label")), size);
    }
}

bool ETFlickrAPI::photoGetInfo(ETFlickrPhoto& photo)
{
    const std::unique_ptr<QDomDocument> reply = restCall({{QStringLiteral("method"), QStringLiteral("flickr.photos.getInfo")},
                                                          {QStringLiteral("api_key"), apiKey()},
                                                          {QStringLiteral("photo_id"), photo.id}},
                                                         false);
    if (!reply) {
        qWarning() << "Error ETFlickrAPI::photoGetInfo() retDoc == NULL";
        return false;
    }
    parseInfo(*reply, photo);
    return true;
}

// Collects the text of the tags by their id. A tag without an id is passed over; for a repeated id
// the later text stays.
void ETFlickrAPI::parseInfo(const QDomDocument& reply, ETFlickrPhoto& photo)
{
    const QDomElement tags =
        flickrRsp(reply).firstChildElement(QStringLiteral("photo")).firstChildElement(QStringLiteral("tags"));
    auto found = QSharedPointer<QMap<QString, QString>>::create();
    for (QDomElement tag = tags.firstChildElement(); !tag.isNull(); tag = tag.nextSiblingElement()) {
        if (tag.hasAttribute(QStringLiteral("id")))
            found->insert(tag.attribute(QStringLiteral("id")).simplified(), tag.text());
    }
    // A reply without tags leaves the photo's earlier tags in place instead of replacing them with
    // an empty map.
    if (!found->isEmpty())
        photo.tags = found;
}

// Server 12, id 34, secret ab and code 2 give an address ending in "/12/34_ab_t.jpg". Code 6 takes
// the original's secret and format instead, as in "34_cd_o.png"; the callers here ask for it when
// that secret is set. The encoding keeps a slash in a reply's value from adding a step to the
// path.
QString ETFlickrAPI::photoFileUrl(const ETFlickrPhoto& photo, int sizeCode)
{
    const QUrl root = staticRoot(photo.farm);
    if (root.isEmpty())
        return QString();
    QString address = root.toString(QUrl::StripTrailingSlash | QUrl::FullyEncoded) + QLatin1Char('/')
        + QString::fromLatin1(QUrl::toPercentEncoding(photo.server)) + QLatin1Char('/')
        + QString::fromLatin1(QUrl::toPercentEncoding(photo.id)) + QLatin1Char('_');
    if (sizeCode == 6 && !photo.originalsecret.isEmpty())
        return address
            + QStringLiteral("%1_o.%2").arg(QString::fromLatin1(QUrl::toPercentEncoding(photo.originalsecret)),
                                          QString::fromLatin1(QUrl::toPercentEncoding(photo.originalformat)));
    QString letter;
    switch (sizeCode) {
    case 1:
        letter = QStringLiteral("s");
        break;
    case 2:
        letter = QStringLiteral("t");
        break;
    case 3:
        letter = QStringLiteral("m");
        break;
    case 5:
        letter = QStringLiteral("b");
        break;
    default:
        break;
    }
    return address + QStringLiteral("%1_%2.jpg").arg(QString::fromLatin1(QUrl::toPercentEncoding(photo.secret)), letter);
}

// Takes the first label of the fixed list that the service has named: with "Medium" and "Large"
// present it is "Large". Without sizes the address is built from the record. Sizes under other
// labels alone give an empty string.
QString ETFlickrAPI::bestSourceUrl(const ETFlickrPhoto& photo)
{
    if (photo.sizes.isEmpty())
        return photoFileUrl(photo,
                            !photo.originalsecret.isEmpty() && !photo.originalformat.isEmpty() ? 6 : 3);
    for (const char* label : {"Original", "Large", "Medium", "Square", "Thumbnail"}) {
        const auto size = photo.sizes.value(QLatin1String(label));
        if (size)
            return size->source;
    }
    return QString();
}

// Gives the id of the new photo, or an empty string when no reply came or the reply has no
// "photoid". The token is taken from the given auth, not from the shared login record.
QString ETFlickrAPI::uploadPhoto(const QString& file, const ETFlickrAuth& auth)
{
    // The signature covers the two items; the file is not part of it.
    const QUrl address = signedAddressWith(apiRoot(), QStringLiteral("/services/upload/"),
                                           {{QStringLiteral("api_key"), apiKey()},
                                            {QStringLiteral("auth_token"), auth.token}});
    const std::unique_ptr<QDomDocument> reply =
        address.isEmpty() ? nullptr : postMultipart(address, qMakePair(QStringLiteral("photo"), file));
    if (!reply) {
        qWarning() << "Error ETFlickrAPI::uploadPhoto() retDoc == NULL";
        return QString();
    }
    return parseUploadReply(*reply);
}

QString ETFlickrAPI::parseUploadReply(const QDomDocument& reply)
{
    const QDomElement id = flickrRsp(reply).firstChildElement(QStringLiteral("photoid"));
    return id.isNull() ? QString() : id.text();
}

// Asks for the sets of the user whose nsid the login record holds; without a login that id is sent
// empty. The new sets are appended, and deleting them is up to the caller.
bool ETFlickrAPI::photosetgetList(QList<ETFlickrPhotoSet*>& sets)
{
    const ETFlickrAuth* record = auth();
    const std::unique_ptr<QDomDocument> reply =
        restCall({{QStringLiteral("method"), QStringLiteral("flickr.photosets.getList")},
                  {QStringLiteral("api_key"), apiKey()},
                  {QStringLiteral("user_id"), record ? record->nsid : QString()}},
                 false);
    if (!reply) {
        qWarning() << "Error ETFlickrAPI::photosetgetList() retDoc == NULL";
        return false;
    }
    parsePhotoSets(*reply, sets);
    return true;
}

// Title and description are read from child elements, whereas a photo's title is an attribute. The
// number of photos stays text, as sent.
void ETFlickrAPI::parsePhotoSets(const QDomDocument& reply, QList<ETFlickrPhotoSet*>& sets)
{
    const QDomElement list = flickrRsp(reply).firstChildElement(QStringLiteral("photosets"));
    for (QDomElement child = list.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto* set = new ETFlickrPhotoSet;
        set->id = child.attribute(QStringLiteral("id")).simplified();
        set->primary = child.attribute(QStringLiteral("primary")).simplified();
        set->secret = child.attribute(QStringLiteral("secret")).simplified();
        set->server = child.attribute(QStringLiteral("server")).simplified();
        set->photos = child.attribute(QStringLiteral("photos")).simplified();
        set->farm = child.attribute(QStringLiteral("farm")).simplified();
        set->title = child.firstChildElement(QStringLiteral("title")).text();
        set->description = child.firstChildElement(QStringLiteral("description")).text();
        sets << set;
    }
}

// The given set needs its id for the request and its farm for the photos, as photoFileUrl makes
// the host name from it. The paging is filled from the reply but not sent.
bool ETFlickrAPI::photosetgetPhotos(const ETFlickrPhotoSet& set, QList<ETFlickrPhoto*>& photos, ETResultPaging& paging)
{
    const std::unique_ptr<QDomDocument> reply =
        restCall({{QStringLiteral("method"), QStringLiteral("flickr.photosets.getPhotos")},
                  {QStringLiteral("api_key"), apiKey()},
                  {QStringLiteral("photoset_id"), set.id}},
                 false);
    if (!reply) {
        qWarning() << "Error ETFlickrAPI::photosetgetPhotos() retDoc == NULL";
        return false;
    }
    parseSetPhotos(*reply, set, photos, paging);
    return true;
}

// The owner is read once from the set's element and the farm comes from the given set; both are
// the same for all photos of the set. Original format and secret are not read here.
void ETFlickrAPI::parseSetPhotos(const QDomDocument& reply, const ETFlickrPhotoSet& set, QList<ETFlickrPhoto*>& photos,
                                 ETResultPaging& paging)
{
    // A reply without the set reads as page 1 and total 1 without photos.
    const QDomElement photoset = flickrRsp(reply).firstChildElement(QStringLiteral("photoset"));
    const QString owner = photoset.attribute(QStringLiteral("owner")).simplified();
    flickrReadPaging(photoset, paging);
    for (QDomElement child = photoset.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto* photo = new ETFlickrPhoto;
        photo->id = child.attribute(QStringLiteral("id")).simplified();
        photo->secret = child.attribute(QStringLiteral("secret")).simplified();
        photo->server = child.attribute(QStringLiteral("server")).simplified();
        photo->title = child.attribute(QStringLiteral("title")).simplified();
        photo->owner = owner;
        photo->farm = set.farm;
        photos << photo;
    }
}

// Signed and sent with the token, because it changes the user's set. ok turns from 0 to 1 just for
// a reply that has "rsp" and no "err" in it. The message is filled when no reply came; an error
// reported by the service shows in ok alone.
ETUploadResult ETFlickrAPI::photosetaddPhoto(const QString& setId, const ETFlickrPhoto& photo)
{
    ETUploadResult result;
    result.ok = 0;
    const ETFlickrAuth* record = auth();
    const std::unique_ptr<QDomDocument> reply =
        restCall({{QStringLiteral("method"), QStringLiteral("flickr.photosets.addPhoto")},
                  {QStringLiteral("api_key"), apiKey()},
                  {QStringLiteral("photoset_id"), setId},
                  {QStringLiteral("photo_id"), photo.id},
                  {QStringLiteral("auth_token"), record ? record->token : QString()}},
                 true);
    if (!reply) {
        result.message = QStringLiteral("Error ETFlickrAPI::photosetaddPhoto() retDoc == NULL");
        qWarning() << qPrintable(result.message);
        return result;
    }
    const QDomElement rsp = flickrRsp(*reply);
    if (!rsp.isNull() && rsp.firstChildElement(QStringLiteral("err")).isNull())
        result.ok = 1;
    return result;
}

// The overview page compares this name with "Flickr" to choose its texts, so a change here changes
// those too.
QString ETFlickrAPI::name() const
{
    return QStringLiteral("Flickr");
}

QString ETFlickrAPI::disclaimer() const
{
    return tr("This product uses the Flickr,\nbut is neither certified nor licensed by Flickr");
}

// The root loses its trailing slash so that the joined address has no double one. An empty root
// gives an empty string instead of a bare path.
QString ETFlickrAPI::licenseUrl() const
{
    const QUrl root = wwwRoot();
    return root.isEmpty() ? QString() : tr("%1/help/terms/").arg(root.toString(QUrl::StripTrailingSlash));
}

QString ETFlickrAPI::description() const
{
    return tr("Dieses Produkt verwendet die Flickr API, ist jedoch nicht von Flickr zugelassen oder lizenziert.");
}

QUrl ETFlickrAPI::homepageUrl() const
{
    return wwwRoot();
}

// Without a root the result is empty, and the overview page then leaves out the "Info" link.
QString ETFlickrAPI::infoUrl() const
{
    const QUrl root = wwwRoot();
    return root.isEmpty() ? QString() : tr("%1/about/").arg(root.toString(QUrl::StripTrailingSlash));
}
