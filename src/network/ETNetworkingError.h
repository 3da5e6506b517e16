#pragma once

#include <QString>

class QWidget;

// The error value of the network layer: a numeric code (0 means no error)
// and a detail text. Copied between threads by value. Codes of 3500 and up
// are the web client's network errors plus 3500.
class ETNetworkingError
{
public:
    explicit ETNetworkingError(int code = 0);

    int code() const { return m_code; }
    QString detail() const { return m_detail; }

    // The class 0 (no error) to 7 of the code: 1 unrecoverable, 2 program
    // error, 3 wrong data, 4 remote system, 5 no connection, 6 transient,
    // 7 program error in the order declaration.
    int errorClass() const;
    static int errorClassOf(int code);
    // Whether the code's class is not 0.
    bool isError() const { return errorClass() != 0; }
    // The German message of the code, ending in " [code]".
    QString text() const;

    // Shows the error in the requester that fits its class (class 4: retry
    // or cancel; classes 5 and 6 and code 0: change the network settings,
    // retry or cancel; otherwise a plain message) and answers whether the
    // user wants the request tried again. GUI thread only.
    bool askRetry(QWidget* parent) const;

    // Stores a code and its detail, replacing the previous ones.
    void raise(int code, const QString& detail);
    // Code 0 and an empty detail.
    void clear();

private:
    int m_code;
    QString m_detail;
};
