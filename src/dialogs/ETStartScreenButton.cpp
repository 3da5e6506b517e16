/*
 * Paints a start-screen button from pictures and falls back to a flat push button where the
 * current state has none. The constructor reads the layout element, loads and scales the normal,
 * active and overlay pictures and only notes the names of the hover and pressed ones, which
 * loadStateImages() reads later. Enter and leave events and setActive() change the state flags and
 * ask for a repaint; paintEvent() then draws what shownImage() picks. Hovering also pushes an
 * application-wide override cursor, which the button itself has to pop again.
 */
#include "ETStartScreenButton.h"

#include "ETEditImageManipulator.h"
#include "ETHumanReadable.h"
#include "ETPlatformIndependent.h"
#include "ETStartScreenAbstract.h"
#include "ETStartScreenPictures.h"

#include <QApplication>
#include <QDebug>
#include <QEnterEvent>
#include <QFileInfo>
#include <QPainter>
#include <QSignalMapper>

namespace {

// Saturation of the derived hover and pressed pictures.
constexpr double HoverSaturation = 0.4;
constexpr double PressedSaturation = 0.6;
} // namespace

ETStartScreenButton::ETStartScreenButton(QWidget* parent, const QDomElement& element, int cropBottom, int cropRight)
    : QPushButton(parent)
    , m_cropRight(cropRight)
    , m_cropBottom(cropBottom)
{
    const int width = element.attribute(QStringLiteral("width")).toInt();
    const int height = element.attribute(QStringLiteral("height")).toInt();
    m_width = width - cropRight;
    m_height = height - cropBottom;

    QString normalName;
    QString hoverName;
    QString pressedName;
    const QStringList states = ETStartScreenAbstract::stateImageNames(element.attribute(QStringLiteral("buttonimg")), 3);
    if (!states.isEmpty()) {
        normalName = states.at(0);
        hoverName = states.at(1);
        pressedName = states.at(2);
    } else {
        // Without state names pressedName stays empty, so the button has no pressed picture and
        // keeps its hover picture while it is held down under the pointer.
        normalName = element.attribute(QStringLiteral("image"));
        hoverName = element.attribute(QStringLiteral("activeimg"));
    }

    m_hoverName = hoverName;
    m_pressedName = pressedName;
    m_normal = loadImage(normalName, QImage(), 1.0);
    // A hover picture without a file of its own derives from the unscaled one.
    m_unscaledNormal = m_normal;
    m_activeImage = loadImage(element.attribute(QStringLiteral("downimg")), QImage(), 1.0);
    if (element.hasAttribute(QStringLiteral("text")))
        m_overlay = loadImage(element.attribute(QStringLiteral("text")), QImage(), 1.0);

    // toInt() gives 0 for a missing or unreadable attribute, so the pictures keep their own size
    // unless both values are positive.
    if (width > 0 && height > 0) {
        if (!m_normal.isNull()) {
            // The size must be set first, because scaledToButton() returns a picture unchanged
            // while it is invalid. The hover and pressed pictures are scaled to it later.
            m_pictureSize = QSize(width, height);
            m_normal = scaledToButton(m_normal);
            m_activeImage = scaledToButton(m_activeImage);
            // The overlay is drawn without a crop, so it is scaled to the cropped size. With width
            // 120 and cropRight 20 the pictures become 120 wide and the overlay 100.
            if (!m_overlay.isNull() && m_width > 0 && m_height > 0)
                m_overlay = m_overlay.scaled(QSize(m_width, m_height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        } else {
            setFixedSize(width, height);
        }
    }

    setText(ETHumanReadable::instance()->startScreenText(element.attribute(QStringLiteral("name"))));
    setFlat(true);
}

ETStartScreenButton* ETStartScreenButton::createMapped(QWidget* parent, const QDomElement& element,
                                                       QSignalMapper* mapper, int index)
{
    auto* button = new ETStartScreenButton(parent, element, 0, 0);
    button->setFixedSize(button->sizeHint());
    connect(button, &QPushButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
    mapper->setMapping(button, index);
    if (index == 0)
        button->setActive(true);
    return button;
}

ETStartScreenButton::~ETStartScreenButton()
{
    // A button destroyed under the pointer may get no leave event, and its override cursor would
    // then stay on for the whole application.
    if (m_hover)
        releaseCursors();
}

QImage ETStartScreenButton::loadImage(const QString& name, const QImage& base, double factor)
{
    if (name.isEmpty()) {
        if (base.isNull())
            return QImage();
        return ETEditImageManipulator::changeSaturation(base, factor);
    }
    const QFileInfo file(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("/startscreen/%1").arg(name)));
    if (!file.exists()) {
        qWarning().noquote() << QStringLiteral("Image %1 does not exist!").arg(name);
        return QImage();
    }
    return ETStartScreenPictures::picture(file);
}

QImage ETStartScreenButton::scaledToButton(const QImage& picture) const
{
    if (picture.isNull() || !m_pictureSize.isValid())
        return picture;
    return picture.scaled(m_pictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ETStartScreenButton::loadStateImages() const
{
    if (m_stateImagesLoaded)
        return;
    // The flag is set before loading, so a missing file is looked for and reported once and not at
    // each repaint.
    m_stateImagesLoaded = true;
    m_hoverImage = scaledToButton(loadImage(m_hoverName, m_unscaledNormal, HoverSaturation));
    if (!m_pressedName.isEmpty())
        m_pressed = scaledToButton(loadImage(m_pressedName, m_unscaledNormal, PressedSaturation));
}

QImage ETStartScreenButton::hoverImage() const
{
    loadStateImages();
    return m_hoverImage;
}

QImage ETStartScreenButton::pressedImage() const
{
    loadStateImages();
    return m_pressed;
}

void ETStartScreenButton::setActive(bool on)
{
    m_active = on;
    update();
}

QSize ETStartScreenButton::sizeHint() const
{
    // m_normal has its full scaled size, and the crops come off only here: 120 by 40 with
    // cropRight 20 gives 100 by 40.
    if (!m_normal.isNull())
        return m_normal.size() - QSize(m_cropRight, m_cropBottom);
    if (m_width < 1 || m_height < 1)
        return QPushButton::sizeHint();
    return QSize(m_width, m_height);
}

// The active state outranks the other two, and pressed outranks hover. m_pressed can be read
// directly because the call in the condition has already loaded it.
QImage ETStartScreenButton::shownImage() const
{
    // The active button always shows its active picture.
    if (isDown() && !m_active && !pressedImage().isNull())
        return m_pressed;
    if (m_hover && !m_active)
        return hoverImage();
    if (m_active)
        return m_activeImage;
    return m_normal;
}

void ETStartScreenButton::paintEvent(QPaintEvent* event)
{
    const QImage picture = shownImage();
    if (picture.isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture,
                      QRect(0, 0, picture.width() - m_cropRight, picture.height() - m_cropBottom));
    if (!m_overlay.isNull())
        painter.drawImage(QPoint(0, 0), m_overlay);
}

void ETStartScreenButton::releaseCursors()
{
    // Override cursors form one stack for the application, so exactly as many are popped as this
    // button pushed, even after two enter events without a leave between them.
    while (m_cursorCount > 0) {
        QApplication::restoreOverrideCursor();
        --m_cursorCount;
    }
}

void ETStartScreenButton::enterEvent(QEnterEvent* event)
{
    if (isEnabled()) {
        QApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
        m_hover = true;
        ++m_cursorCount;
        update();
    }
    QWidget::enterEvent(event);
}

void ETStartScreenButton::leaveEvent(QEvent* event)
{
    if (isEnabled() && m_hover) {
        releaseCursors();
        m_hover = false;
        update();
    }
    QWidget::leaveEvent(event);
}
