#include "ETAddOnDownloader.h"

#include "ETAddOnInstallationProgressDialog.h"
#include "ETAddOnWebPage.h"
#include "ETAddOnWebView.h"
#include "ETApplicationConfig.h"
#include "ETFileSystemWatcher.h"
#include "ETImageListDelegate.h"
#include "ETKeyAccountManager.h"
#include "ETLogInfo.h"
#include "ETNetworkingError.h"
#include "ETNetworkingQt.h"
#include "ETPlatformIndependent.h"
#include "ETProgressDialogController.h"
#include "ETRequesterController.h"
#include "ETVersionConfig.h"
#include "ETWaitCursor.h"
#include "ETZIP.h"

#include <QDebug>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QListView>
#include <QLabel>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace {

// Seconds to wait for a catalogue page or session file, and for a package.
constexpr int kPageTimeout = 120;
int pageTimeout = kPageTimeout;
constexpr int kPackageTimeout = 3600;
// After Cancel, a package download that receives no byte for this long is
// given up.
constexpr int kCancelStallMilliseconds = 2000;
// The network layer's codes of the web client's errors start here.
constexpr int kWebClientErrorBase = 3500;
// The network layer's error of a server that does not answer.
constexpr int kServerNotAnswering = 3007;
// A session file's bytes at most (a list of package addresses).
constexpr qint64 kMaximumSessionBytes = 1024 * 1024;

QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString safeText(const QUrl& url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo);
}

} // namespace

ETAddOnDownloader::ETAddOnDownloader(const ETTheme& theme, const ETProductType& productType, int kind,
                                     QWidget* parent)
    : ETCrazyDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
    , m_theme(theme)
    , m_productType(productType)
    , m_kind(kind)
{
    setWindowTitle(tr("Mehr herunterladen..."));
    resize(800, 600);

    auto* grid = new QGridLayout(this);

    m_listView = new QListView(this);
    m_listView->setViewMode(QListView::IconMode);
    m_listView->setGridSize(QSize(160, 70));
    m_listView->setWordWrap(false);
    m_listView->setFixedWidth(165);
    m_listView->setUniformItemSizes(true);
    m_listView->setTextElideMode(Qt::ElideRight);
    m_listView->setMovement(QListView::Static);
    auto* delegate = new ETImageListDelegate(m_listView);
    delegate->setHighlightColor(QColor());
    m_listView->setItemDelegate(delegate);
    m_model = new QStandardItemModel(this);
    m_listView->setModel(m_model);
    connect(m_listView, &QListView::clicked, this, &ETAddOnDownloader::changeTab);
    grid->addWidget(m_listView, 0, 0);

    m_stack = new QStackedWidget(this);
    grid->addWidget(m_stack, 0, 1, 1, 3);
    grid->setColumnStretch(0, 2);

    auto* close = new QPushButton(tr("Schließen"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(close, 1, 2);

    createPages();
    showKind(m_kind);
}

ETAddOnDownloader::~ETAddOnDownloader() = default;

QUrl ETAddOnDownloader::catalogueServer()
{
    QString text = ETApplicationConfig::instance()->addOnCatalogueURL().trimmed();
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    const QUrl server(text, QUrl::StrictMode);
    // As for the photo services, an address with a login in it is refused.
    if (!ETAddOnWebPage::isWebAddress(server) || !server.userInfo().isEmpty())
        return QUrl();
    return server;
}

QUrl ETAddOnDownloader::buildCatalogueUrl(int kind) const
{
    const QUrl server = catalogueServer();
    if (!server.isValid())
        return QUrl();
    QUrl url(server);
    url.setPath(server.path() + QStringLiteral("/layout/default/index.php"));

    QString type;
    switch (kind) {
    case Backgrounds:
        type = QStringLiteral("backgrounds");
        break;
    case Contents:
        type = QStringLiteral("contents");
        break;
    case Cliparts:
        type = QStringLiteral("cliparts");
        break;
    default:
        type = QStringLiteral("masks");
        break;
    }
    const QList<QPair<QString, QString>> items = {
        {QStringLiteral("type"), type},
        {QStringLiteral("os"), ETPlatformIndependent::platformName()},
        {QStringLiteral("clientid"), ETApplicationConfig::instance()->clientID()},
        {QStringLiteral("version"), QString::number(ETVersionConfig::instance()->versionAsNumber())},
        {QStringLiteral("language"), ETApplicationConfig::instance()->language()},
        {QStringLiteral("keyaccount"), QString::number(ETKeyAccountManager::instance()->masterKeyAccount())},
        {QStringLiteral("product"), m_productType.articleCode()},
        {QStringLiteral("theme"), m_theme.id()},
    };
    QStringList query;
    for (const auto& item : items)
        query << item.first + QLatin1Char('=') + encoded(item.second);
    url.setQuery(query.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

void ETAddOnDownloader::createPages()
{
    if (m_productType.canHaveBackground()) {
        const QUrl url = buildCatalogueUrl(Backgrounds);
        if (url.isValid())
            createWebView(url, tr("Hintergründe"), QStringLiteral("backgrounds"), Backgrounds);
    }
    if (!m_theme.isNormal()) {
        const QUrl url = buildCatalogueUrl(Contents);
        if (url.isValid())
            createWebView(url, tr("Inhalte"), QStringLiteral("contents"), Contents);
    }
    QUrl url = buildCatalogueUrl(Cliparts);
    if (url.isValid())
        createWebView(url, tr("Cliparts"), QStringLiteral("cliparts"), Cliparts);
    url = buildCatalogueUrl(Masks);
    if (url.isValid())
        createWebView(url, tr("Passepartout"), QStringLiteral("masks"), Masks);
}

void ETAddOnDownloader::createWebView(const QUrl& url, const QString& label, const QString& iconName, int kind)
{
    // Check that the catalogue answers; the page is shown either way. A
    // server that cannot be reached is told once: the other pages neither
    // ask nor wait for it again.
    if (!m_serverUnreachable)
        checkCatalogue(url);

    auto* view = new ETAddOnWebView(m_stack);
    auto* page = new ETAddOnWebPage(catalogueServer(), view);
    view->setPage(page);
    connect(page, &ETAddOnWebPage::downloadAndInstall, this,
            qOverload<const QUrl&>(&ETAddOnDownloader::downloadAndInstall));
    connect(view, &ETAddOnWebView::loadFinished, this, &ETAddOnDownloader::loadOfPageFinished);
    m_pageUrls.insert(kind, url);
    showPageOrNote(view, url);
    addPage(view, label, iconName, kind);
}

bool ETAddOnDownloader::checkCatalogue(const QUrl& url)
{
    ETNetworkingQt client;
    for (;;) {
        QByteArray data;
        int error = 0;
        bool tooLarge = false;
        bool answered = false;
        bool cancelled = false;
        {
            // A catalogue slow to answer keeps the user waiting: a window
            // says so at once, and its "Abbrechen" ends the wait.
            const ETWaitCursor wait;
            ETProgressDialogController waiting;
            waiting.start(tr("Der Katalog wird geladen ..."), 0, 0, isVisible() ? this : nullptr);
            if (QProgressDialog* dialog = waiting.dialog()) {
                dialog->setObjectName(QStringLiteral("addOnCatalogueWait"));
                connect(dialog, &QProgressDialog::canceled, &client, [&client, &cancelled] {
                    cancelled = true;
                    client.abort();
                });
            }
            // A page too long to be shown still answered: its view says so.
            answered = client.getData(QNetworkRequest(url), &data, {}, &error, pageTimeout,
                                      ETAddOnWebView::MaximumPageBytes, &tooLarge)
                || tooLarge;
            waiting.finish(0);
        }
        if (answered) {
            m_serverUnreachable = false;
            return true;
        }
        if (cancelled) {
            // The user gave up: no page asks the catalogue again until one
            // is chosen.
            m_serverUnreachable = true;
            m_checkCancelled = true;
            return false;
        }
        if (!askRetry(error, m_stack)) {
            m_serverUnreachable = isConnectionError(error);
            return false;
        }
    }
}

void ETAddOnDownloader::setPageTimeout(int seconds)
{
    pageTimeout = seconds > 0 ? seconds : kPageTimeout;
}

void ETAddOnDownloader::showPageOrNote(ETAddOnWebView* view, const QUrl& url)
{
    if (m_serverUnreachable)
        view->setHtml(QStringLiteral("<p>%1</p>")
                          .arg(tr("Der Katalog der Zusatzpakete ist zur Zeit nicht erreichbar. Bitte versuchen Sie es "
                                  "später noch einmal mit einem Klick auf die Seite in der Liste links.")
                                   .toHtmlEscaped()));
    else
        view->loadUrl(url);
}

void ETAddOnDownloader::retryPage(ETAddOnWebView* view, int kind)
{
    // A page is asked for again as long as none of it was shown: the
    // catalogue may answer by now (the connection is back, the server
    // runs again). A page shown stays as it is.
    // The user interface goes on while the catalogue is asked: a click
    // meanwhile waits for the answer to this one.
    if (m_retrying || !view->url().isEmpty() || !m_pageUrls.contains(kind))
        return;
    m_retrying = true;
    const QPointer<ETAddOnWebView> shown(view);
    const QUrl url = m_pageUrls.value(kind);
    checkCatalogue(url);
    if (shown)
        showPageOrNote(shown, url);
    m_retrying = false;
}

bool ETAddOnDownloader::isConnectionError(int error)
{
    // The web client's codes below 200 are those of the connection and the
    // proxy; from 200 on the server answered (a page missing, refused ...).
    return error > 0 && error < 200;
}

void ETAddOnDownloader::addPage(ETAddOnWebView* view, const QString& label, const QString& iconName, int kind)
{
    const QString iconPath = ETPlatformIndependent::instance()->resourcePath(
        QStringLiteral("icons/downloads/%1.png").arg(iconName));
    auto* item = new QStandardItem(QIcon(iconPath), label);
    item->setData(kind, KindRole);
    item->setSizeHint(QSize(160, 80));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    m_model->appendRow(item);
    m_stack->addWidget(view);
    m_pages.insert(kind, view);
}

void ETAddOnDownloader::showKind(int kind)
{
    ETAddOnWebView* view = m_pages.value(kind);
    if (!view)
        return;
    m_stack->setCurrentWidget(view);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (index.data(KindRole).toInt() == kind) {
            m_listView->setCurrentIndex(index);
            break;
        }
    }
}

void ETAddOnDownloader::changeTab(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int kind = index.data(KindRole).toInt();
    if (ETAddOnWebView* view = m_pages.value(kind)) {
        m_stack->setCurrentWidget(view);
        retryPage(view, kind);
    }
}

void ETAddOnDownloader::loadOfPageFinished(bool ok)
{
    if (!ok)
        qWarning("ETAddOnDownloader::loadOfPageFinished page not loaded. Network problem");
}

bool ETAddOnDownloader::askRetry(int error, QWidget* parent)
{
    // The web client ends a request that ran out of time by aborting it; a
    // cancel by the user never comes here. The user is told that the
    // server does not answer, with the offer to try again or to look at
    // the network settings, not that a request was aborted.
    const int code = error == int(QNetworkReply::OperationCanceledError) ? kServerNotAnswering
                                                                         : error + kWebClientErrorBase;
    return ETNetworkingError(code).askRetry(parent);
}

void ETAddOnDownloader::downloadAndInstall(const QUrl& link)
{
    const QUrlQuery query(link);
    QStringList packages;
    int failures = 0;
    if (query.hasQueryItem(QStringLiteral("file1"))) {
        packages << query.queryItemValue(QStringLiteral("file1"), QUrl::FullyDecoded);
    } else if (query.hasQueryItem(QStringLiteral("SESSION"))) {
        // The window shows while the list is fetched: a server that is slow
        // to answer is not taken for a click that did nothing.
        std::unique_ptr<ETAddOnInstallationProgressDialog> progress = startProgress();
        m_installing = true;
        m_closedWhileInstalling = false;
        const bool fetched = fetchSession(query.queryItemValue(QStringLiteral("SESSION"), QUrl::FullyDecoded),
                                          progress.get(), &packages, &failures);
        m_installing = false;
        if (fetched)
            installPackages(packages, failures, std::move(progress));
        return;
    } else {
        ETRequesterController::instance()->warning(
            tr("Hinweis"), tr("Ihre Auswahl konnte nicht ermittelt werden. Evtl. liegt hier ein interner Fehler "
                              "vor. Bitte probieren Sie es in einigen Tagen noch einmal."));
        return;
    }
    installPackages(packages, failures, nullptr);
}

void ETAddOnDownloader::downloadAndInstall(const QStringList& packages)
{
    installPackages(packages, 0, nullptr);
}

std::unique_ptr<ETAddOnInstallationProgressDialog> ETAddOnDownloader::startProgress()
{
    auto progress = std::make_unique<ETAddOnInstallationProgressDialog>(this);
    progress->show();
    return progress;
}

bool ETAddOnDownloader::fetchSession(const QString& session, ETAddOnInstallationProgressDialog* progress,
                                     QStringList* packages, int* failures)
{
    // How many packages follow is not known yet.
    progress->filesCounterLabel()->clear();
    progress->filesProgressBar()->setRange(0, 0);
    progress->downloadProgressBar()->setRange(0, 0);
    QUrl url = catalogueServer();
    url.setPath(url.path() + QStringLiteral("/sessions/") + encoded(session) + QStringLiteral(".ses"),
                QUrl::StrictMode);
    ETNetworkingQt client;
    m_request = &client;
    // A list has nothing to finish: Cancel stops the wait at once.
    connect(progress, &ETAddOnInstallationProgressDialog::cancelRequested, &client, &ETNetworkingQt::abort);
    bool fetched = true;
    for (;;) {
        int error = 0;
        const QStringList lines = client.getLines(QNetworkRequest(url), {}, &error, pageTimeout, kMaximumSessionBytes);
        if (m_closedWhileInstalling || progress->isCancelled()) {
            fetched = false;
            break;
        }
        if (error == 0) {
            *packages = lines;
            break;
        }
        if (!askRetry(error, this)) {
            // The package list is unknown: nothing can be installed.
            ++*failures;
            break;
        }
    }
    m_request = nullptr;
    if (!fetched && !m_closedWhileInstalling)
        ETRequesterController::instance()->information(tr("Hinweis"),
                                                       tr("Die Installation der Zusatzpakete wurde abgebrochen."));
    return fetched;
}

void ETAddOnDownloader::done(int result)
{
    if (m_installing) {
        m_closedWhileInstalling = true;
        if (m_request)
            m_request->abort();
    }
    ETCrazyDialog::done(result);
}

void ETAddOnDownloader::installPackages(const QStringList& packages, int failuresBefore,
                                        std::unique_ptr<ETAddOnInstallationProgressDialog> progress)
{
    if (!progress)
        progress = startProgress();
    progress->setNumOfTotalFiles(int(packages.size()));
    progress->setCurrentFileNumber(0);
    m_installing = true;
    m_closedWhileInstalling = false;

    int failures = failuresBefore;
    bool cancelled = false;
    int finished = 0;
    for (const QString& entry : packages) {
        progress->downloadProgressBar()->setMaximum(0);
        progress->downloadProgressBar()->setValue(-1);
        // An empty line (a session file ends with a line feed) names nothing.
        const QString text = entry.trimmed();
        if (!text.isEmpty()) {
            const QUrl url(text, QUrl::StrictMode);
            if (!url.isValid() || !ETAddOnWebPage::sameServer(url, catalogueServer())) {
                qWarning().noquote() << QStringLiteral(
                                            "ETAddOnDownloader::downloadAndInstall package address refused: %1")
                                            .arg(text.left(200));
                ++failures;
            } else if (!installPackage(url, progress.get())) {
                ++failures;
            }
        }
        ++finished;
        progress->setCurrentFileNumber(finished);
        if (m_closedWhileInstalling)
            break;
        if (progress->isCancelled()) {
            cancelled = true;
            break;
        }
    }
    m_installing = false;

    // The user closed the catalogue: nothing more is said over the editor.
    if (m_closedWhileInstalling)
        return;
    if (cancelled)
        ETRequesterController::instance()->information(tr("Hinweis"),
                                                       tr("Die Installation der Zusatzpakete wurde abgebrochen."));
    else if (failures > 0)
        ETRequesterController::instance()->warning(tr("Hinweis"),
                                                   tr("Einige Zusatzpakete konnten nicht installiert werden."));
    else
        ETRequesterController::instance()->information(tr("Hinweis"),
                                                       tr("Installation der Zusatzpakete abgeschlossen."));
}

bool ETAddOnDownloader::installPackage(const QUrl& url, ETAddOnInstallationProgressDialog* progress)
{
    ETNetworkingQt client;
    m_request = &client;
    // Cancel lets a package whose bytes are arriving finish; a package that
    // has sent nothing yet, or whose bytes stop coming, is given up at once:
    // a server that hangs must not keep the user waiting for the time-out,
    // nor install the package when it wakes up after the cancel.
    qint64 received = 0;
    qint64 receivedAtLastLook = -1;
    QTimer stalled;
    stalled.setInterval(kCancelStallMilliseconds);
    connect(&stalled, &QTimer::timeout, &client, [&] {
        if (received == receivedAtLastLook)
            client.abort();
        receivedAtLastLook = received;
    });
    const auto giveUpOnCancel = [&] {
        if (received == 0)
            client.abort();
        receivedAtLastLook = received;
        stalled.start();
    };
    const QMetaObject::Connection onCancel =
        connect(progress, &ETAddOnInstallationProgressDialog::cancelRequested, &client, giveUpOnCancel);
    if (progress->isCancelled())
        giveUpOnCancel();
    std::unique_ptr<QTemporaryFile> file;
    for (;;) {
        int error = 0;
        file.reset(client.downloadFile(
            QNetworkRequest(url),
            [progress, &received](qint64 bytes, qint64 total) {
                received = bytes;
                progress->downloadProgress(bytes, total);
            },
            &error, kPackageTimeout));
        if (m_closedWhileInstalling)
            return false;
        if (error == 0 && file)
            break;
        file.reset();
        // Given up on by the cancel: no network error to ask about.
        if (progress->isCancelled() || !askRetry(error, this)) {
            m_request = nullptr;
            return false;
        }
    }
    disconnect(onCancel);
    stalled.stop();
    m_request = nullptr;
    qCDebug(zelkLog).noquote() << QStringLiteral("ETAddOnDownloader::downloadAndInstall downloading %1 as temp %2")
                                      .arg(safeText(url), file->fileName());
    if (file->size() < 1)
        qWarning().noquote() << QStringLiteral("ETAddOnDownloader::downloadAndInstall file %1 is less than 1 byte")
                                    .arg(file->fileName());
    QStringList written;
    const bool unpacked =
        ETZIP::unzipAllFilesToDir(file->fileName(), ETPlatformIndependent::instance()->addOnDir(), &written);
    if (!written.isEmpty())
        ETFileSystemWatcher::instance()->reportChangedFiles(written);
    return unpacked;
}
