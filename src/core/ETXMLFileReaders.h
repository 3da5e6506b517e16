#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QString>

#include <functional>

class ETXMLReadTree;

// The one way the program reads XML files.

// Reads the file as UTF-8 (whatever its declaration says) and answers its
// root element; a null element when it cannot be opened. A parse error is
// reported and the part parsed before it is answered; parsed (when given)
// tells whether the whole file was well-formed.
QDomElement readXmlFile(const QFileInfo& file, bool* parsed = nullptr);

// As readXmlFile, into a read tree (for large files read once): true only
// when the whole file was well-formed; the tree is empty when the file
// cannot be opened.
bool readXmlFile(const QFileInfo& file, ETXMLReadTree& tree);
// The same, read only as far as the root element's start tag (the tree
// holds the root with its attributes): a look at what a file is. Damage
// further on is not seen.
bool readXmlRootElement(const QFileInfo& file, ETXMLReadTree& tree);

// As readXmlFile, but answers the whole document and also shows a parse
// error to the user; an unopenable file gives an empty document.
QDomDocument readXmlDocument(const QFileInfo& file);

// Legacy files stored with the program's byte scrambling. When the file
// gives no root element, the optional arguments tell why (a short reason,
// or the parser's message with its line and column).
QDomElement readScrambledXmlFile(const QFileInfo& file, QString* errorMessage = nullptr, int* errorLine = nullptr,
                                 int* errorColumn = nullptr);
// The scrambling of those files (its own inverse).
QByteArray scrambleXmlBytes(const QByteArray& plain);

void readIntChild(bool overwrite, int& variable, const QString& childName, const QDomNode& parent);
void readTextChild(bool overwrite, QString& variable, const QString& childName, const QDomNode& parent);

// Limits of XML files taken from outside (price lists, ordering details,
// templates, projects): far above any real file of the program, low enough
// that a crafted file neither blocks a thread nor takes all memory.
constexpr qint64 kXmlMaximumFileSize = 64 * 1024 * 1024;
constexpr int kXmlMaximumDepth = 256;
// The parser's message for a text beyond either limit.
QString xmlTooLargeMessage();
QString xmlTooDeepMessage();

// Parses the text into the document after a check with a stream reader: a
// text larger than kXmlMaximumFileSize bytes or nested deeper than
// kXmlMaximumDepth levels is refused like a parse error (false, message,
// line and column set; the document stays empty). Otherwise as setContent.
bool setXmlContentWithinLimits(QDomDocument& document, const QByteArray& data, QString* errorMessage = nullptr,
                               int* errorLine = nullptr, int* errorColumn = nullptr);
bool setXmlContentWithinLimits(QDomDocument& document, const QString& text, QString* errorMessage = nullptr,
                               int* errorLine = nullptr, int* errorColumn = nullptr);

// Who shows readXmlDocument's parse errors to the user (the requester).
using XmlParseErrorHandler = std::function<void(const QString& path, int line, int column, const QString& message)>;
void setXmlParseErrorHandler(XmlParseErrorHandler handler);
