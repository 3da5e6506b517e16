#include "ETAddOnWebView.h"

#include "ETAddOnWebPage.h"
#include "ETNetworkingQt.h"

#include <QDebug>
#include <QDialog>
#include <QGridLayout>
#include <QImage>
#include <QNetworkRequest>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Seconds to wait for a page and for one of its pictures.
constexpr int kCataloguePageTimeout = 120;
constexpr int kResourceTimeout = 30;
// Pictures fetched for one page at most.
constexpr int kMaximumImages = 200;
// A picture's bytes at most.
constexpr qint64 kMaximumImageBytes = 16 * 1024 * 1024;
// Links of a page that open a window of their own, kept at most.
constexpr int kMaximumWindowLinks = 500;

QString decodeHtml(const QByteArray& data)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(data);
    if (!decoder.isValid())
        return QString::fromUtf8(data);
    return decoder.decode(data);
}

} // namespace

ETAddOnWebView::ETAddOnWebView(QWidget* parent)
    : QTextBrowser(parent)
    , m_client(new ETNetworkingQt(this))
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &ETAddOnWebView::linkClicked);
}

ETAddOnWebView::~ETAddOnWebView() = default;

ETAddOnWebView* ETAddOnWebView::createWindow()
{
    auto* window = new QDialog(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    window->setObjectName(QStringLiteral("ETAddOnWindow"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(true);
    window->setWindowTitle(tr("Mehr herunterladen..."));
    window->resize(600, 600);
    auto* grid = new QGridLayout(window);
    auto* view = new ETAddOnWebView(window);
    if (m_page) {
        auto* page = new ETAddOnWebPage(m_page->catalogueUrl(), view);
        view->setPage(page);
        // Install links of the new window install as this view's do.
        connect(page, &ETAddOnWebPage::downloadAndInstall, m_page, &ETAddOnWebPage::downloadAndInstall);
    }
    grid->addWidget(view, 0, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    auto* close = new QPushButton(tr("Schließen"), window);
    connect(close, &QPushButton::clicked, window, &QDialog::accept);
    grid->addWidget(close, 1, 1, Qt::AlignCenter);
    window->show();
    return view;
}

bool ETAddOnWebView::opensNewWindow(const QUrl& url) const
{
    return m_newWindowLinks.contains(url);
}

QList<QUrl> ETAddOnWebView::newWindowLinks(const QString& html, const QUrl& pageUrl)
{
    static const QRegularExpression anchor(QStringLiteral(R"(<a\s[^>]*>)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attribute(
        QStringLiteral(R"re(([A-Za-z_:][-A-Za-z0-9_:.]*)\s*=\s*("([^"]*)"|'([^']*)'|([^\s"'>]+)))re"));
    QList<QUrl> links;
    for (auto tags = anchor.globalMatch(html); tags.hasNext() && links.size() < kMaximumWindowLinks;) {
        const QString tag = tags.next().captured(0);
        QString href;
        QString target;
        bool hasHref = false;
        for (auto attributes = attribute.globalMatch(tag); attributes.hasNext();) {
            const QRegularExpressionMatch match = attributes.next();
            const QString name = match.captured(1).toLower();
            QString value = match.captured(3) + match.captured(4) + match.captured(5);
            // The character references an address may hold.
            value.replace(QLatin1String("&quot;"), QLatin1String("\""))
                .replace(QLatin1String("&#39;"), QLatin1String("'"))
                .replace(QLatin1String("&lt;"), QLatin1String("<"))
                .replace(QLatin1String("&gt;"), QLatin1String(">"))
                .replace(QLatin1String("&amp;"), QLatin1String("&"));
            if (name == QLatin1String("href")) {
                href = value.trimmed();
                hasHref = true;
            } else if (name == QLatin1String("target")) {
                target = value.trimmed().toLower();
            }
        }
        // The page's own window: no target, "_self", "_parent" or "_top".
        if (!hasHref || target.isEmpty() || target == QLatin1String("_self") || target == QLatin1String("_parent")
            || target == QLatin1String("_top"))
            continue;
        links << pageUrl.resolved(QUrl(href));
    }
    return links;
}

void ETAddOnWebView::loadUrl(const QUrl& url)
{
    if (!ETAddOnWebPage::isWebAddress(url)) {
        qWarning().noquote() << QStringLiteral("ETAddOnWebView::loadUrl address refused: %1")
                                    .arg(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
        emit loadFinished(false);
        return;
    }
    // The download keeps the user interface going: a second click meanwhile
    // is ignored.
    if (m_loading)
        return;
    m_loading = true;
    QByteArray data;
    int error = 0;
    bool tooLarge = false;
    if (!m_client->getData(QNetworkRequest(url), &data, {}, &error, kCataloguePageTimeout, MaximumPageBytes,
                           &tooLarge)) {
        m_loading = false;
        if (tooLarge)
            refusePage(url);
        emit loadFinished(false);
        return;
    }
    // The text browser lays a page out on this thread, and the time (and
    // the stack) that takes grows far faster than the page where tables or
    // blocks nest: a page beyond the program's HTML bounds is not laid out.
    const QString html = decodeHtml(data);
    data.clear();
    if (!ETHtmlImportLimits::isAcceptable(html)) {
        m_loading = false;
        refusePage(url);
        emit loadFinished(false);
        return;
    }
    m_pageUrl = url;
    document()->setMetaInformation(QTextDocument::DocumentUrl, url.toString(QUrl::RemoveFragment));

    // The pictures the page names are fetched here, outside any painting.
    m_newWindowLinks = newWindowLinks(html, url);
    setHtml(html);
    const QList<QUrl> wanted = imageNames();
    for (const QUrl& name : wanted) {
        const QUrl imageUrl = m_pageUrl.resolved(name);
        if (!ETAddOnWebPage::isWebAddress(imageUrl))
            continue;
        QByteArray bytes;
        if (!m_client->getData(QNetworkRequest(imageUrl), &bytes, {}, &error, kResourceTimeout, kMaximumImageBytes))
            continue;
        QImage image;
        if (image.loadFromData(bytes))
            document()->addResource(QTextDocument::ImageResource, name, image);
    }
    if (!wanted.isEmpty())
        document()->markContentsDirty(0, document()->characterCount());
    if (url.hasFragment())
        scrollToAnchor(url.fragment(QUrl::FullyDecoded));
    m_loading = false;
    emit loadFinished(true);
}

void ETAddOnWebView::refusePage(const QUrl& url)
{
    const QString address = url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    qWarning().noquote() << QStringLiteral("ETAddOnWebView::loadUrl page beyond the bounds not shown: %1").arg(address);
    // In place of the page shown before: a link that seems to do nothing
    // would leave the user guessing.
    m_pageUrl = url;
    m_newWindowLinks.clear();
    document()->setMetaInformation(QTextDocument::DocumentUrl, QString());
    setHtml(QStringLiteral("<p>%1</p>")
                .arg(tr("Die Seite %1 ist zu umfangreich oder zu tief verschachtelt und wird nicht angezeigt.")
                         .arg(address)
                         .toHtmlEscaped()));
}

QVariant ETAddOnWebView::loadResource(int, const QUrl&)
{
    // Nothing is fetched from here (this runs while painting): the page load
    // fetched the pictures. The empty answer also keeps the document from
    // reading local files.
    return QVariant(QByteArray());
}

QList<QUrl> ETAddOnWebView::imageNames() const
{
    QList<QUrl> names;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            if (!name.isEmpty() && !names.contains(name) && names.size() < kMaximumImages)
                names.append(name);
        }
    }
    return names;
}

void ETAddOnWebView::linkClicked(const QUrl& link)
{
    const QUrl target = m_pageUrl.resolved(link);
    // A link to a place on the same page only scrolls.
    if (target.adjusted(QUrl::RemoveFragment) == m_pageUrl.adjusted(QUrl::RemoveFragment) && target.hasFragment()
        && !link.toString().contains(QLatin1String("&MAGICWORD"))) {
        scrollToAnchor(target.fragment(QUrl::FullyDecoded));
        return;
    }
    if (m_page && !m_page->acceptNavigationRequest(target, m_pageUrl))
        return;
    if (!m_page && !ETAddOnWebPage::isWebAddress(target))
        return;
    if (opensNewWindow(target))
        createWindow()->loadUrl(target);
    else
        loadUrl(target);
}
