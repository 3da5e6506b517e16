#pragma once

class ETPhotoFunPagePropertiesAbstract;

// What the editor draws around a page (binding, spiral, frame, a mock-up
// picture). The product-type configuration owns the surroundings of its
// family and hands a page the first one that declares itself responsible.
class ETPhotoFunSurrounding
{
public:
    ETPhotoFunSurrounding() = default;
    virtual ~ETPhotoFunSurrounding();

    ETPhotoFunSurrounding(const ETPhotoFunSurrounding&) = delete;
    ETPhotoFunSurrounding& operator=(const ETPhotoFunSurrounding&) = delete;

    // Whether this surrounding is drawn around the page described by the
    // properties, in a document of pageCount pages at list position pageIndex.
    virtual bool isResponsibleFor(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount,
                                  int pageIndex) const;
};
