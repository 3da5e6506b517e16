#pragma once

#include <QDomElement>
#include <QImage>
#include <QPushButton>

class QSignalMapper;

// The picture button of the start screen's navigation: the side buttons of
// the side column and the tab buttons of the tab rows. It is made from a
// "button" or "tab" element of the start-screen layout. Besides its normal,
// hover and pressed pictures it has an active state with its own picture
// (the side or tab that is shown), an optional overlay drawn over every
// state, and optional crops of the pictures' right and bottom edges.
//
// Attributes: "buttonimg" names the normal, hover and pressed pictures
// (_a, _b, _c); without it "image" is the normal and "activeimg" the hover
// picture. "downimg" is the active picture, "text" the overlay, "width" and
// "height" the size of the pictures, "name" the button's text.
class ETStartScreenButton : public QPushButton
{
    Q_OBJECT

public:
    ETStartScreenButton(QWidget* parent, const QDomElement& element, int cropBottom = 0, int cropRight = 0);
    ~ETStartScreenButton() override;

    // A navigation button of the side column or a tab row: fixed at its
    // size hint, its click mapped to the index; the first one (index 0)
    // starts active.
    static ETStartScreenButton* createMapped(QWidget* parent, const QDomElement& element, QSignalMapper* mapper,
                                             int index);

    void setActive(bool on);
    bool isActive() const { return m_active; }
    bool isHovered() const { return m_hover; }

    // A start-screen picture ("startscreen/<name>"). Without a name: the
    // base at the saturation factor (null for a null base). A missing file
    // is reported and gives a null picture.
    static QImage loadImage(const QString& name, const QImage& base, double factor);

    QImage normalImage() const { return m_normal; }
    QImage activeImage() const { return m_activeImage; }
    // The hover and pressed pictures are read on first use: most buttons
    // are never pointed at, and reading them slowed the start.
    QImage hoverImage() const;
    QImage pressedImage() const;
    QImage overlayImage() const { return m_overlay; }
    // The picture of the current state; null when the button paints as a
    // flat push button.
    QImage shownImage() const;

    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void releaseCursors();
    void loadStateImages() const;
    QImage scaledToButton(const QImage& picture) const;

    QImage m_normal;
    QImage m_unscaledNormal;
    QImage m_activeImage;
    QString m_hoverName;
    QString m_pressedName;
    mutable bool m_stateImagesLoaded = false;
    mutable QImage m_hoverImage;
    mutable QImage m_pressed;
    QImage m_overlay;
    bool m_hover = false;
    bool m_active = false;
    int m_cursorCount = 0;
    int m_width = 0;
    int m_height = 0;
    int m_cropRight = 0;
    int m_cropBottom = 0;
    QSize m_pictureSize; // the "width" and "height" the pictures are scaled to; invalid: unscaled
};
