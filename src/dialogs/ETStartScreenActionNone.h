#pragma once

#include "ETStartScreenAction.h"

// The action of a button whose "action" the program does not know: it tells
// the user that the article cannot be ordered with this version yet.
class ETStartScreenActionNone : public ETStartScreenAction
{
    Q_OBJECT

public:
    ETStartScreenActionNone();
    explicit ETStartScreenActionNone(const QString& action);

    QString action() const { return m_action; }

public slots:
    // The information box "Hinweis".
    void execute() override;
    // The action value as written.
    QString description() const override;

private:
    QString m_action;
};
