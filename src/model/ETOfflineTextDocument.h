// A text document that loads nothing from outside: texts come from project
// files and pasted HTML, whose <img> tags or CSS "background-image" would
// otherwise make the document read any local file they name. Resources
// added to the document itself are still found.
#pragma once

#include <QTextDocument>

class ETOfflineTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
