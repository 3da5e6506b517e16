/*
 * Holds the step interface's virtual destructor, its one function with a body.
 */
#include "ETDocumentSteps.h"

ETDocumentSteps::~ETDocumentSteps() = default;
