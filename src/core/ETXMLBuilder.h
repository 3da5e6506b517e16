#pragma once

#include "ETXMLReadTree.h"

#include <QColor>
#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QFileInfo>
#include <QFont>
#include <QString>

// How the program writes XML (elements, text, attributes, yes/no values,
// whole files) and reads single attributes back with defaults. Project
// files, the cart file, user layouts and the lab requests are built with it.
class ETXMLBuilder
{
public:
    virtual ~ETXMLBuilder();

    // Writing
    QDomElement addElement(QDomDocument& doc, QDomNode parent, const QString& tag);
    QDomElement addTextElement(QDomDocument& doc, QDomNode parent, const QString& tag, const QString& text);
    QDomElement addIntElement(QDomDocument& doc, QDomNode parent, const QString& tag, int value);
    QDomElement addElementWithAttribute(QDomDocument& doc, QDomNode parent, const QString& tag,
                                        const QString& attribute, const QString& value);
    QDomElement addBoolAttributeElement(QDomDocument& doc, QDomNode parent, const QString& tag,
                                        const QString& attribute, bool value);
    void setAttribute(QDomElement element, const QString& name, const QString& value);
    void setIntAttribute(QDomElement element, const QString& name, int value);
    void setBoolAttribute(QDomElement element, const QString& name, bool value);
    void setFontAttributes(QDomElement element, const QFont& font);
    void addXmlDeclaration(QDomDocument& doc);
    QString buildReplyDocument(QDomDocument& doc, const QDomNode& content, const QString& rootTag);
    static QString escape(const QString& text);
    // The document as text with the given indentation, without the
    // characters XML 1.0 forbids (control characters other than tab, line
    // feed and carriage return, lone surrogates, U+FFFE and U+FFFF): the DOM
    // writes them as they are, and no reader would open the text again.
    static QString documentText(const QDomDocument& doc, int indent);
    // Writes the document (UTF-8, indentation 1) and keeps the previous file
    // as "<name>~" (without keepBackup the backup there stays as it is: the
    // previous file is none worth keeping). True only when the whole file
    // was written and committed.
    bool saveDocument(const QDomDocument& doc, const QFileInfo& file, bool keepBackup = true);

    // Reading
    QDomNode namedChild(const QDomNode& node, const QString& name);
    QDomNode findChildByAttribute(const QDomNode& parent, const QString& attribute, const QString& value);
    QString getAttribute(const QDomNode& node, const QString& name, const QString& defaultValue = QString());
    int getIntAttribute(const QDomNode& node, const QString& name, int defaultValue);
    double getDoubleAttribute(const QDomNode& node, const QString& name, double defaultValue);
    bool getBoolAttribute(const QDomNode& node, const QString& name, bool defaultValue);
    bool toBool(const QString& text, bool defaultValue);
    QColor getColorAttribute(const QDomNode& node, const QString& name, const QColor& defaultValue);
    // The same for a node of a read tree.
    ETXMLReadNode namedChild(const ETXMLReadNode& node, const QString& name);
    ETXMLReadNode findChildByAttribute(const ETXMLReadNode& parent, const QString& attribute, const QString& value);
    QString getAttribute(const ETXMLReadNode& node, const QString& name, const QString& defaultValue = QString());
    int getIntAttribute(const ETXMLReadNode& node, const QString& name, int defaultValue);
    double getDoubleAttribute(const ETXMLReadNode& node, const QString& name, double defaultValue);
    bool getBoolAttribute(const ETXMLReadNode& node, const QString& name, bool defaultValue);
    QColor getColorAttribute(const ETXMLReadNode& node, const QString& name, const QColor& defaultValue);
    QDateTime getDateTimeAttribute(const QDomNode& node, const QString& name, const QString& defaultValue);
    int getProductTypeAttribute(const QDomNode& node, const QString& name, int defaultValue);
};
