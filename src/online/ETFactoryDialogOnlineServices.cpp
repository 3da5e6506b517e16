#include "ETFactoryDialogOnlineServices.h"

#include "ETImage.h"
#include "ETOnlineService.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace {

struct ETOnlineSearchWindow
{
    QPointer<QDialog> dialog;
    QPointer<ETOnlineService> service;
    // Guarded: a picture may leave the registry while the window stays.
    QPointer<ETImage> picture;
};

ETOnlineSearchWindow& etOnlineSearchWindow()
{
    static ETOnlineSearchWindow window;
    return window;
}

} // namespace

void ETFactoryDialogOnlineServices::showSearchDialog(QWidget* parent, ETOnlineService* service)
{
    ETOnlineSearchWindow& window = etOnlineSearchWindow();
    if (!window.dialog) {
        window.dialog = new QDialog(parent, Qt::Dialog);
        window.dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        window.dialog->setWindowTitle(tr("Bilder und Texte aus dem Internet laden"));
        auto* layout = new QVBoxLayout(window.dialog);
        layout->addWidget(new QLabel(window.dialog));
    }
    window.service = service;
    window.picture = nullptr;
    if (auto* label = window.dialog->findChild<QLabel*>())
        label->setText(service ? service->name() : QString());
    window.dialog->show();
    window.dialog->raise();
}

QDialog* ETFactoryDialogOnlineServices::searchDialog()
{
    return etOnlineSearchWindow().dialog;
}

ETOnlineService* ETFactoryDialogOnlineServices::searchService()
{
    return etOnlineSearchWindow().service;
}

void ETFactoryDialogOnlineServices::showSearchDialog(ETImage* picture, ETOnlineService* service)
{
    // Over the window the user works in (the editor's main window).
    showSearchDialog(QApplication::activeWindow(), service);
    etOnlineSearchWindow().picture = picture;
}

ETImage* ETFactoryDialogOnlineServices::searchPicture()
{
    return etOnlineSearchWindow().picture;
}
