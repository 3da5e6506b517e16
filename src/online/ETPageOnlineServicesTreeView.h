// The album tree of an online service's page in the web-album panel. It
// forwards drags and drops to its page controller: pictures dropped onto an
// album are uploaded into it. The decision what a drop does lives in
// dropOnIndex(), which the event handler only calls.
#pragma once

#include <QPointer>
#include <QTreeView>

class ETPageControllerOnlineService;
class QMimeData;

class ETPageOnlineServicesTreeView : public QTreeView
{
    Q_OBJECT

public:
    ETPageOnlineServicesTreeView(ETPageControllerOnlineService* controller, QWidget* parent = nullptr);

    ETPageControllerOnlineService* controller() const;

    // A drop of the data onto the item at index (event: the drop, null when
    // none): nothing without a valid index of this view's model; pictures go
    // to the controller's dropOnTreeItem, data without any picture shows
    // "Das Objekt ist kein Bild!". True when pictures were handed on.
    bool dropOnIndex(const QMimeData* data, const QModelIndex& index, QDropEvent* event = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPointer<ETPageControllerOnlineService> m_controller;
};
