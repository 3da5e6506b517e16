#include "ETLogger.h"

#include "ETPlatformIndependent.h"

#include <QAction>
#include <QDateTime>
#include <QDebug>
#include <QFile>

ETLogger* ETLogger::instance()
{
    static ETLogger* logger = new ETLogger();
    return logger;
}

QString ETLogger::defaultPath()
{
    return ETPlatformIndependent::instance()->tempDir().absoluteFilePath(QStringLiteral("pjjdxs.hgr"));
}

ETLogger::ETLogger(const QString& path, QObject* parent)
    : QObject(parent)
    , m_path(path)
{
    open();
}

ETLogger::~ETLogger()
{
    close();
}

bool ETLogger::open()
{
    std::scoped_lock lock(m_mutex);
    if (m_file && m_file->isOpen())
        return true;
    if (!m_file)
        m_file = std::make_unique<QFile>(m_path);
    const bool existed = m_file->exists();
    const bool opened = m_file->open(QIODevice::ReadWrite | QIODevice::Append);
    m_startTime.start();
    if (!opened) {
        qWarning().noquote() << QStringLiteral("Log file open error: %1").arg(int(m_file->error()));
        m_file.reset();
        return false;
    }
    // The log tells what the user did: only the user reads it.
    if (!existed)
        m_file->setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    writeLine(QString());
    writeLine(QStringLiteral("qpt start: %1")
                  .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"))));
    return true;
}

void ETLogger::writeLine(const QString& text)
{
    // Each line is handed to the system at once: a program that is killed or
    // crashes still leaves what it logged up to then.
    m_file->write(invert(text + QLatin1Char('\n')));
    m_file->flush();
}

void ETLogger::log(const QString& text)
{
    std::scoped_lock lock(m_mutex);
    if (!open())
        return;
    writeLine(QStringLiteral("%1: %2").arg(m_startTime.elapsed() / 1000).arg(text));
}

void ETLogger::registerAction(QAction* action)
{
    std::scoped_lock lock(m_mutex);
    if (!action || !m_file)
        return;
    const QString name = action->objectName();
    // log() is thread-safe, so the entry is written on the triggering thread
    // whichever thread the logger was created on.
    connect(action, &QAction::triggered, this, [this, name] { log(name); }, Qt::DirectConnection);
}

void ETLogger::close()
{
    std::scoped_lock lock(m_mutex);
    if (m_file && m_file->isOpen())
        m_file->close();
}

bool ETLogger::moveLogTo(const QFileInfo& target)
{
    std::scoped_lock lock(m_mutex);
    close();
    const QString targetPath = target.absoluteFilePath();
    if (!QFile::rename(m_path, targetPath)) {
        // The log is kept: the next entry goes on in the same file.
        qWarning().noquote() << QStringLiteral("ETLogger::moveLogTo(%1) could not move the log %2, it stays in place")
                                    .arg(targetPath, m_path);
        return false;
    }
    m_file.reset();
    return true;
}

QByteArray ETLogger::invert(const QString& text)
{
    return invert(text.toLatin1());
}

QByteArray ETLogger::invert(const QByteArray& bytes)
{
    QByteArray inverted(bytes);
    for (char& byte : inverted)
        byte = char(~static_cast<unsigned char>(byte));
    return inverted;
}
