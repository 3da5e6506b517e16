#pragma once

#include "ETProductType.h"
#include "ETThematicCategory.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QUrl>

// One theme book definition: a design line a photo product can be made in,
// for which product kind and key accounts, until when, with which bindings,
// pictures, logos and catalogue pages, how its contents behave in the editor
// and which thematic category each chooser shows first. Every document
// carries one; the plain product uses the theme "normal". A theme holds no
// templates: templates name the themes they belong to. Copyable value.
class ETTheme
{
public:
    // The logo of a book type, with the size it is meant to have; a failed
    // look-up gives a null image and the size (-1, -1).
    struct Logo
    {
        QImage image;
        QSize size{-1, -1};
    };

    // Chooser kinds, the keys of the default categories.
    enum ChooserKind {
        ChooserClipart = 1,
        ChooserBackground = 2,
        ChooserContent = 3,
        ChooserFading = 4,
        ChooserLayout = 5,
        ChooserFrame = 6
    };

    // The default theme: id and description "unbekannt", expired.
    ETTheme();
    ETTheme(const QString& id, const QString& description);
    ETTheme(const ETTheme& other);
    ETTheme& operator=(const ETTheme& other);
    virtual ~ETTheme();

    // Assigns every field of other at once.
    virtual void setValues(const ETTheme& other);

    // Lower-case identifier that templates and project files refer to.
    QString id() const { return m_id; }
    // Product kind of the theme ("PRODUCT_FOTOBOOK" 8 ...); 0 for none.
    int productKind() const { return m_productKind; }
    // Sets the identifier (lower-cased) with the product kind.
    void setId(const QString& id, int productKind);
    void setProductKind(int kind) { m_productKind = kind; }
    QDateTime expiry() const { return m_expiry; }
    void setExpiry(const QDateTime& expiry) { m_expiry = expiry; }
    QString description() const { return m_description; }
    void setDescription(const QString& description) { m_description = description; }
    QImage thumbnail() const { return m_thumbnail; }
    void setThumbnail(const QImage& thumbnail) { m_thumbnail = thumbnail; }
    QList<int> keyAccounts() const { return m_keyAccounts; }
    void setKeyAccounts(const QList<int>& keyAccounts) { m_keyAccounts = keyAccounts; }
    // Bindings the theme supports, an OR of binding flags.
    int bindings() const { return m_bindings; }
    void setBindings(int bindings) { m_bindings = bindings; }
    QUrl backgroundDownloadUrl() const { return m_backgroundDownloadUrl; }
    void setBackgroundDownloadUrl(const QUrl& url) { m_backgroundDownloadUrl = url; }
    QUrl backgroundDownloadCardsUrl() const { return m_backgroundDownloadCardsUrl; }
    void setBackgroundDownloadCardsUrl(const QUrl& url) { m_backgroundDownloadCardsUrl = url; }
    // The general theme-content catalogue page.
    QUrl contentDownloadUrl() const { return m_contentDownloadUrl; }
    void setContentDownloadUrl(const QUrl& url) { m_contentDownloadUrl = url; }
    // The catalogue page of the product type, else the general one.
    QUrl contentDownloadUrl(const ETProductType& type) const;
    // Catalogue pages per product type (the whole type: gifts and
    // decorations of one number differ by their names).
    QHash<ETProductType, QUrl> contentDownloadList() const { return m_contentDownloadList; }
    void setContentDownloadUrl(const ETProductType& type, const QUrl& url);
    QColor titlePageColor() const { return m_titlePageColor; }
    void setTitlePageColor(const QColor& color) { m_titlePageColor = color; }
    bool useSpineText() const { return m_useSpineText; }
    void setUseSpineText(bool on) { m_useSpineText = on; }
    bool movable() const { return m_movable; }
    void setMovable(bool on) { m_movable = on; }
    // When clear, a document taking the theme gets its cover on page one.
    bool noCoverAtStartup() const { return m_noCoverAtStartup; }
    void setNoCoverAtStartup(bool on) { m_noCoverAtStartup = on; }
    // The backgrounds of the theme "normal" are offered with this theme too.
    bool normalBackgrounds() const { return m_normalBackgrounds; }
    void setNormalBackgrounds(bool on) { m_normalBackgrounds = on; }
    bool customBackgrounds() const { return m_customBackgrounds; }
    void setCustomBackgrounds(bool on) { m_customBackgrounds = on; }

    // The id, lower-cased, is "normal".
    bool isNormal() const;
    // The expiry lies before now; a null or invalid expiry counts as expired.
    bool isExpired() const;
    // The expiry's date as "yyyy-MM-dd".
    QString expiryDateString() const;
    bool hasKeyAccount(int keyAccount) const { return m_keyAccounts.contains(keyAccount); }

    // Logos by product-type number; a later logo of one number replaces it.
    bool hasLogo(int productTypeId) const { return m_logos.contains(productTypeId); }
    Logo logo(int productTypeId) const { return m_logos.value(productTypeId); }
    void setLogo(int productTypeId, const Logo& logo) { m_logos.insert(productTypeId, logo); }
    QMap<int, Logo> logos() const { return m_logos; }

    // The category a chooser of the kind shows first; empty when none.
    ETThematicCategory defaultCategory(int chooserKind) const { return m_defaultCategories.value(chooserKind); }
    void setDefaultCategory(int chooserKind, const ETThematicCategory& category);

private:
    QString m_id;
    int m_productKind = 0;
    QDateTime m_expiry;
    QString m_description;
    QImage m_thumbnail;
    QList<int> m_keyAccounts;
    int m_bindings = 0;
    QUrl m_backgroundDownloadUrl;
    QUrl m_backgroundDownloadCardsUrl;
    QUrl m_contentDownloadUrl;
    QColor m_titlePageColor;
    QMap<int, Logo> m_logos;
    bool m_useSpineText = false;
    bool m_movable = false;
    bool m_noCoverAtStartup = false;
    bool m_normalBackgrounds = true;
    bool m_customBackgrounds = false;
    QHash<ETProductType, QUrl> m_contentDownloadList;
    QMap<int, ETThematicCategory> m_defaultCategories;
};
