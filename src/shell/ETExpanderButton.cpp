/*
 * Shows one of two pictures for an open or closed state and turns that state at a left press,
 * through setShown().
 */
#include "ETExpanderButton.h"

#include "ETPlatformIndependent.h"

#include <QMouseEvent>
#include <QPixmap>

ETExpanderButton::ETExpanderButton(bool shown, QWidget* parent)
    : QLabel(parent)
    , m_shown(!shown)
{
    showPicture();
}

ETExpanderButton::~ETExpanderButton() = default;

QString ETExpanderButton::openPicture()
{
    return QStringLiteral("icons/shared/icon_hideshow.png");
}

QString ETExpanderButton::closedPicture()
{
    return QStringLiteral("icons/shared/icon_showhight.png");
}

void ETExpanderButton::showPicture()
{
    setPixmap(QPixmap(ETPlatformIndependent::instance()->resourcePath(m_shown ? openPicture() : closedPicture())));
}

void ETExpanderButton::setShown(bool state, bool emitSignal)
{
    if (state != m_shown) {
        m_shown = state;
        showPicture();
    }
    // The signal follows the new state and picture, so a receiver that calls isShown() reads the
    // reported value.
    if (emitSignal)
        emit onClicked(m_shown);
}

void ETExpanderButton::mousePressEvent(QMouseEvent* event)
{
    // buttons() holds every button now pressed, so a left press while another button is held does
    // nothing.
    if (event->buttons() == Qt::LeftButton)
        setShown(!m_shown, true);
}
