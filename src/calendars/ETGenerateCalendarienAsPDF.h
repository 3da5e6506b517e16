#pragma once

#include <QStringList>

// The batch run of option "-G": renders calendar pages from the words that
// follow the option (month "MM.yyyy", locale, parameter file, output file,
// number). Until the calendar renderers exist it checks its words and says
// what it would need.
class ETGenerateCalendarienAsPDF
{
public:
    static ETGenerateCalendarienAsPDF* instance();

    bool isRequested() const { return m_requested; }
    void setRequested(bool requested) { m_requested = requested; }

    // The words after "-G"; prints the usage when they are missing. Whether
    // pages were made.
    bool run(const QStringList& words);
    static QStringList usage();

private:
    ETGenerateCalendarienAsPDF() = default;

    bool m_requested = false;
};
