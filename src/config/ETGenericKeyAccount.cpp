/*
 * Builds partner records from the lab's partner list and serves them as items for views. Reading
 * an element fills number, texts, key-account numbers and ways of ordering; the number then names
 * the cached logo and terms files, so it has to be read first. Logos are held at a limited size,
 * and a drawn placeholder stands in when there is none. Views get their values through data(),
 * which answers from the record's own members.
 */
#include "ETGenericKeyAccount.h"

#include "ETPlatformIndependent.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

// The class has no Q_OBJECT macro, so an inherited tr() would search the context of QObject
// instead of this one.
QString translatedPartnerText(const char* text)
{
    return QCoreApplication::translate("ETGenericKeyAccount", text);
}

// Base-10 text; anything that is not a number reads as 0.
int intAttribute(const QDomElement& element, const QString& name)
{
    return element.attribute(name).toInt(nullptr, 10);
}

// These groups are known but not handled. Keeping them apart lets readPartner warn only about
// groups it does not know.
bool isUnsupportedGroup(int group)
{
    return group >= 1 && group <= 4;
}

} // namespace

ETGenericKeyAccount::ETGenericKeyAccount(QObject* parent)
    : QObject(parent)
{
    setEditable(false);
}

ETGenericKeyAccount::ETGenericKeyAccount(const QDomElement& partner, QObject* parent)
    : QObject(parent)
{
    setEditable(false);
    readPartner(partner);
    loadLogo();
    // loadTerms leaves the text untouched when it fails, so the notice is set only then. An empty
    // file counts as read and gives empty terms.
    if (!loadTerms())
        m_terms = translatedPartnerText("Für diesen Partner konnten keine AGBs gefunden werden");
}

ETGenericKeyAccount::~ETGenericKeyAccount() = default;

// The 0 means "no product line" and is what readPartner tests for before it stores a number.
int ETGenericKeyAccount::productTypeOfGroup(int group)
{
    return group == 5 ? 8 : 0;
}

void ETGenericKeyAccount::readPartner(const QDomElement& partner)
{
    m_number = intAttribute(partner, QStringLiteral("id"));
    m_description = partner.attribute(QStringLiteral("ad_description"));
    m_shortName = partner.attribute(QStringLiteral("short_name"));
    for (QDomElement offer = partner.firstChildElement(); !offer.isNull(); offer = offer.nextSiblingElement()) {
        const int group = intAttribute(offer, QStringLiteral("group"));
        const int flag = productTypeOfGroup(group);
        // One number is kept per flag, so a later offer of the same group replaces the earlier
        // one.
        if (flag != 0)
            m_productNumbers.insert(flag, intAttribute(offer, QStringLiteral("id")));
        else if (isUnsupportedGroup(group))
            m_skippedUnsupportedOffer = true;
        else
            qWarning("unbekannte Gruppe: %d", group);
        // The ways of ordering count even for an offer without product line.
        const QDomElement sources = offer.firstChildElement(QStringLiteral("order_sources"));
        for (QDomElement source = sources.firstChildElement(); !source.isNull(); source = source.nextSiblingElement())
            m_orderSources.insert(OrderSource(intAttribute(source, QStringLiteral("input_source")),
                                              intAttribute(source, QStringLiteral("delivery_type"))));
    }
}

ETGenericKeyAccountList ETGenericKeyAccount::readPartners(const QDomElement& root, ETGenericKeyAccount* existing,
                                                          QObject* parent)
{
    ETGenericKeyAccountList partners;
    bool limitReached = false;
    for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        // The existing record is reused as it is and not read again, so pointers to it stay valid
        // and comparing pointers still recognises the partner. Its skipped offers do not count for
        // the warning below.
        if (existing && intAttribute(element, QStringLiteral("id")) == existing->number()) {
            partners.append(existing);
            continue;
        }
        auto* partner = new ETGenericKeyAccount(element, parent);
        limitReached = limitReached || partner->skippedUnsupportedOffer();
        partners.append(partner);
    }
    if (limitReached)
        qWarning("Programm kann bei generisch z. Zt. nur mit Büchern umgehen");
    return partners;
}

bool ETGenericKeyAccount::loadLogo()
{
    const QString path =
        ETPlatformIndependent::instance()->resourcePath(QStringLiteral("partnerlogo%1.png").arg(m_number), false);
    const QFileInfo file(path);
    if (!file.exists())
        return false;
    const QImage picture(file.absoluteFilePath());
    if (picture.isNull())
        return false;
    setLogo(picture, file.absoluteFilePath());
    return true;
}

bool ETGenericKeyAccount::loadTerms()
{
    QFile file(
        ETPlatformIndependent::instance()->resourcePath(QStringLiteral("partnerAGB%1.xml").arg(m_number), false));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    m_terms = QString::fromUtf8(file.readAll());
    return true;
}

void ETGenericKeyAccount::setLogo(const QImage& picture, const QString& path)
{
    m_logoFile = path;
    // Both sides shrink by the same factor: a 240 x 60 picture becomes 120 x 30. Smaller pictures
    // are not enlarged.
    if (picture.width() > MaximumLogoWidth || picture.height() > MaximumLogoHeight)
        m_logo = picture.scaled(MaximumLogoWidth, MaximumLogoHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    else
        m_logo = picture;
    // The icon is made from the full picture, not from the reduced logo. QPixmap needs a running
    // QGuiApplication.
    setIcon(QIcon(QPixmap::fromImage(picture)));
}

QImage ETGenericKeyAccount::logo() const
{
    if (!m_logo.isNull())
        return m_logo;
    // Drawn on each call and not stored, so hasLogo() stays false for a partner without a logo.
    QImage placeholder(MaximumLogoWidth, MaximumLogoHeight, QImage::Format_ARGB32);
    placeholder.fill(Qt::red);
    QPainter painter(&placeholder);
    painter.drawText(placeholder.rect(), Qt::AlignCenter, translatedPartnerText("Kein Logo"));
    painter.drawRect(placeholder.rect());
    return placeholder;
}

QRectF ETGenericKeyAccount::scaledLogoPlacement(const QSize& logo, const QSize& target)
{
    // An empty logo would lead to a division by zero in the factor.
    if (logo.isEmpty() || target.isEmpty())
        return QRectF();
    // The smaller ratio makes both sides fit. A 120 x 60 logo in a 60 x 60 target has factor 0.5
    // and a 56 x 30 box; keeping proportions leaves 56 x 28, placed at x = 2 - 2 = 0 and y = 16.
    const double factor = std::min(double(target.width()) / logo.width(), double(target.height()) / logo.height());
    const QSize box(int(factor * logo.width() - 4), int(factor * logo.height()));
    // A very narrow result can lose its whole width to the 4 pixels; then there is nothing to
    // place.
    if (box.isEmpty())
        return QRectF();
    const QSize scaled = logo.scaled(box, Qt::KeepAspectRatio);
    return QRectF((target.width() - scaled.width()) / 2.0 - 2, (target.height() - scaled.height()) / 2.0,
                  scaled.width(), scaled.height());
}

QImage ETGenericKeyAccount::scaledLogo(const QSize& target) const
{
    QImage result(target, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    // A new QImage holds undefined pixels, and the area around the logo is never painted.
    result.fill(Qt::transparent);
    const QImage source = logo();
    const QRectF placement = scaledLogoPlacement(source.size(), target);
    if (placement.isEmpty())
        return result;
    const QImage scaled = source.scaled(placement.size().toSize(), Qt::KeepAspectRatio, Qt::FastTransformation);
    QPainter painter(&result);
    painter.drawImage(placement.topLeft(), scaled);
    return result;
}

QString ETGenericKeyAccount::toolTipText()
{
    return translatedPartnerText("Klicken Sie um diesen Partner auszuwählen.");
}

QVariant ETGenericKeyAccount::data(int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return m_description;
    case Qt::DecorationRole:
        return logo();
    case Qt::ToolTipRole:
        return toolTipText();
    case Qt::SizeHintRole:
        return m_logo.size();
    default:
        return QVariant();
    }
}
