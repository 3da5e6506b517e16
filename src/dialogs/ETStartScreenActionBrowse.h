#pragma once

#include "ETStartScreenAction.h"

#include <QUrl>

// Opens a help page of the resource folder's "help" folder in the system
// browser.
class ETStartScreenActionBrowse : public ETStartScreenAction
{
    Q_OBJECT

public:
    ETStartScreenActionBrowse();
    explicit ETStartScreenActionBrowse(const QString& target);

    QString target() const { return m_target; }
    // The local address of the help page; empty when the target leads
    // outside the "help" folder.
    QUrl address() const;

public slots:
    void execute() override;
    // The target.
    QString description() const override;

private:
    QString m_target;
};
