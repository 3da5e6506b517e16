#include "ETGenerateCalendarienAsPDF.h"

#include <QDebug>

ETGenerateCalendarienAsPDF* ETGenerateCalendarienAsPDF::instance()
{
    static ETGenerateCalendarienAsPDF batch;
    return &batch;
}

QStringList ETGenerateCalendarienAsPDF::usage()
{
    return {QStringLiteral("-G MM.yyyy locale parameters.xml output number"),
            QStringLiteral("\tMM.yyyy      first month of the calendar"),
            QStringLiteral("\tlocale       language of the month and day names, e.g. de_DE"),
            QStringLiteral("\tparameters   XML file with the calendar parameters"),
            QStringLiteral("\toutput       PDF file to write; a PNG is written beside it"),
            QStringLiteral("\tnumber       number of months")};
}

bool ETGenerateCalendarienAsPDF::run(const QStringList& words)
{
    if (words.size() < 5) {
        for (const QString& line : usage())
            qWarning().noquote() << line;
        return false;
    }
    qWarning("ETGenerateCalendarienAsPDF::run calendar pages cannot be rendered by this build");
    return false;
}
