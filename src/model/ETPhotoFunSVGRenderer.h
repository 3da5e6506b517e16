#pragma once

#include <QDir>
#include <QDomElement>
#include <QDomNode>
#include <QPoint>
#include <QRect>
#include <QString>

class ETPhotoFunArea;
class ETPhotoFunPage;
class ETTemplate;

// Reads the SVG form of a page, the page elements of version-1.0 project
// documents: the templates of the page's background and content layers are
// applied to the page, and every area group becomes an area of the page's
// spread. Elements are found by their position among their parent's
// children (comments, processing instructions and whitespace-only text do
// not count); the reader keeps no state. One process-wide instance.
class ETPhotoFunSVGRenderer
{
public:
    static ETPhotoFunSVGRenderer* instance();

    ETPhotoFunSVGRenderer(const ETPhotoFunSVGRenderer&) = delete;
    ETPhotoFunSVGRenderer& operator=(const ETPhotoFunSVGRenderer&) = delete;

    // Fills the page from its page element; pictures are looked up in the
    // project's picture folder. The areas come with their signals off.
    void loadPage(const QDomElement& svg, ETPhotoFunPage* page, const QDir& pictureFolder);
    // One area of an area group, not yet on any page; null when none was built.
    ETPhotoFunArea* createArea(const QDomElement& areaGroup, ETPhotoFunPage* page, const QDir& pictureFolder);

    ETPhotoFunArea* createImageArea(const QDomElement& content, ETPhotoFunPage* page, double rotation,
                                    const QRect& clipRect, const QDir& pictureFolder);
    ETPhotoFunArea* createTextArea(const QDomElement& content, ETPhotoFunPage* page, double rotation,
                                   const QRect& clipRect);
    ETPhotoFunArea* createCalendarArea(const QDomElement& content, ETPhotoFunPage* page, double rotation,
                                       const QRect& clipRect);
    ETPhotoFunArea* createDummyArea(ETPhotoFunPage* page, double rotation, const QRect& clipRect);
    ETPhotoFunArea* createImageBackgroundArea(const QDomElement& content, ETPhotoFunPage* page,
                                              const QDir& pictureFolder);

    // The transform readers: numbers taken by their place in the text of
    // "transform", not parsed as SVG.
    QPoint parseTranslate(const QDomElement& element) const;
    double parseRotate(const QDomElement& element) const;
    double parseScale(const QDomElement& element) const;
    // The rectangle of the first child of a clip path.
    QRect parseClipRect(const QDomElement& clipPath) const;
    // The registry's template of that name or identifier (or the first
    // whose identifier begins with it); null when none matches.
    ETTemplate* templateByName(const QString& name) const;

    // The child at the position (1 the first) as the page reader counts
    // them; a null node when there are fewer.
    static QDomNode childAt(const QDomNode& parent, int position);

private:
    ETPhotoFunSVGRenderer() = default;
};
