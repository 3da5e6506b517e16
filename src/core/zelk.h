#pragma once

#include <QString>

// The program's start sequence; main() only calls zelkMain().
int zelkMain(int argc, char** argv);

// Diagnostic line through the toolkit's debug output, tagged "   [+ZKINFO+]".
void logInfo(const QString& text);
