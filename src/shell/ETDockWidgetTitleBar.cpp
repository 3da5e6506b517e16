/*
 * Draws a panel's title row and carries out its two actions, minimising and floating. Button
 * clicks go to toggleMinimize() and toggleFloat(), which act on the dock found through the parent
 * widget. setFloating() and reconfigure() work the other way: they adjust the float button to a
 * state the dock already has. Minimising saves the sizes of dock and content before collapsing
 * them, and restoring depends on those saved values.
 */
#include "ETDockWidgetTitleBar.h"

#include "ETAppearanceConfig.h"
#include "ETPlatformIndependent.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPixmapCache>
#include <QToolButton>

namespace {

// Role of the title bar's background colour.
constexpr int TitleBarBackgroundRole = 28;

// The title bars of all docks share their buttons' pictures: each file is
// decoded once, not once for every dock.
QPixmap resourcePixmap(const QString& name)
{
    const QString path = ETPlatformIndependent::instance()->resourcePath(name);
    QPixmap pixmap;
    // The full path is the cache key. A failed load is not cached, so it is tried again for the
    // next title bar and yields a null pixmap here.
    if (!QPixmapCache::find(path, &pixmap) && pixmap.load(path))
        QPixmapCache::insert(path, pixmap);
    return pixmap;
}

} // namespace

ETDockWidgetTitleBar::ETDockWidgetTitleBar(QDockWidget* parent)
    : QWidget(parent)
{
    ETAppearanceConfig::instance()->applyBackground(this, TitleBarBackgroundRole);
    m_minimizePixmap = resourcePixmap(QStringLiteral("icons/editor/icon_minimizewindow.png"));
    m_maximizePixmap = resourcePixmap(QStringLiteral("icons/editor/icon_maximizewindow.png"));
    m_dockInPixmap = resourcePixmap(QStringLiteral("icons/editor/icon_dockinwindow.png"));
    m_dockOutPixmap = resourcePixmap(QStringLiteral("icons/editor/icon_dockoutwindow.png"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window title is read once, here. It is escaped because the label shows rich text: "A &
    // B" has to become "A &amp; B", and a "<" would otherwise start a tag.
    m_title = new QLabel(tr("<qt><font color=\"#ffffff\">&nbsp;%1</font></qt>")
                             .arg(parent ? parent->windowTitle().toHtmlEscaped() : QString()),
                         this);
    layout->addWidget(m_title);
    layout->addStretch(1);

    m_minimizeButton = new QToolButton(this);
    m_minimizeButton->setAutoRaise(true);
    m_minimizeButton->setToolTip(tr("Fenster minimieren"));
    m_minimizeButton->setIcon(QIcon(m_minimizePixmap));
    connect(m_minimizeButton, &QToolButton::clicked, this, &ETDockWidgetTitleBar::toggleMinimize);
    layout->addWidget(m_minimizeButton);

    m_floatButton = new QToolButton(this);
    m_floatButton->setAutoRaise(true);
    m_floatButton->setToolTip(tr("Fenster abdocken"));
    m_floatButton->setIcon(QIcon(m_dockOutPixmap));
    connect(m_floatButton, &QToolButton::clicked, this, &ETDockWidgetTitleBar::toggleFloat);
    layout->addWidget(m_floatButton);

    setMinimumWidth(100);
}

// Null when the title bar has no QDockWidget as its direct parent; callers check for that.
QDockWidget* ETDockWidgetTitleBar::dock() const
{
    return qobject_cast<QDockWidget*>(parentWidget());
}

// Changes just the dock; the button's picture and tooltip follow through setFloating().
void ETDockWidgetTitleBar::toggleFloat()
{
    if (QDockWidget* owner = dock())
        owner->setFloating(!owner->isFloating());
}

void ETDockWidgetTitleBar::toggleMinimize()
{
    setMinimized(!m_minimized);
}

// Does not float anything. The button shows what the next click will do, so a floating panel gets
// the dock-in picture.
void ETDockWidgetTitleBar::setFloating(bool topLevel)
{
    m_floatButton->setIcon(QIcon(topLevel ? m_dockInPixmap : m_dockOutPixmap));
    m_floatButton->setToolTip(topLevel ? tr("Fenster andocken") : tr("Fenster abdocken"));
}

void ETDockWidgetTitleBar::reconfigure(QDockWidget::DockWidgetFeatures features)
{
    m_floatButton->setVisible(features.testFlag(QDockWidget::DockWidgetFloatable));
}

void ETDockWidgetTitleBar::setMinimized(bool minimized)
{
    // Repeating the minimised state would overwrite the saved sizes with the collapsed ones. It
    // also makes setMinimized(false) harmless on a panel that was never minimised, whose saved
    // sizes are still -1.
    if (minimized == m_minimized)
        return;
    m_minimized = minimized;
    QDockWidget* owner = dock();
    if (!owner)
        return;
    QWidget* content = owner->widget();
    const int dockWidth = owner->width();
    if (minimized) {
        m_savedDockSize = owner->size();
        m_savedContentSize = content ? content->size() : QSize(-1, -1);
        m_minimizeButton->setIcon(QIcon(m_maximizePixmap));
        m_minimizeButton->setToolTip(tr("Fenster maximieren"));
        if (content) {
            // The minimum goes to zero along with the maximum, because a larger minimum would keep
            // the content open.
            content->setMinimumHeight(0);
            content->setMaximumHeight(0);
            content->resize(0, 0);
        }
        // With the content collapsed, the layout's minimum is what the title row and frame need.
        const int height = owner->layout() ? owner->layout()->minimumSize().height() : 0;
        m_minimizedDockSize = QSize(dockWidth, height);
        owner->resize(m_minimizedDockSize);
        // The limit keeps the main window from stretching the collapsed panel.
        owner->setMaximumHeight(height);
    } else {
        if (content) {
            // The collapse overwrote the content's height limits, so they are taken anew from its
            // layout. Without a layout both become the saved height: content that was 300 high is
            // fixed at 300.
            if (QLayout* contentLayout = content->layout()) {
                content->setMinimumHeight(contentLayout->minimumSize().height());
                content->setMaximumHeight(contentLayout->maximumSize().height());
            } else {
                content->setMinimumHeight(m_savedContentSize.height());
                content->setMaximumHeight(m_savedContentSize.height());
            }
        }
        m_minimizeButton->setIcon(QIcon(m_minimizePixmap));
        m_minimizeButton->setToolTip(tr("Fenster minimieren"));
        if (content)
            content->resize(m_savedContentSize);
        // The height limit of the minimised state goes first, or it would
        // clamp the restored size.
        owner->setMaximumHeight(10000);
        owner->resize(m_savedDockSize);
    }
    // The neighbouring panels share the space, so the parent's layout has to distribute it again.
    if (QWidget* window = owner->parentWidget()) {
        if (window->layout())
            window->layout()->update();
    }
}

// Accepting the event stops it from reaching the main window, whose own context menu lists the
// docks and toolbars.
void ETDockWidgetTitleBar::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}
