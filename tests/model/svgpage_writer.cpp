/*
 * Writes a page as nested SVG elements through one QXmlStreamWriter. writePage() opens the page
 * element and its clipped group, adds the background layers, then the areas by rising z position,
 * each with its own groups and its content chosen by area type. The writer methods share the
 * stream, so the order of calls is the nesting: writeClipPathAndGroup() leaves a group open that
 * its caller must close. Clip ids come from a counter in the SvgPageWriter, and picture paths are
 * made relative to the folder it was built with.
 */
#include "svgpage_writer.h"

#include "ETCalendariumParameters.h"
#include "ETImage.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunImageBackground.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunText.h"
#include "ETTemplate.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

// Pairs the bit that backgroundFor() is asked for with the attribute that marks the layer's group
// in the output.
struct SvgPageLayerKind
{
    int bit;
    const char* key;
};

// Layer kinds in ascending order of their bit; frames (1024) have no layer.
const SvgPageLayerKind SvgPageLayerKinds[] = {
    {1, "background"},  {2, "content_foreground_mask"}, {4, "content_full_page"}, {8, "content_greetingcard"},
    {16, "content_0"},  {32, "content_1"},              {64, "content_2"},        {128, "content_3"},
    {256, "content_4"}, {512, "content_background_mask"}};

// Keeps the sign, unlike unsignedNumber(): -1 comes out as "-1".
QString svgWriterNumber(int value)
{
    return QString::number(value);
}

} // namespace

SvgPageWriter::SvgPageWriter(const QDir& pictureFolder) : myPictureFolder(pictureFolder) {}

// The cast wraps negative values modulo 2^32, so -1 is written as "4294967295"; values from 0 up
// are unchanged.
QString SvgPageWriter::unsignedNumber(int value)
{
    return QString::number(quint32(value));
}

// Trailing zeros go and very small values take an exponent: 2.0 gives "2", 1.0 / 3 gives
// "0.333333", 0.00001 gives "1e-05".
QString SvgPageWriter::scaleNumber(double value)
{
    return QString::number(value, 'g', 6);
}

// Answers id1, id2 and so on. The counter runs on across pages and documents of the same writer,
// so a second page does not start at id1 again.
QString SvgPageWriter::nextClipId()
{
    return QStringLiteral("id%1").arg(myNextId++);
}

QByteArray SvgPageWriter::pageDocument(ETPhotoFunPage* page, bool pretty)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // Must be set before the first element, or the start of the document would come out without
    // indentation.
    xml.setAutoFormatting(pretty);
    xml.writeStartDocument();
    writePage(xml, page);
    xml.writeEndDocument();
    return bytes;
}

void SvgPageWriter::writePage(QXmlStreamWriter& xml, ETPhotoFunPage* page)
{
    const QSize size = page->usableSize();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("xmlns:xlink"), QStringLiteral("http://www.w3.org/1999/xlink"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("height"), unsignedNumber(size.height()));
    xml.writeAttribute(QStringLiteral("width"), unsignedNumber(size.width()));
    xml.writeAttribute(QStringLiteral("pagenr"), unsignedNumber(page->numberInBook()));
    xml.writeAttribute(QStringLiteral("type"), svgWriterNumber(int(page->type())));

    // Leaves the clipped group open, so layers and areas land inside it. Of the two end calls at
    // the bottom, the first closes this group and the second the svg element.
    writeClipPathAndGroup(xml, size);
    writeLayers(xml, page);
    QList<ETPhotoFunArea*> areas = page->areas().filterByType(ALLAREATYPES);
    // SVG paints later elements over earlier ones, so the lowest z position goes first. The sort
    // is stable: z positions 2, 1, 2 give the 1, then both 2s in list order. It reorders just this
    // local list.
    std::stable_sort(areas.begin(), areas.end(), [](const ETPhotoFunArea* a, const ETPhotoFunArea* b) {
        return a->zPosition() < b->zPosition();
    });
    for (ETPhotoFunArea* area : areas)
        writeArea(xml, area);
    xml.writeEndElement();
    xml.writeEndElement();
}

// The caller must end the group opened here after writing what is to be clipped. The rect is an
// empty element and needs no end call, so the single end call below closes the clipPath.
void SvgPageWriter::writeClipPathAndGroup(QXmlStreamWriter& xml, const QSize& size)
{
    const QString clipId = nextClipId();
    xml.writeStartElement(QStringLiteral("clipPath"));
    xml.writeAttribute(QStringLiteral("id"), clipId);
    xml.writeEmptyElement(QStringLiteral("rect"));
    xml.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("height"), unsignedNumber(size.height()));
    xml.writeAttribute(QStringLiteral("width"), unsignedNumber(size.width()));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("clip-path"), QStringLiteral("url(#%1)").arg(clipId));
}

void SvgPageWriter::writeLayers(QXmlStreamWriter& xml, ETPhotoFunPage* page)
{
    ETPhotoFunBackground* background = page->background();
    if (!background)
        return;
    // The table order is the painting order, so a layer with a higher bit covers one with a lower
    // bit. Kinds without a template write nothing.
    for (const SvgPageLayerKind& kind : SvgPageLayerKinds) {
        ETTemplate* templ = background->backgroundFor(kind.bit);
        if (!templ)
            continue;
        const QSize pixels = templ->image(0x2000).size();
        const QRect source = background->sourceRect(pixels);
        const QSize pageSize = background->pageSize();
        // Stretches the source part of the picture to the page: a source 1000 wide on a page 2000
        // wide gives 2. An empty source gives 0 instead of a division by zero.
        const double sx = source.width() ? double(pageSize.width()) / source.width() : 0.0;
        const double sy = source.height() ? double(pageSize.height()) / source.height() : 0.0;
        xml.writeStartElement(QStringLiteral("g"));
        xml.writeAttribute(QStringLiteral("transform"),
                           QStringLiteral("scale(%1,%2)").arg(scaleNumber(sx), scaleNumber(sy)));
        xml.writeAttribute(QString::fromLatin1(kind.key), QStringLiteral("1"));
        xml.writeAttribute(QStringLiteral("templatename"), templ->identifier());
        xml.writeStartElement(QStringLiteral("g"));
        // This group lies inside the scaled one, so the shift counts in picture pixels. With
        // source.left() 100 and scale 2, pixel 100 lands at 0 and pixel 150 at 100.
        xml.writeAttribute(QStringLiteral("transform"),
                           QStringLiteral("translate(%1,%2)").arg(-source.left()).arg(-source.top()));
        xml.writeEmptyElement(QStringLiteral("image"));
        xml.writeAttribute(QStringLiteral("xlink:href"), myPictureFolder.relativeFilePath(templ->fileParts().imagePath().filePath()));
        xml.writeAttribute(QStringLiteral("width"), svgWriterNumber(pixels.width()));
        xml.writeAttribute(QStringLiteral("height"), svgWriterNumber(pixels.height()));
        xml.writeAttribute(QStringLiteral("useABK"), QStringLiteral("0"));
        xml.writeEndElement();
        xml.writeEndElement();
    }
}

// Wraps the content in three groups: moved to the area's corner, turned, and clipped. Inside them
// coordinates start at the area's own top-left corner.
void SvgPageWriter::writeArea(QXmlStreamWriter& xml, ETPhotoFunArea* area)
{
    const QRect rect = area->rect();
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("transform"),
                       QStringLiteral("translate(%1,%2)").arg(rect.left()).arg(rect.top()));
    xml.writeAttribute(QStringLiteral("areatype"), svgWriterNumber(int(area->areaType())));
    xml.writeAttribute(QStringLiteral("zposition"), svgWriterNumber(area->zPosition()));
    xml.writeAttribute(QStringLiteral("isresizable"), area->isResizable() ? QStringLiteral("1") : QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("sizeborder"), svgWriterNumber(area->borderWidth()));
    // An invalid colour leaves the attribute out, so a reader can tell "no colour" from a real
    // one.
    if (area->borderColor().isValid())
        xml.writeAttribute(QStringLiteral("colorborder"), area->borderColor().name());
    if (auto* text = qobject_cast<ETPhotoFunText*>(area); text && text->backgroundColor().isValid())
        xml.writeAttribute(QStringLiteral("backgroundcolor"), text->backgroundColor().name());

    xml.writeStartElement(QStringLiteral("g"));
    // Turns about the area's middle in local coordinates, with whole-number halves: a 101 x 50
    // area turns about (50, 25).
    xml.writeAttribute(QStringLiteral("transform"), QStringLiteral("rotate(%1,%2,%3)")
                                                        .arg(area->rotation())
                                                        .arg(rect.width() / 2)
                                                        .arg(rect.height() / 2));
    // The clip lies inside the rotation and so turns with the area. The three end calls below
    // close the clipped, the turned and the moved group, in that order.
    writeClipPathAndGroup(xml, rect.size());
    writeContent(xml, area);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
}

void SvgPageWriter::writeContent(QXmlStreamWriter& xml, ETPhotoFunArea* area)
{
    const QRect rect = area->rect();
    switch (area->areaType()) {
    case IMAGEAREA:
    case IMAGEBACKGROUNDAREA: writePictureContent(xml, area); return;
    case TEXTAREA: {
        // The type number and the class can disagree, as with a TestArea of type TEXTAREA. The
        // cast is then null and an empty, non-spine text is written.
        auto* text = qobject_cast<ETPhotoFunText*>(area);
        xml.writeStartElement(QStringLiteral("text"));
        xml.writeAttribute(QStringLiteral("isSpineText"),
                           text && text->isSpineText() ? QStringLiteral("1") : QStringLiteral("0"));
        // The stream escapes the markup, so the HTML is stored as character data and not as child
        // elements.
        xml.writeCharacters(text ? text->toHtml() : QString());
        xml.writeEndElement();
        return;
    }
    case CALENDARIUMAREA: {
        // Attributes may still be added to an empty element until the next one starts, which is
        // why the parameters can follow further down.
        xml.writeEmptyElement(QStringLiteral("calendararea"));
        xml.writeAttribute(QStringLiteral("width"), svgWriterNumber(rect.width()));
        xml.writeAttribute(QStringLiteral("height"), svgWriterNumber(rect.height()));
        auto* calendar = qobject_cast<ETPhotoFunCalendarium*>(area);
        if (!calendar)
            return;
        // The parameters write themselves onto an element; copied in their order.
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("calendararea"));
        calendar->parameters().save(document, element);
        // The fixed list decides the order, since a DOM element promises none for its attributes.
        // Names that save() did not set are skipped.
        for (const char* name : {"font", "fontsize", "colorschema", "layoutschema", "extrainformation", "offsetmonth"}) {
            const QString key = QString::fromLatin1(name);
            if (element.hasAttribute(key))
                xml.writeAttribute(key, element.attribute(key));
        }
        return;
    }
    case DUMMYAREA:
        xml.writeEmptyElement(QStringLiteral("rect"));
        xml.writeAttribute(QStringLiteral("style"), QStringLiteral("fill:white"));
        xml.writeAttribute(QStringLiteral("width"), svgWriterNumber(rect.width()));
        xml.writeAttribute(QStringLiteral("height"), svgWriterNumber(rect.height()));
        return;
    default: xml.writeEmptyElement(QStringLiteral("areainhalt_unbekannt")); return;
    }
}

// The translation sits inside the scaled group, so the offset is divided by the scale: an offset
// of -50 at scale 0.5 becomes -100, which scaling brings back to -50. Offsets are rounded before
// and after the division. At scale 0 an ordinary picture keeps its undivided offset, while a
// background takes (0, 0) for any scale that is not positive.
void SvgPageWriter::writePictureContent(QXmlStreamWriter& xml, ETPhotoFunArea* area)
{
    auto* picture = qobject_cast<ETPhotoFunImageAbstract*>(area);
    const double s = picture ? picture->photoScale() : 0.0;
    const QPointF topLeft = picture ? picture->photoTopLeft() : QPointF();
    const bool background = area->areaType() == IMAGEBACKGROUNDAREA;
    const QPoint o(qRound(topLeft.x()), qRound(topLeft.y()));
    QPoint translation = o;
    if (background ? s > 0.0 : s != 0.0)
        translation = QPoint(qRound(o.x() / s), qRound(o.y() / s));
    else if (background)
        translation = QPoint(0, 0);

    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("transform"), QStringLiteral("scale(%1,%2)").arg(scaleNumber(s), scaleNumber(s)));
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("transform"),
                       QStringLiteral("translate(%1,%2)").arg(translation.x()).arg(translation.y()));
    ETImage* photo = area->image();
    // An area without a photo still gets both groups, just with nothing in them.
    if (photo) {
        xml.writeEmptyElement(QStringLiteral("image"));
        xml.writeAttribute(QStringLiteral("xlink:href"),
                           myPictureFolder.relativeFilePath(photo->fileInfo().absoluteFilePath()));
        // The master's path is written absolute, unlike the relative one above.
        xml.writeAttribute(QStringLiteral("xlink:href-master"), photo->masterImage()->fileInfo().absoluteFilePath());
        xml.writeAttribute(QStringLiteral("width"), svgWriterNumber(photo->size().width()));
        xml.writeAttribute(QStringLiteral("height"), svgWriterNumber(photo->size().height()));
        xml.writeAttribute(QStringLiteral("useABK"), area->useABK() ? QStringLiteral("1") : QStringLiteral("0"));
        if (background) {
            auto* photoBackground = qobject_cast<ETPhotoFunImageBackground*>(area);
            const bool whole = photoBackground && photoBackground->backgroundPosition() == BUNDLE;
            xml.writeAttribute(QStringLiteral("useOnCompleteBundle"), whole ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
    xml.writeEndElement();
    xml.writeEndElement();
}
