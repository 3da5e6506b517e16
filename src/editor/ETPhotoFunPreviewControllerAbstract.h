#pragma once

#include "ETController.h"
#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPreviewDirection.h"

#include <QPointer>

// The position of the full-screen preview: its document and the spread shown.
// Every move is announced by signals the preview window follows.
//
// The preview pages through the spreads in the order the editor's canvas and
// spread overview show them: the spread of the cover pages first, then the
// spreads of the inner pages. A book whose back cover stands at the end of
// its page list so still ends on its last inner spread.
class ETPhotoFunPreviewControllerAbstract : public ETController
{
    Q_OBJECT

public:
    explicit ETPhotoFunPreviewControllerAbstract(const char* name);

    ETPhotoFunModel* model() const { return m_model; }
    ETFotoBookPageBundle* currentBundle() const { return m_bundle; }

public slots:
    // Jumps to the spread (also when it is already current) and opens the window.
    void show(ETFotoBookPageBundle* theBundle = nullptr);
    void setModel(ETPhotoFunModel* theModel = nullptr);
    void gotoNextPage();
    void gotoFirstPage();
    void gotoLastPage();
    void gotoPreviousPage();
    void close();

signals:
    void bundleChanged(ETFotoBookPageBundle* theNewBundle, ETFotoBookPageBundle* theOldBundle,
                       ETPhotoFunPreviewDirection theDirection);
    void showWindow();
    void closeWindow();
    void canGoBack(bool possible);
    void canGoNext(bool possible);
    void leftPageNumberChanged(const QString& text);
    void rightPageNumberChanged(const QString& text);

private:
    // The document's spreads in the order they are shown; empty without a document.
    QList<ETFotoBookPageBundle*> spreads() const;
    // The spread next to the current one in that order (step -1 or +1); null at either end.
    ETFotoBookPageBundle* neighbour(int step) const;
    void moveTo(ETFotoBookPageBundle* bundle, ETFotoBookPageBundle* old, ETPhotoFunPreviewDirection direction);

    QPointer<ETPhotoFunModel> m_model;
    ETFotoBookPageBundle* m_bundle = nullptr;
};
