#pragma once

#include "ETStartScreenAction.h"

// Opens a project chosen by the user. Its id and theme only describe it.
class ETStartScreenActionLoad : public ETStartScreenAction
{
    Q_OBJECT

public:
    ETStartScreenActionLoad();
    ETStartScreenActionLoad(const QString& id, const QString& theme);

    QString id() const { return m_id; }
    QString theme() const { return m_theme; }

public slots:
    void execute() override;
    // "<id>: <theme>".
    QString description() const override;

private:
    QString m_id;
    QString m_theme;
};
