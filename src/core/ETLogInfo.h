#pragma once

#include <QString>

// Diagnostic line through the toolkit's debug output, tagged "   [+ZKINFO+]".
void logInfo(const QString& text);
