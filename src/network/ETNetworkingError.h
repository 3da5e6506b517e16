#pragma once

#include <QString>

// The error value of the network layer: a numeric code (0 means no error)
// and a detail text. Copied between threads by value.
class ETNetworkingError
{
public:
    explicit ETNetworkingError(int code = 0);

    int code() const { return m_code; }
    QString detail() const { return m_detail; }

    // Stores a code and its detail, replacing the previous ones.
    void raise(int code, const QString& detail);
    // Code 0 and an empty detail.
    void clear();

private:
    int m_code;
    QString m_detail;
};
