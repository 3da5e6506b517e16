#pragma once

#include <QWidget>

class QLabel;

// One line of the burn step list: a state picture (nothing, "working" or a
// tick) in front of the step's text.
class ETInfoCheckBox : public QWidget
{
    Q_OBJECT
public:
    explicit ETInfoCheckBox(const QString& text, QWidget* parent = nullptr);

    // Shows the "working" picture and repaints it at once.
    void setWorking();
    // True shows the tick; false changes nothing.
    void setDone(bool done);

    QLabel* iconLabel() const { return m_iconLabel; }
    QLabel* textLabel() const { return m_textLabel; }

protected:
    // Clicks go on to the parent; a line has no state of its own to change.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_iconLabel;
    QLabel* m_textLabel;
};
