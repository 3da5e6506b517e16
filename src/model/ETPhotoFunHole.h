#pragma once

#include "ETPhotoFunArea.h"

#include <QPointer>

class ETAreaView;

// A cut-out: shows through it the document's hole page. It follows the hole
// page its page list model announces and redraws whenever that page changes.
class ETPhotoFunHole : public ETPhotoFunArea
{
    Q_OBJECT

public:
    // Made by a template; the page list model comes from the first page the
    // position touches (none touched: no hole page).
    explicit ETPhotoFunHole(const ETPhotoFunPosition& position);
    // Made by the project readers.
    ETPhotoFunHole(ETPhotoFunPage* page, const QRect& rect, int rotation);
    ~ETPhotoFunHole() override;

    bool isEmpty() const override { return true; }
    uint areaType() const override { return HOLEAREA; }

    ETPhotoFunPage* holePage() const;
    // The place on the hole page the cut-out shows: the area's bounding
    // rectangle over its spread, with its rotation, z 1.
    ETPhotoFunPosition holePosition() const;

public slots:
    void setHolePage(ETPhotoFunPage* page);
    void holePageChangedContent(ETPhotoFunPage* page);

private:
    void setUp(ETPhotoFunPage* modelPage);
    // Reports a content change unless one of this hole's is under way.
    void redraw();

    ETAreaView* createView() override;
    // Not owned; cleared when the page goes away.
    QPointer<ETPhotoFunPage> myHolePage;
};
