#pragma once

#include "ETCalendarBatchPage.h"

#include <QDate>
#include <QDomElement>
#include <QObject>
#include <QRect>
#include <QSizeF>
#include <QStringList>

// The windowless run of option "-G": draws the calendar areas of every
// "template" element of a parameter file onto an A1 PDF sheet and into a
// transparent PNG of the page's own size, at 200 dpi. Arguments after "-G":
// the start month "MM.yyyy", a locale name, the parameter file, the output
// file name and, optionally, the output folder below the working folder
// ("GenerateCalendarienToPDF" by default).
class ETGenerateCalendarienAsPDF : public QObject
{
    Q_OBJECT

public:
    // How a run ended; the program's exit status.
    enum Status {
        Written = 0,
        UsageError = 1,
        MissingParameterFile = 2,
        UnreadableParameterFile = 3,
        WriteError = 4
    };

    static ETGenerateCalendarienAsPDF* instance();

    bool isRequested() const { return m_requested; }
    void setRequested(bool requested) { m_requested = requested; }

    // Carries out the batch for a command line holding "-G" and the words
    // after it. Written only when every file was written.
    Status run(const QStringList& arguments);
    // Draws one page into D/F (PDF) and D/B.png (B = F up to its first dot).
    // Whether every file was written.
    bool renderPage(const QString& outputDirectory, const QDate& startDate, const QString& fileName,
                    const ETCalendarBatchPage& page);

    // Reads the children of one "template" element into the page record
    // (areas are appended; sizes and the area record carry over).
    void readTemplate(const QDomElement& element);
    const ETCalendarBatchPage& page() const { return m_page; }
    void clearAreas() { m_page.areas.clear(); }

    // Where an area (tenths of a millimetre on the page) lands on a sheet of
    // the given size in device pixels and millimetres: the page is centred on
    // the sheet, and the horizontal density serves both directions.
    static QRect sheetRect(const QSizeF& sheetPixels, const QSizeF& sheetMM, const QSize& totalSize,
                           const QRect& areaRect);

    // The warning lines for a command line that is too short.
    static QStringList usage();

private:
    ETGenerateCalendarienAsPDF() = default;

    bool m_requested = false;
    // One page and one area record serve the whole run: values missing in
    // the file keep those of the previous template or area.
    ETCalendarBatchPage m_page;
    ETCalendarBatchArea m_area;
};
