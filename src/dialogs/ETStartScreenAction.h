#pragma once

#include <QObject>
#include <QString>

// What a start button of the start screen does when it is clicked: create a
// product, open a project, open a help page, or tell the user that the
// article cannot be ordered yet. The start screens make one action per
// button, run it on click and ask it whether the button is shown.
class ETStartScreenAction : public QObject
{
    Q_OBJECT

public:
    ETStartScreenAction();
    ~ETStartScreenAction() override;

public slots:
    virtual void execute() = 0;
    // A short text that describes the action.
    virtual QString description() const = 0;
    // Whether the action's button is shown.
    virtual bool isAvailable() const;
};
