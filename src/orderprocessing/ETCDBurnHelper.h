// One burn of the order folder as the processing screen runs it: wires the
// burner's signals to the screen's burn widget, names the image target and
// runs each burner step on a burner thread while the calling (GUI) thread
// keeps processing its events.
#pragma once

#include <QObject>
#include <QString>

class ETCDBurner;
class ETCDBurnerThread;

class ETCDBurnHelper : public QObject
{
    Q_OBJECT

public:
    // The burner is not owned.
    explicit ETCDBurnHelper(ETCDBurner* burner);
    ~ETCDBurnHelper() override;

    // Sets the write speed and connects the burner's progress(int),
    // beginAction(uint), endAction(uint), beginBurn() and endBurn() to the
    // receiver's slots setProgress(int), beginAction(uint), endAction(uint),
    // beginBurn() and endBurn() (queued into the receiver's thread).
    bool prepare(QObject* receiver, int speed);
    // The burner's target path when it only writes an image; otherwise the
    // order-CD image name of the configuration in the order folder.
    QString imageTarget() const;
    // The two steps; each returns when the burner step has ended.
    bool burn(const QString& sourceDir, const QString& target);
    bool finishBurn(const QString& target);
    bool writesImageOnly() const;

private:
    bool runStep(ETCDBurnerThread* thread);

    ETCDBurner* const m_burner;
    ETCDBurnerThread* m_thread = nullptr;
};
