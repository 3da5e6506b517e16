// Shows one add-on catalogue page. A text browser without scripts: the page
// and its pictures are fetched through the program's web client (so the
// network preferences' proxy applies); a clicked link is handed to the
// view's page object, which decides whether it is followed here or installs
// packages. Links that ask for a new window open in this view.
#pragma once

#include <QList>
#include <QTextBrowser>
#include <QUrl>

class ETAddOnWebPage;
class ETNetworkingQt;

class ETAddOnWebView : public QTextBrowser
{
    Q_OBJECT

public:
    explicit ETAddOnWebView(QWidget* parent = nullptr);
    ~ETAddOnWebView() override;

    // The page object that decides about links; not owned.
    void setPage(ETAddOnWebPage* page) { m_page = page; }
    ETAddOnWebPage* page() const { return m_page; }

    // The address of the page shown (empty before the first load).
    QUrl url() const { return m_pageUrl; }

    // The view a link that asks for a new window opens in: this one.
    virtual ETAddOnWebView* createWindow();

    // Resources of the page: pictures are fetched while the page loads; style
    // sheets and local files are never read.
    QVariant loadResource(int type, const QUrl& name) override;

public slots:
    // Loads and shows the page; loadFinished tells whether that worked (on
    // failure the previous page stays).
    void loadUrl(const QUrl& url);

signals:
    void loadFinished(bool ok);

private slots:
    void linkClicked(const QUrl& link);

private:
    // The pictures the shown page names (at most a few hundred).
    QList<QUrl> imageNames() const;

    ETAddOnWebPage* m_page = nullptr;
    ETNetworkingQt* m_client = nullptr;
    QUrl m_pageUrl;
    bool m_loading = false;

};
