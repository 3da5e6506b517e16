// The picture view of an online service's page in the web-album panel: the
// thumbnails of the album shown. Pictures dropped onto it go to its page
// controller, which uploads them into the album of the tree's current item.
#pragma once

#include "ETImageListView.h"

#include <QPointer>

class ETPageControllerOnlineService;

class ETOnlineServicePicturesImageListView : public ETImageListView
{
    Q_OBJECT

public:
    // The view flags the pages use: drops, no action entries, no context
    // menu.
    static constexpr int PageViewFlags = 11;

    ETOnlineServicePicturesImageListView(ETPageControllerOnlineService* controller, QWidget* parent,
                                         int viewFlags = PageViewFlags);

    ETPageControllerOnlineService* controller() const;

    // The pictures of the data go to the controller's dropOnPicturesView;
    // false (nothing happens) when the data hold none or come from this
    // view itself.
    bool dropImages(const QMimeData* data, const QPoint& pos, QObject* source) override;

protected:
    void dropEvent(QDropEvent* event) override;

private:
    QPointer<ETPageControllerOnlineService> m_controller;
};
