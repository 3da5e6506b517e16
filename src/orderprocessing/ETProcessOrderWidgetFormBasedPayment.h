#pragma once

#include <QString>
#include <QWidget>

class ETPaymentView;
class QUrl;

// The lab's web payment form inside the processing screen. The order run
// hands it the form's start address and the two addresses at which the
// lab's site ends the payment; every finished page load is compared with
// them, so the payment ends as soon as the site redirects to one of them.
// The failure address is tested first. Only https start addresses are
// loaded, and http ones on this computer (the local lab).
class ETProcessOrderWidgetFormBasedPayment : public QWidget
{
    Q_OBJECT

public:
    explicit ETProcessOrderWidgetFormBasedPayment(QWidget* parent = nullptr);
    ~ETProcessOrderWidgetFormBasedPayment() override;

    void startPayment(const QString& startUrl, const QString& successUrl, const QString& failureUrl);
    void reloadPayment();
    // The address's ASCII bytes as an already encoded URL; it becomes the
    // start address. A refused address loads nothing and fails the payment.
    void load(const QString& url);

    // Whether a form may be loaded from the address.
    static bool isAllowedStartUrl(const QUrl& url);

    ETPaymentView* view() const { return m_view; }
    QString startUrl() const { return m_startUrl; }
    QString successUrl() const { return m_successUrl; }
    QString failureUrl() const { return m_failureUrl; }

signals:
    void formBasedPaymentSuccess(const QString& navigatedUrl);
    void formBasedPaymentFailed();

public slots:
    void navigatedTo(const QString& target);
    void loadProgress(int progress);

private:
    ETPaymentView* m_view = nullptr;
    QString m_successUrl;
    QString m_failureUrl;
    QString m_startUrl;
};
