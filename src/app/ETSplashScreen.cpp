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

// The splash window; a status painted without processing events lies over
// the picture until the next ordinary message.
class StatusSplash : public QSplashScreen
{
public:
    using QSplashScreen::QSplashScreen;

    void setStatusPicture(const QPixmap& picture, bool paintNow)
    {
        m_status = picture;
        if (paintNow)
            QWidget::repaint();
    }

protected:
    void drawContents(QPainter* painter) override
    {
        if (!m_status.isNull())
            painter->drawPixmap(0, 0, m_status);
        QSplashScreen::drawContents(painter);
    }

private:
    QPixmap m_status;
};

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

    auto* splash = new StatusSplash(picture, Qt::SplashScreen | Qt::WindowStaysOnTopHint);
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

QPixmap ETSplashScreen::statusPicture(const QString& text)
{
    logInfo(QStringLiteral("ETSplashScreen::showMessage ") + text);
    m_message = text;
    QPixmap picture = m_basePixmap;
    if (!picture.isNull()) {
        QPainter painter(&picture);
        etSplashPreparePainter(painter);
        painter.drawText(ETAppearanceConfig::instance()->splashScreenTextPosition(), text);
    }
    return picture;
}

void ETSplashScreen::showMessage(const QString& text)
{
    if (!m_splash)
        return;
    static_cast<StatusSplash*>(m_splash.data())->setStatusPicture(QPixmap(), false);
    m_splash->setPixmap(statusPicture(text));
    m_splash->repaint();
}

void ETSplashScreen::showStatus(const QString& text)
{
    if (m_splash)
        static_cast<StatusSplash*>(m_splash.data())->setStatusPicture(statusPicture(text), true);
}

void ETSplashScreen::hide()
{
    if (m_splash)
        m_splash->hide();
}
