#pragma once

#include <QDomElement>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QRectF>
#include <QSet>
#include <QStandardItem>
#include <QString>

class ETGenericKeyAccount;
using ETGenericKeyAccountList = QList<ETGenericKeyAccount*>;

// A retail partner of a generic edition, as the lab's partner list
// ("generic_keyaccounts.xml") describes it: its number, texts, logo, terms
// and the key-account number it uses per product line, and the ways of
// ordering it supports. Also an item, so that views can show it.
//
// It has no signals or slots of its own; its texts are translated in the
// context "ETGenericKeyAccount".
class ETGenericKeyAccount : public QObject, public QStandardItem
{
public:
    // (input source, delivery type): one way of ordering.
    using OrderSource = QPair<int, int>;

    static constexpr int MaximumLogoWidth = 120;
    static constexpr int MaximumLogoHeight = 60;

    // An empty record: number 0, no texts, no logo, no offers.
    explicit ETGenericKeyAccount(QObject* parent = nullptr);
    // Reads a partner element of the list, then its cached logo and terms.
    explicit ETGenericKeyAccount(const QDomElement& partner, QObject* parent = nullptr);
    ~ETGenericKeyAccount() override;

    // Reads every child element of the list's document element as one
    // partner, in document order. A partner whose number is the number of
    // `existing` is represented by `existing` itself. New records get the
    // parent. Offers of product lines a partner cannot sell (groups 1 to 4)
    // are skipped; that limit is reported once per call.
    static ETGenericKeyAccountList readPartners(const QDomElement& root, ETGenericKeyAccount* existing,
                                                QObject* parent);
    // The product-type flag of a partner list's product group: 8 for group
    // 5 (photo books), 0 for every other group.
    static int productTypeOfGroup(int group);

    // The cached "partnerlogo<number>.png" of the resource folder; true
    // when it held a picture.
    bool loadLogo();
    // The cached "partnerAGB<number>.xml" of the resource folder, read as
    // UTF-8; true when it could be read.
    bool loadTerms();
    // Takes a logo: larger than 120 x 60 it is scaled into that box keeping
    // its proportions.
    void setLogo(const QImage& picture, const QString& path);
    // The logo, or the "Kein Logo" placeholder (120 x 60, red).
    QImage logo() const;
    bool hasLogo() const { return !m_logo.isNull(); }
    // The logo fitted into a transparent picture of the size.
    QImage scaledLogo(const QSize& target) const;
    // Where scaledLogo draws a logo of the size: a box of the fitting factor
    // times the logo, 4 pixels narrower, centred and moved 2 pixels left.
    static QRectF scaledLogoPlacement(const QSize& logo, const QSize& target);

    QVariant data(int role = Qt::UserRole + 1) const override;

    int number() const { return m_number; }
    void setNumber(int number) { m_number = number; }
    QString description() const { return m_description; }
    QString shortName() const { return m_shortName; }
    QString terms() const { return m_terms; }
    void setTerms(const QString& terms) { m_terms = terms; }
    QString logoFile() const { return m_logoFile; }
    // Product-type flag -> the partner's key-account number for that line.
    QMap<int, int> productNumbers() const { return m_productNumbers; }
    void setProductNumbers(const QMap<int, int>& numbers) { m_productNumbers = numbers; }
    QSet<OrderSource> orderSources() const { return m_orderSources; }
    void setOrderSources(const QSet<OrderSource>& sources) { m_orderSources = sources; }
    bool offersOrderSource(int inputSource, int deliveryType) const
    {
        return m_orderSources.contains(OrderSource(inputSource, deliveryType));
    }
    // Whether the partner list offered a product line that partners cannot
    // sell (groups 1 to 4); those offers were skipped.
    bool skippedUnsupportedOffer() const { return m_skippedUnsupportedOffer; }

    static QString toolTipText();

private:
    void readPartner(const QDomElement& partner);

    QImage m_logo;
    int m_number = 0;
    QString m_description;
    QString m_shortName;
    QString m_terms;
    QString m_logoFile;
    QMap<int, int> m_productNumbers;
    QSet<OrderSource> m_orderSources;
    bool m_skippedUnsupportedOffer = false;
};
