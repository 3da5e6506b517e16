// What the cart asks of the photo viewer: editing a line's picture, and the
// colour effect the edited picture was kept with. The composition root
// installs the program's access; until then there is no viewer and nothing
// is edited.
#pragma once

#include <QImage>

class ETImage;

class ETCartViewerAccess
{
public:
    virtual ~ETCartViewerAccess();

    // The installed access, or the one without a viewer.
    static ETCartViewerAccess* instance();
    // Not owned; null removes it again.
    static void install(ETCartViewerAccess* access);

    // Shows the picture in the photo viewer for editing; the edited image,
    // or a null image when the user changed nothing (or there is no viewer).
    virtual QImage editPicture(ETImage* picture);
    // The colour effect the last edited picture was kept with (0 none), for
    // the line's new picture.
    virtual int editedPictureEffect();
};
