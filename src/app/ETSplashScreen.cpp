#include "ETSplashScreen.h"

#include "ETLogInfo.h"

#include "ETAppearanceConfig.h"
#include "ETIconLookup.h"
#include "ETVersionConfig.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QSplashScreen>

namespace {

// The font and pen of the splash lines.
void etSplashPreparePainter(QPainter& painter)
{
    ETAppearanceConfig* appearance = ETAppearanceConfig::instance();
    QFont font(appearance->splashScreenFontFamily(), appearance->splashScreenFontSize());
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    painter.setFont(font);
    // Colour 19: "splashscreen-color-textbackground".
    painter.setPen(appearance->color(19));
    painter.setBrush(Qt::NoBrush);
}

} // namespace

ETSplashScreen* ETSplashScreen::instance()
{
    static ETSplashScreen* splash = new ETSplashScreen;
    return splash;
}

ETSplashScreen::ETSplashScreen() = default;

void ETSplashScreen::show()
{
    QPixmap picture = ETIconLookup::load(QStringLiteral("splashscreen/content.png"));
    if (!picture.isNull()) {
        QPainter painter(&picture);
        etSplashPreparePainter(painter);
        painter.drawText(ETAppearanceConfig::instance()->splashScreenVersionPosition(),
                         QCoreApplication::translate("ETSplashScreen", "Version") + QStringLiteral(": ")
                             + ETVersionConfig::instance()->versionDirectoryName());
    }

    auto* splash = new QSplashScreen(picture, Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    splash->setAutoFillBackground(false);
    if (!picture.isNull()) {
        if (picture.hasAlphaChannel())
            splash->setMask(picture.mask());
        else
            splash->setMask(picture.createHeuristicMask(true));
    }
    delete m_splash.data();
    m_splash = splash;
    m_basePixmap = picture;
    splash->show();
}

void ETSplashScreen::showMessage(const QString& text)
{
    if (!m_splash)
        return;
    logInfo(QStringLiteral("ETSplashScreen::showMessage ") + text);
    m_message = text;
    QPixmap picture = m_basePixmap;
    if (!picture.isNull()) {
        QPainter painter(&picture);
        etSplashPreparePainter(painter);
        painter.drawText(ETAppearanceConfig::instance()->splashScreenTextPosition(), text);
    }
    m_splash->setPixmap(picture);
    m_splash->repaint();
}

void ETSplashScreen::hide()
{
    if (m_splash)
        m_splash->hide();
}
