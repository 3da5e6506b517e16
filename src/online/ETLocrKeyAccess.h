// The locr connector's answer to the editor: the special key of a user, asked
// with the password the secret store keeps for that user.
#pragma once

#include "ETLocrAccess.h"

class ETLocrKeyAccess : public ETLocrAccess
{
public:
    QString specialApiKey(const QString& user) override;

    // Installs the access for the editor (one for the process).
    static void install();
};
