#pragma once

#include <QPixmap>
#include <QWidget>

class QColor;

// The headline bar itself: a widget whose background is a picture scaled to
// its size, or a horizontal gradient.
class ETHeadLineWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ETHeadLineWidget(QWidget* parent = nullptr);

    // Loads the picture; when it is not null it becomes the window brush of
    // every colour group.
    void setBackgroundImage(const QString& path);
    // A horizontal gradient from (startX, 0) to (endX, 0) as window brush.
    void setBackgroundGradient(const QColor& start, const QColor& end, int startX, int endX);
    QPixmap background() const { return m_background; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyBackgroundPixmap();

    QPixmap m_background;
};
