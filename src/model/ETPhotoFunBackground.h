#pragma once

#include "ETPhotoFunArea.h"
#include "ETPhotoFunPagePropertiesPage.h"

#include <QList>
#include <QMap>

class ETGraphicsBackground;
class ETProductType;
class ETTemplate;

// The background of a page: at most one background template per background
// type (content background, foreground mask, content pictures, frame). Its own
// position is the point (0, 0) of its page; it is never empty of meaning but
// counts as empty content.
class ETPhotoFunBackground : public ETPhotoFunArea
{
    Q_OBJECT

public:
    explicit ETPhotoFunBackground(ETPhotoFunPage* page);
    ~ETPhotoFunBackground() override;

    ETPhotoFunPage* page() const override { return myPosition.page(); }
    bool isEmpty() const override { return true; }
    bool isBackground() const override { return true; }
    QGraphicsItem* graphicsItem() const override { return nullptr; }
    ETMementoArea* createMemento() override;
    // The area part, then the templates; every background of the spread redraws.
    void setMemento(const ETMementoArea* memento) override;

    ETTemplate* backgroundFor(int type) const { return myTemplates.value(type, nullptr); }
    // Stores the template under its background type (frames under 1024).
    void setTemplate(ETTemplate* templ);
    // Removes the template when it is the one stored under its type.
    void removeTemplate(ETTemplate* templ);
    void removeBackgroundType(int type) { myTemplates.remove(type); }
    // Drops the frame (1024) when its template names the products it is sold
    // with and the type is not among them: a wall decoration changed to a
    // size or group without that frame must not keep showing it.
    void removeFrameNotFor(const ETProductType& type);
    // The side (background type bit up to 1024) the background holds the
    // template on; 0 when it holds it on none.
    int sideHolding(const ETTemplate* templ) const;
    // "Hintergrundtemplate löschen": every template stored on the sides of the mask.
    void removeTemplatesOfType(int mask);
    bool hasLockedTemplate() const;
    // Stored templates, null entries left out, in ascending order of type.
    QList<ETTemplate*> templates() const;
    QList<ETTemplate*> contentTemplates() const { return templatesOfType(0x1F4); }
    QList<ETTemplate*> templatesOfType(int mask) const;
    // Whether the template of the type is drawn for this page alone rather
    // than across the spread: true without a template, false for a template
    // that must not be centred, else whether the pages of the spread differ.
    bool drawsPerPage(int type) const;
    // The part of a content-background picture of the given size this page shows.
    QRect sourceRect(const QSize& imageSize) const;
    QSize pageSize() const;
    QSize pageFullSize() const;
    // One canvas item per drawable background type, in ascending type order.
    virtual QList<ETGraphicsBackground*> graphicsItems() const;
    void positionChangedHook() override;
    void contentChangedHook() override;

public slots:
    void pagePropertiesChanged(ETPhotoFunPage* page, ETPhotoFunPagePropertiesPage properties);

    // Places every item on the page's current place in its spread (what both
    // hooks do).
    void updateItems();

private:
    // Every background of the page's spread (or this one alone) runs its hooks.
    void refreshSpreadBackgrounds();

    QMap<int, ETTemplate*> myTemplates;
    // Made on first ask (graphicsItems()).
    mutable QMap<int, ETGraphicsBackground*> myItems;
    mutable bool myItemsMade = false;
};
