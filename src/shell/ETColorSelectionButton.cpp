/*
 * Offers colours in a drop-down menu and keeps the current colour, the band in the icon and the
 * menu's default entry in step. Each entry carries its colour as action data, and one carries a
 * marker that leads to the colour dialog. A menu choice arrives in textColorChanged, which updates
 * the state and then announces it; showColor takes a colour from outside and emits no
 * colorButtonTriggered.
 */
#include "ETColorSelectionButton.h"

#include "ETColorEdit.h"
#include "ETIconLookup.h"

#include <QIcon>
#include <QMenu>
#include <QPainter>

namespace {

// The entry that opens the colour dialog carries white with alpha 0.
bool etColorSelectionIsChooser(const QColor& color)
{
    return color.isValid() && color.alpha() == 0;
}

QIcon etColorSelectionSwatch(const QColor& color)
{
    QPixmap swatch(20, 20);
    swatch.fill(color);
    return QIcon(swatch);
}

} // namespace

ETColorSelectionButton::ETColorSelectionButton(const QString& text, const QString& iconName, QObject* parent,
                                               bool withNoColor)
    : QAction(text, parent)
    , m_iconName(iconName)
    , m_withNoColor(withNoColor)
{
    const QColor start = withNoColor ? QColor() : QColor(Qt::black);
    // Creates m_menu and marks the entry matching the start colour, so it must run before the
    // connection, setMenu and the reading of the default action.
    buildMenu(start);
    connect(m_menu, &QMenu::triggered, this, &ETColorSelectionButton::textColorChanged);
    setMenu(m_menu);
    m_lastAction = m_menu->defaultAction();
    m_iconImage = ETIconLookup::load(QStringLiteral("icons/editor/") + iconName);
    setIcon(QIcon(buttonIcon(m_iconImage, start)));
    m_color = start;
}

ETColorSelectionButton::~ETColorSelectionButton()
{
    // The menu has no parent: the button keeps it for its whole life.
    delete m_menu;
}

void ETColorSelectionButton::buildMenu(const QColor& current)
{
    struct Entry
    {
        QString text;
        QColor color;
    };
    QList<Entry> entries;
    if (m_withNoColor)
        entries.append({tr("keine Farbe"), QColor()});
    entries.append({tr("schwarz"), QColor(Qt::black)});
    entries.append({tr("weiß"), QColor(Qt::white)});
    entries.append({tr("rot"), QColor(Qt::red)});
    entries.append({tr("blau"), QColor(Qt::blue)});
    entries.append({tr("grün"), QColor(Qt::green)});
    entries.append({tr("gelb"), QColor(Qt::yellow)});
    entries.append({tr("Farbe wählen..."), QColor(255, 255, 255, 0)});

    m_menu = new QMenu;
    for (const Entry& entry : std::as_const(entries)) {
        // The button is the parent of the entries, not the menu: deleting the menu in the
        // destructor leaves them to the button's own child clean-up.
        auto* action = new QAction(entry.text, this);
        action->setData(entry.color);
        // The entries for no colour and for the dialog start without a swatch; the latter gets one
        // when it is chosen and a valid colour results.
        if (entry.color.isValid() && entry.color.alpha() != 0)
            action->setIcon(etColorSelectionSwatch(entry.color));
        m_menu->addAction(action);
        // An invalid current colour matches "keine Farbe".
        if (entry.color == current)
            m_menu->setDefaultAction(action);
    }
}

QPixmap ETColorSelectionButton::buttonIcon(const QPixmap& picture, const QColor& color)
{
    // The picture fills rows 0 to 59 and the band rows 65 to 79, which leaves rows 60 to 64
    // transparent as a gap. The picture is cut, not scaled, and a null one leaves just the band.
    QPixmap icon(50, 80);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    if (color.isValid())
        painter.fillRect(QRect(0, 65, 50, 15), color);
    if (!picture.isNull())
        painter.drawPixmap(QPoint(0, 0), picture, QRect(0, 0, 50, 60));
    return icon;
}

void ETColorSelectionButton::textColorChanged(QAction* entry)
{
    if (!entry)
        return;
    m_lastAction = entry;
    QColor color = entry->data().value<QColor>();
    if (etColorSelectionIsChooser(color)) {
        // Cancelling falls back to the current colour, and the steps below still run: the signal
        // then reports the old colour once more.
        const QColor chosen = ETColorEdit::chooseColor(m_color, nullptr);
        color = chosen.isValid() ? chosen : m_color;
        // The entry keeps its marker: choosing it again opens the dialog again.
        if (color.isValid())
            entry->setIcon(etColorSelectionSwatch(color));
    }
    setIcon(QIcon(buttonIcon(m_iconImage, color)));
    m_menu->setDefaultAction(m_lastAction);
    m_color = color;
    // Receivers get a pointer to a copy, so writing through it cannot change m_color. The members
    // are already updated, and currentColor gives the new colour during the signal.
    QColor emitted = color;
    emit colorButtonTriggered(&emitted);
}

void ETColorSelectionButton::showColor(const QColor& color)
{
    if (!color.isValid() || color == m_color)
        return;
    m_color = color;
    setIcon(QIcon(buttonIcon(m_iconImage, color)));
    // QColor's comparison includes the colour model and alpha, so a red given as HSV does not
    // match the RGB entry "rot" and ends up without a marked entry.
    for (QAction* entry : m_menu->actions()) {
        if (entry->data().value<QColor>() == color) {
            m_menu->setDefaultAction(entry);
            m_lastAction = entry;
            return;
        }
    }
    // A colour of the dialog: no fixed entry is marked.
    m_menu->setDefaultAction(nullptr);
}
