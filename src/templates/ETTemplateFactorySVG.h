#pragma once

#include "ETTemplateList.h"

#include <QDomElement>
#include <QRect>
#include <QString>
#include <QStringList>

#include <mutex>

class ETProductType;
class ETTemplate;

// Reads SVG templates: theme contents whose areas are SVG elements in layer
// groups ("zelk:layertype" transfer = picture, render = text, reference =
// print content) and whose description lies in the "zelk:template" section
// of the metadata. One page gives a chain of up to three content templates
// and a layout template; a multi-page file lists its page files and chains
// their templates in page order. A malformed file is reported with its
// warning and gives no template at all.
//
// The reader keeps the resolution and trimming of the file being read in
// its fields: parseTemplatesLocked() reads a whole file under the reader's
// lock, and everything else runs only inside it.
class ETTemplateFactorySVG
{
public:
    static ETTemplateFactorySVG* instance();

    // parseTemplates() under the reader's lock: the entry of the loading jobs.
    ETTemplateList parseTemplatesLocked(const QDomElement& root, const QString& filePath);
    // The templates of a file (the caller owns them); empty for a file meant
    // for other key accounts or a malformed one.
    ETTemplateList parseTemplates(const QDomElement& root, const QString& filePath);
    // The templates of one page file, chained; empty when it is malformed.
    ETTemplateList parseTemplate(const QDomElement& root, const QString& filePath);

    // Further article codes that a template for the code also serves.
    static QStringList aliasCodes(const QString& code);

private:
    ETTemplateFactorySVG() = default;

    ETTemplateList readFile(const QDomElement& root, const QString& filePath);
    ETTemplateList readPage(const QDomElement& root, const QString& filePath);
    void readPictureArea(ETTemplate* layout, const QDomElement& image, bool sectionLocked) const;
    void readTextAreas(ETTemplate* layout, const QDomElement& group) const;
    void readReferenceSection(ETTemplate* templ, const QDomElement& image) const;
    // Moves the rectangle and answers the rotation of the "transform" text.
    int applyTransform(const QString& transform, QRect& rect) const;
    QList<ETProductType> readProducts(const QDomElement& section) const;
    // The name of a picture of the reference folder; empty (with a warning)
    // when it would leave the file's content root.
    QString referencePath(const QString& href) const;

    std::mutex myLock;
    double myDpi = 254.0;
    double myTrimLeft = 0.0;
    double myTrimTop = 0.0;
    double myTrimRight = 0.0;
    double myTrimBottom = 0.0;
    QString myReferenceFolder;
    QString myContentRoot;
};
