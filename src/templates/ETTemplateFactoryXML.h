#pragma once

#include <QDomElement>
#include <QDomNode>
#include <QString>

class ETTemplate;

// Reads one "template" element of a template list into a template (a frame
// when the element has a "material" attribute) with its area definitions.
// One object for the program, created on first use; it keeps no state
// between templates, so several loading jobs may read at once. The reader
// never fails: missing or unreadable values take their defaults.
class ETTemplateFactoryXML
{
public:
    static ETTemplateFactoryXML* instance();

    // A new template read from the element; the caller owns it and sets its
    // file parts. An empty default theme stands for "normal".
    ETTemplate* createTemplate(const QDomNode& element, const QString& defaultTheme) const;
    // The attributes, the area children, "type" and the calendar background rule.
    void readTemplate(ETTemplate* templ, const QDomNode& element, const QString& defaultTheme) const;
    // Every attribute and the "total" and "description" children.
    void readAttributes(ETTemplate* templ, const QDomElement& element, const QString& defaultTheme) const;
    // Page-type bits of "pagetype"; a normal page brings the extra hole page.
    uint readPageTypes(const QDomElement& element) const;
    int readMulticolorId(const QDomElement& element) const;
    // The localized name and description of the program's language.
    void readDescriptions(ETTemplate* templ, const QDomNode& element) const;
    // Item types of "type" (1 when absent or empty).
    void readType(ETTemplate* templ, const QDomElement& element) const;

private:
    ETTemplateFactoryXML() = default;
};
