#pragma once

#include <QGraphicsItem>
#include <QPen>
#include <QSize>

class ETPhotoFunPage;

// The editor's help grid over one page: lines at the model's grid spacing
// across the trimmed page, continued across the pages of a spread. Its layer
// (3) starts hidden.
class ETGraphicsGrid : public QGraphicsItem
{
public:
    // Takes the page's full size, the pen and the place on the spread once.
    explicit ETGraphicsGrid(ETPhotoFunPage* page, QGraphicsItem* parent = nullptr);

    virtual QSize size() const { return mySize; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    ETPhotoFunPage* page() const { return myPage; }
    QPen pen() const { return myPen; }

    // The render flags of the full-screen preview, which never shows the grid.
    static constexpr int PreviewFlags = 0x3803000;

private:
    ETPhotoFunPage* myPage;
    QSize mySize;
    QPen myPen;
};
