#pragma once

#include <QLabel>

// A label that opens and closes a group of extra options: a left click
// turns its state and reports the new one.
class ETExpanderButton : public QLabel
{
    Q_OBJECT

public:
    // Starts in the opposite of the given state, with its picture, without
    // a signal.
    ETExpanderButton(bool shown, QWidget* parent);
    ~ETExpanderButton() override;

    bool isShown() const { return m_shown; }
    // Stores a changed state and shows its picture; with emitSignal,
    // onClicked follows in any case.
    void setShown(bool state, bool emitSignal);

    // The pictures of the open and the closed group.
    static QString openPicture();
    static QString closedPicture();

signals:
    void onClicked(bool show);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showPicture();

    bool m_shown;
};
