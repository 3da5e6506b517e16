#pragma once

#include <QDomElement>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>

class ETProductAbstract;

// Which product codes the cart page may recommend for which product kind
// (the key accounts' product-type flags: 1 premium prints, 2 fun, 4
// print-fun, 8 books, 32 posters, 128 prints, 256 canvas; 1023 all), read
// once from "crossselling.xml", and the random choice of a code and a kind
// to recommend, preferring what fits the products already in the cart. A
// code is an order "TYPE" value or a product name the catalogue knows.
class ETCrossSellingRegistry
{
public:
    // The draw of an index from low to high (both included).
    using RandomSource = std::function<int(int low, int high)>;

    // The registry; the first call reads "crossselling.xml".
    static ETCrossSellingRegistry* instance();
    // Replaces the random source (null restores ETMath::random).
    static void setRandomSource(RandomSource source);

    // Takes in a "crossselling" root element (null: enabled, no groups),
    // replacing what was read before.
    void readConfiguration(const QDomElement& root);

    bool isEnabled() const { return m_enabled; }
    // The product's order value "TYPE".
    static QString productTypeCode(const ETProductAbstract* product);
    // The codes of the groups whose kind shares a bit with the mask.
    QSet<QString> codesOfKinds(int mask) const;
    static int kindsOfProducts(const QSet<ETProductAbstract*>& products);
    // The codes to recommend beside the cart's products: those of the cart's
    // kinds without the cart's own, else every code.
    QSet<QString> candidateCodes(const QSet<ETProductAbstract*>& cartProducts) const;
    // A code to recommend for the cart's products; "RV1" when there is none.
    QString recommendProduct() const;
    QString recommendProduct(const QSet<ETProductAbstract*>& cartProducts) const;
    // The kinds a kind is drawn from: every product group's kind, then
    // again those of the cart's products, then the kind of the product
    // currentCode names (when the list holds two or more).
    QList<int> kindCandidates(const QSet<ETProductAbstract*>& cartProducts, const QString& currentCode) const;
    // A kind drawn from kindCandidates(); 0 when there is none.
    int recommendGroupKind(const QString& currentCode) const;

private:
    ETCrossSellingRegistry();

    static int draw(int low, int high);

    QMap<int, QSet<QString>> m_groups;
    QSet<QString> m_allCodes;
    bool m_enabled = true;
};
