#pragma once

#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunImageAbstract.h"

// A photo used as the background of one page or of a whole spread (area
// type IMAGEBACKGROUNDAREA). Its position is never stored: it is computed
// from its page, that page's spread and the part of the spread it covers,
// always the page with its bleed or the whole spread.
class ETPhotoFunImageBackground : public ETPhotoFunImageAbstract
{
    Q_OBJECT

public:
    // The covered part follows the page's alignment, or the whole spread.
    ETPhotoFunImageBackground(ETPhotoFunPage* page, bool wholeSpread, int useABK);
    // Project readers: the covered part given.
    ETPhotoFunImageBackground(ETPhotoFunPage* page, int backgroundPosition, int useABK);

    virtual ETPhotoFunPage* parentPage() const { return myParentPage; }

    bool isEmptyImageBackground() const override { return isEmpty(); }
    bool isImageBackground() const override { return true; }
    ETMementoArea* createMemento() override;
    void setMemento(const ETMementoArea* memento) override;
    uint areaType() const override { return IMAGEBACKGROUNDAREA; }
    ETPhotoFunPosition position() const override;
    // The new position is ignored: the crop follows the computed position
    // from the given old size (a page-size change).
    void setPosition(const ETPhotoFunPosition& newPosition, const QSize& oldSize = QSize(-1, -1)) override;
    bool intersects(ETPhotoFunPage* page) const override;

    ETPhotoFunBackgroundPosition backgroundPosition() const { return myBackgroundPosition; }

private:
    void placeOnPage();

    ETPhotoFunBackgroundPosition myBackgroundPosition = BUNDLE;
    ETPhotoFunPage* myParentPage;
};
