/*
 * Defines the template interface's virtual destructor once, outside the header.
 */
#include "ETXMLTemplateTarget.h"

ETXMLTemplateTarget::~ETXMLTemplateTarget() = default;
