// The job that hands the program's log to the lab with an online order: the
// log file is moved into the order folder as "qpt.log" (numbered when that
// name is taken) and declared as a "metafile" part. A CD order keeps its log
// where it is and declares none; the program starts a new log at its next
// entry.
#pragma once

#include "ETOptimizeJob.h"

class ETOptimizeJobLogFile : public ETOptimizeJob
{
    Q_OBJECT

public:
    ETOptimizeJobLogFile();
    ~ETOptimizeJobLogFile() override;

    // The log's place in the order folder, named at the first call; read
    // again from the file system each time.
    QFileInfo logFile();

    bool prepareHeavyStuff() override;
    // A "metafile" part on page 0 when the log file exists.
    void buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill& bill) override;

private:
    QString myPath;
};
