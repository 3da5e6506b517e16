/*
 * Turns edits of the document into macros on one shared undo stack. Edits come in pairs: a create
 * function only builds the macro, and its partner builds the same macro and runs it at once. run()
 * and runCreating() take ownership, execute the macro and delete it, so only the int result and,
 * where asked for, the created area outlive the call. Simple edits wrap one command through
 * singleCommand(); composite edits gather several commands or nested lists under one text. A macro
 * from a create function can therefore be run alone or added to a larger list.
 */
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"

#include "ETFotoBookPageBundle.h"
#include "ETMacro.h"
#include "ETMacroCreateAndFillClipartArea.h"
#include "ETMacroCreateAndFillImageArea.h"
#include "ETMacroCreateAndFillTextArea.h"
#include "ETMacroCreateArea.h"
#include "ETMacroCreateHeadline.h"
#include "ETMacroEditContent.h"
#include "ETMacroListOfCommands.h"
#include "ETMacroPullUp.h"
#include "ETMacroPushDown.h"
#include "ETMacroRemoveAreas.h"
#include "ETMacroRemoveContent.h"
#include "ETMacroSetETImage.h"
#include "ETMacroSetImageBackground.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPosition.h"
#include "ETShadowConfig.h"
#include "ETTemplate.h"
#include "ETTextOutline.h"
#include "ETUndoCommandAreaCenterContent.h"
#include "ETUndoCommandAreaClearContent.h"
#include "ETUndoCommandAreaListSetCenter.h"
#include "ETUndoCommandAreaListSetCenterAndRotation.h"
#include "ETUndoCommandAreaListSetPosition.h"
#include "ETUndoCommandAreaListSetRotation.h"
#include "ETUndoCommandAreaMoveContent.h"
#include "ETUndoCommandAreaOptiFillContent.h"
#include "ETUndoCommandAreaRemoveBackgroundTemplate.h"
#include "ETUndoCommandAreaRotateBy.h"
#include "ETUndoCommandAreaRotateContentCCW.h"
#include "ETUndoCommandAreaRotateContentCW.h"
#include "ETUndoCommandAreaSetABK.h"
#include "ETUndoCommandAreaSetBackgroundColor.h"
#include "ETUndoCommandAreaSetBackgroundTemplate.h"
#include "ETUndoCommandAreaSetBorder.h"
#include "ETUndoCommandAreaSetCalendariumParameters.h"
#include "ETUndoCommandAreaSetFading.h"
#include "ETUndoCommandAreaSetPhoto.h"
#include "ETUndoCommandAreaSetRect.h"
#include "ETUndoCommandAreaSetShadow.h"
#include "ETUndoCommandAreaSetText.h"
#include "ETUndoCommandAreaSetTextMargin.h"
#include "ETUndoCommandAreaTypedText.h"
#include "ETUndoCommandAreaZoomBy.h"
#include "ETUndoCommandFunModelConvert.h"
#include "ETUndoCommandFunModelSetDate.h"
#include "ETUndoCommandFunModelSetTemplateForAllNormal.h"
#include "ETUndoCommandModelSetProductVariant.h"
#include "ETUndoCommandMovePages.h"
#include "ETUndoCommandPageLock.h"
#include "ETUndoCommandPageRemoveArea.h"
#include "ETUndoCommandRemovePages.h"
#include "ETUndoCommandSwapPages.h"
#include "ETUndoStack.h"

#include <QObject>
#include <QUndoView>

#include <memory>

// Built on the first call and never deleted here, so the manager and its stack remain usable until
// the process ends, even while other static objects are being destroyed.
ETUndoManager* ETUndoManager::instance()
{
    static ETUndoManager* manager = new ETUndoManager;
    return manager;
}

// ETUndoManagerPages gets a reference to this manager while the constructor is still running, so
// its own constructor sees an object that is not finished yet.
ETUndoManager::ETUndoManager()
    : myUndoStack(new ETUndoStack)
    , myPages(new ETUndoManagerPages(*this))
{
}

bool ETUndoManager::canUndo() const
{
    return myUndoStack->canUndo();
}

bool ETUndoManager::canRedo() const
{
    return myUndoStack->canRedo();
}

// Drops the whole history, so neither undo nor redo is possible afterwards. The empty stack is
// then marked as the clean state, which means the document counts as unchanged from this point on.
void ETUndoManager::clear()
{
    myUndoStack->clear();
    myUndoStack->setClean();
}

// The view only displays the stack and does not own it. A parent widget deletes the view with
// itself; without a parent the caller has to delete it.
QUndoView* ETUndoManager::createUndoView(QWidget* parent) const
{
    return new QUndoView(myUndoStack, parent);
}

// Takes ownership of the macro and deletes it on return, also when execute() throws, so the caller
// must not touch the pointer afterwards. A null macro is allowed and gives 0, the same result that
// the callers treat as nothing done.
int ETUndoManager::run(ETMacro* macro)
{
    std::unique_ptr<ETMacro> owned(macro);
    return owned ? owned->execute() : 0;
}

// Like run(), but also hands out the area the macro made. The area pointer is written only when
// the result is not 0; after a failure the caller's variable keeps its old value, so it should be
// initialised before the call. A null area pointer means the caller does not want the area.
int ETUndoManager::runCreating(ETMacro* macro, ETPhotoFunArea** area)
{
    std::unique_ptr<ETMacro> owned(macro);
    const int result = owned ? owned->execute() : 0;
    // A result other than 0 implies that the macro exists, because a null macro gives 0, so owned
    // needs no second check. The area has to be read here, since the macro is destroyed when the
    // function returns.
    if (result != 0 && area)
        *area = owned->createdArea();
    return result;
}

// Wraps one command in a list bound to the shared stack, so that it can be run or nested like the
// composite edits. The translated text goes to the list, not to the command. The text must be
// UTF-8, because tr() decodes the literal that way and several callers pass umlauts.
ETMacroListOfCommands* ETUndoManager::singleCommand(const char* text, ETUndoCommand* command)
{
    auto* list = new ETMacroListOfCommands(myUndoStack, QObject::tr(text));
    list->addCommand(command);
    return list;
}

// ---------------------------------------------------------------------------
// Dedicated macros

ETMacro* ETUndoManager::createSetETImage(ETPhotoFunArea* area, ETImage* image)
{
    // The macro is built even for a null area or image; both pointers are passed on unchecked,
    // unlike in createPullUp().
    return new ETMacroSetETImage(myUndoStack, area, image);
}
int ETUndoManager::setETImage(ETPhotoFunArea* area, ETImage* image) { return run(createSetETImage(area, image)); }
// Returns null for a null area, so code that calls this directly, for example to nest the macro,
// has to check the result. run() accepts the null and answers 0.
ETMacro* ETUndoManager::createPullUp(ETPhotoFunArea* area)
{
    return area ? new ETMacroPullUp(myUndoStack, area) : nullptr;
}
// The null area is caught before anything is built, so the call gives 0 and the stack is not
// involved.
int ETUndoManager::pullUp(ETPhotoFunArea* area) { return area ? run(createPullUp(area)) : 0; }
// Follows the same null rule as createPullUp(): no area, no macro.
ETMacro* ETUndoManager::createPushDown(ETPhotoFunArea* area)
{
    return area ? new ETMacroPushDown(myUndoStack, area) : nullptr;
}
int ETUndoManager::pushDown(ETPhotoFunArea* area) { return area ? run(createPushDown(area)) : 0; }
// Selects the areas by masks on one page, and the selection is left to the macro. The overload
// that takes an area list names its areas directly and builds one removal per area instead.
ETMacro* ETUndoManager::createRemoveAreas(ETPhotoFunPage* page, int typeMask, int relationMask, int force)
{
    return new ETMacroRemoveAreas(myUndoStack, page, typeMask, relationMask, force);
}
int ETUndoManager::removeAreas(ETPhotoFunPage* page, int typeMask, int relationMask, int force)
{
    return run(createRemoveAreas(page, typeMask, relationMask, force));
}
// The side mask goes to the macro unchanged; the page is not checked here.
ETMacro* ETUndoManager::createRemoveContent(ETPhotoFunPage* page, int sideMask)
{
    return new ETMacroRemoveContent(myUndoStack, page, sideMask);
}
int ETUndoManager::removeContent(ETPhotoFunPage* page, int sideMask) { return run(createRemoveContent(page, sideMask)); }
// No area exists yet when this returns, because the macro makes it on execution. That is why
// createArea() passes its out pointer to runCreating() and not to this function.
ETMacro* ETUndoManager::createCreateArea(const ETPhotoFunPosition& position, int areaType, ETPhotoFunArea**)
{
    return new ETMacroCreateArea(myUndoStack, position, areaType);
}
int ETUndoManager::createArea(const ETPhotoFunPosition& position, int areaType, ETPhotoFunArea** area)
{
    return runCreating(createCreateArea(position, areaType), area);
}
// Creating and filling form one macro, so the caller makes a single call and gets a single result
// for both.
ETMacro* ETUndoManager::createCreateAndFillImageArea(const ETPhotoFunPosition& position, ETImage* image,
                                                     ETPhotoFunArea**)
{
    return new ETMacroCreateAndFillImageArea(myUndoStack, position, image);
}
int ETUndoManager::createAndFillImageArea(const ETPhotoFunPosition& position, ETImage* image, ETPhotoFunArea** area)
{
    return runCreating(createCreateAndFillImageArea(position, image), area);
}
ETMacro* ETUndoManager::createCreateAndFillTextArea(const ETPhotoFunPosition& position, const QString& text,
                                                    const QColor& colour, ETPhotoFunArea**)
{
    // New texts are centred (alignment 4) and 18 points high.
    return new ETMacroCreateAndFillTextArea(myUndoStack, position, text, 18, Qt::AlignHCenter, colour);
}
// On success the new text area is handed out through runCreating(); on a result of 0 the caller's
// pointer is left as it was.
int ETUndoManager::createAndFillTextArea(const ETPhotoFunPosition& position, const QString& text,
                                         const QColor& colour, ETPhotoFunArea** area)
{
    return runCreating(createCreateAndFillTextArea(position, text, colour), area);
}
ETMacro* ETUndoManager::createCreateAndFillClipartArea(const ETPhotoFunPosition& position,
                                                       ETAbstractDecoration* decoration, ETPhotoFunArea**)
{
    // The decoration pointer is passed on as it is; this function neither checks nor deletes it.
    return new ETMacroCreateAndFillClipartArea(myUndoStack, position, decoration);
}
int ETUndoManager::createAndFillClipartArea(const ETPhotoFunPosition& position, ETAbstractDecoration* decoration,
                                            ETPhotoFunArea** area)
{
    return runCreating(createCreateAndFillClipartArea(position, decoration), area);
}
ETMacro* ETUndoManager::createCreateHeadline(ETPhotoFunPage* page, const QString& text, const QColor& colour)
{
    return new ETMacroCreateHeadline(myUndoStack, page, text, colour);
}
// Goes through run(), not runCreating(), so the caller learns only the result and gets no pointer
// to an area.
int ETUndoManager::createHeadline(ETPhotoFunPage* page, const QString& text, const QColor& colour)
{
    return run(createCreateHeadline(page, text, colour));
}
ETMacro* ETUndoManager::createEditContent(ETPhotoFunArea* area)
{
    return new ETMacroEditContent(myUndoStack, area);
}
int ETUndoManager::editContent(ETPhotoFunArea* area) { return run(createEditContent(area)); }
ETMacro* ETUndoManager::createSetImageBackground(ETPhotoFunPage* page, ETImage* image, int wholeSpread,
                                                 ETPhotoFunArea**)
{
    return new ETMacroSetImageBackground(myUndoStack, page, image, wholeSpread);
}
int ETUndoManager::setImageBackground(ETPhotoFunPage* page, ETImage* image, int wholeSpread, ETPhotoFunArea** area)
{
    const int result = run(createSetImageBackground(page, image, wholeSpread));
    // Unlike with runCreating(), the caller's pointer is always overwritten, with null on success
    // and failure alike. Callers must judge the outcome by the result and not by the pointer.
    if (area)
        *area = nullptr;
    return result;
}

// ---------------------------------------------------------------------------
// Lists of one command

ETMacroListOfCommands* ETUndoManager::createSetCentersAndRotations(
    const ETPhotoFunAreaList& areas, const QList<QPoint>& centres, const QList<int>& rotations)
{
    return singleCommand("Mittelpunkte und Rotationen setzen",
                         new ETUndoCommandAreaListSetCenterAndRotation(areas, centres, rotations));
}
int ETUndoManager::setCentersAndRotations(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres,
                                          const QList<int>& rotations)
{
    return run(createSetCentersAndRotations(areas, centres, rotations));
}

ETMacroListOfCommands* ETUndoManager::createSetCenters(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres)
{
    return singleCommand("Mittelpunkte setzen", new ETUndoCommandAreaListSetCenter(areas, centres));
}
int ETUndoManager::setCenters(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres)
{
    return run(createSetCenters(areas, centres));
}

// Takes the centres as well as the rotations, as createSetCentersAndRotations() does, but builds a
// different command with its own text.
ETMacroListOfCommands* ETUndoManager::createSetRotations(const ETPhotoFunAreaList& areas,
                                                         const QList<QPoint>& centres, const QList<int>& rotations)
{
    return singleCommand("Rotation des Bereichs setzen", new ETUndoCommandAreaListSetRotation(areas, centres, rotations));
}
int ETUndoManager::setRotations(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres,
                                const QList<int>& rotations)
{
    return run(createSetRotations(areas, centres, rotations));
}

// Takes whole positions in place of separate centres and rotations, again for several areas in one
// command.
ETMacroListOfCommands* ETUndoManager::createSetPositions(const ETPhotoFunAreaList& areas,
                                                         const QList<ETPhotoFunPosition>& positions)
{
    return singleCommand("Bereiche ändern", new ETUndoCommandAreaListSetPosition(areas, positions));
}
int ETUndoManager::setPositions(const ETPhotoFunAreaList& areas, const QList<ETPhotoFunPosition>& positions)
{
    return run(createSetPositions(areas, positions));
}

// The angle is relative to the present rotation, whereas createSetRotations() takes the values to
// set.
ETMacroListOfCommands* ETUndoManager::createRotateBy(ETPhotoFunArea* area, int degrees)
{
    return singleCommand("Bereich rotieren um", new ETUndoCommandAreaRotateBy(area, degrees));
}
int ETUndoManager::rotateBy(ETPhotoFunArea* area, int degrees)
{
    return run(createRotateBy(area, degrees));
}

ETMacroListOfCommands* ETUndoManager::createMoveContent(ETPhotoFunArea* area, const QPoint& offset)
{
    return singleCommand("Inhalt verschieben", new ETUndoCommandAreaMoveContent(area, offset));
}
int ETUndoManager::moveContent(ETPhotoFunArea* area, const QPoint& offset)
{
    return run(createMoveContent(area, offset));
}

// Turns the content of one area. The list overload calls this for each of its areas, so a change
// to the command made here reaches both.
ETMacroListOfCommands* ETUndoManager::createRotateContentCW(ETPhotoFunArea* area)
{
    return singleCommand("Inhalt drehen", new ETUndoCommandAreaRotateContentCW(area));
}
int ETUndoManager::rotateContentCW(ETPhotoFunArea* area)
{
    return run(createRotateContentCW(area));
}

ETMacroListOfCommands* ETUndoManager::createRotateContentCCW(ETPhotoFunArea* area)
{
    return singleCommand("Inhalt drehen", new ETUndoCommandAreaRotateContentCCW(area));
}
int ETUndoManager::rotateContentCCW(ETPhotoFunArea* area)
{
    return run(createRotateContentCCW(area));
}

// Takes the target rectangle itself, not a difference, so the caller computes the final geometry
// before the call.
ETMacroListOfCommands* ETUndoManager::createSetRect(ETPhotoFunArea* area, const QRect& rect)
{
    return singleCommand("Größe ändern", new ETUndoCommandAreaSetRect(area, rect));
}
int ETUndoManager::setRect(ETPhotoFunArea* area, const QRect& rect)
{
    return run(createSetRect(area, rect));
}

// Does not ask canZoom(), so the single-area form passes on whatever factor it gets. The list
// overload makes that check before it calls this one.
ETMacroListOfCommands* ETUndoManager::createZoomBy(ETPhotoFunArea* area, double factor)
{
    return singleCommand("Zoom ändern", new ETUndoCommandAreaZoomBy(area, factor));
}
int ETUndoManager::zoomBy(ETPhotoFunArea* area, double factor)
{
    return run(createZoomBy(area, factor));
}

ETMacroListOfCommands* ETUndoManager::createSetText(ETPhotoFunArea* area, const QString& text)
{
    return singleCommand("Text ändern", new ETUndoCommandAreaSetText(area, text));
}
int ETUndoManager::setText(ETPhotoFunArea* area, const QString& text)
{
    return run(createSetText(area, text));
}

// Receives no new text, unlike createSetText(), but a memento of the area that the caller
// supplies. Both edits carry the same text, so they look alike by name.
ETMacroListOfCommands* ETUndoManager::createTypedText(ETPhotoFunArea* area, ETMementoArea* before)
{
    return singleCommand("Text ändern", new ETUndoCommandAreaTypedText(area, before));
}
int ETUndoManager::typedText(ETPhotoFunArea* area, ETMementoArea* before)
{
    return run(createTypedText(area, before));
}

ETMacroListOfCommands* ETUndoManager::createSetBackgroundColor(ETPhotoFunArea* area, const QColor& colour)
{
    return singleCommand("Hintergrundfarbe ändern", new ETUndoCommandAreaSetBackgroundColor(area, colour));
}
int ETUndoManager::setBackgroundColor(ETPhotoFunArea* area, const QColor& colour)
{
    return run(createSetBackgroundColor(area, colour));
}

// Empties one area but leaves it on its page; createRemoveArea() is the one that takes the area
// itself off.
ETMacroListOfCommands* ETUndoManager::createClearContent(ETPhotoFunArea* area)
{
    return singleCommand("Inhalt entfernen", new ETUndoCommandAreaClearContent(area));
}
int ETUndoManager::clearContent(ETPhotoFunArea* area)
{
    return run(createClearContent(area));
}

// The page must be the one that holds the area, because the command uses it as given. With a null
// page or a null area the command is still built, but its action changes nothing.
ETMacroListOfCommands* ETUndoManager::createRemoveArea(ETPhotoFunPage* page, ETPhotoFunArea* area)
{
    return singleCommand("Rahmen entfernen", new ETUndoCommandPageRemoveArea(page, area));
}
int ETUndoManager::removeArea(ETPhotoFunPage* page, ETPhotoFunArea* area)
{
    return run(createRemoveArea(page, area));
}

// Margin and outline travel in one command, so a single undo step covers both.
ETMacroListOfCommands* ETUndoManager::createSetTextMargin(ETPhotoFunArea* area, double margin,
                                                          const ETTextOutline& outline)
{
    return singleCommand("Breite des Textrandes ändern", new ETUndoCommandAreaSetTextMargin(area, margin, outline));
}
int ETUndoManager::setTextMargin(ETPhotoFunArea* area, double margin, const ETTextOutline& outline)
{
    return run(createSetTextMargin(area, margin, outline));
}

ETMacroListOfCommands* ETUndoManager::createRemoveBackgroundTemplate(ETPhotoFunBackground* background,
                                                                     ETTemplate* templ)
{
    // The command clears the side the background holds the template on; a
    // template the background does not hold removes nothing.
    const int side = background ? background->sideHolding(templ) : 0;
    // A null background gives side 0 without any lookup. The command is built and run in that case
    // too, so the caller's result comes from the execution and not from an early return.
    return singleCommand("Hintergrundtemplate löschen", new ETUndoCommandAreaRemoveBackgroundTemplate(background, side));
}
int ETUndoManager::removeBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ)
{
    return run(createRemoveBackgroundTemplate(background, templ));
}

// Needs no side argument, in contrast to the removal, which first has to find the side from the
// template.
ETMacroListOfCommands* ETUndoManager::createSetBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ)
{
    return singleCommand("Hintergrundtemplate setzen", new ETUndoCommandAreaSetBackgroundTemplate(background, templ));
}
int ETUndoManager::setBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ)
{
    return run(createSetBackgroundTemplate(background, templ));
}

// The parameters and the flag go into one command, so they are undone together.
ETMacroListOfCommands* ETUndoManager::createSetCalendariumParameters(ETPhotoFunArea* area,
                                                                     const ETCalendariumParameters& parameters,
                                                                     int flag)
{
    return singleCommand("Kalenderparameter festlegen",
                         new ETUndoCommandAreaSetCalendariumParameters(area, parameters, flag, QString()));
}
int ETUndoManager::setCalendariumParameters(ETPhotoFunArea* area, const ETCalendariumParameters& parameters, int flag)
{
    return run(createSetCalendariumParameters(area, parameters, flag));
}

// Also used in spirit by createSwapImages(), which adds the same command for each of its two
// areas, but with a text of its own.
ETMacroListOfCommands* ETUndoManager::createOptiFillContent(ETPhotoFunArea* area)
{
    return singleCommand("Rahmen optimal ausfüllen", new ETUndoCommandAreaOptiFillContent(area));
}
int ETUndoManager::optiFillContent(ETPhotoFunArea* area)
{
    return run(createOptiFillContent(area));
}

ETMacroListOfCommands* ETUndoManager::createCenterContent(ETPhotoFunArea* area)
{
    return singleCommand("Inhalt zentrieren", new ETUndoCommandAreaCenterContent(area));
}
int ETUndoManager::centerContent(ETPhotoFunArea* area)
{
    return run(createCenterContent(area));
}

// Acts on the model and not on a page or area, so one entry covers the date of the whole document.
ETMacroListOfCommands* ETUndoManager::createSetCalendarDate(ETPhotoFunModel* model, const QDate& date)
{
    return singleCommand("Kalenderdatum ändern", new ETUndoCommandFunModelSetDate(model, date));
}
int ETUndoManager::setCalendarDate(ETPhotoFunModel* model, const QDate& date)
{
    return run(createSetCalendarDate(model, date));
}

// The caller supplies both states; neither is read from the book here. So before has to be
// captured ahead of any change, or undo would have the wrong settings to return to.
ETMacroListOfCommands* ETUndoManager::createSetPageNumbering(ETPhotoFunModelFotoBook* book,
    const ETUndoCommandFunModelSetPageNumbering::Settings& before,
    const ETUndoCommandFunModelSetPageNumbering::Settings& after, std::function<void()> refresh)
{
    return singleCommand("Seitenzahlen ändern",
                         new ETUndoCommandFunModelSetPageNumbering(book, before, after, std::move(refresh)));
}
int ETUndoManager::setPageNumbering(ETPhotoFunModelFotoBook* book,
    const ETUndoCommandFunModelSetPageNumbering::Settings& before,
    const ETUndoCommandFunModelSetPageNumbering::Settings& after, std::function<void()> refresh)
{
    // The parameter is moved a first time here and a second time in the create function, so the
    // command ends up with the caller's callback.
    return run(createSetPageNumbering(book, before, after, std::move(refresh)));
}

ETMacroListOfCommands* ETUndoManager::createSetProductVariant(ETPhotoFunModel* model, const QString& variant)
{
    return singleCommand("Produktvariante ändern", new ETUndoCommandModelSetProductVariant(model, variant));
}
int ETUndoManager::setProductVariant(ETPhotoFunModel* model, const QString& variant)
{
    return run(createSetProductVariant(model, variant));
}

// Size and variant share one command class, and the last argument switches it to the size. The
// empty text and the null parent are there only to reach that argument; the list carries the text.
ETMacroListOfCommands* ETUndoManager::createSetProductSize(ETPhotoFunModel* model, const QString& size)
{
    return singleCommand("Produktgröße ändern",
                         new ETUndoCommandModelSetProductVariant(model, size, QString(), nullptr,
                                                                 ETUndoCommandModelSetProductVariant::Size));
}
int ETUndoManager::setProductSize(ETPhotoFunModel* model, const QString& size)
{
    return run(createSetProductSize(model, size));
}

// One command covers the whole conversion to the other product type, so undo takes it back in one
// step.
ETMacroListOfCommands* ETUndoManager::createConvertModel(ETPhotoFunModel* model, const ETProductType& type)
{
    return singleCommand("Produkt ändern", new ETUndoCommandFunModelConvert(model, type));
}
int ETUndoManager::convertModel(ETPhotoFunModel* model, const ETProductType& type)
{
    return run(createConvertModel(model, type));
}

// The insertion strategy is passed through as a plain number; it is not checked or interpreted
// here.
ETMacroListOfCommands* ETUndoManager::createSetTemplateForAllNormalPages(ETPhotoFunModel* model, ETTemplate* templ,
                                                                         int insertionStrategy)
{
    return singleCommand("Template für normale Seiten festlegen",
                         new ETUndoCommandFunModelSetTemplateForAllNormal(model, templ, insertionStrategy));
}
int ETUndoManager::setTemplateForAllNormalPages(ETPhotoFunModel* model, ETTemplate* templ, int insertionStrategy)
{
    return run(createSetTemplateForAllNormalPages(model, templ, insertionStrategy));
}

ETMacroListOfCommands* ETUndoManager::createRemovePages(ETPhotoFunModel* model, const ETPhotoFunPageList& pages)
{
    return singleCommand("Seiten entfernen", new ETUndoCommandRemovePages(model, pages));
}
int ETUndoManager::removePages(ETPhotoFunModel* model, const ETPhotoFunPageList& pages)
{
    // Recorded before the removal runs, so the entry is there even when the result is 0. Three
    // pages give "removePages 3". Calling createRemovePages() directly records nothing.
    myPageOperations.append(QStringLiteral("removePages %1").arg(pages.size()));
    // One command, but in a bracket of its own (the stack opens it): the
    // removed pages clear themselves while it first runs, and those
    // removals stay in this entry.
    return run(createRemovePages(model, pages));
}

// The command resolves the first page of the spread itself, so either page of a spread may be
// passed and the flag ends up on the same page.
ETMacroListOfCommands* ETUndoManager::createSetPageLocked(ETPhotoFunPage* page, int state)
{
    return singleCommand("Seitenstatus ändern", new ETUndoCommandPageLock(page, state));
}
int ETUndoManager::setPageLocked(ETPhotoFunPage* page, int state)
{
    // Recorded ahead of the run and whatever its result; state 1 gives "setPageLocked 1". The
    // number is the requested state, not the previous one.
    myPageOperations.append(QStringLiteral("setPageLocked %1").arg(state));
    return run(createSetPageLocked(page, state));
}

// The order of the four pages matters: the left pages trade places with each other and so do the
// right ones, so mixing up a left and a right page would pair the wrong ones.
ETMacroListOfCommands* ETUndoManager::createSwapSpreads(ETPhotoFunModel* model, ETPhotoFunPage* leftA,
                                                        ETPhotoFunPage* rightA, ETPhotoFunPage* leftB,
                                                        ETPhotoFunPage* rightB)
{
    return singleCommand("Doppelseite vertauschen", new ETUndoCommandSwapPages(model, leftA, rightA, leftB, rightB));
}
int ETUndoManager::swapSpreads(ETPhotoFunModel* model, ETPhotoFunPage* leftA, ETPhotoFunPage* rightA,
                               ETPhotoFunPage* leftB, ETPhotoFunPage* rightB)
{
    return run(createSwapSpreads(model, leftA, rightA, leftB, rightB));
}

// Works on page bundles where createSwapSpreads() takes single pages. Both carry the same text, so
// the two cannot be told apart by name.
ETMacroListOfCommands* ETUndoManager::createMovePages(ETPhotoFunModel* model, ETFotoBookPageBundle* bundle,
                                                      ETFotoBookPageBundle* target)
{
    return singleCommand("Doppelseite vertauschen", new ETUndoCommandMovePages(model, bundle, target));
}
int ETUndoManager::movePages(ETPhotoFunModel* model, ETFotoBookPageBundle* bundle, ETFotoBookPageBundle* target)
{
    return run(createMovePages(model, bundle, target));
}

// ---------------------------------------------------------------------------
// Composite lists

ETMacroListOfCommands* ETUndoManager::createSwapImages(ETPhotoFunArea* area1, ETImage* image1,
                                                       ETPhotoFunArea* area2, ETImage* image2)
{
    auto* list = new ETMacroListOfCommands(myUndoStack, QObject::tr("Zwei Bilder vertauschen"));
    // Both shadows as they are now, before either command runs.
    const auto shadowOf = [](ETPhotoFunArea* area) { return area ? area->shadow() : ETShadowConfig(0, 50, 135, 96); };
    // Copies taken now are what makes the exchange work. If the second command read the shadow
    // from area1 later, it would find shadow2 there, and both areas would end up with the same
    // one. A null area contributes the fixed default shadow.
    const ETShadowConfig shadow1 = shadowOf(area1);
    const ETShadowConfig shadow2 = shadowOf(area2);
    const QString photos = QObject::tr("Bilder vertauschen");
    const QString shadows = QObject::tr("Schatten vertauschen");
    const QString fill = QObject::tr("Rahmengröße anpassen");
    // The arguments cross over: area1 gets image2 and area2 gets image1, and the shadows below
    // follow the same pattern.
    list->addCommand(new ETUndoCommandAreaSetPhoto(area1, image2, photos));
    list->addCommand(new ETUndoCommandAreaSetPhoto(area2, image1, photos));
    list->addCommand(new ETUndoCommandAreaSetShadow(area1, shadow2, shadows));
    list->addCommand(new ETUndoCommandAreaSetShadow(area2, shadow1, shadows));
    // Fitting comes last, so that it works on the exchanged photos; placed earlier it would fit
    // each frame to the image it is about to lose.
    list->addCommand(new ETUndoCommandAreaOptiFillContent(area1, fill));
    list->addCommand(new ETUndoCommandAreaOptiFillContent(area2, fill));
    return list;
}
int ETUndoManager::swapImages(ETPhotoFunArea* area1, ETImage* image1, ETPhotoFunArea* area2, ETImage* image2)
{
    return run(createSwapImages(area1, image1, area2, image2));
}

// Nests one single-area list for each area under a common text, so the whole selection is handled
// by one macro. An empty selection gives a list without content.
ETMacroListOfCommands* ETUndoManager::createRotateContentCW(const ETPhotoFunAreaList& areas)
{
    auto* list = new ETMacroListOfCommands(myUndoStack, QObject::tr("Inhalt drehen"));
    for (ETPhotoFunArea* area : areas)
        list->addMacro(createRotateContentCW(area));
    return list;
}
int ETUndoManager::rotateContentCW(const ETPhotoFunAreaList& areas)
{
    return run(createRotateContentCW(areas));
}

// Mirror of the clockwise list overload, with the same nesting and the same text.
ETMacroListOfCommands* ETUndoManager::createRotateContentCCW(const ETPhotoFunAreaList& areas)
{
    auto* list = new ETMacroListOfCommands(myUndoStack, QObject::tr("Inhalt drehen"));
    for (ETPhotoFunArea* area : areas)
        list->addMacro(createRotateContentCCW(area));
    return list;
}
int ETUndoManager::rotateContentCCW(const ETPhotoFunAreaList& areas)
{
    return run(createRotateContentCCW(areas));
}

ETMacroListOfCommands* ETUndoManager::createZoomBy(const ETPhotoFunAreaList& areas, double factor)
{
    auto* list = new ETMacroListOfCommands(myUndoStack, QObject::tr("Zoom ändern"));
    for (ETPhotoFunArea* area : areas) {
        // Leaves out null entries and areas that cannot take the factor. With three areas of which
        // one refuses, the other two are zoomed; if all refuse, the list stays empty. The check is
        // made while building, so it reflects the areas as they are before any command of the list
        // runs.
        if (area && area->canZoom(factor))
            list->addMacro(createZoomBy(area, factor));
    }
    return list;
}
int ETUndoManager::zoomBy(const ETPhotoFunAreaList& areas, double factor)
{
    return run(createZoomBy(areas, factor));
}

// Adds the commands straight to the list, without nested macros, since there is no single-area
// form for borders.
ETMacroListOfCommands* ETUndoManager::createSetBorder(const ETPhotoFunAreaList& areas, int width, const QColor& colour)
{
    auto* list = new ETMacroListOfCommands(myUndoStack, QObject::tr("Rahmen ändern"));
    for (ETPhotoFunArea* area : areas)
        list->addCommand(new ETUndoCommandAreaSetBorder(area, width, colour));
    return list;
}
int ETUndoManager::setBorder(const ETPhotoFunAreaList& areas, int width, const QColor& colour)
{
    return run(createSetBorder(areas, width, colour));
}

// Gives every area the same shadow, in contrast to createSwapImages(), which sets a different one
// on each side.
ETMacroListOfCommands* ETUndoManager::createSetShadow(const ETPhotoFunAreaList& areas, const ETShadowConfig& shadow)
{
    auto* list = new ETMacroListOfCommands(myUndoStack, QObject::tr("Schatten ändern"));
    for (ETPhotoFunArea* area : areas)
        list->addCommand(new ETUndoCommandAreaSetShadow(area, shadow));
    return list;
}
int ETUndoManager::setShadow(const ETPhotoFunAreaList& areas, const ETShadowConfig& shadow)
{
    return run(createSetShadow(areas, shadow));
}

ETMacroListOfCommands* ETUndoManager::createSetBorderAndShadow(const ETPhotoFunAreaList& areas, int width,
                                                               const QColor& colour, const ETShadowConfig& shadow)
{
    auto* list = new ETMacroListOfCommands(myUndoStack, QObject::tr("Rahmen und Schatten ändern"));
    // Reuses the two list builders, so three areas give a nested list of three border commands
    // followed by one of three shadow commands. The outer text names the combined edit, while the
    // nested lists keep their own.
    list->addMacro(createSetBorder(areas, width, colour));
    list->addMacro(createSetShadow(areas, shadow));
    return list;
}
int ETUndoManager::setBorderAndShadow(const ETPhotoFunAreaList& areas, int width, const QColor& colour,
                                      const ETShadowConfig& shadow)
{
    return run(createSetBorderAndShadow(areas, width, colour, shadow));
}

ETMacroListOfCommands* ETUndoManager::createSetFading(const ETPhotoFunAreaList& areas, ETAbstractDecoration* fading)
{
    auto* list = new ETMacroListOfCommands(myUndoStack, QObject::tr("Masken ändern"));
    // Other kinds of area in the selection are skipped silently, so a mixed selection can be
    // passed. Without image areas the list stays empty.
    for (ETPhotoFunArea* area : areas.filterByType(IMAGEAREA))
        list->addCommand(new ETUndoCommandAreaSetFading(area, fading));
    return list;
}
int ETUndoManager::setFading(const ETPhotoFunAreaList& areas, ETAbstractDecoration* fading)
{
    return run(createSetFading(areas, fading));
}

ETMacroListOfCommands* ETUndoManager::createSetABK(const ETPhotoFunAreaList& areas, int on)
{
    const QString text = QObject::tr("ABK einstellen");
    auto* list = new ETMacroListOfCommands(myUndoStack, text);
    for (ETPhotoFunArea* area : areas) {
        // The cast selects by class, not by the type value used for fading. It also gives null for
        // a null entry, so no separate null check is needed. The value of on goes to each command
        // unchanged.
        if (dynamic_cast<ETPhotoFunImageAbstract*>(area))
            list->addCommand(new ETUndoCommandAreaSetABK(area, on, text));
    }
    return list;
}
int ETUndoManager::setABK(const ETPhotoFunAreaList& areas, int on)
{
    return run(createSetABK(areas, on));
}

ETMacroListOfCommands* ETUndoManager::createRemoveAreas(const ETPhotoFunAreaList& areas)
{
    auto* list = new ETMacroListOfCommands(myUndoStack, QObject::tr("Bereiche entfernen"));
    for (ETPhotoFunArea* area : areas) {
        if (!area)
            continue;
        // The page is looked up for each area, so the selection may span several pages. The lookup
        // happens while building and not on execution. If no page holds the area, the removal gets
        // a null page and changes nothing.
        list->addMacro(createRemoveArea(ETPhotoFunPage::pageHolding(area), area));
    }
    return list;
}
int ETUndoManager::removeAreas(const ETPhotoFunAreaList& areas)
{
    // The macro runs as one unit, so the caller gets one result for the whole selection and not
    // one per area.
    return run(createRemoveAreas(areas));
}
