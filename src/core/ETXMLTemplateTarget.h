#pragma once

#include <QDomNode>
#include <QSize>

// What the XML attribute reader fills in a template: its total size and its
// area definitions. The template class implements it, so that the core
// reader needs nothing of the templates folder.
class ETXMLTemplateTarget
{
public:
    virtual ~ETXMLTemplateTarget();

    virtual void setTotalSize(const QSize& size) = 0;
    // Appends an area definition of the kind read from the area element.
    virtual void appendAreaDefinition(const QDomNode& element, int kind) = 0;
};
