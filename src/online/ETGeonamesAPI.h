// The GeoNames connector: asks the place database's article search for
// Wikipedia articles that match the search term and shows each hit as a
// card (title, summary, links to the article and its authors, position,
// population). No pictures, no login, no paging: all hits form one page,
// whose total counts the cards shown.
//
// The service's addresses come from the "geonames" element of the
// application configuration ("webservice" and "www"): https, or http to the
// local host only.
#pragma once

#include "ETGeonamesRequestItem.h"
#include "ETOnlineService.h"

#include <QList>

class ETGeonamesBackgroundThread;
class QVBoxLayout;

class ETGeonamesAPI : public ETOnlineService
{
    Q_OBJECT

public:
    static ETGeonamesAPI* instance();

    // One search with the last search's parameters; true when a reply came.
    // The entries (owned by the caller) are appended to items.
    bool request(QList<ETGeonamesRequestItem*>& items);
    bool request(const ETSearchParameters& parameters, QList<ETGeonamesRequestItem*>& items);
    // The body of a search job, on a worker.
    void searchInBackground(ETGeonamesBackgroundThread* job);

    // The article-search address with its query items in order.
    QUrl searchAddress(const ETSearchParameters& parameters) const;
    // The entries of a reply: each child element of "geonames", in order;
    // none when the reply has no "geonames".
    static QList<ETGeonamesRequestItem> parseReply(const QDomDocument& reply);

    // The configured roots; empty when not configured or not allowed.
    static QUrl webServiceRoot();
    static QUrl wwwRoot();

    bool isAvailable() override;
    ETBackgroundJob* createSearchJob(Navigate navigate, const ETSearchParameters& parameters) override;
    QWidget* setupWidgets(QWidget* parent) override;
    void clearResults() override;
    void saveSettings() override;
    void updateNavigation() override;
    void downloadPhoto(const QString& folder, QWidget* parent) override;
    QString name() const override;
    QString disclaimer() const override;
    QString licenseUrl() const override;
    QString description() const override;
    QUrl homepageUrl() const override;
    QString icon() const override;
    int searchKinds() const override;
    QString thumbnailFolder() const override;

    // The card layout of the result page; null before setupWidgets.
    QVBoxLayout* resultLayout() const { return m_resultLayout; }

signals:
    void threadSignal(ETGeonamesRequestItem* item);

public slots:
    // Adds the card of an entry (GUI thread) and takes the entry.
    void threadSlot(ETGeonamesRequestItem* item);

private:
    ETGeonamesAPI();

    QWidget* m_resultWidget = nullptr;
    QVBoxLayout* m_resultLayout = nullptr;
};
