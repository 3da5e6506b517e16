/*
 * Runs a batch that turns a parameter file into calendar sheets without a window. The run checks
 * the command line, then handles one "template" element at a time: readTemplate fills the shared
 * page record, renderPage draws it, and the area list is emptied for the next one. Each area is
 * drawn through a temporary calendar object, onto the PDF sheet at the place sheetRect computes
 * and, if the page asks for it, into a picture that covers the page alone. Page sizes and area
 * rectangles are in tenths of a millimetre until they are converted for drawing.
 */
#include "ETGenerateCalendarienAsPDF.h"

#include "ETApplicationConfig.h"
#include "ETCalendariumRenderer.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunPosition.h"
#include "ETPlatformIndependent.h"
#include "ETXMLFileReaders.h"

#include <QDebug>
#include <QDir>
#include <QDomElement>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <memory>

namespace {

// Pixels per tenth of a millimetre at 200 dpi.
constexpr double etBatchPixelsPerTenth = (200.0 / 0.0254) / 10000.0;

// A missing attribute and one that is not a whole number both come back as 0, so callers that must
// tell "absent" from 0 ask hasAttribute first.
int etBatchInt(const QDomElement& element, const QString& name)
{
    return element.attribute(name).toInt();
}

} // namespace

// The one object is built on the first call and keeps its page and area records between calls,
// which is why run resets them.
ETGenerateCalendarienAsPDF* ETGenerateCalendarienAsPDF::instance()
{
    static ETGenerateCalendarienAsPDF batch;
    return &batch;
}

QStringList ETGenerateCalendarienAsPDF::usage()
{
    return {QStringLiteral("Usage: zelk -G MM.yyyy en_US XML-File outputfile number"),
            QStringLiteral("Eg.:   zelk -G 01.2007 en_US generateCalendarienToPDF.xml test.pdf 1")};
}

ETGenerateCalendarienAsPDF::Status ETGenerateCalendarienAsPDF::run(const QStringList& arguments)
{
    ETPlatformIndependent::sleep(1);
    // Without "-G" the index is -1 and the word list stays empty, so that case ends in the same
    // usage message as too few words.
    const qsizetype option = arguments.indexOf(QStringLiteral("-G"));
    const QStringList words = option < 0 ? QStringList() : arguments.mid(option + 1);
    if (words.size() < 4) {
        for (const QString& line : usage())
            qWarning().noquote() << line;
        ETPlatformIndependent::sleep(4);
        return UsageError;
    }
    const QFileInfo parameterFile(words.at(2));
    if (!parameterFile.exists()) {
        qWarning().noquote() << QStringLiteral("File does not exist: ") + parameterFile.absoluteFilePath();
        ETPlatformIndependent::sleep(4);
        return MissingParameterFile;
    }
    // The format has no day, so QDate takes the first: "01.2007" becomes 1 January 2007.
    const QDate startDate = QDate::fromString(words.at(0), QStringLiteral("MM.yyyy"));
    // Set before any area is built or drawn, and for the whole application, not just for this run.
    ETApplicationConfig::instance()->setLocale(QLocale(words.at(1)));
    const QString fileName = words.at(3);
    const QString directory = words.size() > 4 ? words.at(4) : QStringLiteral("GenerateCalendarienToPDF");

    // Each run starts from fresh records.
    m_page = ETCalendarBatchPage();
    m_area = ETCalendarBatchArea();
    // Starts as success and is only ever lowered: a page that fails sets WriteError, the remaining
    // templates are still drawn, and a later success does not clear it. A well-formed file without
    // a "template" element also ends as Written.
    Status status = Written;
    bool parsed = false;
    const QDomElement root = readXmlFile(parameterFile, &parsed);
    if (!parsed || root.isNull()) {
        status = UnreadableParameterFile;
    } else {
        for (QDomElement element = root.firstChildElement(QStringLiteral("template")); !element.isNull();
             element = element.nextSiblingElement(QStringLiteral("template"))) {
            readTemplate(element);
            // An existing folder is fine; a folder that cannot be made shows
            // up as a file that cannot be written.
            QDir().mkpath(directory);
            if (!renderPage(directory, startDate, fileName, m_page))
                status = WriteError;
            // readTemplate only appends, so without this the next template would draw the areas of
            // this one again. The sizes stay in the record on purpose of carrying over.
            m_page.areas.clear();
        }
    }
    ETPlatformIndependent::sleep(4);
    return status;
}

// Works through the children in file order and ignores unknown tags. The order matters for areas,
// since each one starts from the values the area before it left in m_area.
void ETGenerateCalendarienAsPDF::readTemplate(const QDomElement& element)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("total")) {
            m_page.totalSize = QSize(etBatchInt(child, QStringLiteral("width")), etBatchInt(child, QStringLiteral("height")));
        } else if (name == QLatin1String("total_png")) {
            m_page.pngSize = QSize(etBatchInt(child, QStringLiteral("width")), etBatchInt(child, QStringLiteral("height")));
        } else if (name == QLatin1String("calendararea")) {
            // Both corners belong to the rectangle, as QRect counts them: left 0 and right 99 make
            // a width of 100.
            m_area.rect = QRect(QPoint(etBatchInt(child, QStringLiteral("left")), etBatchInt(child, QStringLiteral("top"))),
                                QPoint(etBatchInt(child, QStringLiteral("right")),
                                       etBatchInt(child, QStringLiteral("bottom"))));
            // The two schemas and the month offset are set for every area, an absent attribute
            // counting as an empty text or 0. Only font size and font family are guarded by
            // hasAttribute and so keep the value of the previous area.
            m_area.parameters.setColorSchema(child.attribute(QStringLiteral("colorschema")));
            m_area.parameters.setLayoutSchema(child.attribute(QStringLiteral("layoutschema")));
            m_area.parameters.setOffsetMonth(etBatchInt(child, QStringLiteral("offsetmonth")));
            if (child.hasAttribute(QStringLiteral("fontsize")))
                m_area.parameters.setFontSizeStep(etBatchInt(child, QStringLiteral("fontsize")));
            if (child.hasAttribute(QStringLiteral("font")))
                m_area.parameters.setFontFamily(child.attribute(QStringLiteral("font")));
            m_page.areas.append(m_area);
        }
    }
}

// Works with pixels per metre, from which a tenth of a millimetre is a ten-thousandth. Example
// across: a sheet of 1000 pixels and 100 mm gives dX = 10000; a page of 500 tenths is 50 mm or 500
// pixels, so offX = 500 - 250 = 250, and an area with left 100 starts at 250 + 100 = 350.
QRect ETGenerateCalendarienAsPDF::sheetRect(const QSizeF& sheetPixels, const QSizeF& sheetMM, const QSize& totalSize,
                                            const QRect& areaRect)
{
    // A sheet without a size in millimetres gets density 0 instead of a division by zero; the area
    // then shrinks to an empty rectangle at the middle of the sheet.
    const double dX = sheetMM.width() > 0 ? sheetPixels.width() * 1000.0 / sheetMM.width() : 0.0;
    const double dY = sheetMM.height() > 0 ? sheetPixels.height() * 1000.0 / sheetMM.height() : 0.0;
    const double pageWidthMM = std::round(totalSize.width() / 10.0);
    const double pageHeightMM = std::round(totalSize.height() / 10.0);
    const double offX = sheetPixels.width() / 2.0 - (dX * pageWidthMM / 1000.0) / 2.0;
    // The vertical density is used for centring only. Positions and extents below take dX in both
    // directions, so an area keeps its proportions even if the two densities differ slightly.
    const double offY = sheetPixels.height() / 2.0 - (dY * pageHeightMM / 1000.0) / 2.0;
    const QRect& r = areaRect;
    return QRect(static_cast<int>(offX + dX * r.left() / 10000.0), static_cast<int>(offY + dX * r.top() / 10000.0),
                 static_cast<int>(dX * (r.right() - r.left() + 1) / 10000.0),
                 static_cast<int>(dX * (r.bottom() - r.top() + 1) / 10000.0));
}

// Draws both outputs in one pass over the areas, so PDF and picture come from the same calendar
// object. A PDF that cannot be opened ends the call before any picture is made; a picture that
// cannot be saved still lets the PDF be finished.
bool ETGenerateCalendarienAsPDF::renderPage(const QString& outputDirectory, const QDate& startDate,
                                            const QString& fileName, const ETCalendarBatchPage& page)
{
    const QString pdfPath = QDir(outputDirectory).filePath(fileName);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A1));
    printer.setFontEmbeddingEnabled(false);
    printer.setResolution(200);
    // Puts the origin at the corner of the paper instead of the printable area, which the centring
    // in sheetRect counts on.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setOutputFileName(pdfPath);

    // Read only after page size, resolution and full-page mode are set, since these numbers depend
    // on all three.
    const QSizeF sheetPixels(printer.width(), printer.height());
    const QSizeF sheetMM(printer.widthMM(), printer.heightMM());

    QPainter pdfPainter;
    if (!pdfPainter.begin(&printer)) {
        qWarning().noquote() << QStringLiteral("ETGenerateCalendarienAsPDF::renderPage cannot write ") + pdfPath;
        return false;
    }

    const bool png = page.writesPng();
    QImage image;
    QPainter imagePainter;
    if (png) {
        // At 200 dpi a tenth of a millimetre is about 0.787 pixels, so a page 2100 wide gives 1654
        // pixels.
        const QSize pixels(qRound(page.totalSize.width() * etBatchPixelsPerTenth),
                           qRound(page.totalSize.height() * etBatchPixelsPerTenth));
        // At least one pixel each way, because a QImage with a zero side is null and cannot be
        // painted on.
        image = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMetre = static_cast<int>(200.0 / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        // A new QImage holds undefined pixels; the fill also makes the parts outside the areas
        // transparent.
        image.fill(Qt::transparent);
        imagePainter.begin(&image);
    }

    for (const ETCalendarBatchArea& batchArea : page.areas) {
        const QRect& r = batchArea.rect;
        const QRect onSheet = sheetRect(sheetPixels, sheetMM, page.totalSize, r);
        // The area belongs to no page and deletes its own canvas item.
        auto area = std::make_unique<ETPhotoFunCalendarium>(ETPhotoFunPosition(nullptr, r, 0, 1), batchArea.parameters);
        area->renderer()->paint(&pdfPainter, onSheet, 1.0, 0, startDate);
        if (png) {
            // The picture begins at the page's own corner, so there is no centring offset here,
            // unlike on the sheet.
            const QRect imageRect(qRound(r.left() * etBatchPixelsPerTenth), qRound(r.top() * etBatchPixelsPerTenth),
                                  qRound(r.width() * etBatchPixelsPerTenth), qRound(r.height() * etBatchPixelsPerTenth));
            area->renderer()->paint(&imagePainter, imageRect, 1.0, 0, startDate);
        }
    }

    bool written = true;
    if (png) {
        // The painter has to let go of the image before it is saved.
        imagePainter.end();
        // "test.pdf" gives "test.png", and "a.b.pdf" gives "a.png".
        const QString pngPath =
            QDir(outputDirectory).filePath(fileName.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".png"));
        if (!image.save(pngPath, "PNG")) {
            qWarning().noquote() << QStringLiteral("ETGenerateCalendarienAsPDF::renderPage cannot write ") + pngPath;
            written = false;
        }
    }
    // Finishing the painter completes the PDF, so a failure here counts as a file not written.
    if (!pdfPainter.end())
        written = false;
    return written;
}
