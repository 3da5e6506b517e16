// The login data of the Flickr connector: who is logged in and the
// permission the service granted. The connector keeps one record while a
// login exists; only a complete record counts as a login.
#pragma once

#include <QString>

class ETFlickrAuth
{
public:
    QString fullname;
    QString username;
    // The ticket of the last browser authorisation.
    QString frob;
    // The permission; non-empty while the program holds one.
    QString token;
    // The user's id at the service.
    QString nsid;

    bool isComplete() const
    {
        return !fullname.isEmpty() && !username.isEmpty() && !frob.isEmpty() && !token.isEmpty()
            && !nsid.isEmpty();
    }
};
