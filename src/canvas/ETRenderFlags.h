#pragma once

#include <QPainter>

// The render flags of the canvas: a word of bits that whoever paints a scene
// (the pages view, the renderers) puts into the painter's render hints above
// the toolkit's own hint bits, and that every canvas item reads back from
// the painter it is given.
class ETRenderFlags
{
public:
    enum Flag : int {
        Grid = 0x100,
        EmptyPlaceholders = 0x400,
        // Set by the editor's view only: the selection adorner shows.
        EditorView = 0x800,
        Content = 0x1000,
        FullResolution = 0x2000,
        NoSurroundings = 0x4000,
        Synchronous = 0x10000,
        WithBleed = 0x20000,
        Thumbnails = 0x80000,
        LowQuality = 0x100000,
        TextOnly = 0x200000,
        ImageVariant4 = 0x400000,
        NoQualityWarning = 0x800000,
        Screen = 0x2000000,
    };

    // The toolkit's own hint bits, which are no render flags.
    static constexpr int ToolkitHints = 0xFF;

    // The render flags the painter carries.
    static int of(const QPainter* painter)
    {
        return painter ? (static_cast<int>(painter->renderHints().toInt()) & ~ToolkitHints) : 0;
    }
    // The toolkit hints of hints with the render flags put in their place.
    static QPainter::RenderHints withFlags(QPainter::RenderHints hints, int flags)
    {
        return QPainter::RenderHints::fromInt((hints.toInt() & ToolkitHints) | (flags & ~ToolkitHints));
    }
    // Puts the flags into the painter, replacing any it carried.
    static void apply(QPainter* painter, int flags)
    {
        if (!painter)
            return;
        const QPainter::RenderHints wanted = withFlags(painter->renderHints(), flags);
        painter->setRenderHints(QPainter::RenderHints::fromInt(~0), false);
        painter->setRenderHints(wanted, true);
    }
    // Whether every bit of flag is set in flags.
    static bool has(int flags, int flag) { return (flags & flag) == flag; }
};
