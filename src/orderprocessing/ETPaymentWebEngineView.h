#pragma once

#include "ETPaymentView.h"

class QWebEngineView;

// The program's payment view: the lab's web payment form in an embedded
// browser engine, the one place the program uses one. Only an embedded view
// sees the form's site redirect to the lab's success or failure address.
// A page load reports its progress while it runs and 100 once when it has
// ended (also after redirects), or its failure. The engine reaches the lab
// through the proxy of the network preferences; like the lab's transfer
// layer it takes a certificate it cannot check only with "-Y" and only on
// this computer.
//
// It lives apart from the program's library, in the plug-in zelkpaymentview
// (ETPaymentWebEngineViewPlugin), which the program loads for its first
// payment form.
class ETPaymentWebEngineView : public ETPaymentView
{
    Q_OBJECT

public:
    explicit ETPaymentWebEngineView(QWidget* parent = nullptr);
    ~ETPaymentWebEngineView() override;

    void load(const QUrl& url) override;
    QUrl currentUrl() const override;

    QWebEngineView* engineView() const { return m_view; }

private:
    QWebEngineView* m_view = nullptr;
};
