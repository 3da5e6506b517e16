/*
 * Shows one chosen template and accepts another by drag and drop. Every accepted choice, from code
 * or from a drop, runs through setTemplate(), which stores it, repaints the label and emits
 * templateChanged() last, so that a receiver asking currentTemplate() sees the new one.
 */
#include "ETAutoBookDialogTemplateLabel.h"

#include "ETTemplate.h"
#include "ETTemplateList.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPixmap>

ETAutoBookDialogTemplateLabel::ETAutoBookDialogTemplateLabel(QWidget* tab, const QSize& size, const char* signal)
    : QLabel(tab)
    , m_size(size)
{
    setFixedSize(size);
    setAcceptDrops(true);
    // The tab names its signal as text: the upper and the lower label share
    // this class but not the signal.
    connect(this, SIGNAL(templateChanged(ETTemplate*)), tab, signal);
}

void ETAutoBookDialogTemplateLabel::setTemplate(ETTemplate* t)
{
    if (!t)
        return;
    m_template = t;
    const QImage preview = t->preview();
    // A template without a preview clears the old picture, yet it still becomes the choice.
    setPixmap(preview.isNull() ? QPixmap()
                               : QPixmap::fromImage(preview.scaled(m_size, Qt::IgnoreAspectRatio,
                                                                   Qt::SmoothTransformation)));
    emit templateChanged(t);
}

void ETAutoBookDialogTemplateLabel::dragEnterEvent(QDragEnterEvent* event)
{
    if (ETTemplateList::canDecode(event->mimeData()))
        event->acceptProposedAction();
}

void ETAutoBookDialogTemplateLabel::dropEvent(QDropEvent* event)
{
    ETTemplateList templates = ETTemplateList::fromMimeData(event->mimeData());
    // Null entries are dropped first so that constFirst() is a usable template; of several
    // dropped, the first counts.
    templates.removeAll(nullptr);
    if (templates.isEmpty())
        return;
    setTemplate(templates.constFirst());
    event->setDropAction(event->proposedAction());
    event->accept();
}
