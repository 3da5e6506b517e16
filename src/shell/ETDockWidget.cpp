/*
 * Gives a dock panel its own title bar widget and paints the panel itself. The title bar follows
 * the panel through two signals: a change of the dock features reconfigures it, and docking or
 * undocking tells it the floating state.
 */
#include "ETDockWidget.h"

#include "ETDockWidgetTitleBar.h"

#include <QStyleOptionDockWidget>
#include <QStyleOptionFrame>
#include <QStylePainter>

ETDockWidget::ETDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags)
{
    m_titleBar = new ETDockWidgetTitleBar(this);
    // Replaces the style's title bar; the dock widget's layout then manages the widget.
    setTitleBarWidget(m_titleBar);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    connect(this, &QDockWidget::featuresChanged, m_titleBar, &ETDockWidgetTitleBar::reconfigure);
    connect(this, &QDockWidget::topLevelChanged, m_titleBar, &ETDockWidgetTitleBar::setFloating);
}

void ETDockWidget::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    // The frame is drawn only around a floating panel; a docked one gets just the title control
    // below.
    if (isFloating()) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameDockWidget, frame);
    }
    QStyleOptionDockWidget option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_DockWidgetTitle, option);
}
