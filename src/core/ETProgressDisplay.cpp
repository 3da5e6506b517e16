/*
 * Gives the two optional calls empty bodies, so that a display may leave them out.
 */
#include "ETProgressDisplay.h"

#include <QString>

ETProgressDisplay::~ETProgressDisplay() = default;

void ETProgressDisplay::setLabelText(const QString& text)
{
    Q_UNUSED(text);
}

void ETProgressDisplay::setMaximum(int maximum)
{
    Q_UNUSED(maximum);
}
