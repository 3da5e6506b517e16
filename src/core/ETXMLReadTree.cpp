#include "ETXMLReadTree.h"

#include "ETXMLFileReaders.h"

#include <QHash>
#include <QXmlStreamReader>

#include <vector>

struct ETXMLReadNode::Data
{
    enum Kind : quint8 { Document, Element, Text, CData, Comment, Instruction, EntityReference, DocumentType };
    struct Node
    {
        QString name;
        QString value;
        int parent = -1;
        int firstChild = -1;
        int lastChild = -1;
        int next = -1;
        int firstAttribute = 0;
        int attributeCount = 0;
        Kind kind = Document;
    };
    struct Attribute
    {
        QString name;
        QString value;
    };

    std::vector<Node> nodes;
    std::vector<Attribute> attributes;
    // Tag and attribute names, each kept once: a file repeats a few dozen
    // names thousands of times.
    QHash<QStringView, QString> names;

    void clear()
    {
        nodes.clear();
        attributes.clear();
        names.clear();
        nodes.push_back(Node());
    }

    QString name(QStringView text)
    {
        const auto known = names.constFind(text);
        if (known != names.constEnd())
            return known.value();
        const QString kept = text.toString();
        names.insert(QStringView(kept), kept);
        return kept;
    }

    // Appends a node as the last child of parent; its index.
    int append(int parent, Kind kind, const QString& nodeName, const QString& value)
    {
        const int index = int(nodes.size());
        Node node;
        node.name = nodeName;
        node.value = value;
        node.parent = parent;
        node.kind = kind;
        nodes.push_back(std::move(node));
        Node& holder = nodes[size_t(parent)];
        if (holder.lastChild >= 0)
            nodes[size_t(holder.lastChild)].next = index;
        else
            holder.firstChild = index;
        holder.lastChild = index;
        return index;
    }

    const Node& at(int index) const { return nodes[size_t(index)]; }
};

namespace {

using Data = ETXMLReadNode::Data;

void setError(QString* errorMessage, int* errorLine, int* errorColumn, const QString& message, qint64 line,
              qint64 column)
{
    if (errorMessage)
        *errorMessage = message;
    if (errorLine)
        *errorLine = int(line);
    if (errorColumn)
        *errorColumn = int(column);
}

// rootOnly: stops after the root element's start tag.
template <typename Input>
bool parseInto(Data& data, const Input& input, bool rootOnly, QString* errorMessage, int* errorLine,
               int* errorColumn)
{
    data.clear();
    if (input.size() > kXmlMaximumFileSize) {
        setError(errorMessage, errorLine, errorColumn, xmlTooLargeMessage(), 0, 0);
        return false;
    }
    QXmlStreamReader reader(input);
    // Names as written, as the program's DOM documents take them.
    reader.setNamespaceProcessing(false);
    const QString textName = QStringLiteral("#text");
    const QString cdataName = QStringLiteral("#cdata-section");
    const QString commentName = QStringLiteral("#comment");
    int current = 0;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++depth > kXmlMaximumDepth) {
                setError(errorMessage, errorLine, errorColumn, xmlTooDeepMessage(), reader.lineNumber(),
                         reader.columnNumber());
                return false;
            }
            current = data.append(current, Data::Element, data.name(reader.qualifiedName()), QString());
            const QXmlStreamAttributes attributes = reader.attributes();
            Data::Node& element = data.nodes[size_t(current)];
            element.firstAttribute = int(data.attributes.size());
            element.attributeCount = int(attributes.size());
            for (const QXmlStreamAttribute& attribute : attributes)
                data.attributes.push_back({data.name(attribute.qualifiedName()), attribute.value().toString()});
            if (rootOnly)
                return true;
            break;
        }
        case QXmlStreamReader::EndElement:
            current = data.at(current).parent;
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Whitespace between tags is no node, as in the DOM; a CDATA
            // section always is one.
            if (reader.isCDATA())
                data.append(current, Data::CData, cdataName, reader.text().toString());
            else if (!reader.isWhitespace())
                data.append(current, Data::Text, textName, reader.text().toString());
            break;
        case QXmlStreamReader::Comment:
            data.append(current, Data::Comment, commentName, reader.text().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            data.append(current, Data::Instruction, reader.processingInstructionTarget().toString(),
                        reader.processingInstructionData().toString());
            break;
        case QXmlStreamReader::EntityReference:
            data.append(current, Data::EntityReference, reader.name().toString(), QString());
            break;
        case QXmlStreamReader::DTD:
            data.append(current, Data::DocumentType, reader.dtdName().toString(), QString());
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        setError(errorMessage, errorLine, errorColumn, reader.errorString(), reader.lineNumber(),
                 reader.columnNumber());
        return false;
    }
    return true;
}

// Into the tree's records, made anew after a move.
template <typename Input>
bool parseTree(std::unique_ptr<Data>& data, const Input& input, bool rootOnly, QString* errorMessage,
               int* errorLine, int* errorColumn)
{
    if (!data)
        data = std::make_unique<Data>();
    return parseInto(*data, input, rootOnly, errorMessage, errorLine, errorColumn);
}

void appendText(const Data& data, int index, QString& text)
{
    for (int child = data.at(index).firstChild; child >= 0; child = data.at(child).next) {
        const Data::Node& node = data.at(child);
        if (node.kind == Data::Text || node.kind == Data::CData)
            text += node.value;
        else if (node.kind == Data::Element)
            appendText(data, child, text);
    }
}

} // namespace

bool ETXMLReadNode::isElement() const
{
    return myData && myData->at(myIndex).kind == Data::Element;
}

bool ETXMLReadNode::isText() const
{
    return myData && (myData->at(myIndex).kind == Data::Text || myData->at(myIndex).kind == Data::CData);
}

bool ETXMLReadNode::isCDATASection() const
{
    return myData && myData->at(myIndex).kind == Data::CData;
}

bool ETXMLReadNode::isComment() const
{
    return myData && myData->at(myIndex).kind == Data::Comment;
}

QString ETXMLReadNode::nodeName() const
{
    return myData ? myData->at(myIndex).name : QString();
}

QString ETXMLReadNode::tagName() const
{
    return isElement() ? myData->at(myIndex).name : QString();
}

QString ETXMLReadNode::nodeValue() const
{
    return myData ? myData->at(myIndex).value : QString();
}

QString ETXMLReadNode::text() const
{
    if (!myData)
        return QString();
    const Data::Node& node = myData->at(myIndex);
    if (node.kind == Data::Text || node.kind == Data::CData)
        return node.value;
    QString text;
    appendText(*myData, myIndex, text);
    return text;
}

ETXMLReadNode ETXMLReadNode::parentNode() const
{
    // The document itself is no node of the tree's readers.
    if (!myData || myData->at(myIndex).parent <= 0)
        return ETXMLReadNode();
    return ETXMLReadNode(myData, myData->at(myIndex).parent);
}

ETXMLReadNode ETXMLReadNode::firstChild() const
{
    return myData ? ETXMLReadNode(myData, myData->at(myIndex).firstChild) : ETXMLReadNode();
}

ETXMLReadNode ETXMLReadNode::nextSibling() const
{
    return myData ? ETXMLReadNode(myData, myData->at(myIndex).next) : ETXMLReadNode();
}

bool ETXMLReadNode::hasChildNodes() const
{
    return myData && myData->at(myIndex).firstChild >= 0;
}

namespace {

int elementFrom(const Data& data, int index, QStringView tag)
{
    for (; index >= 0; index = data.at(index).next) {
        const Data::Node& node = data.at(index);
        if (node.kind == Data::Element && (tag.isEmpty() || node.name == tag))
            return index;
    }
    return -1;
}

} // namespace

ETXMLReadNode ETXMLReadNode::firstChildElement(QStringView tag) const
{
    return myData ? ETXMLReadNode(myData, elementFrom(*myData, myData->at(myIndex).firstChild, tag))
                  : ETXMLReadNode();
}

ETXMLReadNode ETXMLReadNode::nextSiblingElement(QStringView tag) const
{
    return myData ? ETXMLReadNode(myData, elementFrom(*myData, myData->at(myIndex).next, tag)) : ETXMLReadNode();
}

bool ETXMLReadNode::hasAttribute(QStringView name) const
{
    if (!isElement())
        return false;
    const Data::Node& node = myData->at(myIndex);
    for (int i = node.firstAttribute; i < node.firstAttribute + node.attributeCount; ++i) {
        if (myData->attributes[size_t(i)].name == name)
            return true;
    }
    return false;
}

QString ETXMLReadNode::attribute(QStringView name, const QString& defaultValue) const
{
    if (!isElement())
        return defaultValue;
    const Data::Node& node = myData->at(myIndex);
    for (int i = node.firstAttribute; i < node.firstAttribute + node.attributeCount; ++i) {
        if (myData->attributes[size_t(i)].name == name)
            return myData->attributes[size_t(i)].value;
    }
    return defaultValue;
}

int ETXMLReadNode::attributeCount() const
{
    return isElement() ? myData->at(myIndex).attributeCount : 0;
}

QString ETXMLReadNode::attributeName(int index) const
{
    if (index < 0 || index >= attributeCount())
        return QString();
    return myData->attributes[size_t(myData->at(myIndex).firstAttribute + index)].name;
}

QString ETXMLReadNode::attributeValue(int index) const
{
    if (index < 0 || index >= attributeCount())
        return QString();
    return myData->attributes[size_t(myData->at(myIndex).firstAttribute + index)].value;
}

ETXMLReadTree::ETXMLReadTree() : myData(std::make_unique<Data>())
{
    myData->clear();
}

ETXMLReadTree::~ETXMLReadTree() = default;
ETXMLReadTree::ETXMLReadTree(ETXMLReadTree&&) noexcept = default;
ETXMLReadTree& ETXMLReadTree::operator=(ETXMLReadTree&&) noexcept = default;

bool ETXMLReadTree::setContent(const QByteArray& bytes, QString* errorMessage, int* errorLine, int* errorColumn)
{
    return parseTree(myData, bytes, false, errorMessage, errorLine, errorColumn);
}

bool ETXMLReadTree::setContent(const QString& text, QString* errorMessage, int* errorLine, int* errorColumn)
{
    return parseTree(myData, text, false, errorMessage, errorLine, errorColumn);
}

bool ETXMLReadTree::setRootContent(const QByteArray& bytes, QString* errorMessage, int* errorLine,
                                   int* errorColumn)
{
    return parseTree(myData, bytes, true, errorMessage, errorLine, errorColumn);
}

bool ETXMLReadTree::setRootContent(const QString& text, QString* errorMessage, int* errorLine, int* errorColumn)
{
    return parseTree(myData, text, true, errorMessage, errorLine, errorColumn);
}

bool ETXMLReadTree::isEmpty() const
{
    return !myData || myData->at(0).firstChild < 0;
}

ETXMLReadNode ETXMLReadTree::documentElement() const
{
    if (!myData)
        return ETXMLReadNode();
    return ETXMLReadNode(myData.get(), elementFrom(*myData, myData->at(0).firstChild, {}));
}
