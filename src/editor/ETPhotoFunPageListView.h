#pragma once

#include <QList>
#include <QListView>
#include <QMetaObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <mutex>

// The "Storyboard" strip: the spreads as thumbnails. Change notifications
// are collected for 500 ms before one repaint; the strip (or its dock) is
// shown only while there is more than one spread.
class ETPhotoFunPageListView : public QListView
{
    Q_OBJECT

public:
    explicit ETPhotoFunPageListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // How often the collected changes were handed on (tests count repaints).
    int updateCount() const { return m_updates; }

    // The context menu's entries, for the spread the editor shows.
    enum MenuEntry { InsertSpread, RemoveSpread };
    // The entries over the item at the viewport position, in menu order:
    // "Neue Doppelseite einfügen" where a new spread may go before the shown
    // one, "Doppelseite entfernen"; none beside the items or outside an
    // editor of pages.
    QList<MenuEntry> menuEntriesAt(const QPoint& viewportPosition) const;
    static QString menuEntryText(MenuEntry entry);
    // Runs the entry's command on the editor.
    void applyMenuEntry(MenuEntry entry);

public slots:
    virtual void dataReset();
    void updateChangedArea();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // A spread is moved within the strip with the mouse: pressed, moved and
    // released over another spread, which it then goes in front of. No drag
    // leaves the strip for that (spreads go nowhere else), so the move is
    // the same on every window system.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

protected slots:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    void startTimer();
    void endSpreadMove();

    QTimer m_timer;
    std::recursive_mutex m_mutex;
    QPersistentModelIndex m_topLeft;
    QPersistentModelIndex m_bottomRight;
    QMetaObject::Connection m_resetConnection;
    int m_updates = 0;
    // The spread pressed for a move, where it was pressed, and whether the
    // mouse went far enough for a move.
    QPersistentModelIndex m_movedSpread;
    QPoint m_pressedAt;
    bool m_moving = false;
};
