#include "ETAppearanceFactory.h"

#include "ETAppearanceConfig.h"
#include "ETInstalledService.h"

#include <QBrush>
#include <QPalette>
#include <QWidget>

ETAppearanceFactory::ETAppearanceFactory() = default;

ETAppearanceFactory::~ETAppearanceFactory() = default;

void ETAppearanceFactory::applyDialogColors(QWidget* widget) const
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    const QBrush background(color(DialogBackgroundRole));
    const QBrush foreground(color(TextRole));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setBrush(group, widget->backgroundRole(), background);
        palette.setBrush(group, widget->foregroundRole(), foreground);
    }
    widget->setPalette(palette);
}

QColor ETAppearanceFactory::color(int role) const
{
    return ETAppearanceConfig::instance()->color(role);
}

ETAppearanceFactory* ETAppearanceFactory::instance()
{
    return ETInstalledService<ETAppearanceFactory, ETAppearanceFactory>::instance();
}

void ETAppearanceFactory::install(ETAppearanceFactory* factory)
{
    ETInstalledService<ETAppearanceFactory, ETAppearanceFactory>::install(factory);
}
