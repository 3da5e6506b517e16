// The outcome of sending a picture to an online service or of adding it to
// an album there: success or failure, an error text and the service's own
// result code.
#pragma once

#include <QString>

class ETUploadResult
{
public:
    // An error text; empty when there is none.
    QString message;
    // The service's result code, where it gives one.
    QString code;
    // 1 success, 0 failure.
    int ok = 1;
};
