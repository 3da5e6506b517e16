#pragma once

#include "ETWizardScreenOrder.h"

#include <QString>

class QTextBrowser;

// The wizard page before the terms: it makes sure that every key account
// the cart orders from has a lab session and current prices (session and
// login where none is open, then the price list), reloads the catalogue
// and the cart, tells the user when the cart's positions changed, and shows
// one summary table per order, each product group getting its own order
// number. The orders with lines are marked as taking part in the order run;
// an order that cannot be ordered in the chosen way gets a hint under its
// table and keeps "Weiter >" off; with several orders, the one holding
// the coupon gets a note that the coupon counts for it alone. A successful
// refresh is not repeated; a failed one keeps the previous page and is
// tried again on the next show.
class ETWizardScreenSelectKeyAccount : public ETWizardScreenOrder
{
    Q_OBJECT

public:
    explicit ETWizardScreenSelectKeyAccount(ETWizard* wizard);
    ~ETWizardScreenSelectKeyAccount() override;

    bool checkIntegrity() override;
    bool atNext() override;
    bool atShow() override;

    bool pricesRefreshed() const { return m_refreshed; }
    QTextBrowser* textView() const { return m_view; }
    // The rich text last put into the view, as it was built.
    QString shownHtml() const { return m_shownHtml; }
    // The hint under the table of an order that cannot be ordered.
    static QString notOrderableText();
    // The note under the table of the order that holds the coupon, when the
    // cart holds other orders too.
    static QString couponGroupText();

private:
    // Sessions, logins and price lists, then the reload; false when a
    // request failed for good.
    bool refreshPrices();
    void fillText();

    QTextBrowser* m_view = nullptr;
    QString m_shownHtml;
    bool m_refreshed = false;
};
