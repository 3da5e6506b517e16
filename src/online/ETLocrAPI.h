#pragma once

#include "ETOnlineService.h"

// The online photo service locr.
class ETLocrAPI : public ETOnlineService
{
    Q_OBJECT

public:
    static ETLocrAPI* instance();

    QString name() const override;

    // The name under which the secret store keeps the password of a locr user.
    static QString passwordSecretName(const QString& user);

private:
    ETLocrAPI() = default;
};
