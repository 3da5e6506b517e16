#pragma once

#include <QImage>
#include <QMap>
#include <QString>

// One theme book definition, as far as messages and controllers need it: its
// identifier with the product-type value that goes with it, and its display
// name. Copyable value.
class ETTheme
{
public:
    ETTheme();
    ETTheme(const QString& id, const QString& description);
    virtual ~ETTheme();

    // Lower-case identifier; "unbekannt" in the default theme.
    QString id() const { return m_id; }
    // Display name; "unbekannt" in the default theme.
    QString description() const { return m_description; }
    // The product-type value set together with the id; 0 in the default
    // theme.
    int productType() const { return m_productType; }
    void setId(const QString& id, int productType);
    // The plain product without a theme book (id "normal").
    bool isNormal() const { return m_id == QLatin1String("normal"); }

    // Bindings the theme can be made with (a mask of binding values); every
    // binding in the default theme.
    int bindingMask() const { return m_bindingMask; }
    void setBindingMask(int mask) { m_bindingMask = mask; }
    // The same mask, as the book-type choice asks for it.
    int bindings() const { return m_bindingMask; }
    // "noCoverAtStartup": a new document does not get the theme's cover.
    bool noCoverAtStartup() const { return m_noCoverAtStartup; }
    void setNoCoverAtStartup(bool on) { m_noCoverAtStartup = on; }
    // "spinetext": a photo book of the theme gets a text on its spine.
    bool spineText() const { return m_spineText; }
    void setSpineText(bool on) { m_spineText = on; }
    // Pictures of the theme by product-type identifier (decimal).
    bool hasPicture(const QString& productTypeId) const { return m_pictures.contains(productTypeId); }
    // A null image when the theme has no picture for the key.
    QImage picture(const QString& productTypeId) const { return m_pictures.value(productTypeId); }
    void setPicture(const QString& productTypeId, const QImage& picture) { m_pictures.insert(productTypeId, picture); }

private:
    QString m_id;
    int m_productType = 0;
    QString m_description;
    int m_bindingMask = 0x7FF;
    bool m_noCoverAtStartup = false;
    bool m_spineText = false;
    QMap<QString, QImage> m_pictures;
};
