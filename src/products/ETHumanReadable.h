#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>

// German display texts of internal identifiers: binding names and
// descriptions, calendar cell types and layouts, product-group headings,
// decoration groups, start-screen labels, frame names and frame series.
// The tables are filled once, translated in the context "ETHumanReadable",
// when the object is created: the language, the branding of "default.xml"
// and the key accounts in force then are kept for the rest of the run.
//
// The start-screen texts of the catalogue's articles, the frame names and
// the frame series are data of the edition, read from "displaynames.xml" in
// the resource folder:
//   <displaynames>
//    <article code="BKQ6"><name>…</name><head>…</head><desc>…</desc></article>
//    <frame name="Classic Weiss">Classic Weiß</frame>
//    <frameseries name="Classic">Classic</frameseries>
//   </displaynames>
// An article gives the keys code, code + "_HEAD" and code + "_DESC".
class ETHumanReadable : public QObject
{
    Q_OBJECT

public:
    // Created on the first call, which must come from the GUI thread.
    static ETHumanReadable* instance();

    // The display name of a binding; "unbekannter Bindungstyp" for a value
    // without name.
    QString bindingName(int binding) const;
    QString bindingDescription(int binding) const;
    // The smallest binding whose display name is exactly the text; 0 when
    // none is.
    int bindingFromName(const QString& name) const;
    QString calendarCellTypeName(int type) const;
    QString calendarLayoutName(int type) const;
    // The heading of a product group (a product-type flag); empty for a flag
    // that names no group.
    QString productGroupHeading(int group) const;
    // The heading of a picture DVD sold in a product group, branded as the
    // group is.
    QString dvdHeading(int group) const;
    // The display name of a decoration group of "deko.xml"; empty for a
    // group without display name.
    QString decoGroupName(const QString& name) const;
    // The text of a start-screen identifier; the identifier itself when it
    // has no text (a layout file may carry literal text).
    QString startScreenText(const QString& key) const;
    // Display form of a frame template's name; the name when it has none.
    QString frameName(const QString& name) const;
    QString frameSeriesName(const QString& name) const;

    // The edition's data file of the start-screen, frame and series texts.
    static QString dataFileName() { return QStringLiteral("displaynames.xml"); }

private:
    ETHumanReadable();

    // Numbers to texts, with the answers for a key or text the table lacks.
    struct NumberTable
    {
        QMap<int, QString> texts;
        int defaultKey = 0;
        QString defaultText;

        QString text(int key) const { return texts.value(key, defaultText); }
        int key(const QString& text) const;
    };

    void fillBindingNames();
    void fillBindingDescriptions();
    void fillCalendarCellTypeNames();
    void fillCalendarLayoutNames();
    void fillProductGroupHeadings();
    void fillStartScreenTexts();
    void readDataFile();
    void fillDecoGroupNames();

    NumberTable myBindingNames;
    NumberTable myBindingDescriptions;
    NumberTable myCalendarCellTypeNames;
    NumberTable myCalendarLayoutNames;
    NumberTable myProductGroupHeadings;
    QMap<QString, QString> myDecoGroupNames;
    QHash<QString, QString> myStartScreenTexts;
    QHash<QString, QString> myFrameNames;
    QHash<QString, QString> myFrameSeriesNames;
};
