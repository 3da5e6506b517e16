// Area kinds and pages for the tests of positions, areas, pages and spreads:
// an area of any kind whose canvas item counts itself, and a page of a given
// geometry.
#pragma once

#include "ETGraphicsItemAbstract.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunPage.h"
#include "ETTemplate.h"

#include <QGraphicsScene>

#include <memory>

namespace PageTestSupport {

// Counts the canvas items alive, so tests can see that each is deleted once.
inline int& itemsAlive()
{
    static int count = 0;
    return count;
}

class CountingItem : public ETGraphicsItemAbstract
{
public:
    explicit CountingItem(ETPhotoFunArea* area) : ETGraphicsItemAbstract(area) { ++itemsAlive(); }
    ~CountingItem() override { --itemsAlive(); }
};

class TestArea : public ETPhotoFunArea
{
public:
    TestArea(ETPhotoFunPage* page, const QRect& rect, uint type = IMAGEAREA, int changeable = 1)
        : ETPhotoFunArea(page, rect, 0, changeable), myType(type), myItem(new CountingItem(this))
    {
    }
    TestArea(const ETPhotoFunPosition& position, uint type = IMAGEAREA)
        : ETPhotoFunArea(position, 1), myType(type), myItem(new CountingItem(this))
    {
    }
    ~TestArea() override { delete myItem; }

    uint areaType() const override { return myType; }
    bool isEmpty() const override { return myEmpty; }
    bool staysOnTop() const override { return myOnTop; }
    bool isImage() const override { return myType == IMAGEAREA; }
    QGraphicsItem* graphicsItem() const override { return myItem; }
    void positionChangedHook() override { ++positionHooks; }
    void contentChangedHook() override { ++contentHooks; }

    void setEmpty(bool empty) { myEmpty = empty; }
    void setStaysOnTop(bool onTop) { myOnTop = onTop; }

    int positionHooks = 0;
    int contentHooks = 0;

private:
    uint myType;
    bool myEmpty = false;
    bool myOnTop = false;
    CountingItem* myItem;
};

// A text: stays on top.
inline TestArea* text(ETPhotoFunPage* page, const QRect& rect)
{
    auto* area = new TestArea(page, rect, TEXTAREA);
    area->setStaysOnTop(true);
    return area;
}

class TestPage : public ETPhotoFunPage
{
public:
    explicit TestPage(const QSize& usable, ETPhotoFunPageType type = NORMALPAGE,
                      const ETPhotoFunMargins& bleed = ETPhotoFunMargins())
        : ETPhotoFunPage(nullptr, type), myGeometry(usable, bleed, ETPhotoFunMargins(), 1, 0)
    {
    }

    ETPhotoFunPageGeometry pageGeometry() const override { return myGeometry; }

private:
    ETPhotoFunPageGeometry myGeometry;
};

// A background template of the type with a file, as pages take them.
inline std::unique_ptr<ETTemplate> backgroundTemplate(int backgroundType, bool locked = false)
{
    auto templ = std::make_unique<ETTemplate>();
    templ->setBackgroundType(backgroundType);
    templ->setFileName(QStringLiteral("background.jpg"));
    templ->setLocked(locked);
    return templ;
}

} // namespace PageTestSupport
