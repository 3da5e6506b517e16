/*
 * Gives an item its fixed number and its changeable text, and signals when that text changes.
 */
#include "ETAbstractItem.h"

#include "ETImageDiskHandling.h"

ETAbstractItem::ETAbstractItem(const QString& visibleDescription, int id, QObject* parent, const char* objectName)
    : QObject(parent)
    , m_id(id == -1 ? ETImageDiskHandling::instance()->nextNumber() : id)
    , m_visibleDescription(visibleDescription)
{
    setObjectName(objectName ? QString::fromUtf8(objectName) : visibleDescription);
}

ETAbstractItem::~ETAbstractItem() = default;

bool ETAbstractItem::isImage()
{
    return false;
}

void ETAbstractItem::setVisibleDescription(const QString& text)
{
    // Setting the same text again emits nothing, so a receiver that writes it back causes no
    // endless loop.
    if (text == m_visibleDescription)
        return;
    m_visibleDescription = text;
    emit itemChanged(this);
}
