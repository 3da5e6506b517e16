#pragma once

#include "ETAPMPriceKey.h"
#include "ETController.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

class ETCrossSellingWidget;
class ETOrderSourceChoiceWidget;

// The controller of the cart page: rebuilds the page (summary, totals,
// order-source prices, the start button) whenever the cart or the order way
// changes, carries out the links of the summary (amounts, deleting, editing
// and saving products, the prints and DVD modes, supplements) and runs the
// order wizard. The page's widgets are made by the page factory and handed
// over; the controller owns none of them and works without them. While the
// page shows, it follows the cart: lines that leave the cart (an order the
// wizard placed) leave the page at once, other changes within the turn of
// the event loop; a rebuild keeps the summary where the user scrolled it.
class ETOrderDisplayController : public ETController
{
    Q_OBJECT

public:
    static ETOrderDisplayController* instance();

    // The order-source choice of the cart page, made on first use.
    ETOrderSourceChoiceWidget* orderSourceChoiceWidget();

    // The page's widgets, set by the page factory.
    struct Widgets
    {
        QTextBrowser* summary = nullptr;
        QAbstractButton* startButton = nullptr;
        QWidget* bottomPanel = nullptr;
        QLabel* sumCaption = nullptr;
        QLabel* total = nullptr;
        QLabel* vat = nullptr;
        QLabel* shopPrices = nullptr;
        ETCrossSellingWidget* crossSelling = nullptr;
    };
    void setWidgets(const Widgets& widgets);
    void setOrderSourceChoiceWidget(ETOrderSourceChoiceWidget* choice);
    QTextBrowser* summaryBrowser() const { return m_summary; }
    QAbstractButton* startButton() const { return m_startButton; }

    // Writes the cart summary into the browser: a block per order with
    // lines (sorted for the page), the notes of a cart of several orders
    // with its total, the canvas note and, in a generic edition, the
    // partner's price note.
    virtual void fillSummary(QTextBrowser* browser);
    // The document that fillSummary writes.
    QString summaryHtml();

    // Entering the page: a generic edition without partner asks for the
    // order way and the partner first.
    void activate() override;

    // "<qt><nobr>price</nobr></qt>" with the second currency after a "/".
    static void setPriceLabel(QLabel* label, int cents, bool bold);

signals:
    void changedToPOS(bool on);
    void cdSubmitEnabled(bool enabled);
    void enablePOS(bool on);
    void changeKeyaccountLogo(QPixmap logo);
    void enableKeyaccountLogo(bool on);
    // The cart page was rebuilt.
    void contentUpdated();

public slots:
    // The cart page is about to be shown: it is brought up to date.
    void aboutToShow();
    // Runs the order wizard; an accepted order empties the orders it placed.
    void startWizard();
    void setInputSource(int method);
    void selectSubmitCD(bool on);
    void selectPOS(bool on);
    // Rebuilds the cart page from the cart.
    void updateContent();
    void updateTotalPrices();
    // Carries out a link of the summary.
    void followLink(const QUrl& url);
    void changeOrderSource(const ETAPMPriceKey& key);
    // The cart's order way was set elsewhere (a restored cart): the page's
    // choice shows it, and the page follows it as after a click there.
    void followOrderWay();
    // Which of the partner-list and price-update buttons the cart page
    // shows: decided from the order ways of the ordering details and, in a
    // generic edition, from whether a retail partner is chosen; told through
    // the retail-partner controller's signals.
    void updatePartnerButtons();

private:
    ETOrderDisplayController();

    void updateKeyAccountLogo();
    void updatePOSAvailability();
    void saveOrder(int keyAccount);
    // The cart changed: the page, when it shows, follows (see above).
    void followCart();

    QPointer<ETOrderSourceChoiceWidget> m_orderSourceChoice;
    QPointer<QTextBrowser> m_summary;
    QPointer<QAbstractButton> m_startButton;
    QPointer<QWidget> m_bottomPanel;
    QPointer<QLabel> m_sumCaption;
    QPointer<QLabel> m_total;
    QPointer<QLabel> m_vat;
    QPointer<QLabel> m_shopPrices;
    QPointer<ETCrossSellingWidget> m_crossSelling;
    // The lines the page shows, and the rebuild that follows the cart.
    int m_shownLines = 0;
    QTimer m_followTimer;
    bool m_followingCart = false;
};
