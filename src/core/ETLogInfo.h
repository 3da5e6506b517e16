#pragma once

#include <QLoggingCategory>
#include <QString>

// The program's own diagnostic lines go to the logging category "zelk",
// whose debug lines are off unless asked for (QT_LOGGING_RULES="zelk.debug=true");
// its warnings stay on. Lines of a diagnostic kind are written with
// qCDebug(zelkLog).
Q_DECLARE_LOGGING_CATEGORY(zelkLog)

// Diagnostic line in the category "zelk", tagged "   [+ZKINFO+]".
void logInfo(const QString& text);
