/*
 * Shows one picture of a set between two arrows and steps through the set on clicks, at once or
 * with a timed transition. The constructor reads the pictures and arrows and sets the widget's
 * size; after that a mouse release picks the target index and startTransition() runs the timer,
 * whose slots move the progress and repaint. paintEvent() derives the frame from the current and
 * target index, the direction and the progress, so a slot only has to change these and call
 * update(). The current index moves to the target when a transition ends, and releases are ignored
 * until then.
 */
#include "ETStartScreenImageSet.h"

#include "ETEditImageManipulator.h"
#include "ETPlatformIndependent.h"
#include "ETStartScreenAbstract.h"
#include "ETStartScreenPictures.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

ETStartScreenImageSet::ETStartScreenImageSet(const QDomElement& element, QWidget* parent)
    : QWidget(parent)
{
    const QString effect = element.attribute(QStringLiteral("effect"), QStringLiteral("none")).toLower();
    if (effect == QLatin1String("morph"))
        m_effect = Morph;
    else if (effect == QLatin1String("slide"))
        m_effect = Slide;
    const int width = element.attribute(QStringLiteral("width")).toInt();
    const int height = element.attribute(QStringLiteral("height")).toInt();
    // A missing or unreadable number gives 0, so the pictures are scaled only when both sides are
    // positive; otherwise they keep their own sizes and the area takes the largest width and
    // height among them.
    const bool scaled = width > 0 && height > 0;

    m_left = loadArrow(element.attribute(QStringLiteral("leftbuttonimg")));
    m_right = loadArrow(element.attribute(QStringLiteral("rightbuttonimg")));
    m_interactive = !m_right.pressed.isNull();

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &ETStartScreenImageSet::increaseAnimState);
    // The left arrow's height at rest places both arrows, see arrowTop().
    m_arrowHeight = m_left.normal.height();

    // The pictures: an "image" without file name takes no index; the
    // default index is the number of pictures read before.
    QList<QPair<int, QString>> entries;
    for (QDomElement image = element.firstChildElement(QStringLiteral("image")); !image.isNull();
         image = image.nextSiblingElement(QStringLiteral("image"))) {
        const QString fileName = image.attribute(QStringLiteral("filename"));
        if (fileName.isEmpty())
            continue;
        // The default counts the entries listed so far, whatever their own indices: after one
        // entry with index 2, an entry without index gets 1. Text that is no number becomes 0.
        const int index =
            image.attribute(QStringLiteral("index"), QString::number(entries.size())).toInt();
        entries.append(qMakePair(index, fileName));
    }
    // One empty slot per entry, so the valid indices run from 0 to the number of entries minus
    // one. A slot whose file is missing, or whose index no entry names, stays a null picture but
    // still counts as a step of the carousel.
    for (int i = 0; i < entries.size(); ++i)
        m_pictures.append(QImage());

    int widest = 0;
    int highest = 0;
    for (const auto& [index, fileName] : entries) {
        if (index < 0 || index >= m_pictures.size()) {
            qWarning().noquote() << QStringLiteral("ETStartScreenImageSet: Bild %1 mit ungültigem Index %2 übergangen")
                                        .arg(fileName)
                                        .arg(index);
            continue;
        }
        QImage picture = loadPicture(fileName.trimmed());
        if (picture.isNull())
            continue;
        if (scaled)
            picture = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        widest = qMax(widest, picture.width());
        highest = qMax(highest, picture.height());
        // With a duplicate index the later entry replaces the earlier one, whose size has already
        // gone into widest and highest.
        m_pictures[index] = picture;
    }
    m_count = static_cast<int>(m_pictures.size());
    m_width = scaled ? width : widest;
    m_height = scaled ? height : highest;

    const QSize size(m_width + m_left.normal.width() + m_right.normal.width(), m_height);
    setMinimumSize(size);
    resize(size);
    // Without mouse tracking Qt sends move events only while a button is held, and the arrows
    // would not react to plain hovering.
    setAttribute(Qt::WA_MouseTracking);
}

ETStartScreenImageSet::~ETStartScreenImageSet()
{
    // Override cursors belong to the application and not to this widget; any left on the stack
    // would keep the hand cursor after the widget is gone.
    releaseCursors();
}

QImage ETStartScreenImageSet::loadPicture(const QString& name)
{
    if (name.isEmpty())
        return QImage();
    const QFileInfo file(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("startscreen/%1").arg(name)));
    if (!file.exists())
        return QImage();
    return ETStartScreenPictures::picture(file);
}

ETStartScreenImageSet::Arrow ETStartScreenImageSet::loadArrow(const QString& name)
{
    Arrow arrow;
    const QStringList states = ETStartScreenAbstract::stateImageNames(name, 3);
    // An arrow without a picture at rest stays empty as a whole, as arrowPicture() falls back on
    // that picture for the other two states. A list that is not empty must hold three names, since
    // indices 0 to 2 are read.
    if (states.isEmpty())
        return arrow;
    arrow.normal = loadPicture(states.at(0));
    if (arrow.normal.isNull())
        return arrow;
    arrow.over = loadPicture(states.at(1));
    arrow.pressed = loadPicture(states.at(2));
    return arrow;
}

QImage ETStartScreenImageSet::arrowPicture(const Arrow& arrow, ArrowState state)
{
    const QImage& picture = state == Over ? arrow.over : state == Pressed ? arrow.pressed : arrow.normal;
    return picture.isNull() ? arrow.normal : picture;
}

// The top edge that centres an arrow on the picture area, for painting and for both hit areas.
// With a height of 100 and an arrow of 40 it is 30; an arrow taller than the area can start above
// the widget's edge.
int ETStartScreenImageSet::arrowTop() const
{
    // Integer division, truncated towards zero.
    return (m_height - m_arrowHeight) / 2;
}

// Follows the picture the arrow shows now, so the area changes when the states have pictures of
// different sizes. A null picture has an empty rectangle, which contains no point, so a missing
// arrow cannot be hit.
QRect ETStartScreenImageSet::leftHitArea() const
{
    return leftPicture().rect().translated(0, arrowTop());
}

QRect ETStartScreenImageSet::rightHitArea() const
{
    // The hit area lies behind the whole picture area, also where the
    // current picture is narrower.
    return rightPicture().rect().translated(leftPicture().width() + m_width, arrowTop());
}

void ETStartScreenImageSet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage left = leftPicture();
    const int lw = left.width();
    const int dy = arrowTop();
    if (!left.isNull())
        painter.drawImage(QPoint(0, dy), left);

    // An index out of range gives a null picture here, so an empty set paints only its arrows.
    const QImage current = m_pictures.value(m_currentIndex);
    if (!m_timer->isActive()) {
        if (!current.isNull())
            painter.drawImage(QPoint(lw, 0), current);
    } else {
        QImage target = m_pictures.value(m_targetIndex);
        const int n = static_cast<int>(1.0 / m_step);
        if (m_effect == Morph) {
            // A target of another size is blended at the current picture's
            // size; without both pictures there is nothing to blend.
            if (!target.isNull() && !current.isNull() && target.size() != current.size())
                target = target.scaled(current.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // With the step of 0.05, n is 20. k rises from 0 towards n in both directions,
            // although the progress falls when going back: at progress 0.75 it is 15 towards the
            // next picture and 5 towards the previous one.
            const int k = m_direction == 0 ? static_cast<int>(n * m_progress)
                                           : static_cast<int>(n * (1.0 - m_progress));
            if (!target.isNull() && !current.isNull())
                painter.drawImage(QPoint(lw, 0), ETEditImageManipulator::blend(current, target, k, n));
            else if (!current.isNull())
                painter.drawImage(QPoint(lw, 0), current);
        } else if (m_effect == Slide) {
            // off is where the seam between the two pictures lies. At width 200 and progress 0.25
            // it is 150: the left-hand picture shows its columns 50 to 199 and the right-hand one
            // its first 50. Going forward the seam moves left, going back the progress falls and
            // it moves right, so one formula serves both and only the roles of the pictures
            // change.
            const int off = static_cast<int>(m_width * (1.0 - m_progress));
            const QImage& leaving = m_direction == 0 ? current : target;
            const QImage& entering = m_direction == 0 ? target : current;
            painter.drawImage(QPoint(lw, 0), leaving, QRect(m_width - off, 0, off, leaving.height()));
            painter.drawImage(QPoint(lw + off, 0), entering, QRect(0, 0, m_width - off, entering.height()));
        }
    }

    const QImage right = rightPicture();
    if (!right.isNull())
        painter.drawImage(QPoint(lw + current.width(), dy), right);
}

void ETStartScreenImageSet::mousePressEvent(QMouseEvent* event)
{
    if (!m_interactive)
        return;
    const QPoint position = event->position().toPoint();
    if (leftHitArea().contains(position))
        m_leftState = Pressed;
    else if (rightHitArea().contains(position))
        m_rightState = Pressed;
    update();
}

void ETStartScreenImageSet::pushCursor()
{
    QApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
    ++m_cursorCount;
}

void ETStartScreenImageSet::releaseCursors()
{
    // Qt keeps override cursors on a stack, so each push needs its own restore.
    while (m_cursorCount > 0) {
        QApplication::restoreOverrideCursor();
        --m_cursorCount;
    }
}

void ETStartScreenImageSet::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_interactive)
        return;
    const QPoint position = event->position().toPoint();
    // Every move over an arrow pushes one more cursor; leaving the arrow
    // removes all of them.
    if (leftHitArea().contains(position)) {
        pushCursor();
        m_leftState = Over;
    } else if (m_leftState == Over) {
        // This move only ends the left arrow's hover; if the pointer is already on the right
        // arrow, the next move highlights that one.
        m_leftState = Normal;
        releaseCursors();
    } else if (rightHitArea().contains(position)) {
        pushCursor();
        m_rightState = Over;
    } else if (m_rightState == Over) {
        m_rightState = Normal;
        releaseCursors();
    }
    update();
}

void ETStartScreenImageSet::leaveEvent(QEvent* event)
{
    if (m_interactive) {
        if (m_leftState == Over)
            m_leftState = Normal;
        if (m_rightState == Over)
            m_rightState = Normal;
        releaseCursors();
        update();
    }
    QWidget::leaveEvent(event);
}

void ETStartScreenImageSet::mouseReleaseEvent(QMouseEvent* event)
{
    // A set without pictures has no neighbour to step to.
    if (m_timer->isActive() || m_count == 0)
        return;
    const QPoint position = event->position().toPoint();
    int direction = 0;
    if (leftHitArea().contains(position)) {
        if (m_interactive)
            m_leftState = Normal;
        // In C++ the remainder keeps the sign: from picture 0 of several the result is -1, which
        // the next test turns into the last index. With a single picture it is 0, and the picture
        // is its own target.
        m_targetIndex = (m_currentIndex - 1) % m_count;
        if (m_targetIndex < 0)
            m_targetIndex = m_count - 1;
        direction = 1;
    } else if (rightHitArea().contains(position)) {
        m_targetIndex = (m_currentIndex + 1) % m_count;
        if (m_interactive)
            m_rightState = Normal;
        direction = 0;
    } else {
        return;
    }
    if (m_effect == NoEffect) {
        m_currentIndex = m_targetIndex;
        update();
        return;
    }
    startTransition(direction);
}

void ETStartScreenImageSet::startTransition(int direction)
{
    // Exactly one slot may listen to the timer: the connection made by the constructor or the last
    // transition would otherwise move the progress a second time in each tick.
    disconnect(m_timer, &QTimer::timeout, nullptr, nullptr);
    m_direction = direction;
    if (direction == 1) {
        connect(m_timer, &QTimer::timeout, this, &ETStartScreenImageSet::decreaseAnimState);
        m_progress = 1.0;
    } else {
        connect(m_timer, &QTimer::timeout, this, &ETStartScreenImageSet::increaseAnimState);
        m_progress = 0.0;
    }
    // The quotient serves here as the interval: 20 milliseconds per step, so the roughly 20 steps
    // take about 0.4 seconds.
    m_timer->start(static_cast<int>(1.0 / m_step));
}

void ETStartScreenImageSet::increaseAnimState()
{
    m_progress += m_step;
    // The timer stops and the target becomes current before update(), so the repaint takes the
    // resting branch and draws the new picture whole.
    if (m_progress > 1.0) {
        m_progress = 1.0;
        m_timer->stop();
        m_currentIndex = m_targetIndex;
    }
    update();
}

void ETStartScreenImageSet::decreaseAnimState()
{
    m_progress -= m_step;
    // The counterpart of increaseAnimState(): the progress starts at 1 and the transition ends
    // once it reaches 0 or falls below it.
    if (m_progress <= 0.0) {
        m_progress = 0.0;
        m_timer->stop();
        m_currentIndex = m_targetIndex;
    }
    update();
}
