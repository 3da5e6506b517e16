// Shared set-up of the calendar renderer tests: parameters built from layout
// snippets and the test colour schemas, an area without a page, a renderer
// that opens its protected helpers, and a paint device that records what is
// drawn (texts, lines, rectangles) instead of rasterising it.
#pragma once

#include "CalendarTestSupport.h"
#include "ETApplicationConfig.h"
#include "ETCalendariumColorSchemaListModel.h"
#include "ETCalendariumParameters.h"
#include "ETCalendariumRenderer.h"
#include "ETPhotoFunCalendarium.h"
#include "ETXMLReader.h"
#include "ZelkTest.h"

#include <QDomDocument>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

#include <memory>

namespace RendererTestSupport {

// The renderer fixture folder as resource folder, and the German names.
inline bool useRendererFixtures()
{
    if (!CalendarTestSupport::useFixtures(QStringLiteral("renderer")))
        return false;
    ETApplicationConfig::instance()->setLocale(QLocale(QStringLiteral("de_DE")));
    return true;
}

// A layout schema read from one "calendararea" element; test attributes
// "flags" and "typenumber" set the render flags and the calendar type as numbers.
inline ETCalendariumLayoutSchema layoutFrom(const QString& xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        qFatal("bad test XML");
    ETCalendariumLayoutSchema schema;
    schema.read(ETXMLReader(), document.documentElement());
    if (document.documentElement().hasAttribute(QStringLiteral("flags")))
        schema.setRenderFlags(document.documentElement().attribute(QStringLiteral("flags")).toInt());
    if (document.documentElement().hasAttribute(QStringLiteral("typenumber")))
        schema.setType(document.documentElement().attribute(QStringLiteral("typenumber")).toInt());
    return schema;
}

// Parameters of the layout snippet and the named test colour schema.
inline ETCalendariumParameters parametersFrom(const QString& layoutXml,
                                              const QString& colorSchema = QStringLiteral("Sonde"))
{
    ETCalendariumParameters parameters;
    parameters.layoutSchema() = layoutFrom(layoutXml);
    const ETCalendariumColorSchema* colours = ETCalendariumColorSchemaListModel::instance()->schema(colorSchema);
    if (!colours)
        qFatal("missing test colour schema");
    parameters.colorSchema() = *colours;
    return parameters;
}

// A calendar area of that size that lies on no page.
inline std::unique_ptr<ETPhotoFunCalendarium> areaWith(const ETCalendariumParameters& parameters,
                                                       const QSize& size = QSize(1000, 800))
{
    return std::make_unique<ETPhotoFunCalendarium>(
        ETPhotoFunPosition(nullptr, QRect(QPoint(0, 0), size), 0, 0), parameters);
}

// The area's grid painted into a white picture of the rectangle's size.
inline QImage paintedImage(ETPhotoFunCalendarium* area, const QRect& rect, const QDate& date)
{
    QImage image(rect.right() + 1, rect.bottom() + 1, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    area->renderer()->paint(&painter, rect, 1.0, 0, date);
    painter.end();
    return image;
}

// Opens the helpers the layouts use.
class OpenRenderer : public ETCalendariumRenderer
{
public:
    using ETCalendariumRenderer::ETCalendariumRenderer;
    void render(QPainter*, const QRect&, uint, const QDate&) override {}

    using ETCalendariumRenderer::dateText;
    using ETCalendariumRenderer::startDate;
    using ETCalendariumRenderer::title;
    using ETCalendariumRenderer::weekRowCount;
    using ETCalendariumRenderer::yearText;
};

// What one draw call drew.
struct DrawnText
{
    QString text;
    QPointF position;
    QColor colour;
    QTransform transform;
};
struct DrawnLine
{
    QLineF line;
    QColor colour;
};
struct DrawnRect
{
    QRectF rect;
    QColor fill;
    QColor outline;
};

// Records the calls that QPainter hands to its engine.
class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            myPen = state.pen();
        if (state.state() & QPaintEngine::DirtyBrush)
            myBrush = state.brush();
        if (state.state() & QPaintEngine::DirtyTransform)
            myTransform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            this->lines.append({myTransform.map(lines[i]), myPen.color()});
    }
    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            this->lines.append({myTransform.map(QLineF(lines[i])), myPen.color()});
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            this->rects.append({myTransform.mapRect(rects[i]),
                                myBrush.style() == Qt::NoBrush ? QColor() : myBrush.color(),
                                myPen.style() == Qt::NoPen ? QColor() : myPen.color()});
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF rect(rects[i]);
            drawRects(&rect, 1);
        }
    }
    void drawEllipse(const QRectF& rect) override { ellipses.append(rect); }
    void drawPath(const QPainterPath& path) override { paths.append(path); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        paths.append(path);
    }
    void drawTextItem(const QPointF& position, const QTextItem& item) override
    {
        texts.append({item.text(), myTransform.map(position), myPen.color(), myTransform});
    }

    // The texts drawn, in order.
    QStringList textList() const
    {
        QStringList result;
        for (const DrawnText& text : texts)
            result.append(text.text);
        return result;
    }
    // The lines drawn in the colour.
    QList<QLineF> linesIn(const QColor& colour) const
    {
        QList<QLineF> result;
        for (const DrawnLine& line : lines) {
            if (line.colour == colour)
                result.append(line.line);
        }
        return result;
    }
    // The rectangles filled with the colour.
    QList<QRectF> fillsIn(const QColor& colour) const
    {
        QList<QRectF> result;
        for (const DrawnRect& rect : rects) {
            if (rect.fill == colour)
                result.append(rect.rect);
        }
        return result;
    }

    QList<DrawnText> texts;
    QList<DrawnLine> lines;
    QList<DrawnRect> rects;
    QList<QRectF> ellipses;
    QList<QPainterPath> paths;

private:
    QPen myPen;
    QBrush myBrush;
    QTransform myTransform;
};

// A paint device of the given size at 200 dpi that records instead of drawing.
class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(const QSize& size) : mySize(size) {}
    ~RecordingDevice() override = default;
    QPaintEngine* paintEngine() const override { return &engine; }

    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return mySize.width();
        case PdmHeight:
            return mySize.height();
        case PdmWidthMM:
            return mySize.width() * 254 / 2000;
        case PdmHeightMM:
            return mySize.height() * 254 / 2000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 200;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize mySize;
};

// Paints the area's grid on a recording device and answers what was drawn.
inline const RecordingEngine& record(RecordingDevice& device, ETPhotoFunCalendarium* area, const QRect& rect,
                                     const QDate& date)
{
    QPainter painter(&device);
    area->renderer()->paint(&painter, rect, 1.0, 0, date);
    painter.end();
    return device.engine;
}

} // namespace RendererTestSupport
