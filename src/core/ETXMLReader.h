#pragma once

#include "ETXMLReadTree.h"

#include <QColor>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QDomNode>
#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

class ETProductType;
class ETXMLTemplateTarget;

// Reader of the attribute conventions of template, layout, product-type,
// calendar and start-screen XML. Stateless: create it on the stack.
class ETXMLReader
{
public:
    ETXMLReader() = default;

    enum Orientation {
        Portrait = 1,
        Landscape = 2,
        Quadratic = 4,
        PortraitSlim = 8,
        LandscapeSlim = 16,
        LandscapeLarge = 32,
        AllOrientations = 63
    };

    QString getAttribute(const QDomElement& element, const QString& name, const QString& defaultValue = QString()) const;
    QString getAttribute(const QDomNamedNodeMap& attributes, const QString& name,
                         const QString& defaultValue = QString()) const;
    QString getLowerAttribute(const QDomElement& element, const QString& name,
                              const QString& defaultValue = QString()) const;
    int getIntAttribute(const QDomElement& element, const QString& name, int defaultValue) const;
    int getIntAttribute(const QDomNamedNodeMap& attributes, const QString& name, int defaultValue) const;
    double getDoubleAttribute(const QDomElement& element, const QString& name, double defaultValue) const;
    double getDoubleAttribute(const QDomNamedNodeMap& attributes, const QString& name, double defaultValue) const;
    bool getBoolAttribute(const QDomElement& element, const QString& name, bool defaultValue) const;
    bool getBoolAttribute(const QDomNamedNodeMap& attributes, const QString& name, bool defaultValue) const;
    QColor getColorAttribute(const QDomElement& element, const QString& name, const QColor& defaultValue) const;
    QColor getColorAttribute(const QDomNamedNodeMap& attributes, const QString& name,
                             const QColor& defaultValue) const;
    // The same for a node of a read tree.
    QString getAttribute(const ETXMLReadNode& element, const QString& name,
                         const QString& defaultValue = QString()) const;
    int getIntAttribute(const ETXMLReadNode& element, const QString& name, int defaultValue) const;
    bool getBoolAttribute(const ETXMLReadNode& element, const QString& name, bool defaultValue) const;
    QColor getColorAttribute(const ETXMLReadNode& element, const QString& name, const QColor& defaultValue) const;
    QString getChildText(const QDomNode& node, const QString& childName, const QString& defaultValue) const;
    QString getGrandChildText(const QDomNode& node, const QString& childName, const QString& grandChildName,
                              const QString& defaultValue) const;

    QSize readSize(const QDomElement& element) const;
    QSizeF readSizeF(const QDomElement& element) const;
    QSize readTotalSize(const QDomNode& node) const;
    // Stores readTotalSize of the node as the template's total size.
    void readTemplateTotalSize(ETXMLTemplateTarget* templ, const QDomNode& node) const;
    // The price-class code of the element's text (the products' ETPriceClass
    // wraps it); the default when the node is no element.
    QString readPriceClass(const QDomNode& node, const QString& defaultCode) const;
    QRect readRect(const QDomElement& element) const;
    QFont readFont(const QDomElement& element) const;
    int readOrientation(const QDomElement& element) const;

    int readPageAlignment(const QDomNode& node) const;
    int readAreaAlignment(const QDomNode& node) const;
    // The value of one area alignment word, as readAreaAlignment compares it.
    static int areaAlignmentOfWord(const QString& word);
    int readTemplateType(const QDomNode& node) const;
    int readBackgroundType(const QDomNode& node) const;
    int readRepeat(const QDomNode& node) const;
    bool readStayOnPage(const QDomNode& node) const;
    int readImageSize(const QDomNode& node) const;
    bool readIsLocked(const QDomNode& node, bool defaultValue) const;
    int readImageFX(const QDomElement& element) const;
    // The product types named by the texts of the node's "booktype"
    // children, from the first of them on, in document order; empty for a
    // null node or one that is no element.
    QList<ETProductType> readBookTypes(const QDomNode& node) const;

    // The kind of area a layout child names (2 image, 4 text, 8 calendar,
    // 16 dummy, 64 hole, 128 hole back side); 0 for the names a layout skips,
    // -1 (after the warning "Unbekannter Knotentyp: ") for any other name.
    int areaKindOfNode(const QDomNode& node) const;
    // Appends one area definition per area child of the layout node, in
    // document order; other children are skipped (unknown ones with the
    // warning of areaKindOfNode).
    void readAreaDefinitions(ETXMLTemplateTarget* templ, const QDomNode& layout) const;

private:
    static int templateKind(const QString& word);
};
