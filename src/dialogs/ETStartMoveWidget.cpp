/*
 * Lets the user drag child widgets and records the drop in the layout document. A press picks the
 * child and the grab offset, moves shift it, and the release writes the position and ends the
 * drag. The document is changed in memory only; saving it is left to its owner.
 */
#include "ETStartMoveWidget.h"

#include <QDomDocument>
#include <QMouseEvent>

ETStartMoveWidget::ETStartMoveWidget(QDomDocument* layout, QWidget* parent)
    : QWidget(parent)
    , m_layout(layout)
{
}

QDomElement ETStartMoveWidget::findElement(const QString& name) const
{
    if (!m_layout)
        return QDomElement();
    const QDomElement root = m_layout->documentElement();
    for (QDomElement side = root.firstChildElement(QStringLiteral("button")); !side.isNull();
         side = side.nextSiblingElement(QStringLiteral("button"))) {
        for (QDomElement tab = side.firstChildElement(QStringLiteral("tab")); !tab.isNull();
             tab = tab.nextSiblingElement(QStringLiteral("tab"))) {
            for (QDomElement item = tab.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
                // A missing attribute reads as an empty string, so without the hasAttribute test a
                // child without an object name would match the first element that has no "image".
                if (item.hasAttribute(QStringLiteral("image")) && item.attribute(QStringLiteral("image")) == name)
                    return item;
            }
        }
    }
    return QDomElement();
}

void ETStartMoveWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    QWidget* child = childAt(position);
    if (!child)
        return;
    // A picture inside a child (a carousel's arrow) drags the direct child.
    while (child->parentWidget() && child->parentWidget() != this)
        child = child->parentWidget();
    // Remembers where inside the child the press fell, so it does not jump to the cursor: pressed
    // at x 120 with the child at 100 gives 20, and a move to 150 places it at 130.
    m_grabX = position.x() - child->x();
    m_grabY = position.y() - child->y();
    m_dragged = child;
    child->raise();
}

void ETStartMoveWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Also true when the child was deleted during the drag, since the QPointer then becomes null.
    if (!m_dragged)
        return;
    const QPoint position = event->position().toPoint();
    m_dragged->move(position.x() - m_grabX, position.y() - m_grabY);
}

void ETStartMoveWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragged)
        return;
    const QPoint position = event->position().toPoint();
    QDomElement element = findElement(m_dragged->objectName());
    // Only elements that already have both attributes are updated. QDomElement is a handle to the
    // shared node, so this changes the document itself.
    if (!element.isNull() && element.hasAttribute(QStringLiteral("xpos")) && element.hasAttribute(QStringLiteral("ypos"))) {
        element.setAttribute(QStringLiteral("xpos"), QString::number(position.x() - m_grabX));
        // The start screen places elements 10 pixels above "ypos".
        element.setAttribute(QStringLiteral("ypos"), QString::number(position.y() - m_grabY + 26));
    }
    m_dragged = nullptr;
}
