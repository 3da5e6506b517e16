/*
 * Answers come from live state: the text colours are read from their registered buttons at each
 * call, so nothing is cached here.
 */
#include "ETPhotoFunControllerTextSettings.h"

#include "ETActionRegistry.h"
#include "ETColorSelectionButton.h"

#include <QAction>
#include <QFontInfo>
#include <QGuiApplication>

QString ETPhotoFunControllerTextSettings::fontFamily() const
{
    // QFontInfo names the family the system really uses, which can differ from the one the
    // application font asks for.
    if (myFontFamily.isEmpty())
        return QFontInfo(QGuiApplication::font()).family();
    return myFontFamily;
}

QColor ETPhotoFunControllerTextSettings::currentTextColor() const
{
    auto* button = qobject_cast<ETColorSelectionButton*>(ETActionRegistry::instance()->getAction(107));
    return button ? button->currentColor() : QColor(Qt::black);
}

QColor ETPhotoFunControllerTextSettings::currentTextboxColor() const
{
    auto* button = qobject_cast<ETColorSelectionButton*>(ETActionRegistry::instance()->getAction(132));
    return button ? button->currentColor() : QColor();
}
