#pragma once

#include "ETCalendariumColorSchema.h"
#include "ETCalendariumLayoutSchema.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFont>
#include <QFontMetrics>
#include <QString>

class ETXMLReader;

// How one calendar area looks: a copy of a layout schema (whose calendar
// type, extra information and offset month serve as the parameters' own), a
// copy of a colour schema, a font family that replaces the family of every
// cell font when not empty, and a font-size step in tenths of the size.
// A plain value, held by calendar areas, template area definitions,
// mementos and undo commands.
class ETCalendariumParameters
{
public:
    ETCalendariumParameters() = default;
    // As the project files give the values: the calendar type by name, then
    // the two schemas by name, then the font, and last the extra
    // information and the offset month, which replace those of the layout
    // schema also when empty or 0.
    ETCalendariumParameters(const QString& typeName, const QString& fontFamily, int fontSizeStep,
                            const QString& colorSchemaName, const QString& layoutSchemaName, int offsetMonth,
                            const QString& extraInformation);

    // Takes a copy of the named schema of the process-wide list. The name is
    // kept whether or not the schema is found, so an unknown name survives
    // loading and saving; the other fields then stay as they were.
    bool setLayoutSchema(const QString& name);
    bool setColorSchema(const QString& name);

    const ETCalendariumLayoutSchema& layoutSchema() const { return myLayoutSchema; }
    ETCalendariumLayoutSchema& layoutSchema() { return myLayoutSchema; }
    const ETCalendariumColorSchema& colorSchema() const { return myColorSchema; }
    ETCalendariumColorSchema& colorSchema() { return myColorSchema; }
    QString fontFamily() const { return myFontFamily; }
    void setFontFamily(const QString& family) { myFontFamily = family; }
    int fontSizeStep() const { return myFontSizeStep; }
    void setFontSizeStep(int step) { myFontSizeStep = step; }
    int type() const { return myLayoutSchema.type(); }
    QString extraInformation() const { return myLayoutSchema.extraInformation(); }
    void setExtraInformation(const QString& text) { myLayoutSchema.setExtraInformation(text); }
    int offsetMonth() const { return myLayoutSchema.offsetMonth(); }
    void setOffsetMonth(int offset) { myLayoutSchema.setOffsetMonth(offset); }

    // The font of a cell type: the layout schema's, with the family and the
    // size step applied, as a pixel font of a 200-dpi drawing.
    QFont cellFont(int cellType) const;
    // The metrics of that font measured on a 200-dpi device.
    QFontMetrics cellFontMetrics(int cellType) const;
    // Whether the cell's background of that parity is visible.
    bool hasBackground(int cellType, bool even) const;
    // Whether the cell has border sides and a visible border colour.
    bool drawsBorder(int cellType, bool even) const;

    // Writes the parameters as attributes of a calendar area's element.
    bool save(QDomDocument& document, QDomElement& element) const;
    // Reads a template's calendar area; true only when both schemas exist.
    // The colour-schema name is translated, and an unknown colour schema
    // leaves the layout schema unread.
    bool read(const ETXMLReader& reader, const QDomNode& node);

    // Compares offset month, layout schema (without cells), colour-schema
    // name, font family and step.
    bool operator==(const ETCalendariumParameters& other) const;
    bool operator!=(const ETCalendariumParameters& other) const { return !(*this == other); }

private:
    ETCalendariumLayoutSchema myLayoutSchema;
    ETCalendariumColorSchema myColorSchema;
    QString myFontFamily;
    int myFontSizeStep = 0;
};
