#pragma once

#include <QColor>
#include <QPushButton>

// A push button that shows the current colour as a swatch and lets the user
// choose another one in the colour dialog.
class ETColorEdit : public QPushButton
{
    Q_OBJECT

public:
    explicit ETColorEdit(QWidget* parent);
    ~ETColorEdit() override;

    QColor color() const { return m_color; }

    // The toolkit's colour dialog, run through the requester's answer source
    // so that nothing blocks without a user; the chosen colour, or an
    // invalid one when the dialog was cancelled.
    static QColor chooseColor(const QColor& initial, QWidget* parent);

signals:
    void colorChanged(const QColor& color);

public slots:
    // An invalid colour is ignored.
    void setColor(const QColor& color);
    // Asks for a new colour; cancelling changes nothing.
    void changeColor();

private:
    QColor m_color;
};
