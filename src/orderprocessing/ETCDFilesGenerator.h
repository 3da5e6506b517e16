// Lays out an order CD in the order folder once the order files and the
// order description are there: the order overview of the run's orders, an empty "Offline2.clt"
// and the pad file "zzz.pad" (1,048,576 zero bytes). A file that cannot be
// written (opened, filled, flushed or closed) stops the run with the
// requester's folder message naming the order folder.
#pragma once

#include "ETOrderValue.h"

#include <QDir>
#include <QObject>
#include <QString>

class ETCDFilesGenerator : public QObject
{
    Q_OBJECT

public:
    // The overview goes by the run's order value.
    explicit ETCDFilesGenerator(const QDir& folder, ETOrderValue value = ETOrderValue());
    ~ETCDFilesGenerator() override;

    // True when every file was written; files left from an earlier run are
    // overwritten.
    bool prepareForCD();

    static constexpr int PadBlockSize = 1024;
    static constexpr int PadBlockCount = 1024;

private:
    bool writeEmptyFile(const QString& name);
    bool writePadFile(const QString& name);
    // The requester's folder message with the canonical path of the folder.
    void reportFolder();

    QDir m_folder;
    ETOrderValue m_value;
};
