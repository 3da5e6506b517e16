#pragma once

#include <QDomElement>
#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

// A picture carousel of the start screen: one picture of a set at a time
// between a left and a right arrow. A click on an arrow steps to the
// previous or next picture, wrapping around, either at once or with a
// transition (a cross-fade, "morph", or a slide). Made from an "imageset"
// element of the start-screen layout; every file lies in the resource
// folder's "startscreen" folder.
//
// Arrow pictures are named after "leftbuttonimg" and "rightbuttonimg": _a
// at rest, _b under the mouse, _c pressed. The arrows change picture and
// cursor under the mouse only when the right arrow has a pressed picture.
class ETStartScreenImageSet : public QWidget
{
    Q_OBJECT

public:
    enum Effect { NoEffect = 0, Morph = 1, Slide = 2 };
    enum ArrowState { Normal, Over, Pressed };

    ETStartScreenImageSet(const QDomElement& element, QWidget* parent);
    ~ETStartScreenImageSet() override;

    int count() const { return m_count; }
    int currentIndex() const { return m_currentIndex; }
    int targetIndex() const { return m_targetIndex; }
    QImage picture(int index) const { return m_pictures.value(index); }
    int effect() const { return m_effect; }
    bool isInteractive() const { return m_interactive; }
    bool isAnimating() const { return m_timer->isActive(); }
    double progress() const { return m_progress; }
    // The size of the picture area.
    QSize pictureAreaSize() const { return QSize(m_width, m_height); }
    ArrowState leftArrowState() const { return m_leftState; }
    ArrowState rightArrowState() const { return m_rightState; }
    // Where a press or release counts as a click on an arrow.
    QRect leftHitArea() const;
    QRect rightHitArea() const;
    // Hand cursors pushed and not yet removed.
    int cursorCount() const { return m_cursorCount; }

public slots:
    // One step of a transition towards the next or the previous picture;
    // the last step makes the target current.
    void increaseAnimState();
    void decreaseAnimState();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Arrow
    {
        QImage normal;
        QImage over;
        QImage pressed;
    };

    static QImage loadPicture(const QString& name);
    static Arrow loadArrow(const QString& name);
    // The picture an arrow shows in its state; the picture at rest when the
    // state has none.
    static QImage arrowPicture(const Arrow& arrow, ArrowState state);
    QImage leftPicture() const { return arrowPicture(m_left, m_leftState); }
    QImage rightPicture() const { return arrowPicture(m_right, m_rightState); }
    int arrowTop() const;
    void pushCursor();
    void releaseCursors();
    void startTransition(int direction);

    QList<QImage> m_pictures;
    Arrow m_left;
    Arrow m_right;
    ArrowState m_leftState = Normal;
    ArrowState m_rightState = Normal;
    bool m_interactive = false;
    int m_cursorCount = 0;
    QTimer* m_timer = nullptr;
    int m_currentIndex = 0;
    int m_targetIndex = 0;
    int m_count = 0;
    int m_width = 0;
    int m_height = 0;
    int m_arrowHeight = 0;
    double m_progress = 0.0;
    double m_step = 0.05;
    // 1 towards the previous picture (left arrow), 0 towards the next.
    int m_direction = 0;
    int m_effect = NoEffect;
};
