/*
 * Turns a keyword search into cards on a result page. A job made by createSearchJob() calls
 * searchInBackground() on a worker, where request() builds the address, waits for the reply and
 * parses it. Each entry then travels by threadSignal to threadSlot(), which adds the card on the
 * service's own thread and frees the entry. The worker never touches the result widget or its
 * layout; these exist between setupWidgets() and the destruction of its page, and entries arriving
 * outside that time are dropped.
 */
#include "ETGeonamesAPI.h"

#include "ETApplicationConfig.h"
#include "ETGeonamesBackgroundThread.h"
#include "ETGeonamesItem.h"
#include "ETGeonamesRequestItem.h"
#include "ETIconSizeSlider.h"
#include "ETPlatformIndependent.h"
#include "ETSearchImageController.h"
#include "ETThreadSanitizer.h"

#include <QDir>
#include <QDomElement>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextStream>
#include <QVBoxLayout>

#include <climits>

namespace {

// A missing child gives a null element, whose text is an empty string, so callers need no check of
// their own.
QString geonamesChildText(const QDomElement& entry, const char* name)
{
    return entry.firstChildElement(QLatin1String(name)).text();
}

} // namespace

ETGeonamesAPI* ETGeonamesAPI::instance()
{
    // Made on the first call and never deleted. The object belongs to the thread of that first
    // call, which decides where threadSlot() runs, so that call has to come from the GUI thread.
    static ETGeonamesAPI* service = new ETGeonamesAPI;
    return service;
}

ETGeonamesAPI::ETGeonamesAPI()
{
    // All hits form one page.
    pagingRef().pageSize = INT_MAX;
    // The default connection type queues the call when the signal comes from another thread, which
    // is how entries emitted on the worker reach the GUI thread.
    connect(this, &ETGeonamesAPI::threadSignal, this, &ETGeonamesAPI::threadSlot);
}

QUrl ETGeonamesAPI::webServiceRoot()
{
    return ETOnlineService::allowedRoot(
        ETApplicationConfig::instance()->getAttribute(QStringLiteral("geonames"), QStringLiteral("webservice")));
}

QUrl ETGeonamesAPI::wwwRoot()
{
    return ETOnlineService::allowedRoot(
        ETApplicationConfig::instance()->getAttribute(QStringLiteral("geonames"), QStringLiteral("www")));
}

// Empty when no usable root is configured; request() takes that as a failure and sends nothing.
QUrl ETGeonamesAPI::searchAddress(const ETSearchParameters& parameters) const
{
    QUrl address = webServiceRoot();
    if (address.isEmpty())
        return QUrl();
    // One trailing slash is dropped so that the joined path has no double slash: "/api/" and
    // "/api" both become "/api/wikipediaSearch", and an empty path becomes "/wikipediaSearch".
    QString path = address.path();
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    address.setPath(path + QStringLiteral("/wikipediaSearch"));
    // Every value fully percent-encoded: a "+" or "&" of the term stays
    // part of it.
    QList<QPair<QString, QString>> items;
    items << qMakePair(QStringLiteral("maxRows"), QStringLiteral("50"));
    //: enter your language shortcut
    items << qMakePair(QStringLiteral("lang"), tr("de", "enter your language shortcut"));
    // Without the keyword kind the address carries no "q" item at all, rather than an empty one.
    if (parameters.kinds & ETSearchParameters::KindKeyword)
        items << qMakePair(QStringLiteral("q"), parameters.searchTerm);
    QStringList query;
    for (const auto& item : items)
        query << QString::fromLatin1(QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second));
    // The string is already encoded, for example "a+b&c" as "q=a%2Bb%26c", and strict mode takes
    // it as it stands.
    address.setQuery(query.join(QLatin1Char('&')), QUrl::StrictMode);
    return address;
}

QList<ETGeonamesRequestItem> ETGeonamesAPI::parseReply(const QDomDocument& reply)
{
    QList<ETGeonamesRequestItem> entries;
    const QDomElement root = reply.documentElement();
    // Accepts "geonames" either as the document element or directly below it. An empty document
    // has neither and gives an empty list.
    const QDomElement geonames =
        root.tagName() == QLatin1String("geonames") ? root : root.firstChildElement(QStringLiteral("geonames"));
    if (geonames.isNull())
        return entries;
    for (QDomElement entry = geonames.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        ETGeonamesRequestItem item;
        item.lang = geonamesChildText(entry, "lang");
        item.title = geonamesChildText(entry, "title");
        item.summary = geonamesChildText(entry, "summary");
        item.population = geonamesChildText(entry, "population");
        item.elevation = geonamesChildText(entry, "elevation");
        item.lat = geonamesChildText(entry, "lat");
        item.lng = geonamesChildText(entry, "lng");
        item.wikipediaUrl = geonamesChildText(entry, "wikipediaUrl");
        entries << item;
    }
    return entries;
}

bool ETGeonamesAPI::request(QList<ETGeonamesRequestItem*>& items)
{
    // Reads the service's stored search; a job uses the other overload with its own copy, so that
    // a search started later cannot change it.
    return request(lastSearch(), items);
}

bool ETGeonamesAPI::request(const ETSearchParameters& parameters, QList<ETGeonamesRequestItem*>& items)
{
    const QUrl address = searchAddress(parameters);
    if (address.isEmpty())
        return false;
    const std::unique_ptr<QDomDocument> reply = postRequest(QString(), address.toString(QUrl::FullyEncoded));
    if (!reply)
        return false;
    // The heap copies outlive the reply document and pass to the caller. A reply without hits
    // still returns true and leaves items as it was.
    for (const ETGeonamesRequestItem& entry : parseReply(*reply))
        items << new ETGeonamesRequestItem(entry);
    return true;
}

void ETGeonamesAPI::searchInBackground(ETGeonamesBackgroundThread* job)
{
    QList<ETGeonamesRequestItem*> items;
    if (!request(job->parameters(), items)) {
        // Reached without a usable address as well as without a reply; in both cases items is
        // still empty, so nothing has to be freed.
        reportNoAnswer();
        return;
    }
    QDir().mkpath(thumbnailFolder());
    // The progress window learns the number of cards on the GUI thread,
    // where the controller lives; the hand-over announces the posted call,
    // which ThreadSanitizer cannot see inside the toolkit's event queue.
    static ETThreadSanitizer::HandOver stepsAnnouncement;
    // Counted before the loop, and posted before the first entry is emitted: queued calls to the
    // same object run in order, so the step count is set before the first card appears.
    const int steps = int(items.size());
    QMetaObject::invokeMethod(
        this, stepsAnnouncement.task([steps] { ETSearchImageController::instance()->setSearchSteps(steps); }),
        Qt::QueuedConnection);
    qsizetype handed = 0;
    for (; handed < items.size(); ++handed) {
        // A cancel takes effect between two entries. With five entries and a cancel seen at index
        // 2, entries 0 and 1 belong to threadSlot() and entries 2 to 4 are deleted below.
        if (job->isCancelled())
            break;
        emit threadSignal(items.at(handed));
        emit job->ping(1);
    }
    // Entries not handed over are not shown.
    for (qsizetype i = handed; i < items.size(); ++i)
        delete items.at(i);
}

void ETGeonamesAPI::threadSlot(ETGeonamesRequestItem* item)
{
    // Takes ownership before the check, so that an entry arriving after the page is gone is freed
    // too.
    const std::unique_ptr<ETGeonamesRequestItem> entry(item);
    if (!m_resultLayout || !m_resultWidget)
        return;
    auto* card = new ETGeonamesItem(m_resultWidget);
    card->setItem(*entry);
    m_resultLayout->addWidget(card);
    // Counts cards as they are added, so after a cancel the total is smaller than the number of
    // hits in the reply.
    ++pagingRef().total;
}

bool ETGeonamesAPI::isAvailable()
{
    const QUrl address = webServiceRoot();
    if (address.isEmpty())
        return false;
    QUrl search = address;
    QString path = search.path();
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // The probe asks the same path as a search but without a query; it needs only some reply
    // document, not hits.
    search.setPath(path + QStringLiteral("/wikipediaSearch"));
    const std::unique_ptr<QDomDocument> reply = postRequest(QString(), search.toString(QUrl::FullyEncoded));
    if (!reply)
        return false;
    QString text;
    QTextStream stream(&text);
    reply->save(stream, 1);
    // A document that saves to no text at all counts as not available.
    return !text.isEmpty();
}

ETBackgroundJob* ETGeonamesAPI::createSearchJob(Navigate navigate, const ETSearchParameters& parameters)
{
    // One page only: nothing to navigate to.
    if (navigate != NavigateNone)
        return nullptr;
    return new ETGeonamesBackgroundThread(this, parameters);
}

QWidget* ETGeonamesAPI::setupWidgets(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString licence = QStringLiteral("file:")
        + ETPlatformIndependent::instance()->resourcePath(QStringLiteral("keyaccount/GNU_Free_Documentation_License.pdf"));
    auto* notice = new QLabel(page);
    // The four texts are filled in by one arg() call, so a "%" and digit inside one of them is not
    // replaced again. The link address is the fourth argument although it stands before the second
    // in the text.
    notice->setText(QStringLiteral("<html>%1<a href=\"%4\"><nobr>%2</nobr></a>%3</html>")
                        .arg(tr("Das folgende Suchergebnis beinhaltet Artikel aus der freien Enzyklop&auml;die "
                                "Wikipedia und steht unter der "),
                             tr("GNU-Lizenz f&uuml;r freie Dokumentation"),
                             tr(". In der Wikipedia ist eine Liste der Autoren der gefundenen Artikel verf&uuml;gbar."),
                             licence.toHtmlEscaped()));
    openLinksInBrowser(notice);
    notice->setWordWrap(true);
    layout->addWidget(notice);

    auto* scroll = new QScrollArea(parent);
    // Made without a parent because the scroll area takes ownership in setWidget().
    m_resultWidget = new QWidget;
    m_resultWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_resultLayout = new QVBoxLayout(m_resultWidget);
    m_resultLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scroll->setWidget(m_resultWidget);
    // Lets the card column follow the width of the visible area instead of keeping its own size.
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);
    // A page of a dialog that is deleted takes the cards with it.
    connect(page, &QObject::destroyed, this, [this, widget = m_resultWidget] {
        // The comparison matters when setupWidgets() has run again before the old page is
        // destroyed: the old page must not clear the pointers of the new one.
        if (m_resultWidget == widget) {
            m_resultWidget = nullptr;
            m_resultLayout = nullptr;
        }
    });
    return page;
}

void ETGeonamesAPI::clearResults()
{
    ETOnlineService::clearResults();
    if (!m_resultLayout)
        return;
    // takeAt() hands over the layout item only, and deleting that item leaves its widget alive, so
    // card and item are deleted separately. The loop ends when the layout is empty and returns
    // null.
    while (QLayoutItem* entry = m_resultLayout->takeAt(0)) {
        delete entry->widget();
        delete entry;
    }
}

void ETGeonamesAPI::saveSettings()
{
}

void ETGeonamesAPI::updateNavigation()
{
    ETOnlineService::updateNavigation();
    ETSearchImageController* controller = ETSearchImageController::instance();
    // The controller's widgets are touched only while its dialog exists.
    if (!controller->dialog())
        return;
    ETSearchImageController::Widgets& widgets = controller->widgets();
    widgets.keyword->setEnabled(true);
    // Set after the base class's update so that these states win: a single page has nowhere to go,
    // and cards have no pictures to zoom.
    controller->enableNavigation(false, false, false, false);
    widgets.zoom->setEnabled(false);
}

// Does nothing, since the hits are articles without pictures.
void ETGeonamesAPI::downloadPhoto(const QString& folder, QWidget* parent)
{
    Q_UNUSED(folder);
    Q_UNUSED(parent);
}

QString ETGeonamesAPI::name() const
{
    return QStringLiteral("Geonames");
}

QString ETGeonamesAPI::disclaimer() const
{
    // Empty here; setupWidgets() puts the licence notice above the cards itself.
    return QString();
}

QString ETGeonamesAPI::licenseUrl() const
{
    return tr("https://creativecommons.org/licenses/by/3.0/");
}

QString ETGeonamesAPI::description() const
{
    return tr("GeoNames ist eine geographische Datenbank für den freien Download von Texten und Bildern, sowie "
              "weiteren Informationen, speziell aus Wikipedia.");
}

QUrl ETGeonamesAPI::homepageUrl() const
{
    return wwwRoot();
}

QString ETGeonamesAPI::icon() const
{
    return ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/shared/icon_geonames.png"));
}

int ETGeonamesAPI::searchKinds() const
{
    // Matches searchAddress(), which evaluates no other kind.
    return ETSearchParameters::KindKeyword;
}

QString ETGeonamesAPI::thumbnailFolder() const
{
    return ETOnlineService::thumbnailFolder()
        + QStringLiteral("%1/geonamesSearch/thumbs/").arg(ETPlatformIndependent::masterKeyAccountNumber());
}
