#include "ETSplashScreen.h"

#include "ETLogInfo.h"

#include "ETAppearanceConfig.h"
#include "ETIconLookup.h"
#include "ETImageLoader.h"
#include "ETPlatformIndependent.h"
#include "ETVersionConfig.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QFont>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSplashScreen>
#include <QTimer>
#include <QWindow>

#include <future>
#include <utility>

namespace {

// The font of the splash lines.
QFont etSplashFont()
{
    ETAppearanceConfig* appearance = ETAppearanceConfig::instance();
    QFont font(appearance->splashScreenFontFamily(), appearance->splashScreenFontSize());
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

// The picture, in the resource folder.
QString etSplashPictureName()
{
    return QStringLiteral("splashscreen/content.png");
}

// The longest the picture waits for the main window, as QSplashScreen::finish does.
constexpr int SplashWaitForWindowMs = 1000;

// Closes the splash window when the watched window is first exposed, or
// when the time is up; then goes.
class SplashCloser : public QObject
{
public:
    SplashCloser(QSplashScreen* splash, QWindow* window) : QObject(window), mySplash(splash), myWindow(window)
    {
        window->installEventFilter(this);
        QTimer::singleShot(SplashWaitForWindowMs, this, [this] { closeSplash(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == myWindow && event->type() == QEvent::Expose && myWindow->isExposed())
            QTimer::singleShot(0, this, [this] { closeSplash(); });
        return false;
    }

private:
    void closeSplash()
    {
        if (mySplash)
            mySplash->close();
        deleteLater();
    }

    QPointer<QSplashScreen> mySplash;
    QWindow* myWindow;
};

// Colour 19: "splashscreen-color-textbackground".
QColor etSplashColor()
{
    return ETAppearanceConfig::instance()->color(19);
}

} // namespace

ETSplashScreen* ETSplashScreen::instance()
{
    static ETSplashScreen* splash = new ETSplashScreen;
    return splash;
}

ETSplashScreen::ETSplashScreen() = default;

void ETSplashScreen::readPictureAhead()
{
    if (m_picture.valid())
        return;
    // Decoded on a thread of its own while the start goes on (the services'
    // set-up, then the font of the version line, the program's first text,
    // which reads the font configuration). It comes back in the pixel format
    // the window's pixmap paints from, so that the pixmap takes it over
    // without converting a copy on this thread.
    const QString picturePath = ETPlatformIndependent::instance()->resourcePath(etSplashPictureName());
    if (!QFileInfo(picturePath).isFile())
        return;
    m_picture = std::async(std::launch::async, [picturePath] {
        QImage image = ETImageLoader::loadIconImage(picturePath);
        if (!image.isNull())
            image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        return image;
    });
}

void ETSplashScreen::show()
{
    readPictureAhead();
    const QFont font = etSplashFont();
    const QColor color = etSplashColor();
    const QString version = QCoreApplication::translate("ETSplashScreen", "Version") + QStringLiteral(": ")
        + ETVersionConfig::instance()->versionDirectoryName();
    QFontMetrics(font).boundingRect(version);
    QPixmap picture;
    if (m_picture.valid()) {
        QImage image = m_picture.get();
        if (!image.isNull())
            picture = QPixmap::fromImage(std::move(image), Qt::AutoColor);
    }
    if (picture.isNull())
        picture = ETIconLookup::load(etSplashPictureName());
    if (!picture.isNull()) {
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(ETAppearanceConfig::instance()->splashScreenVersionPosition(), version);
    }

    auto* splash = new ETSplashScreenWindow(picture, font, color,
                                            ETAppearanceConfig::instance()->splashScreenTextPosition());
    splash->setAutoFillBackground(false);
    if (!picture.isNull()) {
        if (picture.hasAlphaChannel())
            splash->setMask(picture.mask());
        else
            splash->setMask(picture.createHeuristicMask(true));
    }
    delete m_splash.data();
    m_splash = splash;
    splash->show();
}

void ETSplashScreen::showMessage(const QString& text)
{
    showStatus(text);
}

void ETSplashScreen::showStatus(const QString& text)
{
    if (!m_splash)
        return;
    logInfo(QStringLiteral("ETSplashScreen::showMessage ") + text);
    m_message = text;
    // Paints the line's area at once without processing events: registries
    // report progress while they hold their creation lock.
    m_splash->setStatusText(text);
}

void ETSplashScreen::hide()
{
    if (m_splash)
        m_splash->hide();
}

void ETSplashScreen::closeWhenShown(QWidget* window)
{
    if (!m_splash)
        return;
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle || handle->isExposed()) {
        m_splash->close();
        return;
    }
    new SplashCloser(m_splash, handle);
}
