#pragma once

#include <QDialog>
#include <QImage>

class QMenu;

// The photo viewer's full-screen view: the current picture on black,
// without controls, made once with the viewer's window when the first
// photo show starts. Its keys and its context menu go to the viewer's controller (paging, turning, putting
// into the order, leaving with Escape); the controller sends the picture
// and whether it is in use back, and the in-use marker is drawn inside the
// picture's top right corner. A question or message shown over it gives
// the keys back when it closes.
class ETBestShowFullScreen : public QDialog
{
    Q_OBJECT

public:
    static ETBestShowFullScreen* instance();

    QImage image() const { return m_image; }
    bool inBook() const { return m_inBook; }
    QMenu* contextMenu() const { return m_menu; }
    // Where the picture is drawn in a window of the size.
    static QRect targetRect(const QSize& picture, const QSize& window);

public slots:
    void setImage(const QImage& image);
    void setInBook(bool inBook);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ETBestShowFullScreen();

    QImage m_image;
    bool m_inBook = false;
    QImage m_marker;
    QMenu* m_menu = nullptr;
};
