#pragma once

#include <QByteArray>
#include <QString>

// The last seen state of one polled path: existence, size and the whole
// modification time (seconds and nanoseconds).
class ETWatchedFile
{
public:
    // Reads the path's state at once, so that it is not reported as changed.
    explicit ETWatchedFile(const QString& path);

    QString path() const;

    // Reads the state again; true (and the record updated) when it differs
    // from the stored one. A path that cannot be examined any more counts as
    // absent, with size and time 0.
    bool changed();

    // Whether the path is a folder now.
    bool isDir() const;

private:
    struct Status
    {
        bool exists = false;
        qint64 size = 0;
        qint64 seconds = 0;
        qint64 nanoseconds = 0;
        bool operator==(const Status&) const = default;
    };
    Status readStatus() const;

    const QByteArray m_path;   // local 8-bit encoding
    Status m_status;
};
