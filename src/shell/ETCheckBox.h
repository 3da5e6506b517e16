#pragma once

#include <QCheckBox>
#include <QString>

class QAction;

// A check box that mirrors an action: it follows the action's enabled and
// checked state (and, without a fixed text of its own, its text and tool
// tip), and a click triggers the action.
class ETCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    // A box with a fixed text: the action's text and tool tip are not taken.
    ETCheckBox(const QString& text, QWidget* parent);
    explicit ETCheckBox(QWidget* parent);
    ETCheckBox(QWidget* parent, QAction* action);
    ~ETCheckBox() override;

    // Detaches the actions bound so far (their clicks and checks no longer
    // reach them), binds the action and shows its state at once.
    virtual void setAction(QAction* action);

public slots:
    // Refreshes the box from every action bound now.
    virtual void actionChanged();

protected:
    virtual void updateFromAction(QAction* action);
    void nextCheckState() override;

private slots:
    void triggerActions();
    void checkActions(bool checked);

private:
    QString m_fixedText;
    // A user click is changing the box: its action follows by its trigger,
    // not by a second state change.
    bool m_clicking = false;
};
