#pragma once

#include "ETLogInfo.h"

#include <QString>
#include <QStringList>

// The program's start sequence; main() only calls zelkMain().
int zelkMain(int argc, char** argv);

// Computes and registers the resource folder ("Resources" beside the program
// folder) and the per-user writable resource folder.
void initPaths();

// What reading the command-line options decided.
struct ZelkOptionResult
{
    enum Outcome { Continue, Exit, Fatal };
    Outcome outcome = Continue;
    int exitStatus = 0;          // with Exit
    QString fatalMessage;        // with Fatal
    int firstPlainArgument = 0;  // index of the first word after the options
    bool priceUpdate = false;    // "-A"
    bool calendarBatch = false;  // "-G"
    bool dumpProductList = false; // "-p": write the catalogue lists, then exit
};

// The value of the option word at index (attached, or the next word, which is
// then consumed); a null string when there is none.
QString optionValue(const QStringList& words, int& index);

// Reads the options from words[1] on and applies each to the configuration
// object that owns it.
ZelkOptionResult readOptions(const QStringList& words);

// The usage text written for an unrecognised option, one line per entry.
QStringList usageText(const QString& programPath);

// Hands the configuration to the services that ask for it (background save,
// file watcher, order-CD burner, EXIF reader).
void connectServices();

// Translations (the program's own, then the resource folder's) and the
// system description in the log.
void initStartup();

// Starts the registries, each announced on the splash screen.
void initRegistries();

// Builds and shows the main window through the composition root, closes the
// splash screen with it and runs the event loop; its result.
int run(int firstPlainArgument);

// Installs the toolkit's translation of its own texts for the program's
// locale (standard buttons, file dialogs), when the system has it.
void installToolkitTranslator();

// Directory checksum check: 0 when the folder passes, -1 otherwise.
int checkFolder(const QString& folder);
