/*
 * Writes the fixed files of an order CD into one folder, in order: overview, empty file, pad file.
 * The first failure ends the sequence, tells the user through reportFolder and makes prepareForCD
 * return false. Files written before the failure stay in the folder.
 */
#include "ETCDFilesGenerator.h"

#include "ETOrderHTMLBuilder.h"
#include "ETRequesterController.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <utility>

ETCDFilesGenerator::ETCDFilesGenerator(const QDir& folder, ETOrderValue value)
    : m_folder(folder), m_value(std::move(value))
{
}

ETCDFilesGenerator::~ETCDFilesGenerator() = default;

bool ETCDFilesGenerator::prepareForCD()
{
    ETOrderHTMLBuilder overview(m_value);
    if (!overview.build(m_folder.absolutePath())) {
        reportFolder();
        return false;
    }
    if (!writeEmptyFile(QStringLiteral("Offline2.clt"))) {
        reportFolder();
        return false;
    }
    if (!writePadFile(QStringLiteral("zzz.pad"))) {
        reportFolder();
        return false;
    }
    return true;
}

bool ETCDFilesGenerator::writeEmptyFile(const QString& name)
{
    QFile file(m_folder.absoluteFilePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning().noquote() << QStringLiteral("ETCDFilesGenerator: cannot open %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    file.close();
    // Closing can fail too, so the file's error state decides, not the successful opening alone.
    return file.error() == QFileDevice::NoError;
}

bool ETCDFilesGenerator::writePadFile(const QString& name)
{
    QFile file(m_folder.absoluteFilePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning().noquote() << QStringLiteral("ETCDFilesGenerator: cannot open %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    // One zeroed block is written again and again: 1024 blocks of 1024 bytes make 1,048,576 bytes.
    const QByteArray block(PadBlockSize, '\0');
    bool written = true;
    // A short write counts as a failure and ends the loop at once.
    for (int i = 0; written && i < PadBlockCount; ++i)
        written = file.write(block) == block.size();
    // QFile buffers writes, so a full disk may show only when the buffer is flushed.
    written = written && file.flush();
    file.close();
    written = written && file.error() == QFileDevice::NoError;
    if (!written)
        qWarning().noquote() << QStringLiteral("ETCDFilesGenerator: cannot write %1: %2").arg(file.fileName(), file.errorString());
    return written;
}

void ETCDFilesGenerator::reportFolder()
{
    // canonicalFilePath() is empty when the folder does not exist; the absolute path then still
    // gives the message a name.
    const QString canonical = QFileInfo(m_folder.absolutePath()).canonicalFilePath();
    ETRequesterController::instance()->directoryNotWritable(canonical.isEmpty() ? m_folder.absolutePath()
                                                                                 : canonical);
}
