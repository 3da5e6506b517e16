#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>

// The interface through which an order folder reaches a disc (or a disc
// image): a registry of the platform's burners, their names and write
// speeds, and the two steps burn() and finishBurn(), bracketed by
// beginAction/endAction with the action flags below.
class ETCDBurner : public QObject
{
    Q_OBJECT
public:
    enum Action : uint {
        MakeImage = 2,   // building the disc image (or copying) from the folder
        BurnImage = 16   // burning the image to the disc
    };

    ETCDBurner();
    ~ETCDBurner() override;

    // The registry, in registration order. A burner registers itself from its
    // constructor.
    static void registerBurner(ETCDBurner* burner);
    static ETCDBurner* burnerAt(int index);
    static ETCDBurner* burnerByName(const QString& name);
    static QStringList externalNames();
    static int burnerCount();
    // The burners that can be used here now, in registration order: what
    // the user is offered.
    static QList<ETCDBurner*> availableBurners();
    static QString logText();

    virtual void cleanUp();
    virtual QString name() const = 0;
    virtual QString externalName() const = 0;
    virtual QString libraryName() const = 0;
    virtual int maxWriteSpeed() const = 0;
    virtual int currentWriteSpeed() const = 0;
    virtual bool setWriteSpeed(int speed) = 0;
    virtual QList<int> writeSpeeds() const;
    virtual bool isBurnProofSupported() const = 0;
    virtual bool isBurnProofEnabled() const = 0;
    virtual bool setBurnProofEnabled(bool enabled) = 0;
    virtual int bufferSizeInKB() const = 0;
    virtual bool isTestWriteSupported() const = 0;
    // Builds the image of the folder (or writes the target).
    virtual bool burn(const QString& sourceDir, const QString& target) = 0;
    // True for a burner that only writes an image or folder to the target
    // and never burns.
    virtual bool writesImageOnly() const;
    // The second step: burning the image.
    virtual bool finishBurn(const QString& target, int value) = 0;
    virtual bool isReady() = 0;
    virtual bool isFinished() = 0;
    virtual int state() const;
    virtual uint actions() const = 0;
    virtual bool waitUntilReady(int seconds);
    virtual bool waitUntilFinished(int seconds);
    virtual bool isCancelled() const;
    virtual void setCancelled(bool cancelled);
    virtual QStringList info() const;
    // Whether the burner can be used here now: a disc burner needs a drive
    // (and its tool). True here.
    virtual bool isAvailable() const;

    QString targetPath() const { return m_targetPath; }
    void setTargetPath(const QString& path) { m_targetPath = path; }
    // Why the last step failed, in the words of the tool or the burner
    // ("Cannot access '/dev/sr0'"); empty when it did not fail or cannot
    // tell. Set on the burner thread, read after it ended.
    QString failureText() const;
    void setFailureText(const QString& text);

public slots:
    virtual void cancel();

signals:
    void beginBurn();
    void endBurn();
    void beginAction(uint flag);
    void progress(int percent);
    void endAction(uint flag);

private:
    std::atomic<bool> m_cancelled{false};
    int m_state = 0;
    QString m_targetPath;
    mutable std::mutex m_failureMutex;
    QString m_failureText;
};
