// Builds the image search dialog of ETSearchImageController: the row of
// services (radio buttons, logos, licence links), the search fields with
// the advanced options (position, radius, screenshots, date range), the
// stacked result pages of the services and the bottom row (zoom, paging
// caption, navigation, "Hinzufügen", "Alles Markieren", "Schließen"). The
// dialog is not modal; "Schließen" only hides it, so the next opening shows
// it again as it was; closing the window ends it.
#pragma once

#include "ETFactory.h"

class ETImage;
class ETOnlineService;
class QDialog;

class ETFactoryDialogOnlineServices : public ETFactory
{
    Q_OBJECT

public:
    ETFactoryDialogOnlineServices();
    ~ETFactoryDialogOnlineServices() override;

    // Builds the dialog for all services (service null) or for the service
    // alone, the position prefilled from the picture (may be null), unless
    // one for the same services exists (one for others ends first); then
    // shows it without blocking. Nothing opens when no service is offered.
    static void showSearchDialog(ETImage* image, ETOnlineService* service);
    // The picture the last opening asked for; null for none.
    static ETImage* searchPicture();
    // The search dialog; null while none exists.
    static QDialog* searchDialog();
    // The service of the last opening; null for all.
    static ETOnlineService* searchService();

private:
    void buildSearchDialog(ETImage* image, ETOnlineService* service);
};
