/*
 * Declares a dock title bar that remembers the sizes it needs to undo its own minimising.
 */
#pragma once

#include <QDockWidget>
#include <QPixmap>
#include <QSize>
#include <QWidget>

class QLabel;
class QToolButton;

// The title bar of a side panel: its title, a button that minimises the
// panel to its title and one that floats or docks it.
class ETDockWidgetTitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit ETDockWidgetTitleBar(QDockWidget* parent);

    bool isMinimized() const { return m_minimized; }
    void setMinimized(bool minimized);

    // The buttons are children of the title bar and are deleted with it, so callers must not
    // delete them.
    QToolButton* minimizeButton() const { return m_minimizeButton; }
    QToolButton* floatButton() const { return m_floatButton; }
    // This size and the two below stay (-1, -1) until the panel is first minimised, and keep their
    // last values after it is restored.
    QSize savedDockSize() const { return m_savedDockSize; }
    QSize savedContentSize() const { return m_savedContentSize; }
    QSize minimizedDockSize() const { return m_minimizedDockSize; }

public slots:
    void toggleFloat();
    void toggleMinimize();
    void setFloating(bool topLevel);
    void reconfigure(QDockWidget::DockWidgetFeatures features);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QDockWidget* dock() const;

    // Guards the saved sizes: they are written just when this turns from false to true.
    bool m_minimized = false;
    QSize m_savedDockSize{-1, -1};
    QSize m_savedContentSize{-1, -1};
    QSize m_minimizedDockSize{-1, -1};
    QLabel* m_title = nullptr;
    QToolButton* m_minimizeButton = nullptr;
    QToolButton* m_floatButton = nullptr;
    // Kept for the life of the title bar, because the button icons are swapped at every change of
    // state.
    QPixmap m_minimizePixmap;
    QPixmap m_maximizePixmap;
    QPixmap m_dockInPixmap;
    QPixmap m_dockOutPixmap;
};
