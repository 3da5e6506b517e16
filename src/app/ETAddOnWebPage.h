// The navigation decision of an add-on catalogue page: which links the view
// follows, and which links install packages instead. A link whose encoded
// address holds "&MAGICWORD" installs; it counts only on a page of the
// catalogue server (same scheme, host and port). Only web addresses (http,
// https) are followed.
#pragma once

#include <QObject>
#include <QUrl>

class ETAddOnWebPage : public QObject
{
    Q_OBJECT

public:
    explicit ETAddOnWebPage(const QUrl& catalogueUrl, QObject* parent = nullptr);

    QUrl catalogueUrl() const { return m_catalogueUrl; }

    // Whether the view may load the address of a link clicked on the page
    // shown at pageUrl. A magic link is never loaded: it emits
    // downloadAndInstall when the page belongs to the catalogue server.
    virtual bool acceptNavigationRequest(const QUrl& url, const QUrl& pageUrl);

    // http or https with a host.
    static bool isWebAddress(const QUrl& url);
    // Same scheme, host and port (the scheme's default port when none is
    // written); both must be web addresses.
    static bool sameServer(const QUrl& a, const QUrl& b);

signals:
    void downloadAndInstall(const QUrl& url);

private:
    QUrl m_catalogueUrl;
};
