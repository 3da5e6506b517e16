#pragma once

#include <QDomElement>
#include <QImage>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

class ETProductAbstract;
class ETPushButton;
class QLabel;
class QStackedWidget;
class QTextBrowser;

// The recommendation panel at the side of the cart page: a product group
// ("Weitere Highlights:") and a single product ("Unser Tipp:"), or, instead
// of the product, the gift-wrapping offer when a product in the cart can be
// gift-wrapped. Each recommendation has a button that leads to the product
// on the start screen. The cart page asks for a new recommendation every
// time it is shown; a panel shown before anyone asked makes its first one
// then. Nothing is chosen when the panel is made: the cart page is made at
// program start, long before anyone sees it.
class ETCrossSellingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ETCrossSellingWidget(QWidget* parent = nullptr);
    ~ETCrossSellingWidget() override;

    // Where the products in the cart come from (tests replace the cart);
    // an empty function restores the cart.
    using CartProducts = std::function<QSet<ETProductAbstract*>()>;
    static void setCartProductsSource(CartProducts source);

    QString productCode() const { return m_productCode; }
    QString groupCode() const { return m_groupCode; }
    // 0 the gift offer, 1 the product recommendation.
    int tipPage() const;
    QLabel* productImageLabel() const { return m_productImageLabel; }
    QLabel* productHeadlineLabel() const { return m_productHeadlineLabel; }
    QLabel* groupImageLabel() const { return m_groupImageLabel; }
    QLabel* groupHeadlineLabel() const { return m_groupHeadlineLabel; }
    ETPushButton* productButton() const { return m_productButton; }
    ETPushButton* groupButton() const { return m_groupButton; }
    QStackedWidget* tipPages() const { return m_tipPages; }
    QWidget* tipTitle() const { return m_tipTitle; }

    // The start-screen layout entry of a product code: the first element,
    // depth-first in document order, whose "id" is the code or lists it
    // among comma-separated codes; null when none.
    static QDomElement layoutEntry(const QDomElement& root, const QString& code);
    // The picture of the normal state: "_a" before the last "." of the name;
    // a name without "." stays as it is.
    static QString activeImageName(const QString& name);
    // The part of the picture whose pixels are not fully transparent; the
    // whole picture when every pixel is.
    static QImage cropToVisible(const QImage& image);
    // The product picture of the start-screen layout for the code, cropped
    // and scaled to fit min(200, width) x min(116, height); null when the
    // layout has no entry or picture for it.
    static QImage productPicture(const QDomElement& layoutRoot, const QString& code);
    // Whether a product of the set can be gift-wrapped: the catalogue has a
    // "WXG1" content product for its product type.
    static bool giftWrappingAvailable(const QSet<ETProductAbstract*>& products);

public slots:
    void crossSellingButtonClicked();
    void groupCrossSellingButtonClicked();
    void selectNewCrossSellingProduct();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createTitleBar(const QString& title);
    static QSet<ETProductAbstract*> cartProducts();

    QLabel* m_productImageLabel = nullptr;
    QLabel* m_productHeadlineLabel = nullptr;
    QString m_productCode;
    QLabel* m_groupImageLabel = nullptr;
    QLabel* m_groupHeadlineLabel = nullptr;
    QString m_groupCode;
    // The product kind the group recommendation shows (its headline and
    // symbol): the kind its button leads to when the start screen has no
    // place for the group's own code.
    int m_groupKind = 0;
    ETPushButton* m_productButton = nullptr;
    QDomElement m_startScreenLayout;
    QStackedWidget* m_tipPages = nullptr;
    ETPushButton* m_groupButton = nullptr;
    QWidget* m_tipTitle = nullptr;
    QTextBrowser* m_giftText = nullptr;
    bool m_recommended = false;
};
