#pragma once

#include <QString>
#include <QWidget>

class ETPaymentView;
class QLabel;
class QUrl;

// The lab's web payment form inside the processing screen. The order run
// hands it the form's start address and the two addresses at which the
// lab's site ends the payment; every finished page load is compared with
// them, so the payment ends as soon as the site redirects to one of them.
// The failure address is tested first. Only https start addresses are
// loaded, and http ones on this computer (the local lab).
//
// The view is made for the first form (the program's view loads the browser
// engine). When it cannot be made, every form fails the payment and
// viewError() holds the message for the customer. A page that cannot be
// loaded (the lab not answering, a wrong address, an HTTP error) ends the
// wait with formBasedPaymentLoadFailed(), unless its address is the success
// or failure address (the payment then ended there as usual).
//
// The lab marks a failure address with "status=unknown" in its query when
// it does not know the order (it started anew and dropped the unfinished
// order): paying again cannot help then, and orderUnknownToLab() says so.
class ETProcessOrderWidgetFormBasedPayment : public QWidget
{
    Q_OBJECT

public:
    explicit ETProcessOrderWidgetFormBasedPayment(QWidget* parent = nullptr);
    ~ETProcessOrderWidgetFormBasedPayment() override;

    void startPayment(const QString& startUrl, const QString& successUrl, const QString& failureUrl);
    // Names above the form what it pays: the order's heading (its product
    // group), its amount in cents, and which of the run's orders it is
    // (number of count; not said for a single one).
    void setOrder(const QString& heading, int cents, int number, int count);
    // That line's text; empty before setOrder().
    QString orderText() const;
    void reloadPayment();
    // The address's ASCII bytes as an already encoded URL; it becomes the
    // start address. A refused address loads nothing and fails the payment.
    void load(const QString& url);

    // Whether a form may be loaded from the address.
    static bool isAllowedStartUrl(const QUrl& url);

    // Null before the first form, and when the view could not be made.
    ETPaymentView* view() const { return m_view; }
    // Why no form can be shown (a German text for the customer); empty
    // while the view can be made.
    QString viewError() const { return m_viewError; }
    QString startUrl() const { return m_startUrl; }
    QString successUrl() const { return m_successUrl; }
    QString failureUrl() const { return m_failureUrl; }
    // Whether the form last ended at the failure address because the lab
    // does not know the order; false again once a form is loaded.
    bool orderUnknownToLab() const { return m_orderUnknown; }

signals:
    void formBasedPaymentSuccess(const QString& navigatedUrl);
    void formBasedPaymentFailed();
    // The form could not be shown: reason says why (for the customer).
    void formBasedPaymentLoadFailed(const QString& reason);

public slots:
    void navigatedTo(const QString& target);
    void loadProgress(int progress);
    void loadFailed(const QUrl& url, const QString& reason);

private:
    // Makes the view for the first form; false when it cannot be made.
    bool makeView();

    QLabel* m_order = nullptr;
    ETPaymentView* m_view = nullptr;
    QString m_viewError;
    QString m_successUrl;
    QString m_failureUrl;
    QString m_startUrl;
    bool m_orderUnknown = false;
};
