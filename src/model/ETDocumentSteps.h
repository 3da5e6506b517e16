#pragma once

#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPageList.h"

#include <QColor>
#include <QList>
#include <QString>

class ETImage;
class ETPhotoFunArea;
class ETPhotoFunBackground;
class ETPhotoFunModel;
class ETPhotoFunPage;
class ETShadowConfig;
class ETTemplate;

// The parts a document step (a template onto a page, a new page count, a
// picture into a frame, ...) is made of. The document decides a step in its
// own functions (ETPhotoFunPage::stepSetTemplate and its kin) and makes it
// through these parts, so the step reads the same with and without the
// editor: in the editor the running macro answers them (a part is an undo
// command of the step or a nested step of the history), without the editor
// ETDocumentDirectSteps changes the document at once.
class ETDocumentSteps
{
public:
    virtual ~ETDocumentSteps();

    // ---- Steps of their own (nested in the running step); each answers the
    // result of the editor's step of the same name.
    virtual int removeAreas(ETPhotoFunPage* page, int typeMask, int relationMask, int force) = 0;
    // "Bereiche entfernen": each area off the page that holds it.
    virtual int removeAreaList(const ETPhotoFunAreaList& areas) = 0;
    virtual int removeContent(ETPhotoFunPage* page, int sideMask) = 0;
    virtual int removeBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ) = 0;
    virtual int setBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ) = 0;
    virtual int setLayout(ETPhotoFunPage* page, const ETPhotoFunAreaList& areas, int flags) = 0;
    virtual int setETImage(ETPhotoFunArea* area, ETImage* image) = 0;
    virtual int setTemplate(ETPhotoFunPage* page, ETTemplate* templ, int flags) = 0;
    virtual int setTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int flags) = 0;
    virtual int setPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int insertionStrategy,
                                 int flags) = 0;
    virtual int setTemplateForAllNormalPages(ETPhotoFunModel* model, ETTemplate* templ, int insertionStrategy) = 0;

    // ---- Single changes of the running step.
    // The area leaves the page (it stays alive while the step may want it back).
    virtual void takeAreaOff(ETPhotoFunPage* page, ETPhotoFunArea* area) = 0;
    virtual void putAreaOn(ETPhotoFunPage* page, ETPhotoFunArea* area) = 0;
    virtual void setAreaText(ETPhotoFunArea* area, const QString& html) = 0;
    virtual void insertPages(ETPhotoFunModel* model, const ETPhotoFunPageList& pages, int position) = 0;
    // The pages leave the document (alive while the step may want them back).
    virtual void takePagesOut(ETPhotoFunModel* model, const ETPhotoFunPageList& pages) = 0;
    virtual void setPhoto(ETPhotoFunArea* area, ETImage* image) = 0;
    virtual void setBorder(ETPhotoFunArea* area, int width, const QColor& colour) = 0;
    virtual void setShadow(ETPhotoFunArea* area, const ETShadowConfig& shadow) = 0;
    virtual void resizeToImage(ETPhotoFunArea* area) = 0;
    virtual void fitContent(ETPhotoFunArea* area) = 0;
    virtual void setABK(ETPhotoFunArea* area, int on) = 0;
    // The area's level in the stacking order of its spread.
    virtual void setStackingLevel(ETPhotoFunArea* area, int z) = 0;

    // ---- What a step asks.
    // Whether pages holding content may go (the editor asks the user;
    // without the editor they stay).
    virtual bool mayRemovePagesWithContent() = 0;
    // Whether a picture frame takes the proportions of a picture set into it.
    virtual bool adjustsFramesToPhotos(ETPhotoFunArea* area) = 0;
};
