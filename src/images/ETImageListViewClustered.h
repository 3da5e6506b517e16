// The picture pool of the book assistant grouped into clusters: a double
// click marks or unmarks a picture, the selected picture files can be turned,
// and pictures move between clusters by dragging them inside the view.
#pragma once

#include "ETImageListView.h"

class ETImageListModelClustered;

class ETImageListViewClustered : public ETImageListView
{
    Q_OBJECT

public:
    explicit ETImageListViewClustered(QWidget* parent = nullptr, int viewFlags = 0);

    ETImageListModelClustered* clusteredModel() const;

    // Three entries, each enabled only with a selection.
    QMenu* createContextMenu(const ETImageListMenuFacts& facts) override;
    bool dropImages(const QMimeData* data, const QPoint& pos, QObject* source) override;
    // The row an internal drop at the point goes to and whether the pictures
    // go before it; invalid without rows.
    QModelIndex internalDropTarget(const QPoint& pos, bool* before) const;

public slots:
    void toggleMarking(const QModelIndex& index);
    void rotateMarkedImagesCCW();
    void rotateMarkedImagesCW();

private:
    void rotateSelected(bool clockwise);
};
