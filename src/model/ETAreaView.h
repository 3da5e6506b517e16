#pragma once

class ETTextAreaView;
class QGraphicsItem;
class QString;

// What an area asks of the item that shows it on the canvas: the graphics
// item a scene holds, following the area's position and content, and its
// tool tip. The canvas makes the item through ETCanvasMaker and implements
// this view; the area owns it (deleting the view deletes the item).
class ETAreaView
{
public:
    virtual ~ETAreaView();

    // The graphics item that stands for the area in a scene.
    virtual QGraphicsItem* graphicsItem() = 0;
    // Takes the area's place, rotation and stacking level.
    virtual void updatePosition() = 0;
    // Takes the area's size and content.
    virtual void updateContent() = 0;
    // Replaces the tool tip the item shows.
    virtual void setAreaToolTip(const QString& text);
    // The editing side of a text item; null for every other item.
    virtual ETTextAreaView* textView() { return nullptr; }
};
