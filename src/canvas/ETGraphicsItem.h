#pragma once

// Interface of every canvas item that shows an area. The page asks such an
// item to take itself out of its scene.
class ETGraphicsItem
{
public:
    virtual ~ETGraphicsItem();

    // Follow a change of the area's content or geometry.
    virtual void updateContent() {}
    virtual void updatePosition() {}
    // Takes the item out of its scene and off its parent item.
    virtual void removeFromScene() = 0;
};
