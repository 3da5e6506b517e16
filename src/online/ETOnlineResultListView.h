// The result view of a photo service whose results have a page of their own
// at the service: a picture list whose context menu offers "Mehr lesen..."
// (that page in the system browser) for a single selected picture. The
// connector's view names the page of a result.
#pragma once

#include "ETImageListView.h"

#include <QStringList>
#include <QUrl>

class ETOnlineResultListView : public ETImageListView
{
    Q_OBJECT

public:
    explicit ETOnlineResultListView(QWidget* parent, int viewFlags = 10);

    // The page "Mehr lesen..." opens for the one selected picture; empty
    // when there is none (none here).
    virtual QUrl gotoAddress() const;
    // The menu's entries for the selection; no menu is shown without a
    // selected picture.
    QStringList contextMenuEntries() const;

public slots:
    void actionGoto();

protected:
    // The record reference of the one selected picture; 0 unless exactly
    // one picture with data is selected.
    qint64 selectedReference() const;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
