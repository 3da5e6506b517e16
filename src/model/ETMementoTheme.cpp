/*
 * Supplies the empty handle, whose shared pointer to a theme stays null.
 */
#include "ETMementoTheme.h"

ETMementoTheme::ETMementoTheme() = default;
