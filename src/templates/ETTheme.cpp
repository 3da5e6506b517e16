/*
 * Implements the theme as a copyable value, with rules for its identifier, expiry and catalogue
 * pages. The copy constructor and assignment both go through setValues(), so a new field must be
 * added there or copies silently lose it.
 */
#include "ETTheme.h"

#include "ETProductType.h"

ETTheme::ETTheme()
    : ETTheme(QStringLiteral("unbekannt"), QStringLiteral("unbekannt"))
{
}

ETTheme::ETTheme(const QString& id, const QString& description)
    : m_id(id.toLower())
    , m_description(description)
{
}

ETTheme::ETTheme(const ETTheme& other)
{
    // During construction the virtual call resolves to ETTheme's own version, so a derived class
    // must copy its additional fields itself.
    setValues(other);
}

ETTheme& ETTheme::operator=(const ETTheme& other)
{
    if (this != &other)
        setValues(other);
    return *this;
}

ETTheme::~ETTheme() = default;

void ETTheme::setValues(const ETTheme& other)
{
    m_id = other.m_id;
    m_productKind = other.m_productKind;
    m_expiry = other.m_expiry;
    m_description = other.m_description;
    m_thumbnail = other.m_thumbnail;
    m_keyAccounts = other.m_keyAccounts;
    m_bindings = other.m_bindings;
    m_backgroundDownloadUrl = other.m_backgroundDownloadUrl;
    m_backgroundDownloadCardsUrl = other.m_backgroundDownloadCardsUrl;
    m_contentDownloadUrl = other.m_contentDownloadUrl;
    m_titlePageColor = other.m_titlePageColor;
    m_logos = other.m_logos;
    m_useSpineText = other.m_useSpineText;
    m_movable = other.m_movable;
    m_noCoverAtStartup = other.m_noCoverAtStartup;
    m_normalBackgrounds = other.m_normalBackgrounds;
    m_customBackgrounds = other.m_customBackgrounds;
    m_contentDownloadList = other.m_contentDownloadList;
    m_defaultCategories = other.m_defaultCategories;
}

void ETTheme::setId(const QString& id, int productKind)
{
    // Lower-cased here as in the constructor, so ids differing only in case are stored alike.
    m_id = id.toLower();
    m_productKind = productKind;
}

QUrl ETTheme::contentDownloadUrl(const ETProductType& type) const
{
    // A type without its own page gets the general one, which may itself be an empty URL.
    return m_contentDownloadList.value(type, m_contentDownloadUrl);
}

void ETTheme::setContentDownloadUrl(const ETProductType& type, const QUrl& url)
{
    m_contentDownloadList.insert(type, url);
}

bool ETTheme::isNormal() const
{
    return m_id.toLower() == QLatin1String("normal");
}

bool ETTheme::isExpired() const
{
    // A theme whose expiry was never set has an invalid date and so counts as expired; one
    // expiring at this very instant does not yet.
    return !m_expiry.isValid() || m_expiry < QDateTime::currentDateTime();
}

QString ETTheme::expiryDateString() const
{
    // The quotes make the hyphens literal text; without a valid expiry the result is an empty
    // string.
    return m_expiry.date().toString(QStringLiteral("yyyy'-'MM'-'dd"));
}

void ETTheme::setDefaultCategory(int chooserKind, const ETThematicCategory& category)
{
    // Replaces any category set earlier for this chooser kind.
    m_defaultCategories.insert(chooserKind, category);
}
