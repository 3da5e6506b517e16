#include "ETAddOnWebView.h"

#include "ETAddOnWebPage.h"
#include "ETNetworkingQt.h"

#include <QDebug>
#include <QImage>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Seconds to wait for a page and for one of its pictures.
constexpr int kCataloguePageTimeout = 120;
constexpr int kResourceTimeout = 30;
// Pictures fetched for one page at most.
constexpr int kMaximumImages = 200;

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
    return this;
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
    if (!m_client->getData(QNetworkRequest(url), &data, {}, &error, kCataloguePageTimeout)) {
        m_loading = false;
        emit loadFinished(false);
        return;
    }
    m_pageUrl = url;
    document()->setMetaInformation(QTextDocument::DocumentUrl, url.toString(QUrl::RemoveFragment));

    // The pictures the page names are fetched here, outside any painting.
    setHtml(decodeHtml(data));
    const QList<QUrl> wanted = imageNames();
    for (const QUrl& name : wanted) {
        const QUrl imageUrl = m_pageUrl.resolved(name);
        if (!ETAddOnWebPage::isWebAddress(imageUrl))
            continue;
        QByteArray bytes;
        if (!m_client->getData(QNetworkRequest(imageUrl), &bytes, {}, &error, kResourceTimeout))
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
    createWindow()->loadUrl(target);
}
