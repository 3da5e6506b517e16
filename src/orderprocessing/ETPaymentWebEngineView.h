#pragma once

#include "ETPaymentView.h"

class QWebEngineView;

// The program's payment view: the lab's web payment form in an embedded
// browser engine, the one place the program uses one. Only an embedded view
// sees the form's site redirect to the lab's success or failure address.
// A page load reports its progress while it runs and 100 once when it has
// ended (also after redirects). The engine reaches the lab through the
// proxy of the network preferences.
//
// It lives apart from the program's library, linked into the program alone
// (and its one test), so that no other process loads the engine.
class ETPaymentWebEngineView : public ETPaymentView
{
    Q_OBJECT

public:
    explicit ETPaymentWebEngineView(QWidget* parent = nullptr);
    ~ETPaymentWebEngineView() override;

    void load(const QUrl& url) override;
    QUrl currentUrl() const override;

    QWebEngineView* engineView() const { return m_view; }

    // Before the application object: the engine shares the OpenGL contexts
    // of the widgets, and runs without its sandbox when the program runs as
    // root (continuous integration), where the sandbox cannot start.
    static void prepareApplication();
    // The payment widgets make this view from now on.
    static void install();

private:
    QWebEngineView* m_view = nullptr;
};
