#include "ETPushButton.h"

#include "ETIconLookup.h"

#include <QIcon>
#include <QPixmap>

ETPushButton::ETPushButton(QWidget* parent)
    : QPushButton(parent)
{
}

ETPushButton::ETPushButton(QWidget* parent, const QString& imageName)
    : QPushButton(parent)
{
    setImageName(imageName);
}

ETPushButton::~ETPushButton() = default;

void ETPushButton::setImageName(const QString& name)
{
    if (name.isEmpty())
        return;
    const QString base = QStringLiteral("icons/head/buttons/") + name;
    const QPixmap normal = ETIconLookup::load(base + QStringLiteral("_normal.png"));
    if (normal.isNull())
        return;
    QIcon icon(normal);
    const QPixmap disabled = ETIconLookup::load(base + QStringLiteral("_disabled.png"));
    if (!disabled.isNull())
        icon.addPixmap(disabled, QIcon::Disabled);
    setIcon(icon);
    setIconSize(normal.size());
    setFlat(true);
}
