#include "ETMessageBoxEscapeFilter.h"

#include <QKeyEvent>
#include <QMessageBox>

ETMessageBoxEscapeFilter::ETMessageBoxEscapeFilter(QMessageBox* box)
    : QObject(box)
    , m_box(box)
{
    box->installEventFilter(this);
}

bool ETMessageBoxEscapeFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Escape is the box's own key, not a shortcut of a window below.
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            return false;
        event->accept();
        return true;
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            return false;
        break;
    case QEvent::Close:
        // A button that ends the box may close it; that answer stands.
        if (m_box->clickedButton())
            return false;
        break;
    default:
        return false;
    }
    // Ended here (also the close that ending the box sends): the box would
    // take its escape button for the answer.
    if (!m_escaped) {
        m_escaped = true;
        m_box->done(QMessageBox::Cancel);
    }
    return true;
}
