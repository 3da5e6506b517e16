#pragma once

#include "ETController.h"
#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPreviewDirection.h"

#include <QPointer>

// The position of the full-screen preview: its document and the spread shown.
// Every move is announced by signals the preview window follows.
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
    void moveTo(ETFotoBookPageBundle* bundle, ETFotoBookPageBundle* old, ETPhotoFunPreviewDirection direction);

    QPointer<ETPhotoFunModel> m_model;
    ETFotoBookPageBundle* m_bundle = nullptr;
};
