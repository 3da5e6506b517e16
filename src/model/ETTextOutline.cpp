#include "ETTextOutline.h"

#include "ETXMLBuilder.h"
#include "ETXMLReader.h"

ETTextOutline::ETTextOutline(bool enabled, const QColor& colour, int width)
    : enabled(enabled ? 1 : 0), colour(colour), myWidth(width)
{
}

bool ETTextOutline::operator==(const ETTextOutline& other) const
{
    return enabled == other.enabled && myWidth == other.myWidth && colour == other.colour;
}

namespace {

// The colour attribute; an invalid colour when it is absent.
template <typename Element>
QColor textOutlineColour(const Element& element, const QString& name)
{
    if (!element.hasAttribute(name))
        return QColor();
    return ETXMLReader().getColorAttribute(element, name, QColor());
}

} // namespace

template <typename Element>
void ETTextOutline::readOutlineElement(const Element& element)
{
    const ETXMLReader reader;
    enabled = reader.getBoolAttribute(element, QStringLiteral("enabled"), true) ? 1 : 0;
    myWidth = reader.getIntAttribute(element, QStringLiteral("width"), 0);
    colour = textOutlineColour(element, QStringLiteral("color"));
}

void ETTextOutline::readFromXml(const QDomElement& element)
{
    readFrom(element);
}

void ETTextOutline::readFromXml(const ETXMLReadNode& element)
{
    readFrom(element);
}

template <typename Element>
void ETTextOutline::readFrom(const Element& element)
{
    colour = QColor();
    if (element.isNull()) {
        enabled = 0;
        myWidth = 1;
        return;
    }
    if (element.tagName() == QLatin1String("outline")) {
        readOutlineElement(element);
        return;
    }
    const Element child = element.firstChildElement(QStringLiteral("outline"));
    if (!child.isNull()) {
        readOutlineElement(child);
        return;
    }
    // Older projects keep the outline as attributes of the text itself.
    const ETXMLReader reader;
    const bool active = reader.getBoolAttribute(element, QStringLiteral("outlineactive"), true);
    enabled = reader.getBoolAttribute(element, QStringLiteral("hasOutline"), active) ? 1 : 0;
    myWidth = reader.getIntAttribute(element, QStringLiteral("outlinewidth"), 0);
    colour = textOutlineColour(element, QStringLiteral("outlinecolor"));
}

QDomElement ETTextOutline::writeToXml(QDomDocument& doc, QDomElement& parent) const
{
    ETXMLBuilder builder;
    QDomElement element = builder.addElement(doc, parent, QStringLiteral("outline"));
    element.setAttribute(QStringLiteral("enabled"), enabled ? 1 : 0);
    element.setAttribute(QStringLiteral("width"), myWidth);
    element.setAttribute(QStringLiteral("color"), colour.name());
    return element;
}
