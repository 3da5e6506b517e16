#pragma once

#include <QFileInfo>
#include <QString>
#include <QUrl>

// One file of an order that the lab still needs: where to post it, which
// local file it is (as the lab named it), its upload id and how often it was
// listed again or failed.
class ETUploadStatusEntry
{
public:
    ETUploadStatusEntry(const QUrl& uploadUrl, const QString& fileName, const QString& uploadId);

    QUrl uploadUrl() const { return m_uploadUrl; }
    // The "filename" of the lab's answer, as it came; the upload resolves it
    // in the order folder and sends it only when it is a prepared file.
    QString fileName() const { return m_fileName; }
    // The name as a file of the working folder; not what is sent.
    QFileInfo file() const { return m_file; }
    QString uploadId() const { return m_uploadId; }
    int attempts() const { return m_attempts; }
    void addAttempt() { ++m_attempts; }

private:
    QUrl m_uploadUrl;
    QString m_fileName;
    QFileInfo m_file;
    QString m_uploadId;
    int m_attempts = 0;
};
