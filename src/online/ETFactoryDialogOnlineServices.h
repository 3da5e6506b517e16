// The online picture search window: built on first use and then shown again
// for every search; it remembers the service it was opened for.
#pragma once

#include <QObject>
#include <QPointer>

class ETOnlineService;
class QDialog;
class QWidget;

class ETFactoryDialogOnlineServices : public QObject
{
    Q_OBJECT

public:
    // Opens (shows and raises) the search window over the parent; service
    // may be null (no service chosen yet).
    static void showSearchDialog(QWidget* parent, ETOnlineService* service);
    // The search window; null before the first search.
    static QDialog* searchDialog();
    // The service of the last search.
    static ETOnlineService* searchService();
};
