#pragma once

#include <QDockWidget>

class ETDockWidgetTitleBar;

// A side panel of the main window with its own title bar.
class ETDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit ETDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    ETDockWidgetTitleBar* titleBar() const { return m_titleBar; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ETDockWidgetTitleBar* m_titleBar = nullptr;
};
