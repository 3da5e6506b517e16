#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QObject>
#include <QString>

#include <memory>
#include <mutex>

class QAction;
class QFile;

// The per-user program log: every action the user triggers and short event
// entries of other parts. The file "pjjdxs.hgr" in the private work folder
// grows across runs; every byte is stored bitwise inverted. Each opening
// writes a start block ("", "qpt start: <date time>"); each entry is one line
// "<seconds since the opening>: <text>" in Latin-1, written to the file as
// it comes (not only when the log is closed). Any thread may log.
class ETLogger : public QObject
{
    Q_OBJECT

public:
    // The one logger; created on first use, which opens the log.
    static ETLogger* instance();

    // A logger writing to the given file (the work folder's log by default).
    explicit ETLogger(const QString& path = defaultPath(), QObject* parent = nullptr);
    ~ETLogger() override;

    static QString defaultPath();
    QString path() const { return m_path; }

    // Logs the action's object name whenever it is triggered.
    void registerAction(QAction* action);

    // Closes the file; the next entry reopens it and starts a new block.
    void close();
    // Moves the log file to the target (the order folder); the next entry
    // starts a new log. When the move fails the log stays where it is and
    // the failure is reported; answers whether it moved.
    bool moveLogTo(const QFileInfo& target);

    // Latin-1 bytes of the text with every byte complemented ("?" for any
    // character outside Latin-1).
    static QByteArray invert(const QString& text);
    // A copy with every byte complemented; its own inverse.
    static QByteArray invert(const QByteArray& bytes);

public slots:
    void log(const QString& text);

private:
    bool open();
    void writeLine(const QString& text);

    std::recursive_mutex m_mutex;
    QString m_path;
    std::unique_ptr<QFile> m_file;
    QElapsedTimer m_startTime;
};
