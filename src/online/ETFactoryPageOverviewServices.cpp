#include "ETFactoryPageOverviewServices.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

ETFactoryPageOverviewServices::ETFactoryPageOverviewServices()
    : ETFactory(nullptr)
{
}

QWidget* ETFactoryPageOverviewServices::build(QStackedWidget* stack)
{
    auto* page = new QWidget(stack);
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(tr("Wählen Sie oben einen Service, um Ihre Bilder dort zu sehen."), page);
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addStretch(1);
    stack->addWidget(page);
    return page;
}
