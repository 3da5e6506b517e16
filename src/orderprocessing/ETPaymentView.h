#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

// The view in which the customer fills in the lab's web payment form. The
// payment widget needs of it only loading an address, the address it shows
// now, the progress of each page load (100 when a page has loaded, also
// after the site redirected) and the end of a load that failed (the page's
// address and why, in place of 100). The program installs a browser-engine view
// through setFactory() (loaded from a plug-in, ETPaymentViewPlugin); tests
// install a scripted one. This base shows nothing and only remembers the
// address.
class ETPaymentView : public QWidget
{
    Q_OBJECT

public:
    using Factory = std::function<ETPaymentView*(QWidget* parent)>;

    explicit ETPaymentView(QWidget* parent = nullptr);
    ~ETPaymentView() override;

    // The view the payment widgets make from now on; an empty function
    // restores this base.
    static void setFactory(Factory factory);
    // The installed factory's view; null when that factory could not make
    // one (its plug-in cannot be loaded). This base without a factory.
    static ETPaymentView* create(QWidget* parent);

    virtual void load(const QUrl& url);
    virtual QUrl currentUrl() const;

signals:
    void loadProgress(int progress);
    // A page could not be loaded (no answer, refused, an HTTP error).
    void loadFailed(const QUrl& url, const QString& reason);

private:
    QUrl m_url;
};
