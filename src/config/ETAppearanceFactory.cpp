/*
 * Applies the configured font, colours and sizes to the toolkit's widgets. The factory keeps no
 * state of its own: dialog colours and sizes are asked of ETAppearanceConfig at each call, while
 * the application font is set only in the public constructor. Callers reach the factory through
 * instance(), which ETInstalledService answers with the installed object or the built-in one.
 */
#include "ETAppearanceFactory.h"

#include "ETAppearanceConfig.h"
#include "ETInstalledService.h"

#include <QApplication>
#include <QBrush>
#include <QDialog>
#include <QFont>
#include <QPalette>
#include <QSizePolicy>
#include <QWidget>

#include <cmath>

// The answer of instance() before the program installs its factory: the
// application font is the program start's business, not a side effect of a
// message box.
class ETAppearanceFactoryBuiltIn : public ETAppearanceFactory
{
public:
    ETAppearanceFactoryBuiltIn()
        : ETAppearanceFactory(WithoutApplicationFont {})
    {
    }
};

ETAppearanceFactory::ETAppearanceFactory()
{
    QApplication::setFont(ETAppearanceConfig::instance()->font());
}

ETAppearanceFactory::ETAppearanceFactory(WithoutApplicationFont)
{
}

ETAppearanceFactory::~ETAppearanceFactory() = default;

void ETAppearanceFactory::applyDialogColors(QWidget* widget) const
{
    if (!widget)
        return;
    ETAppearanceConfig* config = ETAppearanceConfig::instance();
    const QColor text = config->hasColor(TextRole) ? config->color(TextRole) : QColor(Qt::black);
    QPalette palette = widget->palette();
    const QBrush background(color(DialogBackgroundRole));
    const QBrush foreground(text);
    // A palette holds separate brushes for each colour group, so setting just one would leave a
    // disabled or inactive dialog in its old colours.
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

void ETAppearanceFactory::setFixedDialogSize(QDialog* dialog, const QSize& size) const
{
    if (!dialog)
        return;
    QSize scaled = size;
    const int pointSize = ETAppearanceConfig::instance()->font().pointSize();
    // pointSize() is -1 for a font given in pixels, so such a font, like one of 9 points or less,
    // leaves the size as designed. With 12 points the factor is 1.333, and 400 x 301 becomes 533 x
    // 401.
    if (pointSize > 9) {
        const double factor = pointSize / 9.0;
        scaled = QSize(static_cast<int>(std::floor(size.width() * factor + 0.5)),
                       static_cast<int>(std::floor(size.height() * factor + 0.5)));
    }
    dialog->setFixedSize(scaled);
    dialog->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    dialog->setSizeGripEnabled(false);
}

ETAppearanceFactory* ETAppearanceFactory::instance()
{
    return ETInstalledService<ETAppearanceFactory, ETAppearanceFactoryBuiltIn>::instance();
}

void ETAppearanceFactory::install(ETAppearanceFactory* factory)
{
    ETInstalledService<ETAppearanceFactory, ETAppearanceFactoryBuiltIn>::install(factory);
}
