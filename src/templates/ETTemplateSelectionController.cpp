#include "ETTemplateSelectionController.h"

ETTemplateSelectionController::ETTemplateSelectionController(QObject* parent)
    : QObject(parent)
{
}

ETTemplateSelectionController::~ETTemplateSelectionController() = default;

void ETTemplateSelectionController::setTemplateOnLeftPage() {}
void ETTemplateSelectionController::setTemplateOnRightPage() {}
void ETTemplateSelectionController::setTemplateOnTopPage() {}
void ETTemplateSelectionController::setTemplateOnBottomPage() {}
void ETTemplateSelectionController::setTemplateOnBothPages() {}
void ETTemplateSelectionController::setTemplateOnAllPages() {}
