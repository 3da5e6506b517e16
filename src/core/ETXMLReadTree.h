#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>

class ETXMLReadTree;

// A node of an ETXMLReadTree: a small handle (the tree and a place in it)
// that answers the questions the readers ask of DOM nodes, with the DOM's
// answers. A null handle answers as a null DOM node. Valid while its tree
// lives.
class ETXMLReadNode
{
public:
    ETXMLReadNode() = default;

    bool isNull() const { return !myData; }
    bool isElement() const;
    // A text or a CDATA section.
    bool isText() const;
    bool isCDATASection() const;
    bool isComment() const;

    // The tag of an element, "#text", "#cdata-section", "#comment", the
    // target of a processing instruction; empty for a null node.
    QString nodeName() const;
    // The tag of an element; empty for any other node.
    QString tagName() const;
    // The text of a text, CDATA section, comment or processing instruction;
    // a null string for an element.
    QString nodeValue() const;
    // Every text and CDATA section below the node, in document order.
    QString text() const;

    ETXMLReadNode parentNode() const;
    ETXMLReadNode firstChild() const;
    ETXMLReadNode nextSibling() const;
    bool hasChildNodes() const;
    // The first child (following sibling) element of that tag, of any tag
    // when the tag is empty.
    ETXMLReadNode firstChildElement(QStringView tag = {}) const;
    ETXMLReadNode nextSiblingElement(QStringView tag = {}) const;
    // The node itself when it is an element, else a null node.
    ETXMLReadNode toElement() const { return isElement() ? *this : ETXMLReadNode(); }

    bool hasAttribute(QStringView name) const;
    // The attribute's value as written; the default when the node has no
    // such attribute (or is no element).
    QString attribute(QStringView name, const QString& defaultValue = QString()) const;
    int attributeCount() const;
    QString attributeName(int index) const;
    QString attributeValue(int index) const;

    bool operator==(const ETXMLReadNode& other) const
    {
        return myData == other.myData && myIndex == other.myIndex;
    }

    // The tree's records; opaque outside the tree.
    struct Data;

private:
    friend class ETXMLReadTree;
    ETXMLReadNode(const Data* data, int index) : myData(index >= 0 ? data : nullptr), myIndex(index) {}
    const Data* myData = nullptr;
    int myIndex = -1;
};

// A read-only XML tree made in one pass of the stream reader, for large
// files that are read once and thrown away (project files): it holds one
// record per node and one per attribute, no node objects and no attribute
// table per element, so making and freeing it costs a fraction of a DOM
// document's. It keeps what the DOM parser keeps: elements, texts (not the
// whitespace-only texts between tags), CDATA sections, comments and
// processing instructions; names are taken as written (no namespace
// processing), as the program's DOM documents take them.
//
// The limits of XML taken from outside hold here too: a text larger than
// kXmlMaximumFileSize or nested deeper than kXmlMaximumDepth is refused like
// a parse error.
class ETXMLReadTree
{
public:
    ETXMLReadTree();
    ~ETXMLReadTree();
    ETXMLReadTree(ETXMLReadTree&&) noexcept;
    ETXMLReadTree& operator=(ETXMLReadTree&&) noexcept;
    ETXMLReadTree(const ETXMLReadTree&) = delete;
    ETXMLReadTree& operator=(const ETXMLReadTree&) = delete;

    // Parses bytes (decoded as their declaration or byte order mark says)
    // or text. False with the parser's message and position when the input
    // is not well-formed; the tree then holds what was read before the
    // fault.
    bool setContent(const QByteArray& bytes, QString* errorMessage = nullptr, int* errorLine = nullptr,
                    int* errorColumn = nullptr);
    bool setContent(const QString& text, QString* errorMessage = nullptr, int* errorLine = nullptr,
                    int* errorColumn = nullptr);
    // The same, reading only as far as the root element's start tag: the
    // tree holds the root with its attributes and nothing below it. For a
    // look at what a file is before it is read whole.
    bool setRootContent(const QByteArray& bytes, QString* errorMessage = nullptr, int* errorLine = nullptr,
                        int* errorColumn = nullptr);
    bool setRootContent(const QString& text, QString* errorMessage = nullptr, int* errorLine = nullptr,
                        int* errorColumn = nullptr);

    bool isEmpty() const;
    // The first element of the document; null for an empty tree.
    ETXMLReadNode documentElement() const;

private:
    std::unique_ptr<ETXMLReadNode::Data> myData;
};
