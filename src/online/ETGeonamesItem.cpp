/*
 * Shows one article hit as a white card. The constructor lays out empty labels and setItem() fills
 * them from an entry, copying the texts so that the entry may be freed afterwards. Text from the
 * service goes into plain-text labels or is escaped before it becomes part of a link, and only
 * addresses accepted by linkableAddress() become links.
 */
#include "ETGeonamesItem.h"

#include "ETGeonamesRequestItem.h"
#include "ETOnlineService.h"

#include <QGridLayout>
#include <QLabel>
#include <QUrl>

namespace {

// The fixed plain format stops Qt from guessing: markup inside a title or summary appears as typed
// instead of being rendered.
QLabel* geonamesItemPlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel* geonamesItemLinkLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    ETOnlineService::openLinksInBrowser(label);
    return label;
}

// Both parts are escaped, so a quotation mark in the address cannot end the attribute early and an
// ampersand stays part of the address.
QString geonamesItemLink(const QString& address, const QString& text)
{
    return QStringLiteral("<html><a href=\"") + address.toHtmlEscaped() + QStringLiteral("\">") + text.toHtmlEscaped()
        + QStringLiteral("</a></html>");
}

} // namespace

ETGeonamesItem::ETGeonamesItem(QWidget* parent)
    : QGroupBox(parent)
{
    // A child widget does not paint its own window colour by default; without this the white
    // palette below would have no effect.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* grid = new QGridLayout(this);
    m_title = geonamesItemPlainLabel(QStringLiteral("unknown"), this);
    QFont bold = m_title->font();
    bold.setWeight(QFont::Bold);
    m_title->setFont(bold);
    m_summary = geonamesItemPlainLabel(QString(), this);
    // Keeps a long summary from widening the card by its size hint; the text wraps within the
    // width the grid gives it.
    m_summary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_summary->setWordWrap(true);
    m_article = geonamesItemLinkLabel(this);
    m_authors = geonamesItemLinkLabel(this);
    m_latitude = geonamesItemPlainLabel(QString(), this);
    m_longitude = geonamesItemPlainLabel(QString(), this);
    m_elevation = geonamesItemPlainLabel(QString(), this);
    m_population = geonamesItemPlainLabel(QString(), this);

    grid->addWidget(m_title, 0, 0, 1, 5);
    grid->addWidget(m_summary, 1, 0, 1, 5, Qt::AlignTop);
    grid->addWidget(m_article, 2, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_authors, 2, 2, 1, 3, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_latitude, 3, 0, 1, 1, Qt::AlignLeft);
    grid->addWidget(m_longitude, 3, 1, 1, 1, Qt::AlignLeft);
    grid->addWidget(m_elevation, 3, 2, 1, 1, Qt::AlignLeft);
    grid->addWidget(m_population, 3, 3, 1, 1, Qt::AlignLeft);
    // Surplus height goes to the summary row and surplus width to the otherwise unused fifth
    // column, which keeps the four value labels together at the left.
    grid->setRowStretch(1, 10);
    grid->setColumnStretch(4, 10);
}

ETGeonamesItem::~ETGeonamesItem() = default;

QString ETGeonamesItem::linkableAddress(const QString& wikipediaUrl)
{
    const QString text = wikipediaUrl.trimmed();
    if (text.isEmpty())
        return QString();
    QUrl address = QUrl::fromEncoded(text.toUtf8());
    // The service gives its article addresses without a scheme
    // ("de.wikipedia.org/wiki/…"): they are web addresses.
    if (address.scheme().isEmpty() && !text.startsWith(QLatin1Char('/')))
        address = QUrl::fromEncoded("https://" + text.toUtf8());
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    return address.toString(QUrl::FullyEncoded);
}

void ETGeonamesItem::setItem(const ETGeonamesRequestItem& item)
{
    m_title->setText(item.title);
    m_summary->setText(item.summary);
    const QString address = linkableAddress(item.wikipediaUrl);
    if (address.isEmpty()) {
        m_article->setTextFormat(Qt::PlainText);
        m_authors->setTextFormat(Qt::PlainText);
        m_article->setText(tr("Kein Link vorhanden"));
        m_authors->setText(tr("Keine Informationen über die Autoren vorhanden."));
    } else {
        m_article->setText(geonamesItemLink(address, tr("Zum Artikel")));
        m_authors->setText(geonamesItemLink(address + QStringLiteral("?action=history"), tr("Autoren")));
    }
    // The values are shown as the service wrote them, without conversion; a missing one leaves
    // just the caption.
    m_latitude->setText(tr("Breitengrad") + QLatin1Char(' ') + item.lat);
    m_longitude->setText(tr("Längengrad") + QLatin1Char(' ') + item.lng);
    // The reply carries no distance: the label shows the elevation.
    m_elevation->setText(QLatin1Char(' ') + tr("Höhe (m)") + QLatin1Char(' ') + item.elevation);
    m_population->setText(QLatin1Char(' ') + tr("Population") + QLatin1Char(' ') + item.population);
}
