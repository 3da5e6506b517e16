// The splash window: the start-up picture with one status line drawn over
// it. A new line repaints only the area of the old and the new text, at
// once, so the start can report progress while it blocks the event loop
// without copying and re-uploading the whole picture for every line; a line
// that follows the last painted one within a readable moment is painted
// with the next one instead (each paint waits for the window system). The
// window's first frame counts as a painted line: the window system is still
// taking the whole picture when the first lines come.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QColor>
#include <QElapsedTimer>
#include <QSplashScreen>
#include <QString>

class ETSplashScreenWindow : public QSplashScreen
{
    Q_OBJECT

public:
    ETSplashScreenWindow(const QPixmap& picture, const QFont& font, const QColor& color,
                         const QPoint& textPosition);

    void setStatusText(const QString& text);
    QString statusText() const { return m_text; }

protected:
    void drawContents(QPainter* painter) override;
    void showEvent(QShowEvent* event) override;

private:
    QRect textRect(const QString& text) const;

    QFont m_font;
    QColor m_color;
    QPoint m_textPosition;
    QString m_text;
    // The area of the lines set but not painted yet.
    QRect m_dirty;
    // Since the last line was painted at once, or the window was shown.
    QElapsedTimer m_linePainted;
};
