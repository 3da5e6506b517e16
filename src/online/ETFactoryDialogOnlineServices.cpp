#include "ETFactoryDialogOnlineServices.h"

#include "ETOnlineService.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace {

struct ETOnlineSearchWindow
{
    QPointer<QDialog> dialog;
    QPointer<ETOnlineService> service;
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
