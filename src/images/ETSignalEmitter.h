// The process-wide relay of picture events that arise on any thread: a
// loader that finds a file broken tells it here, and the picture objects and
// list models that listen mark the picture. It lives on the GUI thread, so
// receivers there get emissions from worker threads queued.
#pragma once

#include <QObject>
#include <QString>

class ETSignalEmitter : public QObject
{
    Q_OBJECT

public:
    // The one relay, created on first use from any thread.
    static ETSignalEmitter* instance();

public slots:
    void emitSignalImageIsBroken(const QString& absoluteFilePath);

signals:
    void imageIsBroken(const QString& absoluteFilePath);

private:
    ETSignalEmitter();
};
