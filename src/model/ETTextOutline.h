#pragma once

#include "ETXMLReadTree.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>

// The outline drawn around the letters of a text: whether it is drawn, its
// colour and its pen width, with its XML form in project files.
class ETTextOutline
{
public:
    ETTextOutline() = default;
    ETTextOutline(bool enabled, const QColor& colour, int width);

    bool operator==(const ETTextOutline& other) const;
    bool operator!=(const ETTextOutline& other) const { return !(*this == other); }

    bool isEnabled() const { return enabled != 0; }
    void setEnabled(bool on) { enabled = on ? 1 : 0; }
    QColor color() const { return colour; }
    void setColor(const QColor& c) { colour = c; }
    int width() const { return myWidth; }
    void setWidth(int w) { myWidth = w; }

    // Reads an "outline" element, an element with an "outline" child, or the
    // older outline attributes of the element itself. A null element gives
    // the disabled outline of width 1.
    void readFromXml(const QDomElement& element);
    void readFromXml(const ETXMLReadNode& element);
    // Appends an "outline" child to parent and returns it.
    QDomElement writeToXml(QDomDocument& doc, QDomElement& parent) const;

private:
    // For a DOM element or a node of a read tree.
    template <typename Element>
    void readFrom(const Element& element);
    template <typename Element>
    void readOutlineElement(const Element& element);

    int enabled = 0;
    QColor colour;
    int myWidth = 1;
};
