#pragma once

#include "ETBackgroundJob.h"

#include <QDomElement>

class ETTemplateFileRecord;

// Reads one template file into its record on a worker thread. The root
// element decides the reader: "templates" (a template list), "contents" (a
// template index) or "svg" (an SVG template). An unreadable file, a half
// parsed one or an unknown root leaves the record empty with a warning.
class ETJobLoadTemplateFile : public ETBackgroundJob
{
    Q_OBJECT
public:
    explicit ETJobLoadTemplateFile(ETTemplateFileRecord* record);

    // Reads a parsed root element into the record, as run() does after
    // reading the file.
    static void readRoot(const QDomElement& root, ETTemplateFileRecord* record);

protected:
    void run() override;

private:
    ETTemplateFileRecord* const myRecord;
};
