// The online picture search window: built on first use and then shown again
// for every search; it remembers the service it was opened for.
#pragma once

#include <QObject>
#include <QPointer>

class ETImage;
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
    // The editor's search: opens the same window for a picture of the book
    // (may be null) and the service (may be null); the window is not modal.
    static void showSearchDialog(ETImage* picture, ETOnlineService* service);
    // The picture the last search was opened for; null for none.
    static ETImage* searchPicture();
    // The search window; null before the first search.
    static QDialog* searchDialog();
    // The service of the last search.
    static ETOnlineService* searchService();
};
