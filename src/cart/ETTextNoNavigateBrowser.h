// The text browser of the cart summary: a click on a link is only reported
// (anchorClicked); the browser never loads another document itself, so the
// page decides what every link does.
#pragma once

#include <QTextBrowser>

class ETTextNoNavigateBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit ETTextNoNavigateBrowser(QWidget* parent = nullptr);

protected:
    // Does nothing: the document stays as it is.
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
};
