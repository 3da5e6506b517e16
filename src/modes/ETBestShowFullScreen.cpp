/*
 * Shows the current picture scaled to fit on a black ground and turns keys and menu choices into
 * calls on the viewer's controller and its effects object. The constructor does all the wiring:
 * actions for the keys, a second set of actions for the context menu, and the controller's
 * signals. Picture and in-use flag arrive through slots that store them and repaint at once, and
 * painting reads nothing but this stored state. The controller's signal also opens the view.
 */
#include "ETBestShowFullScreen.h"

#include "ETBestShowController.h"
#include "ETBestShowControllerEffects.h"
#include "ETImageListModel.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QPainter>

ETBestShowFullScreen* ETBestShowFullScreen::instance()
{
    static ETBestShowFullScreen* dialog = new ETBestShowFullScreen;
    return dialog;
}

ETBestShowFullScreen::ETBestShowFullScreen()
    : QDialog(nullptr, Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    setWindowTitle(tr("Bildershow"));
    setModal(true);
    ETBestShowController* viewer = ETBestShowController::instance();
    // The pointer goes out while instance() is still initialising its static, so the callee must
    // not call instance() itself: entering that initialisation again is undefined behaviour.
    viewer->setFullScreenView(this);
    m_marker = ETImageListModel::inFotoBookIcon();

    ETBestShowControllerEffects* effects = viewer->effects();
    using Slot = void (ETBestShowController::*)();
    // Adding the action to the dialog makes its shortcuts work although nothing shows it. The
    // receiver is generic because paging goes to the controller and turning to its effects object,
    // which are different classes.
    const auto addKeysFor = [this](auto* receiver, const QList<QKeySequence>& keys, auto slot) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        addAction(action);
        connect(action, &QAction::triggered, receiver, slot);
    };
    const auto addKeys = [&addKeysFor, viewer](const QList<QKeySequence>& keys, Slot slot) {
        addKeysFor(viewer, keys, slot);
    };
    addKeys({QKeySequence(Qt::Key_Home)}, &ETBestShowController::firstImage);
    addKeys({QKeySequence(Qt::Key_End)}, &ETBestShowController::lastImage);
    // Tab goes forward and Shift+Tab back, as in the viewer's window.
    addKeys({QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_Up),
             QKeySequence(Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::Key_Backtab), QKeySequence(Qt::Key_A)},
            &ETBestShowController::previousImage);
    addKeys({QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_Down),
             QKeySequence(Qt::Key_Tab), QKeySequence(Qt::Key_D)},
            &ETBestShowController::nextImage);
    addKeysFor(effects, {QKeySequence(Qt::Key_R), QKeySequence(Qt::Key_S)}, &ETBestShowControllerEffects::rotateCW);
    addKeysFor(effects, {QKeySequence(Qt::Key_L), QKeySequence(Qt::Key_W)}, &ETBestShowControllerEffects::rotateCCW);
    addKeys({QKeySequence(Qt::Key_Space), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_B)},
            &ETBestShowController::putIntoOrder);
    // As a shortcut, Escape is taken before QDialog's own key handling, which would merely reject
    // the dialog; this way leaving runs through FSExit.
    addKeys({QKeySequence(Qt::Key_Escape)}, &ETBestShowController::FSExit);

    // The menu hangs on no menu bar or widget, so the shortcuts of its entries serve as labels
    // beside the texts. Keys pressed in the view reach the actions added to the dialog above, and
    // a change of keys has to be made in both places.
    m_menu = new QMenu;
    const auto addEntryFor = [this](auto* receiver, const QString& text, Qt::Key key, const QString& tip,
                                    auto slot) {
        auto* action = new QAction(text, nullptr);
        action->setShortcut(QKeySequence(QKeySequence(key).toString(QKeySequence::PortableText)));
        action->setStatusTip(tip);
        connect(action, &QAction::triggered, receiver, slot);
        m_menu->addAction(action);
        return action;
    };
    const auto addEntry = [&addEntryFor, viewer](const QString& text, Qt::Key key, const QString& tip, Slot slot) {
        return addEntryFor(viewer, text, key, tip, slot);
    };
    addEntry(tr("Erstes Bild"), Qt::Key_Home, tr("Gehe zum ersten Bild"), &ETBestShowController::firstImage);
    addEntry(tr("Vorheriges Bild"), Qt::Key_Left, tr("Gehe zum Vorherigen Bild"),
             &ETBestShowController::previousImage);
    addEntry(tr("Nächstes Bild"), Qt::Key_Right, tr("Gehe zum nächsten Bild"), &ETBestShowController::nextImage);
    addEntry(tr("Letztes Bild"), Qt::Key_End, tr("Gehe zum letzten Bild"), &ETBestShowController::lastImage);
    m_menu->addSeparator();
    addEntryFor(effects, tr("Im Uhrzeigersinn drehen"), Qt::Key_R, tr("Dreht das Bild im Uhrzeigersinn"),
                &ETBestShowControllerEffects::rotateCW);
    addEntryFor(effects, tr("Gegen den Uhrzeigersinn drehen"), Qt::Key_L,
                tr("Dreht das Bild gegen den Uhrzeigersinn"), &ETBestShowControllerEffects::rotateCCW);
    m_menu->addSeparator();
    addEntry(tr("In den Warenkorb"), Qt::Key_Space,
             tr("Legt dieses Bild in den Warenkorb (%1)")
                 .arg(QKeySequence(Qt::Key_Space).toString(QKeySequence::PortableText)),
             &ETBestShowController::putIntoOrder);
    m_menu->addSeparator();
    addEntry(tr("Beenden"), Qt::Key_Escape, tr("Beendet den Vollbildmodus"), &ETBestShowController::FSExit);

    connect(viewer, &ETBestShowController::imageChanged, this, &ETBestShowFullScreen::setImage);
    connect(viewer, &ETBestShowController::imageInBook, this, &ETBestShowFullScreen::setInBook);
    // exec() runs its own event loop, so the emit of showFullScreen returns only when the view has
    // closed. Pictures and flags sent meanwhile still arrive through the two connections above.
    connect(viewer, &ETBestShowController::showFullScreen, this, &QDialog::exec);
}

// Fits the picture into the window with its proportions kept and centres it; small pictures are
// enlarged too. A picture of 4000x3000 in a window of 1920x1080 becomes 1440x1080 at x = (1920 -
// 1440) / 2 = 240, y = 0.
QRect ETBestShowFullScreen::targetRect(const QSize& picture, const QSize& window)
{
    QSize target = picture;
    target.scale(window, Qt::KeepAspectRatio);
    return QRect(QPoint((window.width() - target.width()) / 2, (window.height() - target.height()) / 2), target);
}

void ETBestShowFullScreen::setImage(const QImage& image)
{
    m_image = image;
    // repaint() draws before it returns, where update() would wait for the event loop. On a hidden
    // view it does nothing, and the stored picture is painted when the view is shown.
    repaint();
}

// The flag is independent of the picture: setImage() leaves it alone, so the marker keeps its
// state until this slot is called.
void ETBestShowFullScreen::setInBook(bool inBook)
{
    m_inBook = inBook;
    repaint();
}

bool ETBestShowFullScreen::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    // A box over the view (a question on leaving a changed picture, a
    // message) took the keyboard; the window system need not give it back
    // to this window when the box closes, and the keys would stay dead
    // until a click.
    if (event->type() == QEvent::WindowUnblocked && isVisible()) {
        // Done only for a visible view, so that an unblocked but closed one is not brought
        // forward.
        raise();
        activateWindow();
        setFocus(Qt::ActiveWindowFocusReason);
    }
    return handled;
}

void ETBestShowFullScreen::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_image.isNull())
        return;
    const QRect target = targetRect(m_image.size(), size());
    painter.drawImage(target, m_image, m_image.rect());
    // The marker keeps 10 pixels from the picture's edges, not the window's: with the picture at x
    // = 240, 1440 wide, and a marker 32 wide it starts at 240 + 1440 - 32 - 10 = 1638.
    if (m_inBook && !m_marker.isNull())
        painter.drawImage(QPoint(target.x() + target.width() - m_marker.width() - 10, target.y() + 10), m_marker);
}

void ETBestShowFullScreen::contextMenuEvent(QContextMenuEvent* event)
{
    m_menu->exec(event->globalPos());
}
