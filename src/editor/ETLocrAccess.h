// What the editor asks of the locr connector when a document becomes an
// orderable item: the special key of the document's locr user, which the
// item carries instead of any password. The online services install the
// access at the program start; until then there is no key.
#pragma once

#include <QString>

class ETLocrAccess
{
public:
    virtual ~ETLocrAccess();

    // The user's special key with the password the secret store keeps for
    // that user; empty when there is none.
    virtual QString specialApiKey(const QString& user) = 0;

    // The installed access; a fallback without keys until one is.
    static ETLocrAccess* instance();
    static void install(ETLocrAccess* access);
};
