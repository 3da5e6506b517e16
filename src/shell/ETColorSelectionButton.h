#pragma once

#include <QAction>
#include <QColor>
#include <QPixmap>
#include <QString>

class QMenu;

// A tool-bar action with a drop-down menu of fixed colours ("keine Farbe"
// when asked for, black, white, red, blue, green, yellow) and "Farbe
// wählen...", which opens the colour dialog. Its icon is the action's
// picture with a band of the current colour under it.
class ETColorSelectionButton : public QAction
{
    Q_OBJECT

public:
    ETColorSelectionButton(const QString& text, const QString& iconName, QObject* parent, bool withNoColor);
    ~ETColorSelectionButton() override;

    QMenu* colorMenu() const { return m_menu; }

    // The icon for a colour: 50 x 80, the band at y 65 to 79 in the colour
    // (none for an invalid colour), the top-left 50 x 60 of the picture
    // above it.
    static QPixmap buttonIcon(const QPixmap& picture, const QColor& color);

signals:
    // After every menu choice. The colour lives only while the signal is
    // emitted: receivers copy it and are connected directly.
    void colorButtonTriggered(QColor* color);

public slots:
    void textColorChanged(QAction* entry);
    // Shows the colour (of the text at hand) as the current one, without a
    // menu choice: the band, the marked entry and the colour the button's
    // face applies follow it. An invalid colour changes nothing.
    void showColor(const QColor& color);
    QColor currentColor() const { return m_color; }

private:
    void buildMenu(const QColor& current);

    QAction* m_lastAction = nullptr;
    QMenu* m_menu = nullptr;
    QString m_iconName;
    QColor m_color;
    bool m_withNoColor;
    QPixmap m_iconImage;
};
