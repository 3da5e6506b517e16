#pragma once

#include "ETNetworkingError.h"

#include <QDomDocument>
#include <QDomNode>
#include <QFileInfo>
#include <QString>

// The answer to one lab request: the parsed reply document and the error it
// carries. The reply's root is its element (a DOCTYPE or processing
// instruction may come first); root/head/errorcode is the lab's error code
// (0 or missing: no error), root/content the request's answer and the root's
// attribute "server_timestamp" the lab's time stamp. A result that was never
// filled counts as failed (code 7777).
class ETNetworkingResult
{
public:
    // Null document, code 7777.
    ETNetworkingResult();
    // The reply; its code from root/head/errorcode when the document has
    // any node at all.
    explicit ETNetworkingResult(const QDomDocument& document);
    // A code without a reply; code 0 gets an empty document (doctype "bla")
    // so that it counts as success.
    explicit ETNetworkingResult(int code);

    // True when there is no document or the code's class is not 0.
    bool hasError() const;
    int errorCode() const { return m_error.code(); }
    ETNetworkingError error() const { return m_error; }
    // Raises the code with an empty detail.
    void setErrorCode(int code);
    // Replaces the whole error (a transfer failure with its kind).
    void setError(const ETNetworkingError& error) { m_error = error; }

    QDomDocument document() const { return m_document; }
    // root/content, null when absent.
    QDomNode content() const;
    // The root's "server_timestamp", empty when absent.
    QString serverTimestamp() const;
    // Copies the lab's time stamp into content's attribute "timestamp".
    void stampContent();

    // Writes the node as an XML file named like the target in the writable
    // resources folder (whatever folder the target names), replacing the
    // file only once it is complete; 0644. Raises 2000 when it cannot be
    // written.
    void writeXMLResource(const QDomNode& node, const QFileInfo& target);
    // Without an error: the content element into the target. A reply
    // without content raises 3899 and keeps the old file: a page that is not
    // the lab's answer must not replace a list.
    void writeContent(const QFileInfo& target);
    // Without an error: content's child of that name, when there is one.
    void writeContent(const QFileInfo& target, const QString& childName);

private:
    QDomElement root() const;

    QDomDocument m_document;
    ETNetworkingError m_error;
};
